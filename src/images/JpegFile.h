#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// JPEG through libjpeg: the time cards out, the car photos in. libjpeg's failures come back
// through its error handler, never as an exit of the program.
namespace JpegFile {

// RaceError when libjpeg refuses the picture.
QByteArray encode(const QImage &picture, int quality);
// Written whole beside the target and renamed over it; RaceError naming the file and the
// reason on failure.
void write(const QString &fileName, const QImage &picture, int quality);
QString writeError(const QString &fileName);

// The photo decoded at the smallest size libjpeg can scale to that still covers what fits
// in box, so a camera's 6000x4000 picture never lands in memory whole. A missing, corrupt
// (libjpeg warns or fails) or absurdly large file gives a null image.
QImage readScaled(const QString &fileName, const QSize &box);
// The same for a photo's bytes already in memory.
QImage decodeScaled(const QByteArray &bytes, const QSize &box);

} // namespace JpegFile
