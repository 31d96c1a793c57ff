/*
 * Draws labels with QPainter, either in a box or against a fixed edge. inBox shrinks the font
 * through fitted and then elides, while the edge functions draw at the font as given.
 */
#include "images/ImageText.h"

#include <QFontMetrics>
#include <QPainter>

namespace ImageText {

QFont fitted(QFont font, const QString &text, int width)
{
    const int full = font.pixelSize();
    // The size steps down one pixel while it stays at least two thirds of the start: 30 px tries
    // 30 down to 20. If nothing fits, the smallest size tried is returned and inBox elides the
    // text.
    for (int size = full; size * 3 >= full * 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    return font;
}

void inBox(QPainter &p, const QFont &font, const QColor &colour, const QRect &box, Qt::Alignment align,
           const QString &text)
{
    if (text.isEmpty())
        return;
    const QFont f = fitted(font, text, box.width());
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, int(align), QFontMetrics(f).elidedText(text, Qt::ElideRight, box.width()));
}

void rightEdge(QPainter &p, const QFont &font, const QColor &colour, int right, int top, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics m(font);
    p.setFont(font);
    p.setPen(colour);
    // The baseline is top plus ascent, so top is the text's top edge; right-aligning subtracts the
    // full advance.
    p.drawText(QPointF(right - m.horizontalAdvance(text), top + m.ascent()), text);
}

void leftEdge(QPainter &p, const QFont &font, const QColor &colour, int left, int top, const QString &text)
{
    if (text.isEmpty())
        return;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(left, top + QFontMetrics(font).ascent()), text);
}

} // namespace ImageText
