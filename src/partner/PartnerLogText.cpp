/*
 * Renders raw frame bytes as debug-console text in three forms and picks which lines a frame adds
 * from the console switches.
 */
#include "partner/PartnerLogText.h"

namespace {
QString prefix(bool sent) { return sent ? QStringLiteral("[TX]") : QStringLiteral("[RX]"); }

// Zero-padded to three digits: 4 gives "004 ".
QString decimal(quint8 b) { return QString::asprintf("%.3d ", int(b)); }
} // namespace

QString PartnerLogText::hexLine(const QByteArray &bytes, bool sent)
{
    QString out = prefix(sent);
    for (const char c : bytes)
        out += QString::asprintf(" %2X ", unsigned(quint8(c)));
    return out;
}

QString PartnerLogText::decimalLine(const QByteArray &bytes, bool sent)
{
    QString out = prefix(sent);
    for (const char c : bytes)
        out += decimal(quint8(c));
    return out;
}

QString PartnerLogText::translatedLine(const QByteArray &bytes)
{
    QString out = QStringLiteral("    ");
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        if (b == 0x04)
            out += QStringLiteral("FIM ");
        else if (b == 0x06)
            out += QStringLiteral("OK! ");
        else if (b == 0x1B)
            out += QStringLiteral("INI ");
        else if ((b >= 0x20 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A))
            out += QStringLiteral(" ") + QLatin1Char(char(b)) + QStringLiteral("  ");
        else
            out += decimal(b);
    }
    return out;
}

QStringList PartnerLogText::lines(const QByteArray &bytes, bool sent, const PartnerLogSwitches &switches)
{
    QStringList out;
    // The direction filter is checked before any rendering, so a switched-off direction yields an
    // empty list whatever the rendering switches say.
    if (sent ? !switches.tx : !switches.rx)
        return out;
    if (switches.hex)
        out << hexLine(bytes, sent);
    if (switches.decimal)
        out << decimalLine(bytes, sent);
    if (switches.translated)
        out << translatedLine(bytes);
    return out;
}
