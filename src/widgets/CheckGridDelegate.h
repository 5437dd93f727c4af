#pragma once

#include <QStyledItemDelegate>

class TCheckStringGrid;

// Paints the data cells of a check-box grid: a check box in the cells of a Boolean column (ticked
// when the text is exactly "1"), the text on one line elsewhere; Boolean and fixed columns on the
// button face.
class CheckGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CheckGridDelegate(const TCheckStringGrid &grid, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintCheckBox(QPainter &painter, const QStyleOptionViewItem &option, bool checked) const;

    const TCheckStringGrid &m_grid;
};
