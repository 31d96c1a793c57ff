/*
 * Runs the built program as a child process with --demo, against a test database loaded with the
 * demonstration data. Environment variables point it at the tree controller simulator and at free
 * hub and discovery ports. runDemo gathers the exit code and both output streams; the tests read
 * stdout for the demo's report lines and query the database for what was stored. Slot order
 * matters: the failure rows run first and must leave resultados empty, the pairing test then
 * stores one race, and the bracket rows run last because they leave the bracket raced.
 */
#include "data/StartupSequence.h"
#include "support/FreePorts.h"
#include "support/TestDatabase.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The console's self-test as an operator runs it: the real program with --demo against a
// database holding the demonstration championship and the tree controller simulator.
class TestE2eDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir programDir;

    // The result of one program run. exitCode stays -1 when the program failed to start, hung, or
    // did not exit normally.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };



    // Every run gets the test database's settings, its own program folder as working directory,
    // fresh ports and the offscreen platform, so no display is needed. RACE_TREE_PORT is removed
    // so a value from the calling shell cannot reach the program. overrides are applied last and
    // replace any of these, which is how each failure row breaks one setting.
    Run runDemo(const QMap<QString, QString> &overrides = {}, const QStringList &arguments = {"--demo"})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const DbSettings s = db->settings();
        env.insert("RACE_DB_HOST", s.host);
        env.insert("RACE_DB_PORT", QString::number(s.port));
        env.insert("RACE_DB_NAME", s.database);
        env.insert("RACE_DB_USER", s.user);
        env.insert("RACE_DB_PASSWORD", s.password);
        env.insert("RACE_PROGRAM_DIR", programDir.path());
        env.insert("RACE_HUB_PORT", QString::number(freeTcpPort()));
        env.insert("RACE_DISCOVERY_PORT", QString::number(freeUdpPort()));
        env.insert("RACE_TREE_SIM", QStringLiteral(TREE_SIM_PATH));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("RACE_TREE_PORT");
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            env.insert(it.key(), it.value());

        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(programDir.path());
        p.start(QStringLiteral(NIVORAX_PATH), arguments);
        Run r;
        // The program gets 10 s to start and 3 minutes to finish; a hung program is killed and
        // reported through err, never as a pass.
        if (!p.waitForStarted(10000) || !p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            r.err = "did not finish: " + p.errorString();
            return r;
        }
        // A crash maps to -1, which fails both the exitCode > 0 and the exitCode == 0 checks.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(programDir.isValid());
        db = std::make_unique<TestDatabase>("e2edemo");
        REQUIRE_DB(*db);
        // The demonstration data is loaded once for the whole suite, so later slots see what
        // earlier ones stored.
        db->loadFile(TestDatabase::sourcePath("db/demo.sql"));
    }

    void cleanupTestCase() { db.reset(); }

    // Each row breaks one thing: the password, the simulator path, a port nothing listens on, or
    // equipment 'P' for the station. The reason column is text expected on stderr.
    void aFailureExitsNonZeroWithItsReason_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("equipment");
        QTest::newRow("wrong password") << "RACE_DEMO_PASSWORD" << "54321" << Startup::loginFailedText() << "E";
        QTest::newRow("no simulator") << "RACE_TREE_SIM" << "/nonexistent/tree-sim"
                                      << "the tree controller simulator is missing" << "E";
        QTest::newRow("no database") << "RACE_DB_PORT" << QString::number(freeTcpPort()) << "Can't connect to server" << "E";
        QTest::newRow("partner controller station") << "" << "" << "this station's equipment is" << "P";
    }

    // Runs before the passing case: none of these may leave a stored run behind.
    void aFailureExitsNonZeroWithItsReason()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        QFETCH(QString, equipment);
        // The equipment is set for this row and restored to 'E' right after the run, before any
        // check can end the test early.
        db->exec("update configuracao set EQUIPAMENTO = '" + equipment + "'");
        // An empty variable means no override, so only the equipment differs from a passing run.
        const Run r = runDemo(variable.isEmpty() ? QMap<QString, QString>{} : QMap<QString, QString>{{variable, value}});
        db->exec("update configuracao set EQUIPAMENTO = 'E'");
        QVERIFY2(r.exitCode > 0, qPrintable(r.out + r.err));
        QVERIFY2(!r.out.contains("demo: passed"), qPrintable(r.out));
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        // No failed run may leave a stored result behind.
        QCOMPARE(db->scalar("select count(*) from resultados").toInt(), 0);
    }

    void thePairingIsRacedSavedAndReported()
    {
        // The plain demo must pass and print a timestamped 'Salvou' line as a whole line. It must
        // also store plates 134 and 135 in category L7 as valid race-1 runs on the left and right
        // lanes, each with TFINAL equal to the total it printed and its plate in the printed
        // table.
        const Run r = runDemo();
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains("demo: passed"));
        QVERIFY2(QRegularExpression("^demo: \\d\\d:\\d\\d:\\d\\d: Salvou$", QRegularExpression::MultilineOption)
                     .match(r.out)
                     .hasMatch(),
                 qPrintable(r.out));

        // The cars the demonstration data makes the first regular pairing, both stored valid in
        // one race of their category, with the totals the console showed.
        const QRegularExpressionMatch totals =
            QRegularExpression("race: lane A total (\\S+), lane B total (\\S+)").match(r.out);
        QVERIFY2(totals.hasMatch(), qPrintable(r.out));
        // Lane A's printed total belongs to plate 134 on Esquerda, lane B's to plate 135 on
        // Direita.
        for (const auto &[plate, lane, total] :
             {std::tuple{"134", "Esquerda", totals.captured(1)}, std::tuple{"135", "Direita", totals.captured(2)}}) {
            const QString where = QString("from resultados r join veiculo v on v.CODIGO = r.COD_VEICULO "
                                          "join categoria c on c.CODIGO = r.COD_CATEGORIA "
                                          "where v.PLACA = '%1' and c.SIGLA = 'L7'")
                                      .arg(plate);
            QCOMPARE(db->scalar("select count(*) " + where).toInt(), 1);
            QCOMPARE(db->scalar("select r.LADO_PISTA " + where).toString(), QString(lane));
            QCOMPARE(db->scalar("select r.STATUS " + where).toString(), QStringLiteral("Valido"));
            QCOMPARE(db->scalar("select r.RACE " + where).toInt(), 1);
            QCOMPARE(db->scalar("select r.TFINAL " + where).toDouble(), total.toDouble());
            QVERIFY2(r.out.contains(QString(" | %1 | ").arg(plate)), qPrintable(r.out));
        }

        // The demo also leaves a console screenshot in the program folder, at least 800 by 600.
        const QImage shot(programDir.filePath("demo-console.png"));
        QVERIFY(!shot.isNull());
        QVERIFY(shot.width() >= 800 && shot.height() >= 600);
    }

    // Last: it leaves the demonstration bracket raced. The same size twice shows it can be
    // run again on the same database.
    void bracketSelfTestRacesToTheChampion_data()
    {
        QTest::addColumn<int>("cars");
        QTest::newRow("2") << 2;
        QTest::newRow("5, three byes") << 5;
        QTest::newRow("5 again") << 5;
    }
    // Each row runs the bracket self-test for a car count. Round 1 must hold size/2 pairings. The
    // winner of the final must then appear as first car of the following round and at place 1 of
    // the classification, which holds exactly two rows. Every car must have raced in the parent
    // category, and the champion's plate must match the demo's place 1 line.
    void bracketSelfTestRacesToTheChampion()
    {
        QFETCH(int, cars);
        const Run r = runDemo({}, {"--demo", "bracket", QString::number(cars)});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains("demo: passed"));
        const QString bracket = "(select CODIGO from categoria where SIGLA = 'MMD')";
        // 2 cars give a bracket of 2; 5 cars give a bracket of 8 with three byes.
        const int size = cars == 2 ? 2 : 8;
        QCOMPARE(db->scalar("select count(*) from mata_mata where ROUND = 1 and CD_CATEGORIA = " + bracket).toInt(),
                 size / 2);
        // A bracket of 2 ends in round 1; one of 8 goes 8, 4, 2 and ends in round 3.
        const int finalRound = size == 2 ? 1 : 3;
        const int champion = db->scalar(QString("select CD_GANHOU from mata_mata where ROUND = %1 and CD_CATEGORIA = %2")
                                            .arg(finalRound)
                                            .arg(bracket))
                                 .toInt();
        QVERIFY(champion > 0);
        // The round after the final holds the champion as its first car.
        QCOMPARE(db->scalar(QString("select CD_VEICULO1 from mata_mata where ROUND = %1 and CD_CATEGORIA = %2")
                                .arg(finalRound + 1)
                                .arg(bracket))
                     .toInt(),
                 champion);
        QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO = 1 and CD_CATEGORIA = " + bracket)
                     .toInt(),
                 champion);
        QCOMPARE(db->scalar("select count(*) from mata_mata_class where CD_CATEGORIA = " + bracket).toInt(), 2);
        // Every qualifier raced in this run only.
        QCOMPARE(db->scalar("select count(distinct COD_VEICULO) from resultados where COD_CATEGORIA = "
                            "(select CATEG_PAI from categoria where SIGLA = 'MMD')")
                     .toInt(),
                 cars);
        const QString plate =
            db->scalar(QString("select PLACA from veiculo where CODIGO = %1").arg(champion)).toString();
        QVERIFY2(r.out.contains("demo: place 1: " + plate), qPrintable(r.out));
    }
};

QTEST_GUILESS_MAIN(TestE2eDemo)
#include "tst_e2e_demo.moc"
