/*
 * Tests BracketStore against a real database reached through TestDatabase and a RaceConnection.
 * initTestCase creates, once, a plain category 1, a knockout category 10 whose parent is 1, and 40
 * vehicles. init empties results, bracket rows, places and registrations before every test. A
 * typical test fills qualifying results with qualify, seeds with refresh, decides races through
 * BracketRecord::decide and store().record inside a Transaction, then checks the rows by SQL or
 * against resolve. Each helper builds a fresh BracketStore, so the only state carried between
 * calls is what sits in the database.
 */
#include "common/RaceError.h"
#include "competition/BracketStore.h"
#include "data/RaceConnection.h"
#include "data/Transaction.h"
#include "support/TestDatabase.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

using namespace BracketTree;

namespace {
// kEvent and kBracket match the event code written by qualify and the knockout category created in
// initTestCase; kParent is that category's parent.
constexpr int kEvent = 1;
constexpr int kParent = 1;
constexpr int kBracket = 10;
// Fixed timestamp handed to every record call, so what record writes does not depend on the clock.
const QDateTime kWhen(QDate(2026, 3, 5), QTime(15, 4, 5));

// Picks which car of an open race recordWinner is told won; Random draws from a generator with a
// fixed seed, so each data row always plays the same bracket.
enum class Strategy { HigherSeed, LowerSeed, Random };
} // namespace
// Needed so QTest::addColumn and QFETCH can carry Strategy values.
Q_DECLARE_METATYPE(Strategy)

// Brackets on the real database: seeding, advancement, places, integrity and atomicity.
class TestBracketStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Connection under test, opened once with the TestDatabase settings; db is used for setup and
    // inspection outside BracketStore.
    std::unique_ptr<RaceConnection> conn;

    // Splices table and condition into the SQL text with arg; the default condition counts every
    // row.
    int count(const QString &table, const QString &where = "1=1")
    {
        return db->scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
    // Event 1, bracket 10; a new store per call, so nothing is cached between refresh, load and
    // record.
    BracketStore store() const { return BracketStore(*conn, kEvent, kBracket); }

    // Vehicle v qualifies with 7 + v/100 s, so seed s is vehicle s; training, invalid and
    // untimed runs and another event's runs must not count.
    void qualify(int cars)
    {
        // Only the first two heats are valid and count for vehicle v; with v = 3 its best is 7.03
        // against 9.0. The excluded rows at 1.0, 1.5, 0 and 1.2 would all beat 7.03, so counting
        // any of them would break "seed s is vehicle s".
        for (int v = 1; v <= cars; ++v) {
            db->exec(QStringLiteral("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, "
                                    "TFINAL) values (1, 1, %1, '1', 'Valido', %2), (1, 1, %1, '2', 'Valido', %3), "
                                    "(1, 1, %1, 'T', 'Valido', 1.0), (1, 1, %1, '3', 'Queimou', 1.5), "
                                    "(1, 1, %1, '4', 'Valido', 0), (2, 1, %1, '1', 'Valido', 1.2)")
                         .arg(v)
                         .arg(7 + v / 100.0)
                         .arg(9.0));
        }
    }

    // Load order is kept, and only the Race part of each StoredRace survives, so the list compares
    // directly with resolve output.
    QList<Race> stored()
    {
        QList<Race> out;
        for (const auto &s : store().load())
            out << s.race;
        return out;
    }

    // The stored rows are their own resolution: every winner carried, nothing more.
    void checkSettled()
    {
        // If record left a carried winner or a derived row unwritten, resolve adds it: the sizes
        // then differ, or a field does.
        const QList<Race> rows = stored();
        const QList<Race> resolved = resolve(rows);
        QCOMPARE(rows.size(), resolved.size());
        for (const Race &want : resolved) {
            // find returns null for a missing race; QVERIFY2 returns before the pointer is read.
            const Race *have = find(rows, want.round, want.race);
            QVERIFY2(have, qPrintable(QStringLiteral("missing round %1 race %2").arg(want.round).arg(want.race)));
            QCOMPARE(have->car1, want.car1);
            QCOMPARE(have->car2, want.car2);
            QCOMPARE(have->outcome, want.outcome);
        }
    }

    // The winner gets a faster reaction and total (0.1 and 7.0 against 0.2 and 7.5), both valid,
    // so decide must answer Record with the winner as given.
    void recordWinner(const BracketStore::StoredRace &race, int winner)
    {
        const int loser = race.race.other(winner);
        const auto d = BracketRecord::decide(race.race, {winner, "Valido", 0.1, 7.0, false},
                                             {loser, "Valido", 0.2, 7.5, false});
        QCOMPARE(d.kind, BracketRecord::Decision::Kind::Record);
        // record runs inside the transaction and is only visible once commit runs.
        Transaction t(*conn);
        store().record(race, d.columns, kWhen);
        t.commit();
    }

private slots:
    void initTestCase()
    {
        // The test database and the connection share the name "bracketstore"; REQUIRE_DB guards
        // everything that follows.
        db = std::make_unique<TestDatabase>("bracketstore");
        REQUIRE_DB(*db);
        conn = std::make_unique<RaceConnection>("bracketstore");
        conn->setSettings(db->settings());
        conn->open();
        // Category 1 holds qualifying results; category 10 is the bracket, quantity 32, parent 1.
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA) values "
                 "(1, 'D12', 'DIANTEIRA 12', 1, 'N')");
        db->exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, MATA_MATA_QUANT, "
                 "CATEG_PAI) values (10, 'MM', 'MATA-MATA', 1, 'S', 32, 1)");
        // 40 vehicles, more than the 32 a bracket can seat; plate is 100 + v.
        for (int v = 1; v <= 40; ++v)
            db->exec(QStringLiteral("insert into veiculo (CODIGO, PLACA, PILOTO) values (%1, '%2', 'PILOTO %1')")
                         .arg(v)
                         .arg(100 + v));
    }

    void init()
    {
        REQUIRE_DB(*db);
        // Every test starts without results, bracket rows, places or registrations.
        for (const char *t : {"resultados", "mata_mata", "mata_mata_class", "inscricao"})
            db->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Undoes the quantity change of the out-of-range test and the total that refresh writes.
        db->exec("update categoria set MATA_MATA_QUANT=32, MATA_MATA_TOTAL_VEIC=null where CODIGO=10");
        // seedingIsAtomic creates this trigger; dropping it here keeps a failed run from refusing
        // inserts in later tests.
        db->exec("drop trigger if exists mata_mata_kth_insert");
    }

    // Eight qualifiers fill a bracket of 8: four round-one races and no byes.
    void refreshSeedsRoundOneAndWritesNoPlaces()
    {
        qualify(8);
        const auto result = store().refresh(*conn, BracketStore::Mode::Refresh);
        QCOMPARE(result.entrants, 8);
        QCOMPARE(count("mata_mata"), 4);
        QSqlQuery q = conn->exec("select CD_VEICULO1, CD_VEICULO2 from mata_mata where ROUND=1 order by RACE");
        QStringList pairs;
        while (q.next())
            pairs << q.value(0).toString() + "v" + q.value(1).toString();
        // Each pair sums to 9, and seeds 1 and 2 land in opposite halves of the draw.
        QCOMPARE(pairs, (QStringList{"1v8", "4v5", "2v7", "3v6"}));
        // No places are written until a final is decided.
        QCOMPARE(count("mata_mata_class"), 0);
        // refresh also stores the entrant count on the category and registers each entrant as
        // valid.
        QCOMPARE(db->scalar("select MATA_MATA_TOTAL_VEIC from categoria where CODIGO=10").toInt(), 8);
        QCOMPARE(count("inscricao", "COD_CATEGORIA=10 and VALIDO='S'"), 8);
        // Refreshing again changes nothing.
        store().refresh(*conn, BracketStore::Mode::Refresh);
        QCOMPARE(count("mata_mata"), 4);
        QCOMPARE(count("inscricao", "COD_CATEGORIA=10"), 8);
    }

    // A quantity of 1 seeds nobody even with four qualifiers, and writes no bracket row.
    void quantityOutsideTwoToThirtyTwoSeedsNobody()
    {
        qualify(4);
        db->exec("update categoria set MATA_MATA_QUANT=1 where CODIGO=10");
        QCOMPARE(store().refresh(*conn, BracketStore::Mode::Refresh).entrants, 0);
        QCOMPARE(count("mata_mata"), 0);
    }

    // Every field size from 2 to 32, each played three ways.
    void wholeBracketsThroughTheRecording_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<Strategy>("strategy");
        for (int n = 2; n <= 32; ++n) {
            QTest::addRow("%d, higher seed wins", n) << n << Strategy::HigherSeed;
            QTest::addRow("%d, lower seed wins", n) << n << Strategy::LowerSeed;
            QTest::addRow("%d, random", n) << n << Strategy::Random;
        }
    }
    // One open race is decided per pass; after each write the stored rows must equal their own
    // resolution, and the champion row and two places must exist exactly when the final has a
    // winner.
    void wholeBracketsThroughTheRecording()
    {
        QFETCH(int, entrants);
        QFETCH(Strategy, strategy);
        // The generator is seeded from entrants * 7, so each row is repeatable.
        QRandomGenerator random{quint32(entrants) * 7};
        qualify(entrants);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        const int size = sizeFor(entrants);
        for (int step = 0;; ++step) {
            // A bracket of size n has n - 1 races, so more than n passes means a decision did not
            // take.
            QVERIFY(step <= size);
            checkSettled();
            // A failed check inside a helper only leaves the helper; the test stops here instead.
            if (QTest::currentTestFailed())
                return;
            std::optional<BracketStore::StoredRace> open;
            for (const auto &s : store().load())
                if (!open && s.race.car1 > 0 && s.race.car2 > 0 && !s.race.outcome.decided())
                    open = s;
            const bool finalDecided = [&] {
                const QList<Race> races = stored();
                const Race *f = find(races, rounds(size), 1);
                return f && f->outcome.decided();
            }();
            QCOMPARE(count("mata_mata", QStringLiteral("ROUND=%1").arg(rounds(size) + 1)), finalDecided ? 1 : 0);
            QCOMPARE(count("mata_mata_class"), finalDecided ? 2 : 0);
            if (!open)
                break;
            // Seed s is vehicle s, so the smaller number is the better seed.
            const int better = std::min(open->race.car1, open->race.car2);
            const int worse = std::max(open->race.car1, open->race.car2);
            recordWinner(*open, strategy == Strategy::HigherSeed ? better
                                : strategy == Strategy::LowerSeed ? worse
                                                                  : (random.bounded(2) ? better : worse));
            if (QTest::currentTestFailed())
                return;
        }
        // With the better seed always winning, seeds 1 and 2 meet in the final.
        if (strategy == Strategy::HigherSeed) {
            QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=1").toInt(), 1);
            QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=2").toInt(), 2);
        }
        // A refresh of a finished bracket changes nothing.
        const QList<Race> before = stored();
        store().refresh(*conn, BracketStore::Mode::Refresh);
        QCOMPARE(stored(), before);
    }

    // Once a race is decided, a faster qualifier (vehicle 9 at 6.5) is kept out: refresh reports
    // frozen and the draw and the carried winner stay.
    void fasterQualifierAfterARaceWasDecidedDoesNotReseed()
    {
        qualify(8);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        recordWinner(*store().raceOf(1, 1), 1);
        db->exec("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, TFINAL) values "
                 "(1, 1, 9, '1', 'Valido', 6.5)");
        const auto result = store().refresh(*conn, BracketStore::Mode::Refresh);
        QVERIFY(result.frozen);
        QCOMPARE(db->scalar("select CD_VEICULO1 from mata_mata where ROUND=1 and RACE=1").toInt(), 1);
        QCOMPARE(db->scalar("select CD_VEICULO1 from mata_mata where ROUND=2 and RACE=1").toInt(), 1);
        QCOMPARE(count("mata_mata", "CD_VEICULO1=9 or CD_VEICULO2=9"), 0);
        // A deliberate re-seed takes the new time and clears the outcomes.
        const auto reseeded = store().refresh(*conn, BracketStore::Mode::Reseed);
        QCOMPARE(reseeded.entrants, 9);
        QCOMPARE(db->scalar("select CD_VEICULO1 from mata_mata where ROUND=1 and RACE=1").toInt(), 9);
        QCOMPARE(count("mata_mata", "DATA is not null"), 0);
    }

    // A run stamped with round 1, race 1 in the bracket's category freezes seeding with no
    // decision recorded, so vehicle 5 at 6.0 stays out.
    void runStampedWithTheRoundFreezesSeeding()
    {
        qualify(4);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        db->exec("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, TFINAL, MMROUND, "
                 "MMRACE) values (1, 10, 1, '1', 'Valido', 7.0, 1, 1)");
        db->exec("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, STATUS, TFINAL) values "
                 "(1, 1, 5, '1', 'Valido', 6.0)");
        QVERIFY(store().refresh(*conn, BracketStore::Mode::Refresh).frozen);
        QCOMPARE(count("mata_mata", "CD_VEICULO1=5 or CD_VEICULO2=5"), 0);
    }

    // Before any race, a smaller field re-seeds. Five cars give size 8, pairs 1v0 4v5 2v0 3v0; the
    // byes fill round 2 race 1 slot 1 and both slots of race 2.
    void shrinkingEntrantsBeforeAnyRaceReseeds()
    {
        qualify(8);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        db->exec("delete from resultados where COD_VEICULO > 5");
        QCOMPARE(store().refresh(*conn, BracketStore::Mode::Refresh).entrants, 5);
        // Five cars: three byes carried into round 2 at once.
        QCOMPARE(count("mata_mata", "ROUND=1"), 4);
        QCOMPARE(count("mata_mata", "ROUND=1 and CD_VEICULO2=0 and WO2='S' and CD_GANHOU=CD_VEICULO1"), 3);
        QCOMPARE(count("mata_mata", "ROUND=2"), 2);
        db->exec("delete from resultados where COD_VEICULO > 3");
        // Three cars give size 4, pairs 1v0 2v3: round 2 holds seed 1 waiting for race 2, and
        // nothing lies beyond.
        QCOMPARE(store().refresh(*conn, BracketStore::Mode::Refresh).entrants, 3);
        QCOMPARE(count("mata_mata", "ROUND=1"), 2);
        QCOMPARE(count("mata_mata", "ROUND=2"), 1);
        QCOMPARE(count("mata_mata", "ROUND>2"), 0);
        checkSettled();
    }

    // With two cars the final is round 1, so one recorded winner writes places at once.
    void handSwapOfTheFinalistsSurvivesARefresh()
    {
        qualify(2);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        recordWinner(*store().raceOf(1, 1), 1);
        QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=1").toInt(), 1);
        // 3 - POSICAO swaps 1 and 2; neither refresh nor classify overwrites places that already
        // exist.
        db->exec("update mata_mata_class set POSICAO = 3 - POSICAO");
        store().refresh(*conn, BracketStore::Mode::Refresh);
        store().classify(*conn);
        QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=1").toInt(), 2);
        QCOMPARE(count("mata_mata_class"), 2);
        // Removed by hand: a refresh leaves them out, "Class" writes them again.
        db->exec("delete from mata_mata_class");
        store().refresh(*conn, BracketStore::Mode::Refresh);
        QCOMPARE(count("mata_mata_class"), 0);
        store().classify(*conn);
        QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=1").toInt(), 1);
        QCOMPARE(db->scalar("select CD_VEICULO from mata_mata_class where POSICAO=2").toInt(), 2);
    }

    // classify writes no places while the final (round 2 of a bracket of 4) is undecided.
    void classifyBeforeTheFinalWritesNothing()
    {
        qualify(4);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        recordWinner(*store().raceOf(1, 1), 1);
        store().classify(*conn);
        QCOMPARE(count("mata_mata_class"), 0);
    }

    // nextRecorded on race (1, 1) turns true only once round 2 race 1, which it feeds, has a
    // recorded result.
    void nextRaceRecordedIsKnown()
    {
        qualify(4);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        recordWinner(*store().raceOf(1, 1), 1);
        QVERIFY(!store().nextRecorded(*store().raceOf(1, 1)));
        recordWinner(*store().raceOf(1, 2), 2);
        recordWinner(*store().raceOf(2, 1), 1);
        QVERIFY(store().nextRecorded(*store().raceOf(1, 1)));
    }

    // Which insert into mata_mata is refused; sixteen entrants make exactly 8 round-one rows, so 8
    // is the last.
    void seedingIsAtomic_data()
    {
        QTest::addColumn<int>("failingInsert");
        QTest::newRow("first") << 1;
        QTest::newRow("third") << 3;
        QTest::newRow("last") << 8;
    }
    void seedingIsAtomic()
    {
        QFETCH(int, failingInsert);
        qualify(16);
        // The counter is a session variable, so it is set on the connection refresh will use.
        QSqlQuery q(conn->database());
        QVERIFY(q.exec("set @mm_inserts = 0"));
        // Every row insert bumps the counter; the k-th raises an error.
        db->exec(QStringLiteral("create trigger mata_mata_kth_insert before insert on mata_mata for each row "
                                "if (@mm_inserts := coalesce(@mm_inserts, 0) + 1) = %1 then "
                                "signal sqlstate '45000' set message_text = 'refused by test'; end if")
                     .arg(failingInsert));
        // A refused row rolls back every seeding write: no rows, no registrations, and the total
        // still null.
        QVERIFY_THROWS_EXCEPTION(RaceError, store().refresh(*conn, BracketStore::Mode::Refresh));
        QCOMPARE(count("mata_mata"), 0);
        QCOMPARE(count("inscricao"), 0);
        QVERIFY(db->scalar("select MATA_MATA_TOTAL_VEIC is null from categoria where CODIGO=10").toBool());
        db->exec("drop trigger mata_mata_kth_insert");
        // Without the trigger the same refresh seeds all 8 round-one races.
        store().refresh(*conn, BracketStore::Mode::Refresh);
        QCOMPARE(count("mata_mata", "ROUND=1"), 8);
    }

    // Two stations, each on its own connection, refresh a 32-car field three times apiece at once.
    void twoStationsSeedingAtOnceMakeOneRowPerRace()
    {
        qualify(32);
        const DbSettings settings = db->settings();
        QStringList errors;
        QMutex lock;
        // Each thread opens its own RaceConnection, since a Qt database connection is used only
        // from the thread that made it.
        auto station = [&](const QString &name) {
            RaceConnection c(name);
            c.setSettings(settings);
            try {
                c.open();
                for (int i = 0; i < 3; ++i)
                    BracketStore(c, kEvent, kBracket).refresh(c, BracketStore::Mode::Refresh);
            } catch (const RaceError &e) {
                QMutexLocker l(&lock);
                errors << e.message();
            }
            c.close();
        };
        std::thread a(station, QStringLiteral("stationA"));
        std::thread b(station, QStringLiteral("stationB"));
        a.join();
        b.join();
        QCOMPARE(errors, QStringList());
        // 32 cars give exactly 16 round-one races, each with one row.
        QCOMPARE(count("mata_mata"), 16);
        QCOMPARE(db->scalar("select count(distinct ROUND, RACE) from mata_mata").toInt(), 16);
    }

    // The unique key refuses a second row for race (1, 1) of this event and bracket.
    void aSecondRowForARaceIsRefused()
    {
        qualify(2);
        store().refresh(*conn, BracketStore::Mode::Refresh);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, ROUND, RACE) "
                                          "values (1, 10, 1, 1)"));
    }

    // With the key dropped, race (1, 1) has rows with winner 0, winner 2 and null, and race (1, 2)
    // has two equal rows.
    void duplicatesAreCleanedBeforeTheUniqueKey()
    {
        db->exec("alter table mata_mata drop index uq_mata_mata_race");
        db->exec("insert into mata_mata (CODIGO, CD_EVENTO, CD_CATEGORIA, ROUND, RACE, CD_VEICULO1, CD_VEICULO2, "
                 "CD_GANHOU) values (50, 1, 10, 1, 1, 1, 2, 0), (51, 1, 10, 1, 1, 1, 2, 2), "
                 "(52, 1, 10, 1, 1, 1, 2, null), (53, 1, 10, 1, 2, 3, 4, null), (54, 1, 10, 1, 2, 3, 4, null)");
        // ensureUniqueRaces keeps 51, the row with a winner, and 53, the lower code of two equal
        // rows, then restores the key, as the refused insert below shows.
        BracketStore::ensureUniqueRaces(*conn);
        QCOMPARE(db->scalar("select group_concat(CODIGO order by CODIGO) from mata_mata").toString(),
                 QString("51,53"));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 db->exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, ROUND, RACE) "
                                          "values (1, 10, 1, 2)"));
        BracketStore::ensureUniqueRaces(*conn); // already there: nothing to do
    }
};

// Runs the tests under a non-GUI application object.
QTEST_GUILESS_MAIN(TestBracketStore)
#include "tst_bracketstore.moc"
