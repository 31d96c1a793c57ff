#include "weather/WeatherLineReader.h"

#include <QLocale>

#include <cmath>

namespace {
// '.' or ',' as the decimal separator.
bool parseValue(QString text, double &value)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double parsed = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}
} // namespace

void WeatherLineReader::feed(const QByteArray &bytes, const Events &events)
{
    for (const char byte : bytes) {
        if (byte == '\r')
            completeLine(events);
        else if (byte != '\n')
            m_line += QChar::fromLatin1(byte);
    }
}

void WeatherLineReader::completeLine(const Events &events)
{
    const QString line = m_line;
    m_line.clear();
    if (line.startsWith(QLatin1String("fimEst"))) {
        if (events.setComplete)
            events.setComplete();
        return;
    }
    const struct
    {
        const char *prefix;
        double WeatherReadings::*field;
    } values[] = {{"tempAmb:", &WeatherReadings::temperature},
                  {"umidAmb:", &WeatherReadings::humidity},
                  {"pressAtm:", &WeatherReadings::pressure},
                  {"altitude:", &WeatherReadings::altitude}};
    for (const auto &v : values) {
        const QLatin1String prefix(v.prefix);
        if (!line.startsWith(prefix))
            continue;
        if (!parseValue(line.mid(prefix.size()), m_readings.*v.field) && events.badLine)
            events.badLine(line);
        return;
    }
}
