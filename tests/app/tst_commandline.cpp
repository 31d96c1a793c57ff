/*
 * Checks CommandLine::parse on argument lists that begin with the program name, as argv does: the
 * action chosen, whether the program stops there, the exit code, what goes to standard output and
 * error, and the export choices carried. Refusals exit with 2 and put "nivorax: ", the message, a
 * blank line and the usage text on standard error; help and version exit with 0. The last test
 * starts the built program itself with no display variables, a database port from freeTcpPort and
 * an empty program folder. It expects an answer, an exit and no file written.
 */
#include "app/CommandLine.h"
#include "support/FreePorts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Action = CommandLine::Action;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // A plain --demo has bracket size 0; "bracket N" gives N.
    void demoBracketSize_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("size");
        QTest::newRow("plain demo") << QStringList{"--demo"} << 0;
        QTest::newRow("two cars") << QStringList{"--demo", "bracket", "2"} << 2;
        QTest::newRow("seventeen cars") << QStringList{"--demo", "bracket", "17"} << 17;
    }
    void demoBracketSize()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, size);
        // The program name is prepended so that parse sees the options after it, as in argv.
        QCOMPARE(CommandLine::parse(QStringList{"nivorax"} + arguments).demoBracket(), size);
    }

    // Each row pairs arguments with the expected action and, for a refusal, the message that must
    // follow "nivorax: " on standard error; an empty message means no refusal.
    void argumentsChooseWhatTheProgramDoes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{} << Action::OpenConsole << "";
        QTest::newRow("demo") << QStringList{"--demo"} << Action::RunDemo << "";
        QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << "";
        QTest::newRow("short help") << QStringList{"-h"} << Action::ShowHelp << "";
        // --help takes precedence even over a stray word that would otherwise be refused.
        QTest::newRow("help wins over demo") << QStringList{"--demo", "--help"} << Action::ShowHelp << "";
        QTest::newRow("help wins over a stray word") << QStringList{"--help", "x"} << Action::ShowHelp << "";
        QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << "";
        // Qt's own options, with their values, are accepted and leave the action unchanged.
        QTest::newRow("Qt's platform option") << QStringList{"-platform", "offscreen"} << Action::OpenConsole << "";
        QTest::newRow("demo with a Qt option") << QStringList{"--demo", "-style", "fusion"} << Action::RunDemo << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Refuse << "Unknown option 'bogus'.";
        QTest::newRow("mistyped demo") << QStringList{"--dmeo"} << Action::Refuse << "Unknown option 'dmeo'.";
        QTest::newRow("unknown after demo") << QStringList{"--demo", "--bogus"} << Action::Refuse
                                            << "Unknown option 'bogus'.";
        QTest::newRow("stray word") << QStringList{"corrida"} << Action::Refuse << "Unexpected argument 'corrida'.";
        QTest::newRow("stray word after demo") << QStringList{"--demo", "corrida"} << Action::Refuse
                                               << "Unexpected argument 'corrida'.";
        QTest::newRow("demo bracket") << QStringList{"--demo", "bracket", "32"} << Action::RunDemo << "";
        // Sizes 1 and 33 lie just outside 2–32, "x" is no number, and the empty string drops the
        // argument so "bracket" has no count; all get the same message.
        for (const char *size : {"1", "33", "x", ""})
            QTest::addRow("demo bracket of '%s'", size)
                << (QString(size).isEmpty() ? QStringList{"--demo", "bracket"} : QStringList{"--demo", "bracket", size})
                << Action::Refuse << "--demo bracket takes the number of cars, 2 to 32.";
        // "bracket" is a stray word unless it follows --demo.
        QTest::newRow("bracket without demo") << QStringList{"bracket", "8"} << Action::Refuse
                                              << "Unexpected argument 'bracket'.";
        // A switch refuses an attached =value.
        QTest::newRow("value on a switch") << QStringList{"--demo=yes"} << Action::Refuse
                                           << "Unexpected value after '--demo'.";
        // A Qt option that takes a value is refused when the value is missing.
        QTest::newRow("Qt option without its value") << QStringList{"-platform"} << Action::Refuse
                                                     << "Missing value after '-platform'.";
        QTest::newRow("export strips") << QStringList{"--export", "strips"} << Action::Export << "";
        QTest::newRow("export cards") << QStringList{"--export", "cards", "--category", "D12"} << Action::Export << "";
        // --export takes precedence over --demo.
        QTest::newRow("export wins over demo") << QStringList{"--demo", "--export", "strips"} << Action::Export << "";
        QTest::newRow("cards without a category") << QStringList{"--export", "cards"} << Action::Refuse
                                                  << "--export cards needs --category.";
        // The message lists every known report name in a fixed order.
        QTest::newRow("unknown export") << QStringList{"--export", "pdf"} << Action::Refuse
                                        << "Unknown export 'pdf' (known: classification, strips, cards, drivers, categories, disqualified, jeep, driver-times, event-info, best-times, starts, ontarget, training, all-results).";
        QTest::newRow("export without what") << QStringList{"--export"} << Action::Refuse
                                             << "Missing value after '--export'.";
        // Any export choice given without --export is refused with one shared message.
        QTest::newRow("event without export") << QStringList{"--event", "3"} << Action::Refuse
                                              << "--event, --criterion, --category and --out go with --export.";
        QTest::newRow("event not a code") << QStringList{"--export", "strips", "--event", "x"} << Action::Refuse
                                          << "--event needs an event code, not 'x'.";
        // 0 is refused as an event code, like a non-number.
        QTest::newRow("event zero") << QStringList{"--export", "strips", "--event", "0"} << Action::Refuse
                                    << "--event needs an event code, not '0'.";
        // --category is refused on strips and on lists; only cards accept it.
        QTest::newRow("category on strips") << QStringList{"--export", "strips", "--category", "D12"}
                                            << Action::Refuse << "--category goes with --export cards.";
        // --criterion is refused on strips and lists; only classification accepts it.
        QTest::newRow("criterion on strips") << QStringList{"--export", "strips", "--criterion", "2"}
                                             << Action::Refuse << "--criterion goes with --export classification.";
        QTest::newRow("export") << QStringList{"--export", "classification"} << Action::Export << "";
        // Lists such as ontarget accept --event and --out.
        QTest::newRow("export a list") << QStringList{"--export", "ontarget", "--event", "2", "--out", "/tmp/x"}
                                       << Action::Export << "";
        QTest::newRow("category on a list") << QStringList{"--export", "drivers", "--category", "D12"}
                                            << Action::Refuse << "--category goes with --export cards.";
        QTest::newRow("criterion on a list") << QStringList{"--export", "best-times", "--criterion", "1"}
                                             << Action::Refuse << "--criterion goes with --export classification.";
        QTest::newRow("export with its choices")
            << QStringList{"--export", "classification", "--event", "7", "--criterion", "6", "--out", "/tmp/x"}
            << Action::Export << "";
        QTest::newRow("export of an unknown report") << QStringList{"--export", "tickets"} << Action::Refuse
                                                     << "Unknown export 'tickets' (known: classification, strips, cards, drivers, categories, disqualified, jeep, driver-times, event-info, best-times, starts, ontarget, training, all-results).";
        QTest::newRow("export without a report") << QStringList{"--export"} << Action::Refuse
                                                 << "Missing value after '--export'.";
        // 7 is one above the accepted range 0 to 6.
        QTest::newRow("criterion out of range")
            << QStringList{"--export", "classification", "--criterion", "7"} << Action::Refuse
            << "--criterion takes 0 to 6, not '7'.";
        QTest::newRow("event that is no code") << QStringList{"--export", "classification", "--event", "x1"}
                                               << Action::Refuse << "--event needs an event code, not 'x1'.";
        QTest::newRow("export choices without export") << QStringList{"--out", "/tmp/x"} << Action::Refuse
                                                       << "--event, --criterion, --category and --out go with --export.";
    }

    // Given values are read back as numbers and text; omitted ones default to event 0, criterion 0
    // and an empty folder.
    void exportChoicesAreRead()
    {
        const CommandLine line = CommandLine::parse(
            {"nivorax", "--export", "classification", "--event", "7", "--criterion", "6", "--out", "/tmp/x"});
        QCOMPARE(line.exportRequest().report, QString("classification"));
        QCOMPARE(line.exportRequest().event, 7);
        QCOMPARE(line.exportRequest().criterion, 6);
        QCOMPARE(line.exportRequest().folder, QString("/tmp/x"));
        const CommandLine defaults = CommandLine::parse({"nivorax", "--export", "classification"});
        QCOMPARE(defaults.exportRequest().event, 0);
        QCOMPARE(defaults.exportRequest().criterion, 0);
        QVERIFY(defaults.exportRequest().folder.isEmpty());
    }

    // Help, version and refusals end the program here; only refusals exit with 2, write nothing to
    // standard output and start standard error with the message, a blank line and the usage text.
    void argumentsChooseWhatTheProgramDoes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, error);
        const CommandLine line = CommandLine::parse(QStringList{"nivorax"} + arguments);
        QCOMPARE(line.action(), action);
        const bool ends = action == Action::ShowHelp || action == Action::ShowVersion || action == Action::Refuse;
        QCOMPARE(line.endsHere(), ends);
        QCOMPARE(line.exitCode(), action == Action::Refuse ? 2 : 0);
        if (action == Action::Refuse) {
            QVERIFY(line.standardOutput().isEmpty());
            QVERIFY2(line.standardError().startsWith("nivorax: " + error + "\n\n" + CommandLine::usage()),
                     qPrintable(line.standardError()));
        } else {
            // Accepted actions write nothing to standard error.
            QVERIFY(line.standardError().isEmpty());
        }
    }

    // Cards carry their category with event and folder; strips without --event default to event 0.
    void exportRequestCarriesItsValues()
    {
        const CommandLine line = CommandLine::parse(
            {"nivorax", "--export", "cards", "--category", "D12", "--event", "3", "--out", "/tmp/cartoes"});
        QCOMPARE(line.action(), Action::Export);
        QCOMPARE(line.exportRequest().report, QStringLiteral("cards"));
        QCOMPARE(line.exportRequest().category, QStringLiteral("D12"));
        QCOMPARE(line.exportRequest().event, 3);
        QCOMPARE(line.exportRequest().folder, QStringLiteral("/tmp/cartoes"));
        QCOMPARE(CommandLine::parse({"nivorax", "--export", "strips"}).exportRequest().event, 0);
    }

    // The help starts with the usage line and names every own option and every list from
    // listNames, but not Qt's platform option, which is accepted but not listed.
    void helpListsTheOptionsButNotQtsOwn()
    {
        const QString help = CommandLine::parse({"nivorax", "--help"}).standardOutput();
        QVERIFY2(help.startsWith("Usage: nivorax [options]\n"), qPrintable(help));
        for (const char *option : {"--demo", "--help", "--version", "--export", "--event", "--category", "--out"})
            QVERIFY2(help.contains(option), option);
        QVERIFY(!help.contains("platform"));
        for (const QString &list : CommandLine::listNames())
            QVERIFY2(help.contains(list), qPrintable(list));
    }

    // The version output is exactly the program name, a space, three dotted numbers and a newline.
    void versionNamesTheProgramAndItsVersion()
    {
        QVERIFY(QRegularExpression("^nivorax \\d+\\.\\d+\\.\\d+\\n$")
                    .match(CommandLine::parse({"nivorax", "--version"}).standardOutput())
                    .hasMatch());
    }

    // The real program, with no display and no database to reach: it must answer and exit.
    void theProgramAnswersWithoutADisplayOrADatabase_data()
    {
        // Help exits 0 with usage on standard output; an unknown option exits 2 with usage on
        // standard error.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("usageOnStandardOutput");
        QTest::newRow("help") << "--help" << 0 << true;
        QTest::newRow("unknown option") << "--bogus" << 2 << false;
    }

    void theProgramAnswersWithoutADisplayOrADatabase()
    {
        QFETCH(QString, argument);
        QFETCH(int, exitCode);
        QFETCH(bool, usageOnStandardOutput);
        QTemporaryDir workDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these variables leaves the child process with no display configured through the
        // environment.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        // The database points at a local port from freeTcpPort, and the program folder at the
        // temporary directory, which must stay empty.
        env.insert("RACE_DB_HOST", "127.0.0.1");
        env.insert("RACE_DB_PORT", QString::number(freeTcpPort()));
        env.insert("RACE_PROGRAM_DIR", workDir.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(workDir.path());
        // NIVORAX_PATH names the built program; the child runs in the temporary directory, too.
        p.start(QStringLiteral(NIVORAX_PATH), {argument});
        QVERIFY(p.waitForStarted(10000));
        // A program that hangs past 30 seconds is killed and reaped before the test fails, so no
        // process outlives the test.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("the program did not exit");
        }
        // A crash would give CrashExit and fail here, whatever the exit code.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Usage must be on the expected stream and absent from the other one.
        const QString &usageStream = usageOnStandardOutput ? out : err;
        QVERIFY2(usageStream.contains("Usage: nivorax [options]") && usageStream.contains("--demo"),
                 qPrintable(out + err));
        QVERIFY2(!(usageOnStandardOutput ? err : out).contains("Usage:"), qPrintable(out + err));
        // Nothing of the start-up ran: no bd.ini was written.
        QVERIFY(QDir(workDir.path()).isEmpty());
    }
};

// Runs the suite under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
