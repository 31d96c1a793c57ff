#pragma once

#include "images/RunPairing.h"
#include "images/TimeCaptions.h"

#include <QImage>
#include <QSize>

// The video strip of one race, 1680x149, drawn off screen over the fixed background.
// Only the background's black shows the footage: anything drawn over it that comes out
// exactly black is lifted to (1, 1, 1), so the PNG's black colour key leaves text and
// badges opaque.
namespace VideoStrip {

constexpr QSize kSize{1680, 149};

QImage draw(const Pairing &pairing, const TimeCaptions &captions);

// "dd/MM/yy - HH:mm" of the race.
QString centreText(const QDateTime &at);
// "#" + number + " | " + category name.
QString line(const StoredRun &run);

} // namespace VideoStrip
