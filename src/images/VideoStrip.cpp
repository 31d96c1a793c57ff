/*
 * Paints one race's video strip. draw first puts both lanes' captions, each present lane's values,
 * name, line and badge, and the race moment onto a transparent layer. That layer is then laid over
 * a copy of the strip background, and any pure black it covers is lifted, so the PNG's black key
 * clears only bare background. Two constant layouts hold each lane's positions, so the same
 * painting code serves both lanes.
 */
#include "images/VideoStrip.h"

#include "common/DriverNames.h"
#include "common/RaceFormats.h"
#include "images/ImageArt.h"
#include "images/ImageFonts.h"
#include "images/ImageText.h"

#include <QPainter>

namespace {
using Times = std::optional<double>;

QString time(const Times &t) { return t ? RaceFormats::formatTime(*t) : QString(); }
QString speed(const Times &v) { return v ? RaceFormats::formatSpeed(*v) : QString(); }

struct Column
{
    int captionX;
    int valueEdge; // right edge, or left edge when leftAligned
    bool leftAligned;
};

// Per lane, the six cells in reading order: reaction, 60 ft, split; track, speed, total.
struct LaneLayout
{
    Column cells[6];
    // captionTops[0] serves the first three cells and captionTops[1] the last three.
    int captionTops[2];
    int valueTops[6];
    int speedSize;
    QRect name;
    QRect line;
    Qt::Alignment textAlign;
    QPoint badge;
};

// In lane A every value is right-aligned at its edge.
const LaneLayout kLaneA{{{393, 480, false}, {510, 598, false}, {628, 716, false},
                         {393, 480, false}, {510, 596, false}, {628, 715, false}},
                        {22, 74}, {40, 40, 40, 91, 91, 91}, 21,
                        QRect(115, 22, 250, 62), QRect(115, 87, 258, 20), Qt::AlignLeft | Qt::AlignVCenter,
                        QPoint(111, 112)};
// In lane B the speed and total values are left-aligned at their caption's x, and the speed sits 2
// px lower in a smaller face (19 against 21).
const LaneLayout kLaneB{{{955, 1054, false}, {1071, 1158, false}, {1190, 1289, false},
                         {955, 1054, false}, {1071, 1071, true}, {1190, 1190, true}},
                        {22, 74}, {40, 40, 40, 91, 93, 91}, 19,
                        QRect(1366, 22, 203, 62), QRect(1310, 87, 259, 20), Qt::AlignRight | Qt::AlignVCenter,
                        QPoint(1378, 111)};

void drawCaptions(QPainter &p, const LaneLayout &lane, const TimeCaptions &captions)
{
    const QString texts[6] = {QStringLiteral("REAÇÃO"), QStringLiteral("60 PES"), captions.split,
                              captions.track,           QStringLiteral("KM/H"),   QStringLiteral("TOTAL")};
    const QFont font = ImageFonts::openSans(16);
    for (int i = 0; i < 6; ++i)
        ImageText::leftEdge(p, font, Qt::white, lane.cells[i].captionX, lane.captionTops[i / 3], texts[i]);
}

void drawRun(QPainter &p, const LaneLayout &lane, const StoredRun &run, Badge badge)
{
    const RunTimes &t = run.times;
    const QString values[6] = {time(t.reaction), time(t.sixtyFeet), time(t.split),
                               time(t.track),    speed(t.speed),    time(t.total)};
    for (int i = 0; i < 6; ++i) {
        // Only the speed cell (index 4) uses the lane's own size; every other value is 21.
        const QFont font = ImageFonts::openSans(i == 4 ? lane.speedSize : 21, true);
        const Column &c = lane.cells[i];
        if (c.leftAligned)
            ImageText::leftEdge(p, font, Qt::white, c.valueEdge, lane.valueTops[i], values[i]);
        else
            ImageText::rightEdge(p, font, Qt::white, c.valueEdge, lane.valueTops[i], values[i]);
    }
    ImageText::inBox(p, ImageFonts::nameFace(28), Qt::white, lane.name, lane.textAlign,
                     DriverNames::NomeCurto(run.piloto));
    ImageText::inBox(p, ImageFonts::futura(17), Qt::white, lane.line, lane.textAlign, VideoStrip::line(run));
    const QImage &art = ImageArt::badge(badge);
    // Only a badge with a non-null image is drawn; otherwise the spot stays empty.
    if (!art.isNull())
        p.drawImage(lane.badge, art);
}

// Whatever the layer covers that came out exactly black becomes (1, 1, 1).
void keepOpaque(QImage &strip, const QImage &layer)
{
    for (int y = 0; y < strip.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(strip.scanLine(y));
        const auto *over = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        // Only the low 24 bits are compared, so the strip's alpha does not matter: a covered pixel
        // of colour 0x000000 becomes 0x010101, which the black key no longer matches.
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(over[x]) != 0 && (out[x] & 0xFFFFFF) == 0)
                out[x] = qRgb(1, 1, 1);
    }
}
} // namespace

namespace VideoStrip {

QString centreText(const QDateTime &at) { return at.toString(QStringLiteral("dd/MM/yy - HH:mm")); }

QString line(const StoredRun &run) { return QLatin1Char('#') + run.placa + QStringLiteral(" | ") + run.categoria; }

QImage draw(const Pairing &pairing, const TimeCaptions &captions)
{
    // Painting on a transparent layer first records, through its alpha, exactly which pixels were
    // drawn; keepOpaque needs that after compositing.
    QImage layer(kSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::TextAntialiasing);
        drawCaptions(p, kLaneA, captions);
        drawCaptions(p, kLaneB, captions);
        // Badges come from the pairing as a whole, since a winner depends on both lanes.
        const PairingBadges badges = RunPairing::badges(pairing);
        if (pairing.laneA)
            drawRun(p, kLaneA, *pairing.laneA, badges.laneA);
        if (pairing.laneB)
            drawRun(p, kLaneB, *pairing.laneB, badges.laneB);
        ImageText::inBox(p, ImageFonts::openSans(16), Qt::white, QRect(774, 88, 119, 23), Qt::AlignCenter,
                         centreText(pairing.at));
    }
    // copy() keeps the shared background unchanged while this strip is painted over.
    QImage strip = ImageArt::stripBackground().copy();
    {
        QPainter p(&strip);
        p.drawImage(0, 0, layer);
    }
    keepOpaque(strip, layer);
    return strip;
}

} // namespace VideoStrip
