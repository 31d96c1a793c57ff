/*
 * Writes a QImage as an 8-bit RGB PNG through libpng, or as RGBA when a transparent colour is
 * given, in which case pixels of exactly that colour get alpha 0 and all others 255.
 * write(QIODevice) fills a Job that encode hands to libpng as its I/O pointer. libpng calls
 * writeBytes and flushBytes with it, and fillRow converts one row at a time into Job::row. libpng
 * and device errors longjmp back into encode and surface as RaceError, and the file overload wraps
 * all this in a QSaveFile.
 */
#include "images/PngWriter.h"

#include "common/RaceError.h"

#include <QFileDevice>
#include <QImage>
#include <QSaveFile>

#include <png.h>

#include <csetjmp>
#include <vector>

namespace {
// Everything the libpng callbacks reach. It lives in the caller's frame, so a longjmp out
// of libpng never skips a destructor.
struct Job
{
    QIODevice *out = nullptr;
    const QImage *picture = nullptr;
    bool keyed = false;
    QRgb key = 0;
    // This is 3 for RGB or 4 with the alpha byte; row is sized to the width times this count.
    int channels = 3;
    std::vector<png_byte> row;
    // The converted row is kept in the Job so it outlives the pixel pointer that fillRow takes
    // into it.
    QImage convertedRow; // rows of pictures not stored as 32-bit pixels
};

bool isDirect(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// 0x00BBGGRR as a QRgb's colour bits.
QRgb keyColour(quint32 transparentColour)
{
    // Example: 0x000000FF, red in the low byte, becomes 0x00FF0000 after the alpha is masked off,
    // ready to compare with a pixel's colour bits.
    return qRgb(int(transparentColour & 0xFF), int((transparentColour >> 8) & 0xFF),
                int((transparentColour >> 16) & 0xFF)) & 0xFFFFFF;
}

void fillRow(Job &job, int y)
{
    const QImage &picture = *job.picture;
    const QRgb *pixels;
    if (isDirect(picture.format())) {
        pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    } else {
        // Other formats are converted one row at a time, so the whole picture is never copied.
        job.convertedRow = picture.copy(0, y, picture.width(), 1).convertToFormat(QImage::Format_RGB32);
        pixels = reinterpret_cast<const QRgb *>(job.convertedRow.constScanLine(0));
    }
    png_byte *out = job.row.data();
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = pixels[x];
        *out++ = png_byte(qRed(p));
        *out++ = png_byte(qGreen(p));
        *out++ = png_byte(qBlue(p));
        if (job.keyed)
            *out++ = (p & 0xFFFFFF) == job.key ? 0 : 255;
    }
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, size_t length)
{
    auto *job = static_cast<Job *>(png_get_io_ptr(png));
    // A short write becomes png_error, which reaches onError and jumps back to encode's setjmp.
    if (job->out->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "write");
}

void flushBytes(png_structp png)
{
    auto *job = static_cast<Job *>(png_get_io_ptr(png));
    auto *file = qobject_cast<QFileDevice *>(job->out);
    // Only file devices are flushed; other devices are left as they are.
    if (file && !file->flush())
        png_error(png, "flush");
}

// Only plain values live in this frame: libpng's errors land on the setjmp below.
bool encode(Job &job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &job, writeBytes, flushBytes);
    // Strips are mostly one flat colour: fast filtering and compression lose little there.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(job.picture->width()), png_uint_32(job.picture->height()), 8,
                 job.keyed ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    char key[] = "Software";
    char text[] = "NIVORAX PNG writer (libpng)";
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = key;
    chunk.text = text;
    png_set_text(png, info, &chunk, 1);
    png_write_info(png, info);
    for (int y = 0; y < job.picture->height(); ++y) {
        fillRow(job, y);
        png_write_row(png, job.row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

namespace PngWriter {

QString openError(const QString &fileName) { return QStringLiteral("Error Opening File ") + fileName + QLatin1Char('!'); }

QString writeError() { return QStringLiteral("Error Writing PNG File!"); }

void write(QIODevice &out, const QImage &picture, quint32 transparentColour)
{
    if (picture.isNull())
        throw RaceError(writeError());
    Job job;
    job.out = &out;
    job.picture = &picture;
    job.keyed = transparentColour != kNoTransparency;
    job.key = keyColour(transparentColour);
    job.channels = job.keyed ? 4 : 3;
    job.row.resize(size_t(picture.width()) * size_t(job.channels));
    if (!encode(job))
        throw RaceError(writeError());
    auto *file = qobject_cast<QFileDevice *>(&out);
    // The device is flushed again after encode so that a failure to push buffered bytes is
    // reported here.
    if (file && !file->flush())
        throw RaceError(writeError());
}

void write(const QString &fileName, const QImage &picture, quint32 transparentColour)
{
    // Written beside the target and renamed over it at the end: a failure leaves the
    // previous file, or none, never a torn one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw RaceError(openError(fileName));
    write(file, picture, transparentColour);
    // commit renames the temporary file over the target; if write threw first, the QSaveFile
    // destructor discards the temporary file.
    if (!file.commit())
        throw RaceError(writeError());
}

} // namespace PngWriter
