#include "widgets/TypedNumberCheck.h"

#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

void showRefusal(const QString &caption, const QString &text, TypedNumber::Kind kind, double largest)
{
    const QString message = TypedNumber::refusal(text, kind, largest);
    const int ok = buttonBit(MessageButton::Ok);
    if (caption.isEmpty())
        DialogService::instance().messageBox(MessageKind::Error, message, ok);
    else
        DialogService::instance().captionedMessageBox(MessageKind::Error, caption, message, ok);
}

// Brings forward every tab page the field lies on, so that it can take the focus.
void bringForward(QWidget &field)
{
    for (QWidget *page = &field; page && page->parentWidget(); page = page->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

void focusWithSelection(QLineEdit &edit)
{
    bringForward(edit);
    edit.setFocus();
    edit.selectAll();
}

// Checks a field each time it is left after typing, and keeps the text it held before.
class FieldLeaveCheck : public QObject {
public:
    FieldLeaveCheck(QLineEdit &edit, std::function<TypedNumberField()> field)
        : QObject(&edit), m_edit(edit), m_field(std::move(field))
    {
        setObjectName(Name);
        m_before = edit.text();
        // Texts the program sets, and accepted ones rewritten, become the text to go back to.
        connectCommand(&edit, &QLineEdit::textChanged, this, [this] {
            if (!m_edit.isModified())
                m_before = m_edit.text();
        });
        edit.installEventFilter(this);
    }

    static FieldLeaveCheck *of(const QLineEdit &edit)
    {
        // Found by its name: the class has no meta-object of its own to be found by.
        return static_cast<FieldLeaveCheck *>(edit.findChild<QObject *>(Name, Qt::FindDirectChildrenOnly));
    }

    void restore() { m_edit.setText(m_before); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A field being destroyed gives up its focus when it is no line edit any more.
        if (!qobject_cast<QLineEdit *>(watched))
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return (key == Qt::Key_Return || key == Qt::Key_Enter) && !leave();
        }
        if (event->type() == QEvent::FocusOut) {
            // A message or another window taking the focus leaves nothing.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                leave();
        }
        return false;
    }

private:
    // False when the typed text is refused.
    bool leave()
    {
        if (!m_edit.isModified() || m_refusing)
            return true;
        const QString typed = m_edit.text();
        const TypedNumberField field = m_field();
        if (typedNumberFits(field, typed)) {
            m_edit.setText(TypedNumber::rewritten(typed, field.kind));
            return true;
        }
        m_refusing = true;
        restore();
        refuseTypedNumber(field, typed);
        m_refusing = false;
        return false;
    }

    static inline const QString Name = QStringLiteral("typedNumberLeaveCheck");

    QLineEdit &m_edit;
    std::function<TypedNumberField()> m_field;
    QString m_before;
    bool m_refusing = false;
};

const TypedNumberColumn *columnOf(const QList<TypedNumberColumn> &columns, int col)
{
    for (const TypedNumberColumn &column : columns) {
        if (column.col == col)
            return &column;
    }
    return nullptr;
}

} // namespace

TypedNumberField upDownCount(const UpDown &upDown, const QString &label)
{
    QString caption = label.simplified();
    if (caption.endsWith(u'.') || caption.endsWith(u':'))
        caption.chop(1);
    return {upDown.associate(), TypedNumber::Kind::Count, false, caption, upDown.max()};
}

bool typedNumberFits(const TypedNumberField &field, const QString &text)
{
    const double largest = field.largest.value_or(TypedNumber::largestOf(field.kind));
    return (field.mayBeEmpty && text.trimmed().isEmpty()) || TypedNumber::readUpTo(text, field.kind, largest);
}

bool acceptTypedNumbers(const QList<TypedNumberField> &fields)
{
    for (const TypedNumberField &field : fields) {
        const QString text = field.edit->text();
        if (typedNumberFits(field, text))
            continue;
        if (FieldLeaveCheck *check = FieldLeaveCheck::of(*field.edit))
            check->restore();
        refuseTypedNumber(field, text);
        return false;
    }
    return true;
}

void checkTypedNumberFields(const QList<TypedNumberField> &fields)
{
    for (const TypedNumberField &field : fields)
        new FieldLeaveCheck(*field.edit, [field] { return field; });
}

void checkTypedNumberField(QLineEdit &edit, std::function<TypedNumberField()> field)
{
    new FieldLeaveCheck(edit, std::move(field));
}

std::optional<QString> cellTextOfTypedNumber(const TypedNumberField &field, const QString &shownBefore)
{
    const QString typed = field.edit->text();
    if (typed == shownBefore)
        return typed;
    if (!typedNumberFits(field, typed))
        return std::nullopt;
    return writtenTypedNumber(field);
}

void refuseTypedNumber(const TypedNumberField &field, const QString &typed)
{
    showRefusal(field.name, typed, field.kind, field.largest.value_or(TypedNumber::largestOf(field.kind)));
    focusWithSelection(*field.edit);
    // Again once a change of focus under way has settled where it was going.
    QTimer::singleShot(0, field.edit, [edit = field.edit] { focusWithSelection(*edit); });
}

QString writtenTypedNumber(const TypedNumberField &field)
{
    return TypedNumber::rewritten(field.edit->text(), field.kind);
}

void writeTypedNumbers(const QList<TypedNumberField> &fields)
{
    for (const TypedNumberField &field : fields) {
        const QString text = writtenTypedNumber(field);
        if (!text.isEmpty())
            field.edit->setText(text);
    }
}

void keepOpenOnRefusedNumbers(ModalDialog &dialog, QAbstractButton &ok,
                              std::function<QList<TypedNumberField>()> fields)
{
    connectCommand(&ok, &QAbstractButton::clicked, &dialog, [&dialog, fields = std::move(fields)] {
        if (!acceptTypedNumbers(fields()))
            dialog.setModalResult(ModalResult::None);
    });
}

void checkTypedNumbersOfDialog(ModalDialog &dialog, QAbstractButton &ok, const QList<TypedNumberField> &fields)
{
    checkTypedNumberFields(fields);
    keepOpenOnRefusedNumbers(dialog, ok, [fields] { return fields; });
}

void checkTypedNumberColumns(StringGrid &grid, const QList<TypedNumberColumn> &columns)
{
    QPointer<StringGrid> guarded(&grid);
    auto refusing = std::make_shared<bool>(false);
    grid.setEditCheck([guarded, columns, refusing](int col, int row, const QString &text) -> std::optional<QString> {
        const TypedNumberColumn *column = columnOf(columns, col);
        if (!column || (column->mayBeEmpty && text.trimmed().isEmpty()))
            return text;
        if (TypedNumber::read(text, column->kind))
            return TypedNumber::rewritten(text, column->kind);
        // The message takes the focus from the cell editor, which ends the editing a second time:
        // that second end is refused without a word.
        if (*refusing)
            return std::nullopt;
        *refusing = true;
        showRefusal(column->name, text, column->kind, TypedNumber::largestOf(column->kind));
        *refusing = false;
        // The cell becomes current again once the view has closed its editor and moved on.
        QTimer::singleShot(0, guarded, [guarded, col, row] {
            guarded->setCurrentCell(col, row);
            guarded->setFocus();
        });
        return std::nullopt;
    });
}
