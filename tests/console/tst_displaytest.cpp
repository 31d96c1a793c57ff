/*
 * Tests DisplayTest by calling step() directly against a RecordingTextPort instead of waiting on
 * its timer. Each count is four writes, X then Y for lane A and then lane B, each ending in '@'.
 * The tests cover the showLabels, stopped and reportError callbacks, the wrap after 10000, and
 * stopping and restarting.
 */
#include "console/DisplayTest.h"
#include "support/Recorders.h"

#include <QtTest>

// The lane display test: the four texts of each count in order, the wrap after 10000, an
// immediate stop, and one report on a failed write.
class TestDisplayTest : public QObject
{
    Q_OBJECT

    // Runs whole counts of four texts each.
    static void counts(DisplayTest &test, int n)
    {
        // One count is four steps.
        for (int i = 0; i < 4 * n; ++i)
            test.step();
    }

private slots:
    void eachCountSendsFourTextsAndShowsThem()
    {
        RecordingTextPort port;
        DisplayTest test(port);
        QStringList shown;
        // Two counts give three entries: an empty pair, then 100 and 101.
        test.showLabels = [&](const QString &time, const QString &speed) { shown << time + "/" + speed; };
        test.start();
        QVERIFY(test.isRunning());
        // The timer is set to 30 ms, though these tests step by hand.
        QCOMPARE(test.timer().interval(), 30);
        counts(test, 2);
        QCOMPARE(port.texts(), QStringList({"XA100@", "YA100@", "XB100@", "YB100@", "XA101@", "YA101@", "XB101@",
                                            "YB101@"}));
        QCOMPARE(shown, QStringList({"/", "100/100", "101/101"}));
    }

    void afterTenThousandTheTimesShowZerosOnceAndTheCountRestarts()
    {
        RecordingTextPort port;
        DisplayTest test(port);
        test.start();
        // Runs every count from StartCount to LastCount, ending with "YB10000@". The next count
        // sends zeros for the X texts and 10001 for Y, and the count after that restarts at 1, not
        // at StartCount.
        counts(test, DisplayTest::LastCount - DisplayTest::StartCount + 1);
        QCOMPARE(port.texts().last(), QString("YB10000@"));
        port.writes.clear();
        counts(test, 2);
        QCOMPARE(port.texts(),
                 QStringList({"XA00000@", "YA10001@", "XB00000@", "YB10001@", "XA1@", "YA1@", "XB1@", "YB1@"}));
    }

    void stopEndsAtOnceAndStartBeginsAgainAtTheFirstCount()
    {
        RecordingTextPort port;
        DisplayTest test(port);
        int stops = 0;
        test.stopped = [&] { ++stops; };
        test.start();
        counts(test, 1);
        // Stops partway through a count. A second stop does not call stopped again, and a restart
        // begins with "XA100@".
        test.step(); // midway through a count
        test.stop();
        QVERIFY(!test.isRunning());
        QCOMPARE(stops, 1);
        test.stop();
        QCOMPARE(stops, 1);
        port.writes.clear();
        test.start();
        test.step();
        QCOMPARE(port.texts(), QStringList({"XA100@"}));
    }

    void aFailedWriteIsReportedOnceAndStops()
    {
        RecordingTextPort port;
        DisplayTest test(port);
        QStringList reports;
        test.reportError = [&](const QString &m) { reports << m; };
        test.start();
        test.step();
        // Closing the port makes the next write fail: one report, the test stops, and nothing more
        // is recorded.
        port.open = false;
        test.step();
        QVERIFY(!test.isRunning());
        QCOMPARE(reports, QStringList({"porta fechada"}));
        QCOMPARE(port.texts(), QStringList({"XA100@"}));
    }
};

QTEST_MAIN(TestDisplayTest)
#include "tst_displaytest.moc"
