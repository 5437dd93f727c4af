#include "widgets/TypedNumberCheck.h"

#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

void showRefusal(const QString &caption, const QString &text, TypedNumber::Kind kind)
{
    const QString message = TypedNumber::refusal(text, kind);
    const int ok = buttonBit(MessageButton::Ok);
    if (caption.isEmpty())
        DialogService::instance().messageBox(MessageKind::Error, message, ok);
    else
        DialogService::instance().captionedMessageBox(MessageKind::Error, caption, message, ok);
}

QString written(const QString &text, TypedNumber::Kind kind)
{
    const std::optional<double> value = TypedNumber::read(text, kind);
    return value ? TypedNumber::written(*value, kind) : QString();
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

const TypedNumberColumn *columnOf(const QList<TypedNumberColumn> &columns, int col)
{
    for (const TypedNumberColumn &column : columns) {
        if (column.col == col)
            return &column;
    }
    return nullptr;
}

} // namespace

bool acceptTypedNumbers(const QList<TypedNumberField> &fields)
{
    for (const TypedNumberField &field : fields) {
        const QString text = field.edit->text();
        if (TypedNumber::accepts(text, field.kind, field.mayBeEmpty))
            continue;
        showRefusal(field.name, text, field.kind);
        bringForward(*field.edit);
        field.edit->setFocus();
        field.edit->selectAll();
        return false;
    }
    return true;
}

QString writtenTypedNumber(const TypedNumberField &field)
{
    return written(field.edit->text(), field.kind);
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
    QObject::connect(&ok, &QAbstractButton::clicked, &dialog, [&dialog, fields = std::move(fields)] {
        if (!acceptTypedNumbers(fields()))
            dialog.setModalResult(ModalResult::None);
    });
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
            return written(text, column->kind);
        // The message takes the focus from the cell editor, which ends the editing a second time:
        // that second end is refused without a word.
        if (*refusing)
            return std::nullopt;
        *refusing = true;
        showRefusal(column->name, text, column->kind);
        *refusing = false;
        // The cell becomes current again once the view has closed its editor and moved on.
        QTimer::singleShot(0, guarded, [guarded, col, row] {
            guarded->setCurrentCell(col, row);
            guarded->setFocus();
        });
        return std::nullopt;
    });
}
