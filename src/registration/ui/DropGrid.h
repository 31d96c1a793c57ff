#pragma once

#include <QTableView>

// A grid whose rows can be dragged onto other rows of the same grid; drags from anywhere
// else are refused.
class DropGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DropGrid(QWidget *parent = nullptr);

    static QString mimeType() { return QStringLiteral("application/x-nivorax-grid-row"); }
    // A drop at a point of the viewport; only a drag this grid started counts.
    bool dropAt(const QMimeData *mime, QPoint at, bool startedHere);

signals:
    // A row dropped on another row; never for a drop on itself or outside any row.
    void rowDropped(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool accepts(const QDropEvent *event) const;

    bool m_dragging = false; // this grid's own drag is under way

    QPoint m_pressAt;
    int m_pressRow = -1;
};
