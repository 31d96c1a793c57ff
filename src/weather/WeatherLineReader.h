#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The latest values the station reported; 0 until a line brings one.
struct WeatherReadings
{
    double temperature = 0.0; // °C
    double humidity = 0.0;    // %
    double pressure = 0.0;    // hPa
    double altitude = 0.0;    // m
};

// Collects the station's lines (ended by CR; LF is dropped) into the latest readings. Pure:
// the caller hands it bytes and hears of each complete set and of each value that does not
// parse (that line is skipped and the previous value kept).
class WeatherLineReader
{
public:
    struct Events
    {
        std::function<void()> setComplete;               // "fimEst"
        std::function<void(const QString &line)> badLine; // a value that is not a number
    };

    void feed(const QByteArray &bytes, const Events &events);
    const WeatherReadings &readings() const { return m_readings; }

private:
    void completeLine(const Events &events);

    QString m_line;
    WeatherReadings m_readings;
};
