#include "fuzz/FuzzInput.h"
#include "images/JpegFile.h"
#include "registration/PictureFile.h"

#include <QImage>

// A registry photo as the console meets it: checked by its format and decoded by Qt for
// the windows and reports, and by libjpeg at a reduced size for the time cards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const PictureFile::Format format = PictureFile::formatOf(bytes);
    if (format == PictureFile::Format::None)
        return 0;
    QImage::fromData(bytes);
    if (format == PictureFile::Format::Jpeg)
        JpegFile::decodeScaled(bytes, QSize(320, 240));
    return 0;
}
