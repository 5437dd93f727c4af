/*
 * Draws each data cell from two sources: the column's field definition, looked up in the grid at
 * every paint, decides the kind of cell and its background, and the model's text supplies the
 * content. Nothing is cached, so a changed definition shows at the next repaint.
 */
#include "widgets/CheckGridDelegate.h"

#include "widgets/CheckStringGrid.h"
#include "widgets/VclColor.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int TextLeftInset = 2;
constexpr int TextRightInset = 3;

// The box fills the cell as a square, centred across the longer side.
QRect checkBoxSquare(const QRect &cell)
{
    const int side = std::min(cell.width(), cell.height());
    QRect square(0, 0, side, side);
    square.moveCenter(cell.center());
    return square;
}
} // namespace

CheckGridDelegate::CheckGridDelegate(const TCheckStringGrid &grid, QObject *parent)
    : QStyledItemDelegate(parent), m_grid(grid)
{
}

void CheckGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Null for a column without a definition, which is then painted as plain text on the base
    // colour.
    const FieldDef *field = m_grid.field(index.column());
    const bool checkBox = field && field->dataType == FieldType::Boolean;
    const bool buttonFace = checkBox || (field && field->fixed);
    const QString text = index.data().toString();

    painter->save();
    // Selected cells get no highlight of their own; the focus frame drawn last is what marks the
    // current cell.
    painter->fillRect(option.rect, buttonFace ? vclColor(clBtnFace) : option.palette.color(QPalette::Base));
    if (checkBox) {
        paintCheckBox(*painter, option, TCheckStringGrid::isTicked(text));
    } else {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(TextLeftInset, 0, -TextRightInset, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the common part of the option, such as rectangle, state and palette, since
        // the two option types differ beyond it.
        focus.QStyleOption::operator=(option);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

void CheckGridDelegate::paintCheckBox(QPainter &painter, const QStyleOptionViewItem &option, bool checked) const
{
    QStyleOptionButton box;
    // One pixel is left free on each side: a cell of 60 × 16 gives a square of 16 and a box of 14.
    box.rect = checkBoxSquare(option.rect).adjusted(1, 1, -1, -1);
    // The state is built afresh, so the cell's own focus or disabled state does not change how the
    // box looks.
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, option.widget);
}
