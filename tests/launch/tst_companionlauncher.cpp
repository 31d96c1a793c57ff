/*
 * Tests process lookup by program name, the companion launcher, the running indicators and the
 * updater's due check, with real child processes running the FAKE_COMPANION_PATH program.
 * installFake copies that program under a companion's file name into the temporary program folder
 * that initTestCase hands to ProgramFolder. startRunning runs a copy from otherDir, as if started
 * by hand, while the launcher is expected to start it with the program folder as its working
 * folder. Each copy appends its pid to started.txt in its working folder, so startedInProgramDir
 * shows which starts came from the launcher. cleanup ends launcher-started pids, waits until the
 * whatsApp companion is gone and empties the program folder, so each test starts with nothing
 * running or installed.
 */
#include "common/ProgramFolder.h"
#include "net/CompanionIndicators.h"
#include "net/CompanionLauncher.h"
#include "net/ProcessList.h"
#include "net/UpdaterCheck.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Finding running programs by name, starting companions from the program folder one copy at
// a time, the running indicators and the updater's start-up check. A small test program
// stands in for each companion.
class TestCompanionLauncher : public QObject
{
    Q_OBJECT
    QTemporaryDir programDir;
    // Hand-started copies write their started.txt here, so it never appears in the program folder
    // unless the launcher started something.
    QTemporaryDir otherDir; // where programs run that the operator started by hand
    // Pids started by CompanionLauncher itself; no QProcess owns them, so cleanup has to end them
    // with a signal.
    QList<qint64> launched;

    QString inProgramDir(const QString &file) const { return programDir.filePath(file); }

    // The test program under a companion's name, in the given folder (the program folder by default).
    QString installFake(const QString &file, const QString &folder = {}) const
    {
        // An empty folder argument means the program folder.
        const QString path = QDir(folder.isEmpty() ? programDir.path() : folder).filePath(file);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first; a
        // failed copy returns an empty path, which then makes startRunning fail.
        QFile::remove(path);
        if (!QFile::copy(QStringLiteral(FAKE_COMPANION_PATH), path))
            return {};
        return path;
    }

    // Runs a program the way an operator would have, from some other folder.
    bool startRunning(QProcess &process, const QString &path) const
    {
        // The working folder is otherDir, so the fake's started.txt lands there and not among the
        // launcher's starts.
        process.setProgram(path);
        process.setWorkingDirectory(otherDir.path());
        process.start();
        return process.waitForStarted();
    }

    QStringList startedInProgramDir() const
    {
        // One line per start, each holding the pid; a missing file gives an empty list, meaning
        // nothing was started from the program folder.
        QFile f(inProgramDir(QStringLiteral("started.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A command line as /proc holds it: each argument ended by a NUL.
    static QByteArray argv(std::initializer_list<const char *> args)
    {
        QByteArray out;
        for (const char *a : args)
            out += QByteArray(a) + '\0';
        return out;
    }

    static QString uniqueMissingName()
    {
        // The test's own pid is part of the name, so no other running program is expected to carry
        // it.
        return QStringLiteral("nenhum_programa_%1.exe").arg(QCoreApplication::applicationPid());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programDir.isValid());
        // Set before any test, because the launcher and missingMessage resolve companion files
        // against this folder.
        ProgramFolder::setPath(programDir.path());
    }

    void cleanup()
    {
        // SIGTERM ends the fake before its own 20 s limit.
        for (qint64 pid : std::as_const(launched))
            ::kill(pid_t(pid), SIGTERM);
        launched.clear();
        // Polls until the ended copy has left the process table; otherwise the next test's first
        // "not running" check could still see it.
        QTRY_VERIFY(!ProcessList::ProgramaAberto(Companion::whatsApp().file));
        QDir dir(programDir.path());
        // Emptying the folder leaves the missing-file cases with nothing installed.
        for (const QString &f : dir.entryList(QDir::Files))
            dir.remove(f);
    }

    void findsARunningProgramInAnyCase_data()
    {
        QTest::addColumn<QString>("asked");
        // The same running program is asked for as installed, fully upper case, and lower case
        // with blanks around, and all three must be found.
        QTest::newRow("as installed") << QStringLiteral("zak_EnvioWhatsapp.exe");
        QTest::newRow("upper case") << QStringLiteral("ZAK_ENVIOWHATSAPP.EXE");
        QTest::newRow("lower case, blanks around") << QStringLiteral(" zak_enviowhatsapp.exe ");
    }
    void findsARunningProgramInAnyCase()
    {
        QFETCH(QString, asked);
        // Checked before starting, so a match below can only come from this copy.
        QVERIFY(!ProcessList::ProgramaAberto(asked));
        QProcess running;
        QVERIFY(startRunning(running, installFake(QStringLiteral("zak_EnvioWhatsapp.exe"))));
        QVERIFY(ProcessList::ProgramaAberto(asked));
        // A name that matches no process must give false while a companion is running.
        QVERIFY(!ProcessList::ProgramaAberto(uniqueMissingName()));
        // Part of a name is not the name.
        QVERIFY(!ProcessList::ProgramaAberto(QStringLiteral("zak_EnvioWhatsapp")));
        running.kill();
        // Waiting for the end reaps the process, so it no longer shows in the table for the final
        // check.
        running.waitForFinished();
        QVERIFY(!ProcessList::ProgramaAberto(asked));
    }

    void findsAProgramStartedThroughALink()
    {
        // The executable behind the link has another name; the program was started as the link.
        const QString link = inProgramDir(QStringLiteral("zak_EnvioWhatsapp.exe"));
        // A symbolic link under the companion's name: the match must come from the name the
        // program was started as, not from the target file's name.
        QVERIFY(QFile::link(QStringLiteral(FAKE_COMPANION_PATH), link));
        QProcess running;
        QVERIFY(startRunning(running, link));
        QVERIFY(ProcessList::ProgramaAberto(QStringLiteral("ZAK_EnvioWhatsApp.exe")));
    }

    void readsNamesFromAProcessTable_data()
    {
        QTest::addColumn<QString>("exeTarget"); // empty: no readable exe link
        QTest::addColumn<QByteArray>("cmdline");  // empty: no readable cmdline
        QTest::addColumn<bool>("found");
        // Each row builds one fake process entry: the target of its exe link and the bytes of its
        // cmdline; found is the expected answer for "nuvix.exe".
        QTest::newRow("executable") << QStringLiteral("/opt/race/NUVIX.exe") << QByteArray() << true;
        // The kernel adds " (deleted)" to the exe target when the file was replaced after start;
        // the name before it must still match.
        QTest::newRow("replaced while running") << QStringLiteral("/opt/race/nuvix.exe (deleted)") << QByteArray() << true;
        // The exe is the loader, so the name comes from the first cmdline argument, a path with
        // backslashes whose last part is taken.
        QTest::newRow("windows program under a loader")
            << QStringLiteral("/usr/bin/wine64-preloader") << argv({"C:\\race\\Nuvix.exe", "--x"}) << true;
        QTest::newRow("started as, with arguments")
            << QString() << argv({"/opt/race/nuvix.exe", "nuvix.exe.log"}) << true;
        // Only the first cmdline argument counts; the name as a later argument is not a match.
        QTest::newRow("name only in an argument")
            << QStringLiteral("/usr/bin/vi") << argv({"vi", "/opt/race/nuvix.exe"}) << false;
        QTest::newRow("unreadable process") << QString() << QByteArray() << false;
        // A name that merely starts with the wanted one is not a match.
        QTest::newRow("other program") << QStringLiteral("/opt/race/nuvix.exe.bak") << QByteArray() << false;
    }
    void readsNamesFromAProcessTable()
    {
        QFETCH(QString, exeTarget);
        QFETCH(QByteArray, cmdline);
        QFETCH(bool, found);
        QTemporaryDir proc;
        // A non-numeric entry like "self" must be skipped as no process; only the numeric folder
        // stands for one.
        QDir(proc.path()).mkpath(QStringLiteral("self")); // not a process
        QDir(proc.path()).mkpath(QStringLiteral("4711"));
        const QString pidDir = proc.filePath(QStringLiteral("4711"));
        if (!exeTarget.isEmpty())
            QVERIFY(QFile::link(exeTarget, pidDir + QStringLiteral("/exe")));
        if (!cmdline.isEmpty()) {
            QFile f(pidDir + QStringLiteral("/cmdline"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cmdline);
        }
        // The second argument points the lookup at this fake table instead of the real process
        // table.
        QCOMPARE(ProcessList::ProgramaAberto(QStringLiteral("nuvix.exe"), proc.path()), found);
    }

    void launchWhileRunningShowsTheNoticeAndStartsNothing_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("notice");
        QTest::newRow("whatsapp") << QStringLiteral("whatsApp") << QStringLiteral("Envio para WhatsApp ja Aberto");
        QTest::newRow("nuvix") << QStringLiteral("nuvix") << QStringLiteral("Nuvix ja Aberto");
        QTest::newRow("web") << QStringLiteral("webTransfer") << QStringLiteral("Envio para Site ja Aberto");
        QTest::newRow("updater") << QStringLiteral("updater") << QStringLiteral("Aplicativo de Atualização ja Aberto");
    }
    void launchWhileRunningShowsTheNoticeAndStartsNothing()
    {
        QFETCH(QString, which);
        QFETCH(QString, notice);
        // Maps the row's text to the companion under test; any unknown text falls through to the
        // updater.
        const Companion companion = which == "whatsApp" ? Companion::whatsApp()
                                    : which == "nuvix"  ? Companion::nuvix()
                                    : which == "webTransfer" ? Companion::webTransfer()
                                                             : Companion::updater();
        QProcess running;
        // The companion is already running, started by hand from otherDir.
        QVERIFY(startRunning(running, installFake(companion.file)));
        ScriptedDialogs dialogs;
        CompanionLauncher launcher(dialogs);
        QCOMPARE(launcher.launch(companion).outcome, CompanionLauncher::Outcome::AlreadyRunning);
        // Exactly one notice, naming that companion.
        QCOMPARE(dialogs.texts(), QStringList{notice});
        // Gives any copy the launcher wrongly started time to write its pid before the folder is
        // checked.
        QTest::qWait(100);
        QCOMPARE(startedInProgramDir(), QStringList());
    }

    void launchStartsTheProgramInItsFolder()
    {
        const QString path = installFake(Companion::whatsApp().file);
        ScriptedDialogs dialogs;
        CompanionLauncher launcher(dialogs);
        const CompanionLauncher::Result result = launcher.launch(Companion::whatsApp());
        QCOMPARE(result.outcome, CompanionLauncher::Outcome::Started);
        // Recorded at once so cleanup ends it even if a later check fails.
        launched << result.pid;
        QCOMPARE(dialogs.texts(), QStringList());
        // It notes its start in its working folder: the program folder.
        QTRY_COMPARE(startedInProgramDir(), QStringList{QString::number(result.pid)});
        // The started pid's exe link points at the installed copy, so the launcher ran the program
        // folder's file and not one found elsewhere.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(result.pid)).symLinkTarget(), path);
        // A second launch finds it running.
        QCOMPARE(launcher.launch(Companion::whatsApp()).outcome, CompanionLauncher::Outcome::AlreadyRunning);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Envio para WhatsApp ja Aberto")});
        // The second launch added no start.
        QCOMPARE(startedInProgramDir().size(), 1);
    }

    void launchRefusedWithAMessageNamingTheFile_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("missing") << false << QStringLiteral("Programa não encontrado: ");
        // The file exists but is a text file without execute permission, so the launch is Failed
        // and not Missing.
        QTest::newRow("not executable") << true << QStringLiteral("Não foi possível abrir ");
    }
    void launchRefusedWithAMessageNamingTheFile()
    {
        QFETCH(bool, fileThere);
        QFETCH(QString, messageStart);
        const QString path = inProgramDir(Companion::nuvix().file);
        if (fileThere) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a program\n");
        }
        // A program of that name on the search path is not the companion.
        QTemporaryDir elsewhere;
        // A runnable copy under the same name sits in a folder put first on PATH; the checks at
        // the end show it was never started, as neither folder got a started.txt.
        installFake(Companion::nuvix().file, elsewhere.path());
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", elsewhere.path().toLocal8Bit() + ':' + oldPath);
        ScriptedDialogs dialogs;
        CompanionLauncher launcher(dialogs);
        const CompanionLauncher::Outcome outcome = launcher.launch(Companion::nuvix()).outcome;
        // PATH is restored before any check, since a failing QCOMPARE returns from the test and
        // would leave it changed.
        qputenv("PATH", oldPath);
        QCOMPARE(outcome, fileThere ? CompanionLauncher::Outcome::Failed : CompanionLauncher::Outcome::Missing);
        QCOMPARE(dialogs.shown.size(), 1);
        // The message must be the prefix followed by the companion's full path; QVERIFY2 prints
        // the actual text on failure.
        QVERIFY2(dialogs.texts().first().startsWith(messageStart + path), qPrintable(dialogs.texts().first()));
        QTest::qWait(100);
        QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("started.txt"))));
        QVERIFY(!QFile::exists(inProgramDir(QStringLiteral("started.txt"))));
        QVERIFY(!ProcessList::ProgramaAberto(Companion::nuvix().file));
    }

    void indicatorsFollowTheRunningPrograms()
    {
        QHash<QString, QColor> painted;
        // The callback records the last colour painted for each shape name.
        CompanionIndicators indicators([&](const QString &c, const QColor &color) { painted[c] = color; });
        // A 10 s timer, already running after construction and named as checked here.
        QCOMPARE(indicators.timer().interval(), 10000);
        QVERIFY(indicators.timer().isActive());
        QCOMPARE(indicators.timer().objectName(), QStringLiteral("tmrChecaAPP"));

        QProcess running;
        // A copy whose name differs only in case still counts as the whatsApp companion, so its
        // shape turns green and the idle spNuvix shape red.
        QVERIFY(startRunning(running, installFake(QStringLiteral("ZAK_ENVIOWHATSAPP.EXE"))));
        indicators.check();
        QCOMPARE(painted.value("spEnviaWhats"), QColor(0, 128, 0));
        QCOMPARE(painted.value("spNuvix"), QColor(255, 0, 0));
        running.kill();
        running.waitForFinished();
        // After the copy has ended and been reaped, the next check repaints its shape red.
        indicators.check();
        QCOMPARE(painted.value("spEnviaWhats"), QColor(255, 0, 0));
    }

    void updaterStartsWhenTheSiteContactIsOld_data()
    {
        QTest::addColumn<QVariant>("lastContact");
        QTest::addColumn<bool>("due");
        // The reference day for all rows and for both calls below.
        const QDate today(2026, 3, 5);
        QTest::newRow("never") << QVariant() << true;
        // A QDate-typed value holding a null date is treated like no contact at all.
        QTest::newRow("null date") << QVariant(QMetaType(QMetaType::QDate)) << true;
        QTest::newRow("yesterday") << QVariant(today.addDays(-1)) << true;
        // Any day before the reference day is due, including one in the previous year; the
        // reference day itself and later days are not.
        QTest::newRow("last year") << QVariant(QDate(2025, 12, 31)) << true;
        QTest::newRow("today") << QVariant(today) << false;
        QTest::newRow("tomorrow") << QVariant(today.addDays(1)) << false;
    }
    void updaterStartsWhenTheSiteContactIsOld()
    {
        QFETCH(QVariant, lastContact);
        QFETCH(bool, due);
        QCOMPARE(UpdaterCheck::isDue(lastContact, QDate(2026, 3, 5)), due);
        ScriptedDialogs dialogs;
        CompanionLauncher launcher(dialogs);
        // runIfDue gives a value only when it is due, that is when it tried to launch the updater.
        const auto result = UpdaterCheck::runIfDue(launcher, lastContact, QDate(2026, 3, 5));
        QCOMPARE(result.has_value(), due);
        // No updater in the program folder: the due check says so.
        QCOMPARE(dialogs.texts(), due ? QStringList{CompanionLauncher::missingMessage(
                                            inProgramDir(QStringLiteral("nivorax_updt.exe")))}
                                      : QStringList());
    }
};

// A QCoreApplication main is enough, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestCompanionLauncher)
#include "tst_companionlauncher.moc"
