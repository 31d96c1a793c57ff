#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;
class QImage;

// PNG files through libpng, one colour optionally made transparent (the video strips lie
// over race footage). libpng's failures come back through its error callback, never as an
// abort, and are thrown as RaceError; a file that could not be written whole is not left.
namespace PngWriter {

// The colour key that asks for no transparency.
constexpr quint32 kNoTransparency = 0x1FFFFFFF;

// transparentColour is 0x00BBGGRR: a pixel of exactly that colour (low 24 bits) gets
// alpha 0, every other pixel 255 (RGBA, colour type 6). kNoTransparency writes RGB
// (colour type 2). The picture's own alpha is not used: it counts as 24-bit.
void write(const QString &fileName, const QImage &picture, quint32 transparentColour);
// The same onto an open device, which the caller closes; a write or flush it refuses throws.
void write(QIODevice &out, const QImage &picture, quint32 transparentColour);

QString openError(const QString &fileName);
QString writeError();

} // namespace PngWriter
