#pragma once

#include "images/RunPairing.h"

#include <QImage>

// The fixed artwork of the pictures, drawn once and kept: the card's background, the
// strip's background (black where the footage shows through) and the strip's badges.
namespace ImageArt {

// 1053x600.
const QImage &cardBackground();
// 1680x149; its exact-black pixels are the ones the PNG makes transparent.
const QImage &stripBackground();
// 193x26 (the disqualification 192x26); a null image for Badge::None.
const QImage &badge(Badge badge);

// The design's colours.
QRgb digitalColour(); // the figures' amber, RGB(252, 193, 18)

} // namespace ImageArt
