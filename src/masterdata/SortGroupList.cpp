/*
 * Hands drags over the list to two functions supplied by its owner: m_over accepts or refuses by
 * the drag's source, m_drop carries out the drop. Until setDropHandlers has run, drags are
 * refused.
 */
#include "masterdata/SortGroupList.h"
#include "platform/CommandEdge.h"

#include <QDragEnterEvent>
#include <QDropEvent>

SortGroupList::SortGroupList(QWidget *parent) : QListWidget(parent)
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SortGroupList::setDropHandlers(DragOver over, DragDrop drop)
{
    m_over = std::move(over);
    m_drop = std::move(drop);
}

void SortGroupList::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_over && m_over(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SortGroupList::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_over && m_over(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The base class is not called, so the list receives only what m_drop adds.
void SortGroupList::dropEvent(QDropEvent *event)
{
    CommandEdge::run([&] {
        if (m_drop)
            m_drop(*this, event->source());
        // A copy: the dragged row stays in its list.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    });
}
