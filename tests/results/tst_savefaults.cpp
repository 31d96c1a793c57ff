#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "race/StateDisplay.h"
#include "results/RunSaver.h"
#include "support/PrivateServer.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TcpRelay::Fault)

// The save when the database server dies under it: nothing of the interrupted save is stored,
// the operator is told, the pairing keeps its times, and once the server is back one press
// stores each run exactly once.
class TestSaveFaults : public QObject
{
    Q_OBJECT
    PrivateServer server;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;

    struct Fixture
    {
        VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
        ClockScope scope{clock};
        QTemporaryDir dir;
        ConsoleState state;
        ConsoleDisplay display;
        RecordingCompanionSender companion;
        RecordingTextPort controller;
        ScriptedDialogs dialogs;
        LogList runLog;
        QStringList errors;
        std::unique_ptr<RunSaver> saver;

        explicit Fixture(RaceConnection &conn)
        {
            ProgramFolder::setPath(dir.path());
            SaveContext ctx{state, display, companion, dialogs, conn, runLog, nullptr, {}, {}, {}, {}, {}, {}, {}, {}};
            ctx.reportError = [this](const QString &m) { errors << m; };
            ctx.trackSide = [] { return QStringLiteral("E"); };
            ctx.newPairing = [] {};
            ctx.controller = &controller;
            saver = std::make_unique<RunSaver>(std::move(ctx));
            state.codEvento = 1;
            state.codCampeonato = 1;
            lane('A', 11, 0.210, 6.950, 7.160);
            lane('B', 12, 0.180, 7.020, 7.200);
            display.setText("edtPlacaA", "101");
            display.setText("edtPlacaB", "102");
        }
        void lane(QChar l, int vehicle, double reaction, double track, double total)
        {
            LaneState &s = state.lane(l);
            s.CodVeiculo = vehicle;
            s.CodCateg = 2;
            s.Reacao = reaction;
            s.Pista = track;
            s.Total = total;
            StateDisplay::setHeat(state, display, l, "1");
            StateDisplay::setPositionShown(state, display, l, "99º");
        }
    };

    // Counted on a connection of its own, so a check never rides on the one under test.
    int storedRuns()
    {
        RaceConnection check(QStringLiteral("check"));
        check.setSettings(db->settings());
        if (!check.tryOpen())
            return -1;
        QSqlQuery q = check.exec(QStringLiteral("select count(*) from resultados"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    void restart()
    {
        QString output;
        QVERIFY2(server.start(&output), qPrintable(output));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.isValid());
        QString output;
        QVERIFY2(server.start(&output), qPrintable(output));
        qputenv("RACE_DB_PORT", QByteArray::number(server.port()));
        qputenv("RACE_DB_HOST", "127.0.0.1");
        db = std::make_unique<TestDatabase>("savefaults");
        REQUIRE_DB(*db);
        db->exec("insert into organizador (CODIGO, ORGANIZADOR) values (1, 'ORG')");
        db->exec("insert into categoria (CODIGO, COD_CAMPEONATO, MATA_MATA, LISTA) values (2, 1, 'N', 'N')");
        db->exec("insert into veiculo (CODIGO, PLACA, PILOTO, NOSHARK) values (11, '101', 'ANA', 'N'), "
                 "(12, '102', 'BIA', 'N')");
        // While armed, lane B's row waits in the server: a kill then falls between the save's statements.
        db->exec("create table fault_armed (armed int)");
        db->exec("create trigger slow_lane_b before insert on resultados for each row "
                 "begin if NEW.LADO_PISTA = 'Direita' and (select count(*) from fault_armed) > 0 then "
                 "do sleep(60); end if; end");
        conn = std::make_unique<RaceConnection>(QStringLiteral("savefaults"));
        conn->setSettings(db->settings());
        conn->open();
    }

    void cleanupTestCase()
    {
        conn.reset();
        db.reset();
    }

    void init()
    {
        QVERIFY(conn->reconnectIfLost());
        conn->exec(QStringLiteral("delete from resultados"));
    }

    void killedBetweenTheStatementsOfASave()
    {
        conn->exec(QStringLiteral("insert into fault_armed values (1)"));
        Fixture f(*conn);
        QProcess watcher;
        server.killWhenAStatementSleeps(watcher);
        QVERIFY(!f.saver->btnSalvarClick());
        QVERIFY(watcher.waitForFinished(10000));

        QCOMPARE(f.errors.size(), 1); // told once
        QCOMPARE(f.state.laneA.Total, 7.160);
        QCOMPARE(f.state.laneB.Total, 7.200);

        restart();
        QCOMPARE(storedRuns(), 0); // lane A's row went with the transaction
        // The same pairing saved again: each run once.
        QVERIFY(conn->reconnectIfLost());
        conn->exec(QStringLiteral("delete from fault_armed"));
        QVERIFY(f.saver->btnSalvarClick());
        QCOMPARE(storedRuns(), 2);
        QCOMPARE(f.errors.size(), 1);
    }

    void restartedBetweenTwoSaves()
    {
        {
            Fixture f(*conn);
            QVERIFY(f.saver->btnSalvarClick());
        }
        server.kill();
        restart();
        Fixture f(*conn);
        f.lane('A', 11, 0.200, 6.900, 7.100);
        // The first press after the restart stores the runs; nothing asks the operator to retry.
        QVERIFY2(f.saver->btnSalvarClick(), qPrintable(f.errors.join('\n')));
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(storedRuns(), 4);
    }

    // The link to the server fails at one statement of a save; the pairing is pressed again
    // once the link is back. The runs are stored exactly once, even when the server carried
    // out the commit and only its answer was lost.
    void aLinkThatFailsMidSave_data()
    {
        QTest::addColumn<TcpRelay::Fault>("fault");
        QTest::addColumn<QByteArray>("at");
        QTest::addColumn<bool>("otherTimes");
        QTest::addColumn<int>("storedAfterFailure");
        QTest::addColumn<int>("storedAtLast");
        QTest::newRow("stall longer than the answer time")
            << TcpRelay::Fault::Stall << QByteArray("insert into resultados") << false << 0 << 2;
        QTest::newRow("commit carried out, its answer lost")
            << TcpRelay::Fault::Cut << QByteArray("COMMIT") << false << 2 << 2;
        QTest::newRow("commit lost on its way") << TcpRelay::Fault::Drop << QByteArray("COMMIT") << false << 0 << 2;
        // The operator moved on to other times: those are a run of their own.
        QTest::newRow("answer lost, then other times")
            << TcpRelay::Fault::Cut << QByteArray("COMMIT") << true << 2 << 4;
    }
    void aLinkThatFailsMidSave()
    {
        QFETCH(TcpRelay::Fault, fault);
        QFETCH(QByteArray, at);
        QFETCH(bool, otherTimes);
        QFETCH(int, storedAfterFailure);
        QFETCH(int, storedAtLast);
        TcpRelay relay(server.port());
        DbSettings settings = db->settings();
        settings.port = relay.port();
        settings.answerTimeout = 2;
        RaceConnection relayed(QStringLiteral("savefaults-relayed"));
        relayed.setSettings(settings);
        relayed.open();
        Fixture f(relayed);

        relay.arm(fault, at);
        QVERIFY(!f.saver->btnSalvarClick());
        QVERIFY(relay.fired());
        QCOMPARE(f.errors.size(), 1); // told once
        QCOMPARE(f.state.laneA.Total, 7.160);
        QCOMPARE(storedRuns(), storedAfterFailure);

        if (otherTimes)
            f.lane('A', 11, 0.200, 6.900, 7.100);
        QVERIFY2(f.saver->btnSalvarClick(), qPrintable(f.errors.join('\n')));
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(storedRuns(), storedAtLast);
        QVERIFY(f.state.laneA.positionShown != QLatin1String("99º")); // the save's steps ran
    }

    void aServerStillDownIsReportedAndStoresNothing()
    {
        server.kill();
        Fixture f(*conn);
        // A check that cannot read throws to the console's program-wide handler; either way the
        // operator reads why.
        bool saved = true;
        try {
            saved = f.saver->btnSalvarClick();
        } catch (const RaceError &e) {
            f.errors << e.message();
            saved = false;
        }
        QVERIFY(!saved);
        QVERIFY(!f.errors.isEmpty());
        QCOMPARE(f.state.laneA.Total, 7.160);
        restart();
        QCOMPARE(storedRuns(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
