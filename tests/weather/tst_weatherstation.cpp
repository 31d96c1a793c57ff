/*
 * Tests WeatherStation against the real estacao table, with a VirtualClock made current by
 * ClockScope so every time is set by the test. initTestCase opens one RaceConnection for all
 * tests, and init empties the table before each one. Each test feeds raw station bytes through
 * onBytes, then calls storageTick directly instead of waiting for the timer. It then checks the
 * stored rows, the status texts and the errors reported through the Outputs callbacks.
 */
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "support/TestDatabase.h"
#include "weather/WeatherStation.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
// One complete set with CRLF line ends; the six-decimal altitude shows how many decimals are kept
// when stored.
const QByteArray Set("tempAmb:23.5\r\numidAmb:61\r\npressAtm:950.26\r\naltitude:812.123456\r\nfimEst\r\n");
} // namespace

// Storage every five minutes on the virtual clock, against the real database.
class TestWeatherStation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Opened once in initTestCase and shared by every test and Fixture.
    std::unique_ptr<RaceConnection> conn;

    struct Fixture
    {
        VirtualClock clock;
        // Members are built in declaration order, so the scope is installed after the clock exists
        // and removed before the clock is destroyed.
        ClockScope scope{clock};
        QStringList status, errors;
        // Declared last, so it is destroyed first, before the status and errors lists its
        // callbacks append to.
        std::unique_ptr<WeatherStation> station;

        Fixture(RaceConnection &conn, const QDateTime &start) : clock(start)
        {
            // The third output is left empty; the first two record status lines and error
            // messages.
            station = std::make_unique<WeatherStation>(
                conn, WeatherStation::Outputs{[this](const QString &t) { status << t; },
                                              [this](const QString &m) { errors << m; }, {}});
        }
    };

    // Counts through the test database's own handle, apart from the station's connection.
    int rows() { return db->scalar("select count(*) from estacao").toInt(); }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("weather");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("weather");
        conn->setSettings(db->settings());
        conn->open();
    }
    void init()
    {
        REQUIRE_DB(*db);
        // An empty table makes rows() count only what the current test stored.
        db->exec("delete from estacao");
    }

    void aFreshSetIsStoredWithFourDecimals()
    {
        Fixture f(*conn, QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0)));
        f.station->onBytes(Set);
        // The status line shows one decimal: 950.26 becomes 950.3, 812.123456 becomes 812.1 and 61
        // becomes 61.0.
        QCOMPARE(f.status, QStringList{"14:00:00 | T: 23.5ºc | U: 61.0% | P: 950.3hPa | A: 812.1m"});
        f.station->start();
        // The timer's first interval is FirstTickMs; after the first tick it switches to TickMs.
        QCOMPARE(f.station->tmrEstacao().interval(), WeatherStation::FirstTickMs);
        f.clock.advance(WeatherStation::FirstTickMs);
        f.station->storageTick();
        QCOMPARE(f.station->tmrEstacao().interval(), WeatherStation::TickMs);
        QCOMPARE(rows(), 1);
        QSqlQuery q = conn->exec("select data_hora, tempAmb, umidAmb, pressAtm, altitude, tempPista from estacao");
        QVERIFY(q.next());
        // The row carries the virtual time of the tick, the start advanced by FirstTickMs, not the
        // time the set arrived.
        QCOMPARE(q.value(0).toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 0, 15)));
        QCOMPARE(q.value(1).toDouble(), 23.5);
        QCOMPARE(q.value(3).toDouble(), 950.26);
        // 812.123456 is stored as 812.1235, rounded to four decimals.
        QCOMPARE(q.value(4).toDouble(), 812.1235); // four decimals kept
        // The station leaves tempPista empty.
        QVERIFY(q.value(5).isNull());
        QVERIFY(f.errors.isEmpty());
    }

    void aMissingReadingIsStoredAsNull()
    {
        Fixture f(*conn, QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0)));
        f.station->onBytes(Set);
        // The next set lacks humidity and altitude: their old values are not passed off as new.
        f.station->onBytes("tempAmb:24\r\npressAtm:951\r\nfimEst\r\n");
        // The timer is never started here; a direct tick stores the latest set.
        f.station->storageTick();
        QSqlQuery q = conn->exec("select tempAmb, umidAmb, pressAtm, altitude from estacao");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 24.0);
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toDouble(), 951.0);
        QVERIFY(q.value(3).isNull());
        // Only one row is stored for the tick.
        QVERIFY(!q.next());
    }

    void eachConnectRestartsTheFirstTick()
    {
        Fixture f(*conn, QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0)));
        f.station->start();
        f.station->storageTick();
        QCOMPARE(f.station->tmrEstacao().interval(), WeatherStation::TickMs);
        // A second start re-arms the timer with the first-tick interval, even after ticks have
        // run.
        f.station->start();
        QVERIFY(f.station->tmrEstacao().isActive());
        QCOMPARE(f.station->tmrEstacao().interval(), WeatherStation::FirstTickMs);
    }

    void silenceStoresNothing_data()
    {
        QTest::addColumn<QDateTime>("setAt");   // null: no set ever arrived
        QTest::addColumn<QDateTime>("tickAt");
        QTest::addColumn<bool>("stored");
        const QDate day(2026, 3, 5);
        QTest::newRow("no set yet, just after midnight") << QDateTime() << QDateTime(day, QTime(0, 5)) << false;
        QTest::newRow("no set yet, by day") << QDateTime() << QDateTime(day, QTime(14, 0)) << false;
        // Exactly ten minutes between set and tick still counts as fresh; one second more, in the
        // next row, is stale.
        QTest::newRow("ten minutes is still fresh") << QDateTime(day, QTime(14, 0)) << QDateTime(day, QTime(14, 10))
                                                    << true;
        QTest::newRow("over ten minutes") << QDateTime(day, QTime(14, 0)) << QDateTime(day, QTime(14, 10, 1))
                                          << false;
        // 23:58 to 00:03 of the next day is five minutes, so freshness must compare full
        // date-times.
        QTest::newRow("just before midnight is fresh after it")
            << QDateTime(day, QTime(23, 58)) << QDateTime(day.addDays(1), QTime(0, 3)) << true;
        // Same time of day but one day later is stale, so the date matters as well as the time.
        QTest::newRow("a day later at the same hour is stale")
            << QDateTime(day, QTime(14, 0)) << QDateTime(day.addDays(1), QTime(14, 5)) << false;
    }
    void silenceStoresNothing()
    {
        QFETCH(QDateTime, setAt);
        QFETCH(QDateTime, tickAt);
        QFETCH(bool, stored);
        // Without a set the clock starts at the tick time, so nothing is ever received.
        Fixture f(*conn, setAt.isNull() ? tickAt : setAt);
        if (!setAt.isNull())
            f.station->onBytes(Set);
        // Clears the status line from onBytes so only the tick's own output is compared.
        f.status.clear();
        f.clock.setNow(tickAt);
        f.station->storageTick();
        QCOMPARE(rows(), stored ? 1 : 0);
        // A silent tick reports silentText for the tick's time; a tick that stores adds no status
        // line.
        QCOMPARE(f.status, stored ? QStringList() : QStringList{WeatherStation::silentText(tickAt.time())});
    }

    void aDatabaseErrorIsReportedAndTheNextTickTriesAgain()
    {
        Fixture f(*conn, QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0)));
        f.station->onBytes(Set);
        // Renaming the table makes the insert fail without touching the station's state.
        db->exec("rename table estacao to estacao_fora");
        f.station->storageTick();
        db->exec("rename table estacao_fora to estacao");
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(rows(), 0);
        // The same set, still fresh, is stored on the next tick, so a failed write does not use it
        // up, and no second error is reported.
        f.station->storageTick();
        QCOMPARE(rows(), 1);
        QCOMPARE(f.errors.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWeatherStation)
#include "tst_weatherstation.moc"
