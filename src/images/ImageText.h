#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Texts placed as the layouts give them: a box with an alignment, or a label whose top and
// one edge are fixed. A text wider than its room is drawn smaller (down to two thirds of
// its size), then cut with an ellipsis, so it never runs over its neighbours.
namespace ImageText {

void inBox(QPainter &p, const QFont &font, const QColor &colour, const QRect &box, Qt::Alignment align,
           const QString &text);
void rightEdge(QPainter &p, const QFont &font, const QColor &colour, int right, int top, const QString &text);
void leftEdge(QPainter &p, const QFont &font, const QColor &colour, int left, int top, const QString &text);

// The font made smaller until the text fits the width (not below two thirds).
QFont fitted(QFont font, const QString &text, int width);

} // namespace ImageText
