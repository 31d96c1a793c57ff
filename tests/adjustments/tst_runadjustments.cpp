/*
 * Tests RunAdjustments, the logic behind the pilot-adjustment buttons, with no window. Each action
 * works on the current row of the runs listed for the chosen vehicle and event. A changed run gets
 * WEB 'A', and a scripted dialog appears only when an action is refused. adjust builds one
 * instance for a vehicle, and vehicle 0 stands for a cancelled search. Other tests cover the
 * minimum-time rule on category transfers, the single transaction of transferAll, corrections that
 * write only their own columns, and RunTimes' pure track-time rule.
 */
#include "AdjustmentsFixture.h"

#include "adjustments/RunAdjustments.h"
#include "adjustments/RunTimes.h"
#include "data/DbError.h"
#include "results/RunRows.h"

#include <QtTest>

// "Ajuste de Piloto": each button on the run under the cursor, the transfers with the save
// step's minimum-time rule, targeted writes that keep what others wrote meanwhile.
class TestRunAdjustments : public QObject
{
    Q_OBJECT
    AdjustmentsFixture f;

    std::unique_ptr<RunAdjustments> adjust(int vehicle, int championship = 1, int event = 10)
    {
        auto a = std::make_unique<RunAdjustments>(*f.conn, f.dialogs, championship, event);
        a->chooseVehicle(vehicle);
        return a;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(f.open("runadjustments"), qPrintable(f.db->error()));
        // D6 has a 6.0 minimum on track time ('P') and T7 a 7.0 minimum on total time ('T'). LIV
        // has no minimum, and X6 has a minimum but no criterion. D5 has a 5.0 minimum. PS belongs
        // to championship 2 and has a minimum of 0.
        f.db->exec("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, MIN_PISTA_TOTAL) VALUES "
                   "(1, 'D6', 'DIANTEIRA 6', 1, 6.0, 'P'), (2, 'T7', 'TRACAO 7', 1, 7.0, 'T'), "
                   "(3, 'LIV', 'LIVRE', 1, NULL, 'P'), (4, 'X6', 'SEM CRITERIO', 1, 6.0, NULL), "
                   "(5, 'D5', 'DIANTEIRA 5', 1, 5.0, 'P'), (6, 'PS', 'PRO SOLO', 2, 0, 'P')");
    }
    void init()
    {
        f.clearRuns();
        f.dialogs.shown.clear();
        // A test that stops midway could leave the trigger in place, so it is dropped before each
        // test.
        f.db->exec("DROP TRIGGER IF EXISTS tst_refuse");
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("tpista");
        QTest::addColumn<double>("tfinal");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("message");
        const QVariant none;
        // Each row gives the button, the vehicle, the starting status and times, the expected
        // return, a column to inspect, its expected value and the one dialog text, if any.
        QTest::newRow("valida") << "valida" << 1 << "Desclass" << 6.5 << 6.65 << true << "STATUS" << QVariant("Valido") << "";
        // validate needs a usable total. A total of 0 or a red light's 99.999 is refused with
        // noTimeMessage.
        QTest::newRow("valida without total") << "valida" << 1 << "ErroFA" << 0.0 << 0.0 << false << "STATUS"
                                              << QVariant("ErroFA") << RunAdjustments::noTimeMessage();
        QTest::newRow("valida red light") << "valida" << 1 << "Queimou" << 6.0 << 99.999 << false << "STATUS"
                                          << QVariant("Queimou") << RunAdjustments::noTimeMessage();
        QTest::newRow("desclassificar") << "desclass" << 1 << "Valido" << 6.5 << 6.65 << true << "STATUS"
                                        << QVariant("Desclass") << "";
        // A track time of 0 with a total of 7.25 and a reaction of 0.150 rebuilds to 7.1. An
        // existing 6.9 track time, a 0.5 total, a red light or a pro solo run (vehicle 4) is left
        // alone.
        QTest::newRow("rebuild to the millisecond") << "rebuild" << 1 << "Valido" << 0.0 << 7.25 << true << "TPISTA"
                                                    << QVariant(7.1) << "";
        QTest::newRow("rebuild with a track time") << "rebuild" << 1 << "Valido" << 6.9 << 7.25 << false << "TPISTA"
                                                   << QVariant(6.9) << "";
        QTest::newRow("rebuild below 1 s total") << "rebuild" << 1 << "ErroFA" << 0.0 << 0.5 << false << "TPISTA"
                                                 << QVariant(0.0) << "";
        QTest::newRow("rebuild red light") << "rebuild" << 1 << "Queimou" << 0.0 << 99.999 << false << "TPISTA"
                                           << QVariant(0.0) << "";
        QTest::newRow("rebuild pro solo") << "rebuild" << 4 << "Valido" << 0.0 << 7.25 << false << "TPISTA"
                                          << QVariant(0.0) << "";
        QTest::newRow("whats") << "whats" << 1 << "Valido" << 6.5 << 6.65 << true << "WHATS_ENVIADO" << QVariant("N") << "";
        // Vehicle 2's " - " and vehicle 3's NULL both count as no phone, so the 'S' mark stays.
        QTest::newRow("whats without phone") << "whats" << 2 << "Valido" << 6.5 << 6.65 << false << "WHATS_ENVIADO"
                                             << QVariant("S") << RunAdjustments::noPhoneMessage();
        QTest::newRow("whats phone NULL") << "whats" << 3 << "Valido" << 6.5 << 6.65 << false << "WHATS_ENVIADO"
                                          << QVariant("S") << RunAdjustments::noPhoneMessage();
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(int, vehicle);
        QFETCH(QString, status);
        QFETCH(double, tpista);
        QFETCH(double, tfinal);
        QFETCH(bool, done);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        QFETCH(QString, message);
        // Vehicle 4 belongs to championship 2, so its run goes into event 20 and category 6.
        const int championship = vehicle == 4 ? 2 : 1;
        const int event = vehicle == 4 ? 20 : 10;
        // Every run starts with WHATS_ENVIADO 'S', so a resend shows up as 'N'.
        const int run = f.run(event, vehicle, vehicle == 4 ? 6 : 1, status, tpista, tfinal, 0.150, "WHATS_ENVIADO", "'S'");
        auto a = adjust(vehicle, championship, event);
        QCOMPARE(a->runs().rowCount(), 1);
        bool result = false;
        if (button == "valida")
            result = a->validate();
        else if (button == "desclass")
            result = a->disqualify();
        else if (button == "rebuild")
            result = a->rebuildTrackTime();
        else
            result = a->resendWhatsApp();
        QCOMPARE(result, done);
        const QVariant stored = f.column(run, column.toLatin1().constData());
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(stored.toDouble(), expected.toDouble()); // exact: stored to the millisecond
        else
            QCOMPARE(stored.toString(), expected.toString());
        // WEB becomes 'A' only when the action reports done. Otherwise it stays NULL, which reads
        // as an empty string.
        QCOMPARE(f.column(run, "WEB").toString(), done ? QString("A") : QString());
        QCOMPARE(f.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The grid's row shows what was stored.
        QCOMPARE(a->runs().value(column).toString(), stored.toString());
    }

    void rebuildTwiceChangesNothingMore()
    {
        const int run = f.run(10, 1, 1, "Valido", 0, 7.25);
        auto a = adjust(1);
        // The first rebuild writes 7.1. The second finds a track time of at least 1 s and does
        // nothing, so the hand-set WEB 'S' survives.
        QVERIFY(a->rebuildTrackTime());
        f.db->exec(QStringLiteral("UPDATE resultados SET WEB='S' WHERE CODIGO=%1").arg(run));
        QVERIFY(!a->rebuildTrackTime());
        QCOMPARE(f.column(run, "TPISTA").toDouble(), 7.1);
        QCOMPARE(f.column(run, "WEB").toString(), QString("S"));
    }

    void resendTwiceLeavesOneMark()
    {
        const int run = f.run(10, 1, 1, "Valido", 6.5, 6.65);
        auto a = adjust(1);
        QVERIFY(a->resendWhatsApp());
        // Both resends report done. The mark stays 'N' and no extra row appears.
        QVERIFY(a->resendWhatsApp());
        QCOMPARE(f.column(run, "WHATS_ENVIADO").toString(), QString("N"));
        QCOMPARE(f.db->scalar("SELECT COUNT(*) FROM resultados").toInt(), 1);
    }

    void transferCategory_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("tpista");
        QTest::addColumn<double>("tfinal");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("expected");
        // 'P' compares the track time with the minimum: 5.9 is below 6.0, while exactly 6.0
        // passes. 'T' compares the total, so 6.9 fails against 7.0 even with a 6.5 track time. A
        // NULL minimum or no criterion keeps Valido. Queimou and Desclass keep their status.
        QTest::newRow("track below P minimum") << "Valido" << 5.9 << 6.05 << 1 << "Desclass";
        QTest::newRow("track at P minimum") << "Valido" << 6.0 << 6.15 << 1 << "Valido";
        QTest::newRow("total below T minimum") << "Valido" << 6.5 << 6.9 << 2 << "Desclass";
        QTest::newRow("T compares the total, not the track") << "Valido" << 6.5 << 7.1 << 2 << "Valido";
        QTest::newRow("NULL minimum") << "Valido" << 3.0 << 3.2 << 3 << "Valido";
        QTest::newRow("no criterion") << "Valido" << 3.0 << 3.2 << 4 << "Valido";
        QTest::newRow("red light keeps its status") << "Queimou" << 5.0 << 99.999 << 1 << "Queimou";
        QTest::newRow("disqualified stays so") << "Desclass" << 5.9 << 6.05 << 5 << "Desclass";
    }
    void transferCategory()
    {
        QFETCH(QString, status);
        QFETCH(double, tpista);
        QFETCH(double, tfinal);
        QFETCH(int, category);
        QFETCH(QString, expected);
        // Every run starts in category 5 (D5), so each transfer is a real move.
        const int run = f.run(10, 1, 5, status, tpista, tfinal);
        auto a = adjust(1);
        a->transferCategory(category);
        QCOMPARE(f.column(run, "STATUS").toString(), expected);
        QCOMPARE(f.column(run, "COD_CATEGORIA").toInt(), category);
        QCOMPARE(f.column(run, "WEB").toString(), QString("A"));
        QCOMPARE(a->runs().value("STATUS").toString(), expected); // re-read
    }

    void transferCategoryReadsTheMinimumNow()
    {
        const int run = f.run(10, 1, 5, "Valido", 6.5, 6.65);
        auto a = adjust(1);
        // The minimum is raised to 7 after the list was read. The transfer uses 7, so a 6.5 track
        // time is disqualified; the minimum is then restored for later tests.
        f.db->exec("UPDATE categoria SET TEMPO_MINIMO=7 WHERE CODIGO=1");
        a->transferCategory(1);
        f.db->exec("UPDATE categoria SET TEMPO_MINIMO=6 WHERE CODIGO=1");
        QCOMPARE(f.column(run, "STATUS").toString(), QString("Desclass"));
    }

    void aVanishedCategoryReceivesNothing()
    {
        const int run = f.run(10, 1, 1, "Valido", 6.5, 6.65);
        auto a = adjust(1);
        // Category 999 does not exist, so nothing is written and WEB stays NULL.
        a->transferCategory(999);
        QCOMPARE(f.column(run, "COD_CATEGORIA").toInt(), 1);
        QVERIFY(f.column(run, "WEB").isNull());
    }

    void runOfADeletedCategoryIsListedAndMoved()
    {
        // Category 99 does not exist, yet the run is still listed, with a null SIGLA.
        const int run = f.run(10, 1, 99, "Valido", 6.5, 6.65);
        auto a = adjust(1);
        QCOMPARE(a->runs().rowCount(), 1);
        QVERIFY(a->runs().value("SIGLA").isNull());
        a->transferCategory(1);
        QCOMPARE(f.column(run, "COD_CATEGORIA").toInt(), 1);
    }

    void noRunListedDoesNothing()
    {
        const int other = f.run(10, 2, 1, "Valido", 6.5, 6.65);
        // Vehicle 0 is a cancelled search and vehicle 3 has no runs. Every action returns false or
        // writes nothing, and vehicle 2's run is untouched.
        for (int vehicle : {0, 3}) {
            auto a = adjust(vehicle);
            QVERIFY(!a->validate());
            QVERIFY(!a->disqualify());
            QVERIFY(!a->resendWhatsApp());
            QVERIFY(!a->rebuildTrackTime());
            a->transferCategory(2);
            a->transferVehicle(3);
            a->transferAll(3);
        }
        QCOMPARE(f.db->scalar("SELECT COUNT(*) FROM resultados WHERE WEB IS NOT NULL").toInt(), 0);
        QCOMPARE(f.column(other, "COD_CATEGORIA").toInt(), 1);
        QCOMPARE(f.dialogs.texts(), QStringList());
    }

    void transferVehicleMovesTheCurrentRun()
    {
        const int first = f.run(10, 1, 1, "Valido", 6.5, 6.65);
        const int second = f.run(10, 1, 1, "Valido", 6.4, 6.55);
        auto a = adjust(1);
        // Row 1 makes the second run the current one.
        a->runs().moveTo(1);
        a->transferVehicle(3);
        QCOMPARE(f.column(second, "COD_VEICULO").toInt(), 3);
        QCOMPARE(f.column(first, "COD_VEICULO").toInt(), 1);
        QCOMPARE(a->runs().rowCount(), 1);
        // The list, read again, holds only the first run. One checkCategoryMessage is shown.
        QCOMPARE(f.dialogs.texts(), QStringList{RunAdjustments::checkCategoryMessage()});
        a->transferVehicle(0); // cancelled search: re-read and the same message
        QCOMPARE(f.dialogs.texts().size(), 2);
        QCOMPARE(f.column(first, "COD_VEICULO").toInt(), 1);
    }

    void transferAllIsOneTransaction()
    {
        const int a1 = f.run(10, 1, 1, "Valido", 6.5, 6.65);
        const int a2 = f.run(10, 1, 2, "Queimou", 6.4, 99.999);
        const int elsewhere = f.run(11, 1, 1, "Valido", 6.3, 6.45);
        auto a = adjust(1);
        // The trigger refuses updates to a2 only.
        f.db->exec(QStringLiteral("CREATE TRIGGER tst_refuse BEFORE UPDATE ON resultados FOR EACH ROW "
                                  "IF OLD.CODIGO = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'; END IF")
                       .arg(a2));
        // a2's refused update undoes a1's move as well, so a1 keeps vehicle 1 and no WEB mark.
        QVERIFY_THROWS_EXCEPTION(DbError, a->transferAll(3));
        QCOMPARE(f.column(a1, "COD_VEICULO").toInt(), 1);
        QCOMPARE(f.column(a1, "WEB").toString(), QString());
        f.db->exec("DROP TRIGGER tst_refuse");
        a->transferAll(3);
        QCOMPARE(f.column(a1, "COD_VEICULO").toInt(), 3);
        QCOMPARE(f.column(a2, "COD_VEICULO").toInt(), 3);
        QCOMPARE(f.column(a2, "COD_CATEGORIA").toInt(), 2); // the category is the operator's to check
        // The run in event 11 stays with vehicle 1. The list for event 10 is now empty.
        QCOMPARE(f.column(elsewhere, "COD_VEICULO").toInt(), 1);
        QCOMPARE(a->runs().rowCount(), 0);
    }

    void aCompanionsMarkSurvivesACorrection()
    {
        const int run = f.run(10, 1, 1, "Valido", 6.5, 6.65);
        auto a = adjust(1);
        // The WhatsApp sender marks the run after the list was read.
        RaceConnection companion(QStringLiteral("companion"));
        companion.setSettings(f.db->settings());
        companion.open();
        companion.exec(QStringLiteral("UPDATE resultados SET WHATS_ENVIADO='S', TPES=1.234 WHERE CODIGO=:c"),
                       {{QStringLiteral("c"), run}});
        QVERIFY(a->disqualify());
        a->transferCategory(2);
        // disqualify and transferCategory write only their own columns, so the companion's values
        // survive.
        QCOMPARE(f.column(run, "WHATS_ENVIADO").toString(), QString("S"));
        QCOMPARE(f.column(run, "TPES").toDouble(), 1.234);
        QCOMPARE(f.column(run, "STATUS").toString(), QString("Desclass"));
    }

    void newRunsLeaveTheWhatsMarkEmpty()
    {
        // The save step's row never names the mark, so the sender sees a new run as unsent.
        LaneRun run;
        run.lane = QLatin1Char('A');
        run.codVeiculo = 1;
        run.codCateg = 1;
        const QVariantMap row = RunRows::result(run, SaveStamp{QDateTime::currentDateTime(), 10}, 1, std::nullopt);
        QVERIFY(row.contains("COD_VEICULO"));
        QVERIFY(!row.contains("WHATS_ENVIADO"));
        QVERIFY(!row.contains("SMS_ENVIADO"));
    }

    void trackTimeRule_data()
    {
        QTest::addColumn<double>("tpista");
        QTest::addColumn<double>("tfinal");
        QTest::addColumn<double>("reacao");
        QTest::addColumn<bool>("proSolo");
        QTest::addColumn<double>("expected"); // -1: none
        // A track time is rebuilt only when it is below 1 s, the total is not the red light's
        // 99.999, and the run is not pro solo. The result is total minus reaction: 7.25 - 0.15 =
        // 7.1 and 1.0 - 0.2 = 0.8. A track time of 0.999 counts as missing, while exactly 1.0 is
        // kept.
        QTest::newRow("7.250 - 0.150") << 0.0 << 7.25 << 0.15 << false << 7.1;
        QTest::newRow("total exactly 1") << 0.0 << 1.0 << 0.2 << false << 0.8;
        QTest::newRow("track 0.999") << 0.999 << 7.25 << 0.15 << false << 7.1;
        QTest::newRow("track exactly 1") << 1.0 << 7.25 << 0.15 << false << -1.0;
        QTest::newRow("red light") << 0.0 << 99.999 << 0.15 << false << -1.0;
        QTest::newRow("pro solo") << 0.0 << 7.25 << 0.15 << true << -1.0;
    }
    void trackTimeRule()
    {
        QFETCH(double, tpista);
        QFETCH(double, tfinal);
        QFETCH(double, reacao);
        QFETCH(bool, proSolo);
        QFETCH(double, expected);
        const std::optional<double> t = RunTimes::rebuiltTrackTime(tpista, tfinal, reacao, proSolo);
        QCOMPARE(t.value_or(-1.0), expected);
    }
};

QTEST_GUILESS_MAIN(TestRunAdjustments)
#include "tst_runadjustments.moc"
