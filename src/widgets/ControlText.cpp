/*
 * Reads and writes text, length limit and colour of a control by trying casts to the supported
 * kinds in turn; a control matching none is reported as nothing or false, or left unchanged.
 */
#include "widgets/ControlText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

std::optional<QString> controlText(const QWidget &control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        return edit->text();
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        return combo->currentText();
    return std::nullopt;
}

bool setControlText(QWidget &control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&control)) {
        edit->setText(text);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(&control)) {
        label->setText(text);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(&control)) {
        // Without an edit, findText gives -1 for an unknown text, which clears the selection; the
        // result is still true.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        return true;
    }
    return false;
}

void setControlMaxLength(QWidget &control, int length)
{
    // A combo box has a line edit only while it is editable, so a drop-down list fails the second
    // test.
    if (auto *edit = qobject_cast<QLineEdit *>(&control))
        edit->setMaxLength(length);
    else if (auto *combo = qobject_cast<QComboBox *>(&control); combo && combo->lineEdit())
        combo->lineEdit()->setMaxLength(length);
}

void setControlColor(QWidget &control, TColor color)
{
    // Base lies behind the text of edits, Window behind labels; with both set alike, controlColor
    // can read Base for either kind.
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, vclColor(color));
    palette.setColor(QPalette::Window, vclColor(color));
    control.setPalette(palette);
}

QColor controlColor(const QWidget &control)
{
    return control.palette().color(QPalette::Base);
}
