#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A QR symbol made on this PC (race tracks are often offline): black modules on white with
// the four-module quiet zone that readers need.
namespace QrCode {

// Null when the text is empty or too long for a symbol.
QImage image(const QString &text, int moduleSize = 8);
QByteArray png(const QString &text, int moduleSize = 8);

constexpr int kQuietZone = 4;

} // namespace QrCode
