#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The debug console's switches: the direction filters "TX - Transmissão", "RX - Recepção"
// and the renderings "HEX - Hexa", "Decimal", "Traduzido". All on.
struct PartnerLogSwitches
{
    bool tx = true;
    bool rx = true;
    bool hex = true;
    bool decimal = true;
    bool translated = true;
};

// How a frame reads in the debug console. Pure.
namespace PartnerLogText {

// "[TX]" / "[RX]" then " %2X " per byte.
QString hexLine(const QByteArray &bytes, bool sent);
// "[TX]" / "[RX]" then "%.3d " per byte.
QString decimalLine(const QByteArray &bytes, bool sent);
// Four blanks then "FIM ", "OK! ", "INI ", " c  " for letters, digits and signs, else "%.3d ".
QString translatedLine(const QByteArray &bytes);
// The lines one frame adds, in the order HEX, Decimal, Traduzido; none when its
// direction is switched off.
QStringList lines(const QByteArray &bytes, bool sent, const PartnerLogSwitches &switches);

} // namespace PartnerLogText
