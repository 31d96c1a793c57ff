/*
 * Turns bytes from the weather station's port into status-bar text and periodic rows of the
 * estacao table. onBytes hands the bytes to the line reader, which calls back when a set of
 * readings is complete; setComplete then stamps m_lastSet and sends the formatted readings to the
 * status output. start arms the timer, and each tick goes to storageTick. A tick either reports
 * silence or inserts the current readings through the shared RaceConnection, with a RaceError sent
 * to the error output. Each output callback may be empty and is checked before it is called.
 */
#include "weather/WeatherStation.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"

#include <QSqlQuery>

#include <cmath>

namespace {
// A present reading is rounded to one decimal, so 23.46 shows as "23.5". A missing reading shows
// as "--".
QString oneDecimal(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("--");
}
QString timeOfDay(const QTime &t) { return t.toString(QStringLiteral("hh:mm:ss")); }
// estacao keeps four decimals; a reading the set lacked is stored as NULL.
QVariant fourDecimals(const std::optional<double> &value)
{
    // Rounds to four decimals, so 950.34567 becomes 950.3457. A missing reading becomes a null
    // QVariant of type double.
    return value ? QVariant(std::round(*value * 10000.0) / 10000.0) : QVariant(QMetaType::fromType<double>());
}
} // namespace

WeatherStation::WeatherStation(RaceConnection &db, Outputs outputs, QObject *parent)
    : QObject(parent), m_db(db), m_out(std::move(outputs))
{
    m_timer.setObjectName(QStringLiteral("tmrEstacao"));
    // Every timeout goes through storageTick, the first one included.
    connect(&m_timer, &QTimer::timeout, this, &WeatherStation::storageTick);
}

void WeatherStation::onBytes(const QByteArray &bytes)
{
    // The first callback runs when the reader reports a complete set. The second passes the
    // reader's notes on only if a debug output was supplied.
    m_reader.feed(bytes, {[this] { setComplete(); },
                          [this](const QString &note) {
                              if (m_out.debug)
                                  m_out.debug(note);
                          }});
}

void WeatherStation::start()
{
    // The first tick comes after FirstTickMs (15 s). storageTick then switches the interval to
    // TickMs.
    m_timer.start(FirstTickMs);
}

void WeatherStation::setComplete()
{
    // The time of the latest complete set, against which storageTick measures silence.
    m_lastSet = Clock::current().now();
    if (m_out.status)
        m_out.status(statusText(m_lastSet.time(), readings()));
}

void WeatherStation::storageTick()
{
    // From the first tick on, the timer uses the 5 min period. Later ticks set the same value
    // again and change nothing.
    m_timer.setInterval(TickMs);
    const QDateTime now = Clock::current().now();
    // Measured on date and time: a station silent for a day is not fresh again at the same
    // hour, and nothing is stored before the first set arrives.
    if (m_lastSet.isNull() || m_lastSet.msecsTo(now) > SilenceMs) {
        if (m_out.status)
            m_out.status(silentText(now.time()));
        return;
    }
    try {
        // A failed insert is reported rather than rethrown, so later ticks still try to store.
        store();
    } catch (const RaceError &e) {
        if (m_out.reportError)
            m_out.reportError(e.message());
    }
}

void WeatherStation::store()
{
    const WeatherReadings &r = readings();
    // codigo and tempPista are bound as null. data_hora is the time of storage, not the time the
    // set arrived.
    m_db.exec(QStringLiteral("INSERT INTO estacao\n"
                             "  (codigo, data_hora, tempAmb, umidAmb, pressAtm, altitude, tempPista)\n"
                             "VALUES\n"
                             "  (:codigo, :data_hora, :tempAmb, :umidAmb, :pressAtm, :altitude, :tempPista)"),
              {{QStringLiteral("codigo"), QVariant()},
               {QStringLiteral("data_hora"), Clock::current().now()},
               {QStringLiteral("tempAmb"), fourDecimals(r.temperature)},
               {QStringLiteral("umidAmb"), fourDecimals(r.humidity)},
               {QStringLiteral("pressAtm"), fourDecimals(r.pressure)},
               {QStringLiteral("altitude"), fourDecimals(r.altitude)},
               {QStringLiteral("tempPista"), QVariant()}});
}

QString WeatherStation::statusText(const QTime &now, const WeatherReadings &r)
{
    return timeOfDay(now) + QStringLiteral(" | T: ") + oneDecimal(r.temperature) + QStringLiteral("ºc | U: ")
           + oneDecimal(r.humidity) + QStringLiteral("% | P: ") + oneDecimal(r.pressure) + QStringLiteral("hPa | A: ")
           + oneDecimal(r.altitude) + QStringLiteral("m");
}

QString WeatherStation::silentText(const QTime &now)
{
    return timeOfDay(now) + QStringLiteral(" ESTAÇAO SEM DADOS HA MAIS DE 5 MIN");
}
