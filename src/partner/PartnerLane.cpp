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
    if (seconds >= 60.0)
        return QStringLiteral("59,996");
    const qint64 ms = std::llround(seconds * 1000.0);
    return QString::asprintf("%.2d,%.3d", int(ms / 1000), int(std::llabs(ms % 1000)));
}

double PartnerText::numberOrZero(const QString &text)
{
    try {
        return text.trimmed().isEmpty() ? 0.0 : RaceFormats::parseValue(text);
    } catch (const RaceError &) {
        return 0.0;
    }
}
