/*
 * A table view that starts its own drag of a row once the left button moves past the drag
 * distance. The row number travels in a private mime type, and drops are accepted only while that
 * drag runs. A drop on a different row emits rowDropped(from, to).
 */
#include "registration/ui/DropGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

DropGrid::DropGrid(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void DropGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    m_pressAt = event->position().toPoint();
    // Only a left press records a row. rowAt gives -1 outside any row, which also blocks the drag.
    m_pressRow = event->button() == Qt::LeftButton ? rowAt(m_pressAt.y()) : -1;
}

void DropGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressRow < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    auto *mime = new QMimeData;
    mime->setData(mimeType(), QByteArray::number(m_pressRow));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks until the drag ends, so m_dragging is true exactly while this grid's drop events
    // arrive.
    m_pressRow = -1;
    m_dragging = true;
    drag->exec(Qt::MoveAction);
    m_dragging = false;
}

bool DropGrid::accepts(const QDropEvent *event) const
{
    return m_dragging && event->mimeData()->hasFormat(mimeType());
}

bool DropGrid::dropAt(const QMimeData *mime, QPoint at, bool startedHere)
{
    if (!startedHere || !mime->hasFormat(mimeType()))
        return false;
    const int from = mime->data(mimeType()).toInt();
    const int to = rowAt(at.y());
    // A drop below the last row or on the dragged row itself emits nothing.
    if (to < 0 || to == from)
        return false;
    emit rowDropped(from, to);
    return true;
}

void DropGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropGrid::dropEvent(QDropEvent *event)
{
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    dropAt(event->mimeData(), event->position().toPoint(), m_dragging);
}
