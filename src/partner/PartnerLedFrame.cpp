/*
 * Assembles the LED display payload: a fixed head, each lane's digit characters between
 * separators, then the panel flags and a fixed tail, each block set off by a space.
 */
#include "partner/PartnerLedFrame.h"

#include "partner/PartnerCommandFrame.h"

namespace {
void digits(QByteArray &p, const std::array<QString, 9> &edits)
{
    for (const QString &e : edits)
        if (!e.isEmpty())
            p += e.at(0).toLatin1();
}
} // namespace

QByteArray PartnerLedFrame::build(const PartnerOptions &options, char separator)
{
    QByteArray p("\x22\x78\x27%", 4);
    p += separator;
    digits(p, options.ledA);
    p += separator;
    digits(p, options.ledB);
    p += ' ';
    p += PartnerCommandFrame::panelFlags(options);
    p += ' ';
    p += QByteArray("\x80\xFF\x80\x80\x80", 5);
    return p;
}
