#include "app/ConsoleApp.h"
#include "app/DemoDialogs.h"
#include "app/DemoRun.h"
#include "app/EntrySequence.h"
#include "common/ProgramFolder.h"
#include "platform/Clock.h"
#include "support/SelfTestStart.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

// Pairings in a row as the self-test runs one, on the console the entry sequence brings up,
// against the tree controller simulator: each one stored exactly once, and the console
// ready for the next one at the end.
class TestE2eSoak : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir programDir;
    VirtualClock clock{QDateTime(QDate::currentDate(), QTime(8, 0))};
    std::unique_ptr<ClockScope> clockScope;

    int scalar(const QString &sql) { return db->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        QVERIFY(programDir.isValid());
        ProgramFolder::setPath(programDir.path());
        qputenv("RACE_TREE_SIM", TREE_SIM_PATH);
        clockScope = std::make_unique<ClockScope>(clock);
        db = std::make_unique<TestDatabase>("e2esoak");
        REQUIRE_DB(*db);
        db->loadFile(TestDatabase::sourcePath("db/demo.sql"));
    }

    void cleanupTestCase()
    {
        db.reset();
        clockScope.reset();
    }

    void pairingsInARowAreStoredOnceEachAndTheConsoleEndsReady()
    {
        constexpr int pairings = 20;
        DemoDialogs dialogs;
        EntrySequence entry(dialogs);
        QVERIFY2(entry.run(selfTestStart(db->settings(), programDir.path())) == EntrySequence::Outcome::Run,
                 qPrintable(dialogs.shown().join("; ")));
        ConsoleApp &console = *entry.console();
        DemoRun steps(console, *entry.connection(), dialogs);
        steps.setNarrated(false);
        QList<DemoRun::Car> cars;
        try {
            cars = steps.chooseCars();
            steps.startSimulator({"--run-ms", "100"});
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        steps.acceptMessagesSoFar();
        const qsizetype messages = dialogs.shown().size();

        for (int n = 1; n <= pairings; ++n) {
            clock.advance(60 * 1000);
            try {
                steps.enterPairing(cars);
                steps.race();
                steps.save();
            } catch (const std::exception &e) {
                QFAIL(qPrintable(QString("pairing %1: %2").arg(n).arg(e.what())));
            }
            QCOMPARE(scalar("select count(*) from resultados where SHARKTANK = 'N'"), 2 * n);
        }

        // Race numbers 1 to 20, each once per car, the two cars on opposite lanes.
        QCOMPARE(scalar("select count(*) from (select RACE from resultados where SHARKTANK = 'N' group by RACE "
                        "having count(*) = 2 and count(distinct COD_VEICULO) = 2 and count(distinct LADO_PISTA) = 2) "
                        "races"),
                 pairings);
        QCOMPARE(scalar("select min(RACE) from resultados where SHARKTANK = 'N'"), 1);
        QCOMPARE(scalar("select max(RACE) from resultados where SHARKTANK = 'N'"), pairings);
        QCOMPARE(scalar(QString("select count(*) from resultados where SHARKTANK = 'N' and COD_VEICULO in (%1, %2)")
                            .arg(cars[0].vehicle)
                            .arg(cars[1].vehicle)),
                 2 * pairings);
        // The shark tank's copies: one at most of each run, each of a stored run (a pairing a
        // minute, so the time of day tells the runs of one car apart).
        const QString copies = "from resultados s where s.SHARKTANK = 'S'";
        QCOMPARE(scalar("select count(*) " + copies + " and exists (select 1 from resultados r where "
                        "r.SHARKTANK = 'N' and r.COD_VEICULO = s.COD_VEICULO and r.HORA = s.HORA and "
                        "r.TFINAL = s.TFINAL)"),
                 scalar("select count(distinct COD_VEICULO, HORA) " + copies));
        QCOMPARE(scalar("select count(*) " + copies), scalar("select count(distinct COD_VEICULO, HORA) " + copies));

        // The last save opened the next pairing: empty lanes, staging from its first step,
        // the controller still connected, and nothing said to the operator along the way.
        const ConsoleState &st = console.state();
        QVERIFY(st.pairing == PairingPhase::Open);
        QCOMPARE(st.laneA.CodVeiculo, 0);
        QCOMPARE(st.laneB.CodVeiculo, 0);
        QVERIFY(st.staging == StagingStep::Check);
        QVERIFY(console.treeLink().isOpen());
        QCOMPARE(dialogs.shown().size(), messages);
        QVERIFY(console.window().statusPanel(0).endsWith(": Salvou"));
    }
};

QTEST_MAIN(TestE2eSoak)
#include "tst_e2e_soak.moc"
