/*
 * Paints one car's time card. draw copies the shared background, writes the header and car fields
 * into fixed boxes, then draws the photo or a placeholder camera, then the times. Each time value
 * uses a seven-segment face drawn twice at the same right edge: first every segment faint and
 * unlit, then the lit figure on top. The captions are always painted; the figures only when the
 * card has a best run.
 */
#include "images/TimeCard.h"

#include "common/RaceFormats.h"
#include "images/ImageArt.h"
#include "images/ImageFonts.h"
#include "images/ImageText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
using Times = std::optional<double>;

QString time(const Times &t) { return t ? RaceFormats::formatTime(*t) : QString(); }

// Seven-segment figures have a point, not a comma.
QString speed(const Times &v) { return v ? RaceFormats::formatFloat(*v, 1).replace(QLatin1Char(','), QLatin1Char('.')) : QString(); }

// The unlit segments behind a figure, as on a real display.
QString unlit(QString figure)
{
    // Every character but the point becomes 8, the glyph with all segments: "6.543" gives "8.888",
    // so the unlit layer lines up digit for digit under the lit one.
    for (QChar &c : figure)
        if (c != QLatin1Char('.'))
            c = QLatin1Char('8');
    return figure;
}

void figure(QPainter &p, int right, int top, int size, const QString &text)
{
    // An empty figure draws nothing, not even the unlit segments, so a missing time leaves its
    // field blank.
    if (text.isEmpty())
        return;
    const QFont font = ImageFonts::digital(size);
    // The figures sit below the label's top as the design's face leaves room above them.
    const int figureTop = top + qRound(size * 0.15);
    ImageText::rightEdge(p, font, QColor(252, 193, 18, 30), right, figureTop, unlit(text));
    ImageText::rightEdge(p, font, QColor::fromRgb(ImageArt::digitalColour()), right, figureTop, text);
}

// A caption on its own opaque box, as the design's labels.
void caption(QPainter &p, int left, int top, const QString &text)
{
    const QFont font = ImageFonts::verdanaBold(11);
    const QFontMetrics m(font);
    // The box is 2 px wider than the text, which is inset by 1 px, so one pixel of box shows on
    // each side.
    const QRect box(left, top, m.horizontalAdvance(text) + 2, m.height());
    p.fillRect(box, QColor(27, 37, 48));
    ImageText::leftEdge(p, font, QColor(255, 221, 0), left + 1, top, text);
}

// A faint camera where the photo would be, so a card without one does not look unfinished.
void drawNoPhoto(QPainter &p)
{
    // The camera is centred on the photo box, whose centre is (763.5, 317.5): a 180x120 rounded
    // body, a lens of radius 36 just below centre and a three-line hump on top.
    const QPointF c = QRectF(TimeCard::kPhotoBox).center();
    const QColor ink(255, 255, 255, 24);
    // save and restore keep this pen and the empty brush from reaching later painting.
    p.save();
    p.setPen(QPen(ink, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.x() - 90, c.y() - 55, 180, 120), 18, 18);
    p.drawEllipse(c + QPointF(0, 5), 36, 36);
    p.drawLine(c + QPointF(-40, -55), c + QPointF(-25, -75));
    p.drawLine(c + QPointF(-25, -75), c + QPointF(25, -75));
    p.drawLine(c + QPointF(25, -75), c + QPointF(40, -55));
    p.restore();
}

void drawPhoto(QPainter &p, const QImage &photo)
{
    if (photo.isNull()) {
        drawNoPhoto(p);
        return;
    }
    // Worked: a 1000x1000 photo fits as 379x379; the box's integer centre is (763, 317), so it is
    // drawn from (574, 128).
    const QSize size = photo.size().scaled(TimeCard::kPhotoBox.size(), Qt::KeepAspectRatio);
    const QRect target(TimeCard::kPhotoBox.center() - QPoint(size.width() / 2, size.height() / 2), size);
    // The size already keeps the photo's proportions, so ignoring them here does not stretch it.
    p.drawImage(target.topLeft(), photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void drawTimes(QPainter &p, const CardContent &card)
{
    caption(p, 55, 419, QStringLiteral("Reação:"));
    caption(p, 184, 419, TimeCaptions::onCard(card.captions.split));
    caption(p, 326, 419, TimeCaptions::onCard(card.captions.track));
    caption(p, 63, 478, QStringLiteral("60 ft:"));
    caption(p, 174, 478, QStringLiteral("Vel Km/h:"));
    caption(p, 307, 478, QStringLiteral("Total (R+P):"));
    // Without a best run only the captions are painted.
    if (!card.best)
        return;
    const RunTimes &t = *card.best;
    figure(p, 132, 440, 32, time(t.reaction));
    figure(p, 261, 440, 32, time(t.split));
    figure(p, 414, 435, 43, time(t.track));
    figure(p, 132, 494, 32, time(t.sixtyFeet));
    figure(p, 261, 494, 32, speed(t.speed));
    figure(p, 414, 490, 35, time(t.total));
}
} // namespace

namespace TimeCard {

QImage draw(const CardContent &card)
{
    // copy() gives the card its own pixels, so painting never changes the shared background.
    QImage image = ImageArt::cardBackground().copy();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor white(Qt::white);
    ImageText::inBox(p, ImageFonts::futura(37), white, QRect(463, 4, 577, 43), Qt::AlignCenter, card.championship);
    ImageText::inBox(p, ImageFonts::futura(32), white, QRect(462, 46, 577, 43), Qt::AlignCenter, card.event);
    ImageText::inBox(p, ImageFonts::futura(27), white, QRect(462, 84, 577, 30), Qt::AlignCenter, card.eventDate);
    const QFont field = ImageFonts::verdanaBold(27);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ImageText::inBox(p, field, white, QRect(8, 169, 395, 34), left, card.driver);
    // The number is right-aligned so it ends against the vehicle name's box.
    ImageText::inBox(p, field, white, QRect(8, 262, 72, 34), Qt::AlignRight | Qt::AlignVCenter, card.number);
    ImageText::inBox(p, field, white, QRect(87, 262, 324, 34), left, card.vehicle);
    ImageText::inBox(p, field, white, QRect(8, 359, 79, 34), left, card.sigla);
    ImageText::inBox(p, field, white, QRect(92, 359, 321, 34), left, card.categoryName);
    drawPhoto(p, card.photo);
    drawTimes(p, card);
    return image;
}

} // namespace TimeCard
