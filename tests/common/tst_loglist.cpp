/*
 * Checks that LogList keeps at most a set number of lines and drops the oldest first, that it
 * still emits lineAdded for every appended line, and that clearing is announced before and after
 * the lines go. Each test builds its own LogList, so no state carries over between tests.
 */
#include "common/LogList.h"

#include <QSignalSpy>
#include <QtTest>

class TestLogList : public QObject
{
    Q_OBJECT

    static QStringList numbered(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString::number(i);
        return out;
    }

private slots:
    void keepsTheMostRecentLines_data()
    {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("appended");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("below the bound") << 5 << 3 << numbered(1, 3);
        QTest::newRow("at the bound") << 5 << 5 << numbered(1, 5);
        // Appending 12 lines under a bound of 5 keeps only the last five, 8 through 12.
        QTest::newRow("past the bound") << 5 << 12 << numbered(8, 12);
        QTest::newRow("bound of one") << 1 << 4 << numbered(4, 4);
    }
    void keepsTheMostRecentLines()
    {
        QFETCH(int, maxLines);
        QFETCH(int, appended);
        QFETCH(QStringList, expected);
        LogList log;
        log.setMaxLines(maxLines);
        QSignalSpy added(&log, &LogList::lineAdded);
        for (const QString &line : numbered(1, appended))
            log.append(line);
        QCOMPARE(log.lines(), expected);
        QCOMPARE(added.count(), appended); // windows mirror every line, trimming on their own
    }

    void aFloodStaysAtTheDefaultBound()
    {
        LogList log;
        for (int i = 1; i <= 20000; ++i)
            log.append(QString::number(i));
        QCOMPARE(log.lines().size(), LogList::kDefaultMaxLines);
        // With 20000 lines and a bound of N, the first kept line is number 20000 - N + 1, written
        // here as 20001 - N.
        QCOMPARE(log.lines().first(), QString::number(20001 - LogList::kDefaultMaxLines));
        QCOMPARE(log.lines().last(), QStringLiteral("20000"));
    }

    void loweringTheBoundDropsTheOldestAtOnce()
    {
        LogList log;
        for (const QString &line : numbered(1, 10))
            log.append(line);
        log.setMaxLines(4);
        QCOMPARE(log.lines(), numbered(7, 10));
    }

    void clearAnnouncesItselfWhileTheLinesAreStillThere()
    {
        LogList log;
        log.append("um");
        QStringList seen;
        // The lambda copies lines() when aboutToClear fires. Comparing that copy to {"um"} proves
        // the signal comes before the lines are removed.
        connect(&log, &LogList::aboutToClear, this, [&] { seen = log.lines(); });
        QSignalSpy cleared(&log, &LogList::cleared);
        log.clear();
        QCOMPARE(seen, QStringList{"um"});
        QVERIFY(log.isEmpty());
        QCOMPARE(cleared.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLogList)
#include "tst_loglist.moc"
