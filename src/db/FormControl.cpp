/*
 * Converts between a column's stored text and the state of the widget bound to it. find and of
 * yield a FormControl for a widget whose kind kindOf recognises; load then writes text into the
 * widget and saveValue reads it back, both switching on the kind set at creation. That kind came
 * from a class test on the same widget, which is what the static_casts rest on. The widget is held
 * by plain pointer and not owned, so a FormControl must not be used after its widget is gone.
 */
#include "db/FormControl.h"

#include "db/DBAdapter.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"
#include "platform/TextLines.h"
#include "widgets/ControlText.h"
#include "widgets/MemoText.h"
#include "widgets/RadioGroup.h"
#include "widgets/ValueListEditor.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

constexpr int ValueColumn = 1;
constexpr int FirstEntryRow = 1; // below the title row

// The first match wins. controlText is asked last, so it decides only for widgets that no class
// test has claimed.
std::optional<FormControl::Kind> kindOf(const QWidget &widget)
{
    using Kind = FormControl::Kind;
    if (qobject_cast<const ValueListEditor *>(&widget))
        return Kind::ValueList;
    if (qobject_cast<const RadioGroup *>(&widget))
        return Kind::RadioGroup;
    if (qobject_cast<const QCheckBox *>(&widget))
        return Kind::CheckBox;
    if (qobject_cast<const QRadioButton *>(&widget))
        return Kind::RadioButton;
    if (qobject_cast<const QPlainTextEdit *>(&widget))
        return Kind::Memo;
    if (controlText(widget))
        return Kind::Text;
    return std::nullopt;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void loadValueList(ValueListEditor &editor, const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    // Cuts the grid back to its title row, so entries of the record shown before do not stay above
    // the new ones.
    editor.setRowCount(FirstEntryRow);
    for (qsizetype record = 0; record < table.GetRecordCount(); ++record) {
        const QStringList values = table.GetRecordText(record);
        // value() gives an empty string for a record with fewer than two fields, where an index
        // would be out of range.
        editor.insertRow(values.value(0), values.value(1), true);
    }
}

// Every row keeps its own value, also when two rows share a key.
QString savedValueList(const ValueListEditor &editor)
{
    TMiniDB table;
    table.CreateDBText({QStringLiteral("KEY"), QStringLiteral("VALUE")});
    for (int row = FirstEntryRow; row < editor.rowCount(); ++row)
        table.NewRecordText({editor.key(row), editor.cell(ValueColumn, row)});
    return table.RawText();
}

QString savedMemo(const QPlainTextEdit &memo)
{
    // The last line gets its CR LF too: the lines "a" and "b" are stored as "a\r\nb\r\n".
    QString text;
    for (const QString &line : memoLines(memo))
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

std::optional<FormControl> FormControl::find(const QWidget &owner, const QString &name)
{
    // findChild given an empty name could return an arbitrary descendant, so that case ends here.
    if (name.isEmpty())
        return std::nullopt;
    QWidget *widget = owner.findChild<QWidget *>(name);
    return widget ? of(*widget) : std::nullopt;
}

std::optional<FormControl> FormControl::of(QWidget &widget)
{
    const std::optional<Kind> kind = kindOf(widget);
    return kind ? std::optional<FormControl>(FormControl(widget, *kind)) : std::nullopt;
}

void FormControl::load(const QString &text, SqlType type) const
{
    switch (m_kind) {
    case Kind::CheckBox:
    case Kind::RadioButton:
        static_cast<QAbstractButton *>(m_widget)->setChecked(text == u"1");
        return;
    case Kind::RadioGroup:
        // An empty column selects item 0, the same as a stored "0".
        static_cast<RadioGroup *>(m_widget)->setItemIndex(SafeStrToInt(text.isEmpty() ? QStringLiteral("0") : text, 0));
        return;
    case Kind::ValueList:
        loadValueList(*static_cast<ValueListEditor *>(m_widget), text);
        return;
    case Kind::Memo:
        setMemoLines(*static_cast<QPlainTextEdit *>(m_widget), textLines(text));
        return;
    case Kind::Text: {
        // A length of 0 means no limit: the text is shown whole and the control's maximum stays as
        // it was. With a length of 10, a text of 12 characters loses its last two.
        const int length = DBAdapter::getVarcharSize(type).toInt();
        setControlText(*m_widget, length > 0 ? text.left(length) : text);
        if (length > 0)
            setControlMaxLength(*m_widget, length);
        return;
    }
    }
}

std::optional<QString> FormControl::saveValue(SqlType type) const
{
    switch (m_kind) {
    case Kind::CheckBox:
    case Kind::RadioButton:
        return flag(static_cast<const QAbstractButton *>(m_widget)->isChecked());
    case Kind::RadioGroup:
        return QString::number(static_cast<const RadioGroup *>(m_widget)->itemIndex());
    case Kind::ValueList:
        return savedValueList(*static_cast<const ValueListEditor *>(m_widget));
    case Kind::Memo:
        return savedMemo(*static_cast<const QPlainTextEdit *>(m_widget));
    case Kind::Text: {
        const QString text = controlText(*m_widget).value_or(QString());
        // Only integer columns are left out when empty; for the other types an empty control
        // stores an empty string.
        if (type == SqlType::Integer && text.isEmpty())
            return std::nullopt;
        return text;
    }
    }
    return std::nullopt;
}

std::optional<QString> FormControl::shownText() const
{
    // toPlainText separates lines with a bare "\n" and ends none, so this text differs from what
    // saveValue stores for the same memo.
    if (m_kind == Kind::Memo)
        return static_cast<const QPlainTextEdit *>(m_widget)->toPlainText();
    if (m_kind == Kind::Text)
        return controlText(*m_widget);
    return std::nullopt;
}
