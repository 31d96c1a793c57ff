#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// One set of the station's readings; a reading the set did not carry is empty.
struct WeatherReadings
{
    std::optional<double> temperature; // °C
    std::optional<double> humidity;    // %
    std::optional<double> pressure;    // hPa
    std::optional<double> altitude;    // m
};

// Collects the station's lines into sets. A line ends at CR or LF; a line longer than
// MaxLine is dropped up to its end. A set is taken as a whole at "fimEst", so two sets never
// mix. A value that is not a plain number within its plausible range keeps the previous
// set's value, with one note. Pure: the caller hands it bytes.
class WeatherLineReader
{
public:
    static constexpr int MaxLine = 128;

    struct Events
    {
        std::function<void()> setComplete;             // "fimEst"
        std::function<void(const QString &note)> note; // a line dropped or a value refused
    };

    void feed(const QByteArray &bytes, const Events &events);
    // The last complete set.
    const WeatherReadings &readings() const { return m_set; }

    // A decimal number with '.' or ',' as its one separator; nothing else.
    static std::optional<double> parseValue(const QString &text);

private:
    void completeLine(const Events &events);

    QByteArray m_line;
    bool m_tooLong = false;
    WeatherReadings m_collecting;
    WeatherReadings m_set;
};
