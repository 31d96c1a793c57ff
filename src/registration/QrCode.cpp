/*
 * Draws a QR symbol with libqrencode into a white image, painting one moduleSize square per dark
 * module, offset by the quiet zone; png encodes that image as PNG bytes and returns empty bytes
 * when the image is null.
 */
#include "registration/QrCode.h"

#include <QBuffer>
#include <QPainter>

#include <qrencode.h>

#include <memory>

QImage QrCode::image(const QString &text, int moduleSize)
{
    if (text.isEmpty() || moduleSize < 1)
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    // A 21-module symbol plus 4 modules on each side is 29 modules, or 232 pixels at size 8.
    const int modules = code->width + 2 * kQuietZone;
    QImage img(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + kQuietZone) * moduleSize, (y + kQuietZone) * moduleSize, moduleSize, moduleSize,
                           Qt::black);
    return img;
}

QByteArray QrCode::png(const QString &text, int moduleSize)
{
    const QImage img = image(text, moduleSize);
    if (img.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return out;
}
