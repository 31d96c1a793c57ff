#pragma once

#include "weather/WeatherLineReader.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class RaceConnection;

// The weather station: its lines become the latest readings shown in the status bar, and
// every five minutes (the first time 15 s after the port opens) one row of `estacao` is
// stored, unless the station has been silent for more than ten minutes.
class WeatherStation : public QObject
{
    Q_OBJECT
public:
    struct Outputs
    {
        std::function<void(const QString &text)> status;        // the fourth status panel
        std::function<void(const QString &message)> reportError; // the program-wide handler
        std::function<void(const QString &line)> debug;          // the console's debug log
    };

    static constexpr int FirstTickMs = 15000;
    static constexpr int TickMs = 300000;
    static constexpr int SilenceMs = 10 * 60 * 1000;

    WeatherStation(RaceConnection &db, Outputs outputs, QObject *parent = nullptr);

    // The station port's receive event.
    void onBytes(const QByteArray &bytes);
    // The port was opened: storage starts.
    void start();
    // tmrEstacaoTimer.
    void storageTick();

    const WeatherReadings &readings() const { return m_reader.readings(); }
    QTimer &tmrEstacao() { return m_timer; }

    // "hh:mm:ss | T: 23.5ºc | U: 61.0% | P: 950.3hPa | A: 812.0m".
    static QString statusText(const QTime &now, const WeatherReadings &r);
    static QString silentText(const QTime &now);

private:
    void setComplete();
    void store();

    RaceConnection &m_db;
    Outputs m_out;
    WeatherLineReader m_reader;
    QDateTime m_lastSet; // null until the first set
    QTimer m_timer;
};
