/*
 * Tests the bracket window against a real database. initTestCase seeds a championship, an event,
 * parent category 1, brackets 10, 11 and 12 (sized 8, 32 and 2) and 32 vehicles once, and init
 * empties the results, bracket and entry tables before each test. qualify stores one qualifying
 * run per vehicle so that seed order follows vehicle number. race plays open races through
 * BracketStore, inserting both runs and recording each decision in a committed Transaction. Tests
 * that race open and close the window once first, race, then open a new window and read its labels
 * by object name.
 */
#include "competition/BracketStore.h"
#include "competition/ui/TfrmMataMata.h"
#include "data/RaceConnection.h"
#include "data/Transaction.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

namespace {
// Drivers of vehicles 1 to 8; later vehicles get "PILOTO DEMO n". The window is expected to show
// the first and last word, so "MARCOS ANTONIO FERRAZ" appears as "MARCOS FERRAZ", while "ANA ANA"
// stays "ANA ANA".
const QStringList kDrivers{"MARCOS ANTONIO FERRAZ", "RENATO DIAS CAVALCANTE", "LUCIANA PRADO MENDES", "ANA ANA",
                           "THIAGO HENRIQUE SALES", "ANDERSON LUIZ MORAIS", "PAULO ROBERTO QUEIROZ", "FABIO NUNES"};
}

// The bracket window on the real database: what it shows for any size, that opening it
// writes no places, and its pictures at the screen sizes race PCs have.
class TestBracketWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // A second connection to the test database, shared by every window and BracketStore the tests
    // create.
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;

    // A missing label yields "<no name>" instead of a null dereference, so a QCOMPARE fails with
    // the name. An isEmpty check on a missing label fails too.
    QString text(QWidget &w, const QString &name)
    {
        auto *label = w.findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }
    // The table name is pasted into the SQL, so only the literal names used in this file go
    // through it.
    int count(const QString &table) { return db->scalar("select count(*) from " + table).toInt(); }

    // Gives the bracket `cars` places and stores a valid run in parent category 1 for vehicles
    // 1..cars. TFINAL is 10 + v/100, so vehicle 1 runs 10.010 and vehicle 8 runs 10.080. Vehicle v
    // is therefore seed v.
    void qualify(int bracket, int cars)
    {
        // MATA_MATA_QUANT is overwritten with the number of qualified cars, whatever size the
        // bracket was seeded with.
        db->exec(QStringLiteral("update categoria set MATA_MATA_QUANT=%1 where CODIGO=%2").arg(cars).arg(bracket));
        for (int v = 1; v <= cars; ++v)
            db->exec(QStringLiteral("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, "
                                    "REACAO, TFINAL) values (1, 1, %1, '1', 'Valido', 0.2, %2)")
                         .arg(v)
                         .arg(10 + v / 100.0, 0, 'f', 3));
    }

    // Races the open races of round 1 (and later ones while any is open, up to `races`): the
    // better seed wins, and both runs are stored with the race's round.
    void race(int bracket, int races)
    {
        // store.load() is called again on every pass, so races filled by an earlier record()
        // become open in later passes.
        BracketStore store(*conn, 1, bracket);
        for (int done = 0; done < races; ++done) {
            std::optional<BracketStore::StoredRace> open;
            // Takes the first race that has both cars set and no decided outcome. A race with a
            // car at zero or below is skipped.
            for (const auto &s : store.load())
                if (!open && s.race.car1 > 0 && s.race.car2 > 0 && !s.race.outcome.decided())
                    open = s;
            // Returns early once nothing is open, so asking for more races than remain is
            // harmless.
            if (!open)
                return;
            // The lower vehicle number wins, which with qualify's times is the better seed.
            const int winner = std::min(open->race.car1, open->race.car2);
            const int loser = open->race.other(winner);
            // Winner totals are 9.8 + v/100 and loser totals 10.4 + v/100. For race 1 of the 2-car
            // bracket, car 1 gets 9.810 and car 2 gets 10.420, the total the result label later
            // shows.
            for (auto [car, total] : {std::pair{winner, 9.8 + winner / 100.0}, std::pair{loser, 10.4 + loser / 100.0}})
                db->exec(QStringLiteral("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, "
                                        "STATUS, REACAO, TFINAL, MMROUND, MMRACE) values (1, %1, %2, '1', 'Valido', "
                                        "0.21, %3, %4, %5)")
                             .arg(bracket)
                             .arg(car)
                             .arg(total, 0, 'f', 3)
                             .arg(open->race.round)
                             .arg(open->race.race));
            // decide receives fixed figures of its own (reactions 0.21 and 0.25, totals 9.8 and
            // 10.4), not the rows just inserted. Only its columns reach the store.
            const auto d = BracketRecord::decide(open->race, {winner, "Valido", 0.21, 9.8, false},
                                                 {loser, "Valido", 0.25, 10.4, false});
            // record runs inside the transaction, and commit is called only after it returns.
            Transaction t(*conn);
            store.record(*open, d.columns, QDateTime::currentDateTime());
            t.commit();
        }
    }

private slots:
    // Rows shared by every test. These tables are not cleared by init.
    void initTestCase()
    {
        db = std::make_unique<TestDatabase>("bracketwindow");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("bracketwindow");
        conn->setSettings(db->settings());
        conn->open();
        db->exec("insert into campeonato (CODIGO, CAMPEONATO) values (1, 'CAMPEONATO DEMO ARRANCADA 2026')");
        db->exec("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO) values "
                 "(1, 'ETAPA DEMO', '2026-03-05', 'AUTODROMO DEMO', 1)");
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA) values "
                 "(1, 'D12', 'DIANTEIRA 12.0', 1, 'N')");
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, MATA_MATA_QUANT, "
                 "CATEG_PAI) values (10, 'MM8', 'MATA-MATA 8', 1, 'S', 8, 1), (11, 'MM32', 'MATA-MATA 32', 1, 'S', "
                 "32, 1), (12, 'MM2', 'MATA-MATA 2', 1, 'S', 2, 1)");
        // Plates are 100 + v, so vehicle 1 shows as "#101 - GOL GTI 1".
        for (int v = 1; v <= 32; ++v)
            db->exec(QStringLiteral("insert into veiculo (CODIGO, PLACA, VEICULO, PILOTO) values (%1, '%2', "
                                    "'GOL GTI %1', '%3')")
                         .arg(v)
                         .arg(100 + v)
                         .arg(v <= kDrivers.size() ? kDrivers[v - 1] : QStringLiteral("PILOTO DEMO %1").arg(v)));
    }

    // Clears results and bracket state so each test qualifies and races from nothing.
    void init()
    {
        REQUIRE_DB(*db);
        for (const char *t : {"resultados", "mata_mata", "mata_mata_class", "inscricao"})
            db->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }

    // In the 8-car bracket, race 1 puts seed 1 against seed 8, and race 2 starts with seed 4 ("ANA
    // ANA"). Round 2 is still empty, and round 4 has a single car slot. The count of
    // mata_mata_class shows that opening the window stored no places.
    void opensOnTheFirstBracketAndWritesNoPlaces()
    {
        qualify(10, 8);
        TfrmMataMata window(*conn, dialogs, 1, 1);
        window.chooseCategory(10);
        QCOMPARE(text(window, "lblR1R1V1"), QString("1º"));
        QCOMPARE(text(window, "lblR1R1V1_Cod"), QString("#101 - GOL GTI 1"));
        QCOMPARE(text(window, "lblR1R1V1_Nome"), QString("MARCOS FERRAZ"));
        QCOMPARE(text(window, "lblR1R2V1_Nome"), QString("ANA ANA"));
        QCOMPARE(text(window, "lblR1R1V2"), QString("8º"));
        QCOMPARE(text(window, "lblCategoria"), QString("Categoria: DIANTEIRA 12.0"));
        QCOMPARE(text(window, "lblEvento"), QString("CAMPEONATO DEMO ARRANCADA 2026 - ETAPA DEMO"));
        QCOMPARE(text(window, "lblTotalClass"), QString("8"));
        QCOMPARE(window.findChild<QTableWidget *>("sgClassificados")->rowCount(), 8);
        QVERIFY(text(window, "lblR2R1V1_Cod").isEmpty());
        QVERIFY(window.findChild<QLabel *>("lblR4R1V1_Nome"));
        QVERIFY(!window.findChild<QLabel *>("lblR4R1V2_Nome"));
        QCOMPARE(count("mata_mata_class"), 0);
    }

    // The 2-car bracket is raced once, and then a later heat ('2') of car 1 marked 'Queimou' is
    // inserted. The reopened window shows that later run for car 1, yet keeps car 1 as winner and
    // places it first.
    void showsResultsWinnersAndThePlacesOfAFinishedBracket()
    {
        qualify(12, 2);
        {
            TfrmMataMata window(*conn, dialogs, 1, 1);
            window.chooseCategory(12);
        }
        race(12, 1);
        db->exec("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, REACAO, TFINAL, "
                 "MMROUND, MMRACE) values (1, 12, 1, '2', 'Queimou', -0.01, 99.999, 1, 1)");
        TfrmMataMata window(*conn, dialogs, 1, 1);
        window.chooseCategory(12);
        // The latest run of the race.
        QCOMPARE(text(window, "lblR1R1V1_Result"), QString("Queimou | Reação: -0.010 | Total: 99.999"));
        QCOMPARE(text(window, "lblR1R1V2_Result"), QString("Valido | Reação: 0.210 | Total: 10.420"));
        QCOMPARE(text(window, "lblR2R1V1_Nome"), QString("MARCOS FERRAZ"));
        QCOMPARE(text(window, "lblPos01"), QString("#101 | MARCOS FERRAZ"));
        QCOMPARE(text(window, "lblPos02"), QString("#102 | RENATO CAVALCANTE"));
    }

    // Twenty cars fill a 32-place bracket. Round 1 race 16 pairs seed 11 with the absent seed 22,
    // which shows as "WO" and "--".
    void drawsThirtyTwoPlacesInAScrollArea()
    {
        qualify(11, 20);
        TfrmMataMata window(*conn, dialogs, 1, 1);
        window.chooseCategory(11);
        QCOMPARE(text(window, "lblR1R16V1_Cod"), QString("#111 - GOL GTI 11"));
        // Seed 22 is missing: seed 11 is through at once.
        QCOMPARE(text(window, "lblR1R16V2_Cod"), QString("WO"));
        QCOMPARE(text(window, "lblR1R16V2"), QString("--"));
        QCOMPARE(text(window, "lblR2R8V2_Cod"), QString("#111 - GOL GTI 11"));
        QVERIFY(window.findChild<QLabel *>("lblR6R1V1_Cod"));
        auto *scroll = window.findChild<QScrollArea *>("sbChave");
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At 1366x768 the drawn bracket is taller than the scroll area's viewport, so it must
        // scroll.
        QVERIFY(scroll->widget()->height() > scroll->viewport()->height());
    }

    // Two screen sizes times two brackets give four rows.
    void screenshots_data()
    {
        QTest::addColumn<int>("bracket");
        QTest::addColumn<int>("cars");
        QTest::addColumn<QSize>("size");
        for (QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            QTest::addRow("8 cars %dx%d", size.width(), size.height()) << 10 << 8 << size;
            QTest::addRow("32 cars %dx%d", size.width(), size.height()) << 11 << 32 << size;
        }
    }
    void screenshots()
    {
        QFETCH(int, bracket);
        QFETCH(int, cars);
        QFETCH(QSize, size);
        // Pictures are taken only when this variable names a folder. Otherwise the test is
        // skipped.
        const QString dir = qEnvironmentVariable("NIVORAX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("set NIVORAX_SCREENSHOT_DIR to save pictures of the window");
        qualify(bracket, cars);
        {
            TfrmMataMata window(*conn, dialogs, 1, 1);
            window.chooseCategory(bracket);
        }
        // For 8 cars this races 4 + 2 + 1 = 7 races, the whole bracket. For 32 cars it races 16 +
        // 8 + 1 = 25, leaving later rounds partly open. race stops early if fewer are open.
        race(bracket, cars / 2 + cars / 4 + 1);
        TfrmMataMata window(*conn, dialogs, 1, 1);
        window.chooseCategory(bracket);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Gives pending events a turn before the window is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(window.grab().save(
            dir + QStringLiteral("/matamata-%1-%2x%3.png").arg(cars).arg(size.width()).arg(size.height())));
    }
};

QTEST_MAIN(TestBracketWindow)
#include "tst_bracketwindow.moc"
