/*
 * Tests ErrorHandler, which sends each reported error to its statusMessage signal and appends it
 * to the shared LogList, then rewrites logErro.txt in the program folder with the whole event log
 * after a write delay or on flush. logFileLines reads that file back as lines, dropping empty
 * ones. The tests cover one delayed rewrite for many reports, replacing rather than appending,
 * bounded size under a flood, writing before the log is cleared and when the handler is destroyed,
 * keeping the newest lines within a byte limit, and failed writes. They also check that
 * RaceApplication passes exceptions from event handlers to its error sink.
 */
#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/ErrorHandler.h"
#include "platform/ui/RaceApplication.h"
#include "support/FullDisk.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

class TestErrorHandler : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Returns an empty list when the file cannot be opened, so a missing file compares equal to an
    // empty log.
    QStringList logFileLines(const ErrorHandler &h)
    {
        QFile f(h.logFilePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { ProgramFolder::setPath(dir.path()); }

    void twoErrorsLeaveTheWholeEventLogInTheFile()
    {
        LogList eventLog;
        // The line is in the log before the handler exists, and it still reaches the file, which
        // holds the whole log.
        eventLog.append("14:00:01#RA0.456");
        ErrorHandler handler(eventLog);
        QSignalSpy status(&handler, &ErrorHandler::statusMessage);

        handler.report("Primeiro erro");
        handler.report("Segundo erro");
        // Writes now, without waiting for the delay.
        handler.flush();

        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Segundo erro"));
        QCOMPARE(eventLog.lines(), (QStringList{"14:00:01#RA0.456", "Primeiro erro", "Segundo erro"}));
        QCOMPARE(handler.logFilePath(), dir.path() + "/logErro.txt");
        QCOMPARE(logFileLines(handler), eventLog.lines());
    }

    void fileIsReplacedNotAppended()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.report("um");
        handler.flush();
        QCOMPARE(logFileLines(handler), QStringList{"um"});
        eventLog.clear(); // a save clears the event log
        handler.report("dois");
        handler.flush();
        // The second write replaces the first: only "dois" remains.
        QCOMPARE(logFileLines(handler), QStringList{"dois"});
    }

    void theRewriteWaitsForTheDelayAndThenHappensOnce()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.setWriteDelay(10);
        QSignalSpy writes(&handler, &ErrorHandler::logFileWritten);
        handler.report("um");
        handler.report("dois");
        // Nothing is written during report; both reports share one pending rewrite.
        QCOMPARE(writes.count(), 0);
        QTRY_COMPARE(writes.count(), 1);
        QCOMPARE(logFileLines(handler), (QStringList{"um", "dois"}));
        // Running the loop once more shows that no second rewrite was queued.
        QCoreApplication::processEvents();
        QCOMPARE(writes.count(), 1);
    }

    void aFloodKeepsTheLogBoundedAndTheFileWrittenFewTimes()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        QSignalSpy writes(&handler, &ErrorHandler::logFileWritten);
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 1; i <= 20000; ++i) {
            handler.report(QStringLiteral("Linha inválida %1").arg(i));
            // Runs the event loop every 100 reports so the timed rewrite gets a chance to fire.
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
        // At most one rewrite per delay that passed, whatever the machine's speed.
        QVERIFY2(writes.count() <= 1 + elapsed.elapsed() / ErrorHandler::kWriteDelayMs,
                 qPrintable(QString::number(writes.count())));
        QCOMPARE(eventLog.lines().size(), LogList::kDefaultMaxLines);
        // The first kept line is number 15001 out of 20000, so the cap is 20000 − 15001 + 1 = 5000
        // lines.
        QCOMPARE(eventLog.lines().first(), QStringLiteral("Linha inválida 15001"));

        const int before = writes.count();
        // A flush forces one more write even right after a timed one.
        handler.flush();
        QCOMPARE(writes.count(), before + 1);
        const QStringList file = logFileLines(handler);
        QCOMPARE(file, eventLog.lines());
        QCOMPARE(file.last(), QStringLiteral("Linha inválida 20000"));
    }

    void clearingTheEventLogWritesThePendingErrorsFirst()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.report("antes de salvar");
        // Clearing the log writes the pending errors first, with no flush and no wait.
        eventLog.clear();
        QCOMPARE(logFileLines(handler), QStringList{"antes de salvar"});
    }

    void thePendingRewriteIsDoneWhenTheHandlerGoes()
    {
        LogList eventLog;
        QString path;
        {
            ErrorHandler handler(eventLog);
            path = handler.logFilePath();
            // The file is removed first, so its content afterwards proves the destructor wrote it.
            QFile::remove(path);
            handler.report("ultimo erro");
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ultimo erro\n"));
    }

    void theFileKeepsTheNewestLinesThatFit_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("all fit") << QStringList{"ab", "cd"} << qint64(6) << QByteArray("ab\ncd\n");
        // ab\ncd\nef\n is 9 bytes, over 8; dropping the whole oldest line "ab\n" leaves 6 bytes.
        QTest::newRow("oldest dropped whole") << QStringList{"ab", "cd", "ef"} << qint64(8) << QByteArray("cd\nef\n");
        // "abcdefgh\n" alone exceeds 5 bytes, so only its first 5 bytes are kept, with no newline.
        QTest::newRow("newest alone too long") << QStringList{"ab", "abcdefgh"} << qint64(5) << QByteArray("abcde");
        // The cut ends on a whole UTF-8 character, which can leave fewer bytes than the limit.
        QTest::newRow("no character split") << QStringList{"aéé"} << qint64(4) << QByteArray("a\xc3\xa9");
        QTest::newRow("empty log") << QStringList{} << qint64(10) << QByteArray();
    }

    void theFileKeepsTheNewestLinesThatFit()
    {
        QFETCH(QStringList, lines);
        QFETCH(qint64, maxBytes);
        QFETCH(QByteArray, expected);
        QCOMPARE(ErrorHandler::fileContents(lines, maxBytes), expected);
    }

    void theFileStaysWithinItsSizeBound()
    {
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.setMaxFileBytes(1000);
        for (int i = 1; i <= 500; ++i)
            handler.report(QStringLiteral("erro %1").arg(i));
        handler.flush();
        QVERIFY(QFileInfo(handler.logFilePath()).size() <= 1000);
        const QStringList file = logFileLines(handler);
        // Lines such as "erro 123\n" take about 9 bytes each, so 1000 bytes hold about a hundred
        // of them, well over 50.
        QVERIFY(file.size() > 50);
        // The file is a tail of the log: its newest lines, in order.
        QCOMPARE(file, eventLog.lines().mid(eventLog.lines().size() - file.size()));
    }

    // A full disk, or a program folder that cannot hold files: every error still reaches
    // the status bar and the event log, the trouble is noted once without a rewrite of its
    // own, the file from before stays whole, and once there is room it has everything.
    void aFileThatCannotBeWrittenKeepsTheErrorsComing_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("disk full") << true;
        QTest::newRow("folder is a file") << false;
    }
    void aFileThatCannotBeWrittenKeepsTheErrorsComing()
    {
        QFETCH(bool, diskFull);
        QTemporaryDir programDir;
        ProgramFolder::setPath(programDir.path());
        LogList eventLog;
        ErrorHandler handler(eventLog);
        handler.report("antes");
        handler.flush();
        const QString path = handler.logFilePath();
        QSignalSpy status(&handler, &ErrorHandler::statusMessage);
        QSignalSpy writes(&handler, &ErrorHandler::logFileWritten);
        {
            // Optional, so the full-disk scope exists only in its own row and ends at the closing
            // brace.
            std::optional<FullDisk::Scope> full;
            if (diskFull)
                full.emplace(0);
            else
                ProgramFolder::setPath(programDir.filePath("logErro.txt/pasta"));
            handler.report("Primeiro erro");
            handler.flush();
            handler.report("Segundo erro");
            handler.flush();
            // A second flush with nothing new pending must not add a note or a write.
            handler.flush();
        }
        ProgramFolder::setPath(programDir.path());
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Segundo erro"));
        QCOMPARE(writes.count(), 0);
        // The lines are "antes", the first error, a single note about the failed write and the
        // second error.
        QCOMPARE(eventLog.lines().size(), 4);
        QCOMPARE(eventLog.lines().mid(0, 2), (QStringList{"antes", "Primeiro erro"}));
        QVERIFY2(eventLog.lines().at(2).startsWith(QString::fromUtf8("Não foi possível gravar ")),
                 qPrintable(eventLog.lines().at(2)));
        QVERIFY(eventLog.lines().at(2).contains("logErro.txt"));
        QCOMPARE(eventLog.lines().at(3), QStringLiteral("Segundo erro"));
        QCOMPARE(logFileLines(handler), QStringList{"antes"});
        // Hidden files are included, so no leftover temporary file from a failed write may remain.
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"logErro.txt"});

        handler.report("Terceiro erro");
        handler.flush();
        // Once there is room again, one write brings the file up to the whole log.
        QCOMPARE(writes.count(), 1);
        QCOMPARE(logFileLines(handler), eventLog.lines());
        QCOMPARE(handler.logFilePath(), path);
        ProgramFolder::setPath(dir.path());
    }

    void anExceptionInAnEventHandlerReachesTheSinkAndTheLoopGoesOn()
    {
        // Relies on main having created a RaceApplication.
        auto *app = static_cast<RaceApplication *>(QCoreApplication::instance());
        QStringList reported;
        app->setErrorSink([&](const QString &m) { reported << m; });
        bool later = false;
        QTimer::singleShot(0, this, [] { throw RaceError(QStringLiteral("'12x' inválido")); });
        // A later timer that fires shows that the loop kept running after the throw.
        QTimer::singleShot(1, this, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(reported, QStringList{"'12x' inválido"});
        // Cleared so the sink, which captures the local list, is not called after this test
        // returns.
        app->setErrorSink(nullptr);
    }
};

int main(int argc, char **argv)
{
    // A RaceApplication is created here because one test casts the application instance to that
    // type.
    RaceApplication app(argc, argv);
    TestErrorHandler t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_errorhandler.moc"
