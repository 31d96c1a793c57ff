/*
 * Paints two pictures in code, with no image files: a side view of a race car in one colour, and a
 * framed card with a chequered band, a title and a subtitle. Each starts from a transparent pixmap
 * and draws with antialiasing, so it blends into any panel.
 */
#include "console/ui/ConsolePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ConsolePictures {

QPixmap car(const QColor &color, int width)
{
    // The car is two fifths as high as it is wide: a width of 84 gives 33.
    const int height = width * 2 / 5;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 100 by 40 box scaled to the pixmap: 84 by 33 gives factors of 0.84 and 0.825.
    p.scale(width / 100.0, height / 40.0);
    // Long nose to the right, wing and big slicks to the left.
    QPainterPath body;
    body.moveTo(8, 26);
    body.lineTo(8, 16);
    body.lineTo(30, 16);
    body.lineTo(38, 10);
    body.lineTo(46, 10);
    body.lineTo(52, 18);
    body.lineTo(97, 24);
    body.lineTo(97, 27);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(body);
    p.drawRect(QRectF(2, 3, 14, 4)); // wing
    p.drawRect(QRectF(10, 6, 3, 10)); // wing strut
    p.setBrush(QColor(20, 20, 20));
    p.setPen(QPen(QColor(200, 200, 200), 1.2));
    // The big rear wheel (radius 11, centre y 27) reaches the bottom edge at 38. The small front
    // wheel sits under the nose.
    p.drawEllipse(QPointF(20, 27), 11, 11);
    p.drawEllipse(QPointF(88, 32), 5, 5);
    return pixmap;
}

QPixmap centre(const QString &title, const QString &subtitle, const QColor &accent, int width)
{
    // The card is nine twentieths as high as it is wide: 110 gives 49.
    const int height = width * 9 / 20;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(1, 1, width - 2, height - 2);
    p.setPen(QPen(accent, 2));
    p.setBrush(QColor(11, 14, 17));
    p.drawRoundedRect(frame, 8, 8);
    // Chequered band.
    const int square = qMax(4, width / 24);
    const int top = height / 8;
    // Squares start 8 pixels inside the frame and stop before the right margin. Colours alternate
    // on the parity of i + row, so the two rows form a checker.
    for (int x = int(frame.left()) + 8, i = 0; x + square <= frame.right() - 8; x += square, ++i)
        for (int row = 0; row < 2; ++row)
            p.fillRect(QRect(x, top + row * square, square, square),
                       (i + row) % 2 ? QColor(230, 230, 230) : QColor(30, 30, 30));
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(height / 4);
    p.setFont(big);
    p.setPen(QColor(245, 245, 245));
    // The text area lies below the band. The title is centred in its upper part (bottom trimmed by
    // height / 5) and the subtitle in its lower part (top trimmed by height / 3).
    const QRectF text(frame.left(), top + 2 * square, frame.width(), frame.height() - top - 2 * square);
    p.drawText(text.adjusted(0, 0, 0, -height / 5), Qt::AlignCenter, title);
    QFont small = big;
    small.setPixelSize(height / 8);
    p.setFont(small);
    p.setPen(accent);
    p.drawText(text.adjusted(0, height / 3, 0, 0), Qt::AlignCenter, subtitle);
    return pixmap;
}

} // namespace ConsolePictures
