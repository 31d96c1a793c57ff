/*
 * Checks the swappable clock: a VirtualClock installed through ClockScope becomes
 * Clock::current(), records each pause and wait and moves its own time forward instead of
 * sleeping, yet still delivers queued events. Leaving the scope puts back the previous clock, and
 * SystemClock's wait keeps the event loop running through a real delay.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void virtualPauseRecordsAndAdvancesWithoutSleeping()
    {
        VirtualClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)));
        ClockScope scope(clock);
        QElapsedTimer real;
        real.start();
        Clock::current().pause(200);
        Clock::current().pause(20);
        Clock::current().waitProcessingEvents(1000);
        // Staying under 200 ms of real time shows the 1220 ms of pauses were recorded, not slept.
        QVERIFY(real.elapsed() < 200);
        QCOMPARE(clock.pauses(), (QList<int>{200, 20, 1000}));
        QCOMPARE(clock.elapsedMs(), 1220);
        // 10:00:00 plus 200 + 20 + 1000 = 1220 ms gives 10:00:01.220.
        QCOMPARE(clock.now(), QDateTime(QDate(2026, 1, 2), QTime(10, 0, 1, 220)));
    }

    void virtualWaitDeliversQueuedEvents()
    {
        VirtualClock clock;
        bool delivered = false;
        // A zero-delay single shot only fires once the event loop runs, so this passes only if the
        // virtual wait processes events.
        QTimer::singleShot(0, this, [&] { delivered = true; });
        clock.waitProcessingEvents(50);
        QVERIFY(delivered);
    }

    void scopeRestoresPreviousClock()
    {
        Clock *before = &Clock::current();
        {
            VirtualClock clock;
            ClockScope scope(clock);
            QCOMPARE(&Clock::current(), static_cast<Clock *>(&clock));
        }
        QCOMPARE(&Clock::current(), before);
    }

    void systemWaitKeepsEventsRunning()
    {
        SystemClock clock;
        bool delivered = false;
        QTimer::singleShot(5, this, [&] { delivered = true; });
        clock.waitProcessingEvents(30);
        QVERIFY(delivered);
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
