#pragma once

#include "competition/BracketBoard.h"

#include <QHash>
#include <QWidget>

class QLabel;

// The drawn tree of a bracket of any size: one column per round and the champion, each race
// a box of two slots joined to the race its winner goes to. Each slot keeps the labels the
// operator knows (lblR1R1V1 seed, _Cod car, _Nome driver, _Result run).
class BracketCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit BracketCanvas(QWidget *parent = nullptr);

    // Rebuilds the slots for the size, then fills them.
    void show(const BracketBoard::View &view);
    int size() const { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Box
    {
        int round = 0;
        int race = 0;
        QRect rect;
        int winnerSlot = 0; // 1, 2 or 0
    };
    void build(int size);
    QLabel *slotLabel(const QString &name, const QRect &rect, const char *role);
    QPoint origin(int round, int race) const;

    int m_size = -1;
    QList<Box> m_boxes;
    QList<QLabel *> m_slotLabels;
};
