/*
 * Paints the fixed parts of the generated images: a 1053 by 600 card background, a 1680 by 149
 * strip background with two lane plates and a centre "VS" block, and three result badges. Each
 * image is drawn on its first request into a function-local static and then returned by const
 * reference, so callers that paint their own texts over one must work on a copy. All coordinates
 * are fixed pixel positions chosen for those sizes.
 */
#include "images/ImageArt.h"

#include "images/ImageFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
// Amber is the accent for marks, frames and bands, and digitalColour() returns it.
const QColor kAmber(252, 193, 18);
const QColor kLaneA(30, 136, 229);
const QColor kLaneB(229, 57, 53);
const QColor kCaption(143, 163, 184);

// Cells alternate starting with the light colour at the top left. The loops keep drawing while a
// cell's start lies inside the area, so the 96 by 48 flag with 12-pixel cells gets exactly 8 by 4
// cells.
void checkered(QPainter &p, const QRectF &area, qreal cell, const QColor &light, const QColor &dark)
{
    for (int row = 0; row * cell < area.height(); ++row)
        for (int col = 0; col * cell < area.width(); ++col)
            p.fillRect(QRectF(area.left() + col * cell, area.top() + row * cell, cell, cell),
                       (row + col) % 2 ? dark : light);
}

// A field's rounded plate with an amber mark on its left edge.
void fieldPlate(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(28, 40, 54));
    g.setColorAt(1, QColor(17, 25, 35));
    p.setPen(QPen(QColor(52, 70, 90), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    // qMax keeps the mark at x 0 or beyond, so plates that start at -6 still show their mark at
    // the image edge. The 5-pixel inset top and bottom gives a 42-pixel plate a 32-pixel mark.
    p.fillRect(QRectF(qMax(0.0, r.left()), r.top() + 5, 4, r.height() - 10), kAmber);
}

void fieldCaption(QPainter &p, const QPointF &at, const QString &text)
{
    QFont f = ImageFonts::openSans(13, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.setPen(kCaption);
    p.drawText(at, text);
}

void drawCardBackground(QImage &card)
{
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(card.size()));
    QLinearGradient base(all.topLeft(), all.bottomRight());
    base.setColorAt(0, QColor(18, 32, 48));
    base.setColorAt(0.55, QColor(9, 16, 25));
    base.setColorAt(1, QColor(4, 7, 11));
    p.fillRect(all, base);

    // Speed lines, then a broad amber slash behind the photo.
    p.setPen(QPen(QColor(255, 255, 255, 10), 2));
    // Lines start at x -600 so that lines rising to the right also cover the card's left part.
    // Each line spans 600 pixels across the 600-pixel height, giving a 45-degree slope every 26
    // pixels.
    for (int x = -600; x < card.width(); x += 26)
        p.drawLine(QPointF(x, card.height()), QPointF(x + 600, 0));
    QPolygonF slash({QPointF(610, 0), QPointF(700, 0), QPointF(430, 600), QPointF(340, 600)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 193, 18, 22));
    p.drawPolygon(slash);

    // Heading of the championship, event and date.
    QPolygonF heading({QPointF(470, 0), QPointF(1053, 0), QPointF(1053, 122), QPointF(440, 122)});
    QLinearGradient hg(QPointF(0, 0), QPointF(0, 122));
    hg.setColorAt(0, QColor(10, 18, 28, 235));
    hg.setColorAt(1, QColor(20, 34, 50, 235));
    p.setBrush(hg);
    p.drawPolygon(heading);
    // This rule runs from x 446 for 607 pixels to x 1053, the card's right edge, underlining the
    // heading polygon.
    p.fillRect(QRectF(446, 119, 607, 3), kAmber);

    // Title block: a chequered flag and the words.
    checkered(p, QRectF(10, 14, 96, 48), 12, QColor(235, 235, 235), QColor(20, 20, 20));
    QFont title = ImageFonts::nameFace(34);
    p.setFont(title);
    p.setPen(kAmber);
    p.drawText(QPointF(118, 50), QStringLiteral("MELHOR TEMPO"));
    p.setFont(ImageFonts::openSans(15, true));
    p.setPen(QColor(220, 226, 232));
    p.drawText(QPointF(120, 80), QStringLiteral("CRONOMETRAGEM OFICIAL"));

    // Each field caption's baseline sits 6 pixels above the top of its plate; for example, the
    // caption at y 160 sits over the plate starting at 166.
    fieldCaption(p, QPointF(10, 160), QStringLiteral("PILOTO"));
    fieldPlate(p, QRectF(-6, 166, 418, 42));
    fieldCaption(p, QPointF(10, 253), QStringLiteral("Nº"));
    fieldCaption(p, QPointF(89, 253), QStringLiteral("VEÍCULO"));
    fieldPlate(p, QRectF(-6, 259, 88, 42));
    fieldPlate(p, QRectF(85, 259, 330, 42));
    fieldCaption(p, QPointF(10, 350), QStringLiteral("CATEGORIA"));
    fieldPlate(p, QRectF(-6, 356, 93, 42));
    fieldPlate(p, QRectF(90, 356, 325, 42));

    // Photo frame: the photo covers its middle when there is one.
    const QRectF frame(503, 124, 521, 391);
    p.setPen(QPen(kAmber, 3));
    p.setBrush(QColor(12, 19, 27));
    p.drawRect(frame);
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    // Faint scan lines every 16 pixels fill the frame's inside from y 140 to 508 and stay within
    // its amber border.
    for (int y = 140; y < 510; y += 16)
        p.drawLine(QPointF(506, y), QPointF(1021, y));

    // Time panel behind the captions and the figures.
    const QRectF panel(36, 410, 392, 138);
    p.setPen(QPen(kAmber, 2));
    p.setBrush(QColor(6, 10, 14, 230));
    p.drawRoundedRect(panel, 6, 6);
    p.setPen(QPen(QColor(252, 193, 18, 70), 1));
    // The divider at y 474 splits the 138-pixel panel that starts at 410 into a top part for the
    // captions and a bottom part for the figures.
    p.drawLine(QPointF(40, 474), QPointF(424, 474));

    // Closing band.
    p.fillRect(QRectF(0, 566, 1053, 34), QColor(10, 14, 19));
    // Chevrons 16 pixels wide repeat every 36 pixels, starting at x -20 so that the first one is
    // cut by the left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    for (int x = -20; x < 1053; x += 36)
        p.drawPolygon(QPolygonF({QPointF(x, 600), QPointF(x + 16, 600), QPointF(x + 32, 566), QPointF(x + 16, 566)}));
    // The amber rule is drawn after the chevrons, so it covers where their tops meet the band.
    p.fillRect(QRectF(0, 562, 1053, 4), kAmber);
}

// A lane's plate: a slanted panel, the lane's colour on its outer edge and amber below.
void lanePlate(QPainter &p, bool left)
{
    // The two plates mirror each other: the left plate's inner edge slants from 744 to 724, and
    // the right plate's from 936 to 956.
    const QPolygonF shape = left ? QPolygonF({QPointF(100, 12), QPointF(744, 12), QPointF(724, 143), QPointF(100, 143)})
                                 : QPolygonF({QPointF(936, 12), QPointF(1580, 12), QPointF(1580, 143), QPointF(956, 143)});
    QLinearGradient g(QPointF(0, 12), QPointF(0, 143));
    g.setColorAt(0, QColor(40, 48, 58));
    g.setColorAt(1, QColor(18, 22, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(shape);
    p.fillRect(left ? QRectF(100, 12, 8, 131) : QRectF(1572, 12, 8, 131), left ? kLaneA : kLaneB);
    p.fillRect(left ? QRectF(108, 140, 619, 3) : QRectF(956, 140, 616, 3), kAmber);

    // The times' cells: captions over figures, two rows of three.
    const int cells[2][3] = {{388, 505, 623}, {950, 1066, 1185}};
    // The left plate's widths and positions come from the first row of each table and the right
    // plate's from the second. Cell rows start at y 20 and 72, each 48 pixels high.
    const int widths[2][3] = {{96, 97, 97}, {108, 100, 108}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRectF cell(cells[left ? 0 : 1][col], row ? 72 : 20, widths[left ? 0 : 1][col], 48);
            p.setBrush(QColor(10, 13, 17));
            p.setPen(QPen(QColor(70, 80, 92), 1));
            p.drawRoundedRect(cell, 3, 3);
        }
}

void drawStripBackground(QImage &strip)
{
    // A QImage created with a size holds uninitialised pixels, so the strip is filled black before
    // the plates. The card background needs no such fill because its first fillRect covers the
    // whole image.
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    lanePlate(p, true);
    lanePlate(p, false);

    // Centre: "VS" over the date's pill.
    QPolygonF centre({QPointF(770, 30), QPointF(898, 30), QPointF(914, 75), QPointF(898, 120), QPointF(770, 120),
                      QPointF(754, 75)});
    p.setPen(QPen(kAmber, 2));
    p.setBrush(QColor(22, 27, 34));
    p.drawPolygon(centre);
    p.setFont(ImageFonts::nameFace(34));
    p.setPen(kAmber);
    // "VS" is centred in the top 54 pixels of the centre block; the pill drawn below is left empty
    // for the date.
    p.drawText(QRectF(770, 30, 128, 54), Qt::AlignCenter, QStringLiteral("VS"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 52, 62));
    p.drawRoundedRect(QRectF(772, 86, 123, 27), 6, 6);
}

QImage drawBadge(const QColor &fill, const QColor &ink, const QString &text, int width)
{
    // The badge has a transparent background so that only its rounded plate shows when it is drawn
    // onto another image. The 0.5 offset puts the 1-pixel border on pixel centres.
    QImage badge(width, 26, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 25), 5, 5);
    QFont f = ImageFonts::openSans(15, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, width, 26), Qt::AlignCenter, text);
    return badge;
}
} // namespace

namespace ImageArt {

QRgb digitalColour() { return kAmber.rgb(); }

const QImage &cardBackground()
{
    // The lambda runs once on the first call, and C++ static initialisation does that once even
    // when several first calls overlap; later calls return the same image.
    static const QImage card = [] {
        QImage image(1053, 600, QImage::Format_RGB32);
        drawCardBackground(image);
        return image;
    }();
    return card;
}

const QImage &stripBackground()
{
    static const QImage strip = [] {
        QImage image(1680, 149, QImage::Format_RGB32);
        drawStripBackground(image);
        return image;
    }();
    return strip;
}

const QImage &badge(Badge which)
{
    // A null QImage is returned for Badge::None and for any value outside the enum.
    static const QImage none;
    static const QImage winner = drawBadge(QColor(46, 160, 67), Qt::white, QStringLiteral("VENCEDOR"), 193);
    static const QImage redLight = drawBadge(QColor(211, 47, 47), Qt::white, QStringLiteral("QUEIMOU"), 193);
    static const QImage disqualified = drawBadge(QColor(255, 179, 0), Qt::black, QStringLiteral("DESCLASSIFICADO"), 192);
    switch (which) {
    case Badge::Winner:
        return winner;
    case Badge::RedLight:
        return redLight;
    case Badge::Disqualified:
        return disqualified;
    case Badge::None:
        break;
    }
    return none;
}

} // namespace ImageArt
