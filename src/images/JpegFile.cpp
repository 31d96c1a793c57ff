/*
 * Wraps libjpeg to encode the cards in memory and to decode the photos scaled. Both paths install
 * an ErrorTrap whose error_exit longjmps back to the setjmp in compress or decompress, which then
 * destroys the libjpeg object and reports failure. Warnings are counted rather than printed, and
 * any warning makes a decode fail. Pixels pass straight between QImage's 32-bit rows and libjpeg,
 * using the extended colour space that matches QRgb's byte order in memory.
 */
#include "images/JpegFile.h"

#include "common/RaceError.h"
#include "common/WholeFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {
// QRgb pixels as they lie in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kQRgbSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kQRgbSpace = JCS_EXT_XRGB;
#endif

// A photo file larger than this, or a decoded picture of more pixels, is not a photo.
constexpr qint64 kMaxPhotoBytes = 64 * 1024 * 1024;
// The file size is checked before decoding and the pixel count once the scale is chosen, so the
// QImage allocation is bounded.
constexpr qint64 kMaxDecodedPixels = 16 * 1000 * 1000;

struct ErrorTrap
{
    // onError casts info->err back to the whole ErrorTrap, so the manager must stay the first
    // member.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap *>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning about the data (a truncated or damaged stream).
    if (level < 0)
        ++info->err->num_warnings;
}

void silent(j_common_ptr) {}

ErrorTrap *trap(ErrorTrap &t)
{
    jpeg_std_error(&t.manager);
    t.manager.error_exit = onError;
    t.manager.emit_message = onMessage;
    t.manager.output_message = silent;
    return &t;
}

// Plain values only between setjmp and the end: a longjmp lands here.
bool compress(const QImage &picture, int quality, unsigned char **buffer, unsigned long *size)
{
    ErrorTrap errors;
    jpeg_compress_struct info;
    info.err = &trap(errors)->manager;
    // setjmp returns nonzero when onError jumps back; the libjpeg object is destroyed, and the
    // buffer is left to encode, which frees it either way.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    // With four components, libjpeg reads each QRgb as its three colour bytes plus one ignored
    // byte.
    info.input_components = 4;
    info.in_color_space = kQRgbSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The eighths libjpeg scales by: the fewest that still cover the fitted size.
unsigned int eighths(JDIMENSION width, JDIMENSION height, const QSize &box)
{
    // Example: a 6000x4000 photo for a 600x400 box fits at 0.1, which is 0.8 eighths, rounded up
    // to 1, so libjpeg decodes 750x500. The epsilon keeps an exact fit such as 0.5 at 4 eighths
    // rather than 5.
    const double fit = std::min(double(box.width()) / width, double(box.height()) / height);
    const int n = int(std::ceil(fit * 8.0 - 1e-9));
    return unsigned(std::clamp(n, 1, 8));
}

bool decompress(const QByteArray &bytes, const QSize &box, QImage *out)
{
    ErrorTrap errors;
    jpeg_decompress_struct info;
    info.err = &trap(errors)->manager;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = eighths(info.image_width, info.image_height, box);
    info.scale_denom = 8;
    info.out_color_space = kQRgbSpace;
    jpeg_calc_output_dimensions(&info);
    // The check runs on the scaled output before allocating, so a header that claims huge
    // dimensions is refused without reserving memory.
    if (qint64(info.output_width) * qint64(info.output_height) > kMaxDecodedPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // This is read before destroy: warnings from a truncated or damaged stream fail the whole
    // decode even though rows were produced.
    const bool damaged = errors.manager.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    return !damaged;
}
} // namespace

namespace JpegFile {

QString writeError(const QString &fileName) { return QStringLiteral("Erro ao gravar o arquivo ") + fileName; }

QByteArray encode(const QImage &picture, int quality)
{
    // The picture is converted to RGB32 so its rows match the four-byte layout that compress
    // declares.
    const QImage pixels = picture.format() == QImage::Format_RGB32 ? picture
                                                                    : picture.convertToFormat(QImage::Format_RGB32);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool done = !pixels.isNull() && compress(pixels, quality, &buffer, &size);
    QByteArray bytes;
    if (done)
        bytes = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    // The buffer is freed on success and failure alike, and free of null does nothing when libjpeg
    // never allocated.
    std::free(buffer);
    if (!done)
        throw RaceError(QStringLiteral("Erro ao gerar a imagem JPEG"));
    return bytes;
}

void write(const QString &fileName, const QImage &picture, int quality)
{
    const QByteArray bytes = encode(picture, quality);
    QString reason;
    // The operator is told why, a full disk above all.
    if (!WholeFile::save(fileName, bytes, &reason))
        throw RaceError(writeError(fileName) + QStringLiteral(": ") + reason);
}

QImage readScaled(const QString &fileName, const QSize &box)
{
    QFile file(fileName);
    // The file's size is checked before its contents are read in.
    if (box.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxPhotoBytes)
        return {};
    return decodeScaled(file.readAll(), box);
}

QImage decodeScaled(const QByteArray &bytes, const QSize &box)
{
    QImage photo;
    if (box.isEmpty() || bytes.isEmpty() || bytes.size() > kMaxPhotoBytes || !decompress(bytes, box, &photo))
        return {};
    return photo;
}

} // namespace JpegFile
