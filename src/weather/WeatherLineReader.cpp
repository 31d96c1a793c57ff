/*
 * Splits the weather station's bytes into lines, reads each known field's number and collects the
 * values until an "fimEst" line publishes them as one set. A field whose text is not a plain
 * number in range falls back to the previous set's value.
 */
#include "weather/WeatherLineReader.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {
// reading points at the WeatherReadings member the prefix fills, so one loop serves every field;
// min and max bound the accepted value.
struct Field
{
    const char *prefix;
    std::optional<double> WeatherReadings::*reading;
    double min;
    double max;
};
// Beyond these no station on a race track reports; such a value is line noise.
const Field kFields[] = {{"tempAmb:", &WeatherReadings::temperature, -40.0, 70.0},
                         {"umidAmb:", &WeatherReadings::humidity, 0.0, 100.0},
                         {"pressAtm:", &WeatherReadings::pressure, 300.0, 1100.0},
                         {"altitude:", &WeatherReadings::altitude, -500.0, 9000.0}};
} // namespace

std::optional<double> WeatherLineReader::parseValue(const QString &text)
{
    // Digits are required on both sides of the separator: "1013,25" reads as 1013.25, while ".5",
    // "1e3" and "12." are refused.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void WeatherLineReader::feed(const QByteArray &bytes, const Events &events)
{
    for (const char byte : bytes) {
        // A CR LF pair ends the line at CR, and the LF then ends an empty line, which is skipped.
        if (byte == '\r' || byte == '\n') {
            if (m_tooLong) {
                m_tooLong = false;
                if (events.note)
                    events.note(QStringLiteral("Estação: linha com mais de %1 caracteres descartada").arg(MaxLine));
            } else if (!m_line.isEmpty()) {
                completeLine(events);
            }
            m_line.clear();
        } else if (!m_tooLong) {
            m_line += byte;
            // At 129 bytes the line is dropped and the rest ignored up to its end, where a single
            // note is raised.
            if (m_line.size() > MaxLine) {
                m_tooLong = true;
                m_line.clear();
            }
        }
    }
}

void WeatherLineReader::completeLine(const Events &events)
{
    const QString line = QString::fromLatin1(m_line);
    if (line.startsWith(QLatin1String("fimEst"))) {
        // The set is replaced whole and collecting restarts empty, so a reading the next set does
        // not carry stays empty.
        m_set = m_collecting;
        m_collecting = {};
        if (events.setComplete)
            events.setComplete();
        return;
    }
    for (const Field &f : kFields) {
        const QLatin1String prefix(f.prefix);
        if (!line.startsWith(prefix))
            continue;
        const std::optional<double> value = parseValue(line.mid(prefix.size()));
        if (value && *value >= f.min && *value <= f.max) {
            m_collecting.*f.reading = value;
            return;
        }
        // A refused value keeps the previous set's reading, or stays empty if that set had none; a
        // line with no known prefix is ignored.
        m_collecting.*f.reading = m_set.*f.reading;
        if (events.note)
            events.note(QStringLiteral("Estação: valor inválido em \"%1\"").arg(line));
        return;
    }
}
