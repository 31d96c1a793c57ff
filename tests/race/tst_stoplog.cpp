/*
 * Checks that StopLog::save writes a LogList's lines, each followed by a newline, to a file named
 * by the clock's date and time under log2 and a day folder in the program folder. It returns that
 * path and leaves the list's lines in place. A second save later that day adds a new file beside
 * the first. When the folder cannot be created, it throws RaceError.
 */
#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "platform/Clock.h"
#include "race/StopLog.h"

#include <QTemporaryDir>
#include <QtTest>

class TestStopLog : public QObject
{
    Q_OBJECT
private slots:
    void savesUnderTheDayFolder()
    {
        QTemporaryDir dir;
        ProgramFolder::setPath(dir.path());
        VirtualClock clock(QDateTime(QDate(2026, 1, 9), QTime(8, 5, 3)));
        ClockScope scope(clock);
        LogList log;
        log.append("08:04:59#RA0.412");
        log.append("Alinhar");
        const QString path = StopLog::save(log);
        // 08:05:03 on 2026-01-09 gives folder 20260109 and file name 20260109-080503.
        QCOMPARE(path, dir.path() + "/log2/20260109/20260109-080503.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("08:04:59#RA0.412\nAlinhar\n"));
        QCOMPARE(log.lines().size(), 2);

        // A second stop in the same day goes to its own file in the existing folder.
        clock.advance(61000);
        // 61 s after 08:05:03 is 08:06:04, so the name differs and the earlier file is kept.
        const QString second = StopLog::save(log);
        QCOMPARE(second, dir.path() + "/log2/20260109/20260109-080604.txt");
        QVERIFY(QFile::exists(path));
    }

    void unwritableFolderIsAnError()
    {
        QTemporaryDir dir;
        // A plain file named log2 occupies the folder's path, so nothing can be created beneath
        // it.
        QFile blocker(dir.path() + "/log2");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ProgramFolder::setPath(dir.path());
        LogList log;
        QVERIFY_THROWS_EXCEPTION(RaceError, StopLog::save(log));
    }
};

QTEST_GUILESS_MAIN(TestStopLog)
#include "tst_stoplog.moc"
