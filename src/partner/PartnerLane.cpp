/*
 * Text helpers for partner times: blank detection, seconds formatting and lenient number parsing.
 */
#include "partner/PartnerLane.h"

#include "common/RaceError.h"
#include "common/RaceFormats.h"

#include <cmath>

bool PartnerText::isBlankTime(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t.trimmed().isEmpty();
}

QString PartnerText::sumText(double seconds)
{
    // Caps at the shown maximum: 75.2 gives "59,996" while 12.5 gives "12,500".
    if (seconds >= 60.0)
        return QStringLiteral("59,996");
    return secondsText(seconds);
}

QString PartnerText::secondsText(double seconds)
{
    // Rounds to whole milliseconds first: -0.25 gives -250 ms and "-00,250"; 125 s gives
    // "125,000".
    const qint64 ms = std::llround(seconds * 1000.0);
    const qint64 size = std::llabs(ms);
    return QString::asprintf("%s%.2lld,%.3lld", ms < 0 ? "-" : "", size / 1000, size % 1000);
}

double PartnerText::numberOrZero(const QString &text)
{
    try {
        // Blank text and any text that makes parseValue throw RaceError both read as zero.
        return text.trimmed().isEmpty() ? 0.0 : RaceFormats::parseValue(text);
    } catch (const RaceError &) {
        return 0.0;
    }
}
