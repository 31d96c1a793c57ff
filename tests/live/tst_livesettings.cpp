/*
 * Checks how LiveSettings reads its live switch and port from ini-style lines and from the
 * environment. It is off on port 8091 unless the keys say otherwise. Keys ignore case and spaces
 * around "=", an out-of-range port is ignored, the first two lines and "#" lines are never read as
 * keys, and the environment applied after the file wins.
 */
#include "live/LiveSettings.h"

#include <QTest>

class tst_LiveSettings : public QObject
{
    Q_OBJECT
private slots:
    void iniLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("port");
        // Stands for the two lines that open the file; the rows add their keys after them.
        const QStringList head{"S;192.168.0.10", "5.2"};
        QTest::newRow("absent keys keep it off on 8091") << head + QStringList{"host=db"} << false << 8091;
        QTest::newRow("switched on") << head + QStringList{"live=S"} << true << 8091;
        QTest::newRow("own port") << head + QStringList{"LIVE = sim", "live_port = 9000"} << true << 9000;
        QTest::newRow("a bad port is ignored") << head + QStringList{"live=1", "live_port=70000"} << true << 8091;
        // With no header, these two key lines are taken as the header and skipped, so the defaults
        // remain.
        QTest::newRow("the header lines are not settings") << QStringList{"live=S", "live_port=9000"} << false << 8091;
        QTest::newRow("comments are skipped") << head + QStringList{"#live=S", "live=N"} << false << 8091;
    }
    void iniLines()
    {
        QFETCH(QStringList, lines);
        LiveSettings s;
        s.applyIniLines(lines);
        QFETCH(bool, enabled);
        QFETCH(int, port);
        QCOMPARE(s.enabled, enabled);
        QCOMPARE(int(s.port), port);
    }

    void environmentOverridesTheFile()
    {
        qputenv("RACE_LIVE", "S");
        qputenv("RACE_LIVE_PORT", "9123");
        LiveSettings s;
        // The file says off on 9000; the environment applied next must win on both.
        s.applyIniLines({"N", "1", "live=N", "live_port=9000"});
        s.applyEnvironment();
        // Removed before the checks, because a failing QVERIFY returns early and would otherwise
        // leave them set for later tests.
        qunsetenv("RACE_LIVE");
        qunsetenv("RACE_LIVE_PORT");
        QVERIFY(s.enabled);
        QCOMPARE(int(s.port), 9123);
    }
};

QTEST_GUILESS_MAIN(tst_LiveSettings)
#include "tst_livesettings.moc"
