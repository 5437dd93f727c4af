#pragma once

#include <QListWidget>
#include <functional>

// The list of one sort group: the names of its rental objects, filled by dropping rows of the
// list of all rental objects onto it. Its owner decides which drags it accepts and what a drop
// adds.
class SortGroupList : public QListWidget {
    Q_OBJECT
public:
    using DragOver = std::function<bool(QObject *source)>;
    using DragDrop = std::function<void(SortGroupList &target, QObject *source)>;

    explicit SortGroupList(QWidget *parent = nullptr);

    void setDropHandlers(DragOver over, DragDrop drop);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DragOver m_over;
    DragDrop m_drop;
};
