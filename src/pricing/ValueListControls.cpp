/*
 * Prepares a two-column list editor for one kind of use and refills it with person types. setUp
 * puts on titles and number checks and, for editable lists, a key filter that adds and deletes
 * rows; fillPersonTypes swaps the entries while handing on the values shown.
 */
#include "pricing/ValueListControls.h"

#include "app/AppGlobals.h"
#include "widgets/TypedNumberCheck.h"
#include "widgets/ValueListEditor.h"

#include <QKeyEvent>

namespace ValueListControls {

namespace {

// Row 0 is no entry: deleting, reading and clearing rows start behind it.
constexpr int FirstEntryRow = 1;

// Insert appends a row; Ctrl+Delete removes the current one.
class RowKeys : public QObject {
public:
    // The list as parent owns the filter and deletes it, which keeps m_list valid for as long as
    // the filter is in use.
    explicit RowKeys(ValueListEditor &list) : QObject(&list), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            const int row = m_list.insertRow(QString(), QString(), true);
            m_list.setCurrentCell(0, row);
            // True keeps the key from the list's own handling.
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier) && m_list.row() >= FirstEntryRow) {
            m_list.deleteRow(m_list.row());
            return true;
        }
        return false;
    }

private:
    ValueListEditor &m_list;
};

} // namespace

void setUp(ValueListEditor &list, const QString &keyTitle, const QString &valueTitle, Rows rows, Numbers numbers)
{
    list.setTitleCaptions(keyTitle, valueTitle);
    QList<TypedNumberColumn> checked{{1, numbers.value, true, valueTitle}};
    if (numbers.key)
        checked.append({0, *numbers.key, true, keyTitle});
    checkTypedNumberColumns(list, checked);
    list.setColWidth(0, 170);
    if (rows == Rows::Fixed)
        return;
    list.setKeysEditable(true);
    list.installEventFilter(new RowKeys(list));
    if (rows == Rows::EditableWithEmptyRow)
        list.insertRow(QString(), QString(), true);
}

void fillPersonTypes(ValueListEditor &list, TAppGlobals &globals)
{
    PersonTypes::NameValueRows shown;
    // The rows are read out first because the cut below drops them.
    for (int row = FirstEntryRow; row < list.rowCount(); ++row)
        shown.append({list.key(row), list.cell(1, row)});
    list.setRowCount(FirstEntryRow);
    for (const auto &[name, value] : globals.fillPersonTypeEditor(shown))
        list.insertRow(name, value, true);
}

} // namespace ValueListControls
