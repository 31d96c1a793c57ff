/*
 * Tests the bracket logic of BracketTree and BracketRecord as plain functions, with no database.
 * seededCars and pairs map seed s to vehicle 100 + s and back, so expected draws read as seeds.
 * Data tables fix bracket sizes, round-one pairings, bye counts, rankings and recording decisions.
 * checkShape asserts the invariants every resolved bracket must keep; wholeBrackets plays each
 * field from 2 to 32 to the end, resolving after every decision and checking the shape each time.
 */
#include "competition/BracketRecord.h"
#include "competition/BracketTree.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

using namespace BracketTree;

namespace {
// Seed s is vehicle 100 + s.
QList<int> seededCars(int n)
{
    // Index s - 1 holds seed s, so list order is seed order.
    QList<int> cars;
    for (int s = 1; s <= n; ++s)
        cars << 100 + s;
    return cars;
}

// Subtracts 100 to get seeds back, prints an empty slot as 0, and joins races in list order, e.g.
// "1v0 2v3".
QString pairs(const QList<Race> &round1)
{
    QStringList out;
    for (const Race &r : round1)
        out << QStringLiteral("%1v%2").arg(r.car1 ? r.car1 - 100 : 0).arg(r.car2 ? r.car2 - 100 : 0);
    return out.join(QLatin1Char(' '));
}

enum class Strategy { HigherSeed, LowerSeed, Random };
} // namespace
Q_DECLARE_METATYPE(Strategy)

class TestBracketTree : public QObject
{
    Q_OBJECT

    // Every later race exists exactly when a feeder has a winner; the champion row and the
    // places only after the final; a car races at most once per round; no race is empty.
    static void checkShape(const QList<Race> &resolved, int size)
    {
        // Within each round a car appears at most once and no race has both slots empty.
        const int finalRound = rounds(size);
        for (int round = 1; round <= finalRound; ++round) {
            QSet<int> cars;
            for (const Race &r : resolved) {
                if (r.round != round)
                    continue;
                QVERIFY2(r.car1 > 0 || r.car2 > 0, "a race with two empty slots");
                for (int car : {r.car1, r.car2}) {
                    if (car <= 0)
                        continue;
                    QVERIFY2(!cars.contains(car), "a car twice in one round");
                    cars.insert(car);
                }
            }
        }
        // Round r holds size >> r races, race k fed by races 2k - 1 and 2k of round r - 1; size 8,
        // round 2: races 1 and 2, fed by 1-2 and 3-4.
        for (int round = 2; round <= finalRound; ++round) {
            for (int k = 1; k <= size >> round; ++k) {
                const Race *a = find(resolved, round - 1, 2 * k - 1);
                const Race *b = find(resolved, round - 1, 2 * k);
                const bool fed = (a && a->outcome.winner > 0) || (b && b->outcome.winner > 0);
                QCOMPARE(find(resolved, round, k) != nullptr, fed);
            }
        }
        // The champion row sits in round rounds(size) + 1, race 1, and exists with the places
        // exactly when the final has a winner.
        const Race *final = find(resolved, finalRound, 1);
        const bool decided = final && final->outcome.winner > 0;
        QCOMPARE(find(resolved, finalRound + 1, 1) != nullptr, decided);
        QCOMPARE(places(resolved).has_value(), decided);
    }

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<int>("size");
        // Size is the smallest power of two holding the field, e.g. 5 to 8 and 17 to 32; fewer
        // than two or more than 32 entrants give 0.
        for (auto [n, size] : {std::pair{0, 0}, {1, 0}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {16, 16},
                               {17, 32}, {32, 32}, {33, 0}})
            QTest::newRow(qPrintable(QString::number(n))) << n << size;
    }
    void sizes()
    {
        QFETCH(int, entrants);
        QFETCH(int, size);
        QCOMPARE(sizeFor(entrants), size);
    }

    void seeding_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<QString>("round1"); // seeds, 0 = empty slot; empty: not spelt out
        QTest::addColumn<int>("byes");
        // Size 0: no races at all.
        QTest::newRow("0") << 0 << "" << 0;
        QTest::newRow("1") << 1 << "" << 0;
        QTest::newRow("2") << 2 << "1v2" << 0;
        // Byes are size minus entrants: 3 in 4 leaves 1, 9 in 16 leaves 7, 17 in 32 leaves 15.
        QTest::newRow("3") << 3 << "1v0 2v3" << 1;
        QTest::newRow("4") << 4 << "1v4 2v3" << 0;
        QTest::newRow("5") << 5 << "1v0 4v5 2v0 3v0" << 3;
        QTest::newRow("6") << 6 << "1v0 4v5 2v0 3v6" << 2;
        QTest::newRow("7") << 7 << "1v0 4v5 2v7 3v6" << 1;
        QTest::newRow("8") << 8 << "1v8 4v5 2v7 3v6" << 0;
        QTest::newRow("9") << 9 << "1v0 8v9 4v0 5v0 2v0 7v0 3v0 6v0" << 7;
        QTest::newRow("12") << 12 << "" << 4;
        QTest::newRow("15") << 15 << "" << 1;
        // Each pair sums to size + 1, e.g. 1v16 and 8v9.
        QTest::newRow("16") << 16 << "1v16 8v9 4v13 5v12 2v15 7v10 3v14 6v11" << 0;
        QTest::newRow("17") << 17 << "" << 15;
        QTest::newRow("20") << 20 << "" << 12;
        QTest::newRow("31") << 31 << "" << 1;
        QTest::newRow("32") << 32
                            << "1v32 16v17 8v25 9v24 4v29 13v20 5v28 12v21 2v31 15v18 7v26 10v23 3v30 14v19 6v27 11v22"
                            << 0;
    }
    void seeding()
    {
        QFETCH(int, entrants);
        QFETCH(QString, round1);
        QFETCH(int, byes);
        const QList<Race> races = seedRound1(seededCars(entrants));
        const int size = sizeFor(entrants);
        // A bracket of size n opens with n / 2 races.
        QCOMPARE(races.size(), size / 2);
        if (!round1.isEmpty())
            QCOMPARE(pairs(races), round1);
        int decided = 0;
        QSet<int> cars;
        for (const Race &r : races) {
            // A race is a bye exactly when one slot is empty.
            QCOMPARE(r.car1 > 0 && r.car2 > 0, !r.bye);
            if (r.bye) {
                // The top seed sits in slot 1; the missing one is a walkover already lost.
                QVERIFY(r.car1 > 0);
                QCOMPARE(r.outcome, (Outcome{r.car1, false, true}));
                ++decided;
            }
            for (int car : {r.car1, r.car2})
                if (car > 0)
                    cars.insert(car);
        }
        QCOMPARE(decided, byes);
        // Every entrant sits in round one exactly once; a size of 0 seats nobody.
        QCOMPARE(int(cars.size()), size ? entrants : 0);
        // Byes go to the top seeds.
        for (int s = 1; s <= byes; ++s) {
            // Each of the top `byes` seeds sits in slot 1 of its own bye.
            const auto it = std::find_if(races.begin(), races.end(), [&](const Race &r) { return r.car1 == 100 + s; });
            QVERIFY(it != races.end() && it->bye);
        }
        // Seeding alone already forms a valid shape, byes carried included.
        checkShape(resolve(races), size);
    }

    void byesAdvanceAtOnce()
    {
        // Seven cars: seed 1 already sits in round 2, race 1, slot 1.
        const QList<Race> resolved = resolve(seedRound1(seededCars(7)));
        const Race *next = find(resolved, 2, 1);
        QVERIFY(next);
        QCOMPARE(next->car1, 101);
        // Slot 2 waits for the winner of 4v5, so the race stays open.
        QCOMPARE(next->car2, 0);
        QVERIFY(!next->outcome.decided());
    }

    void wholeBrackets_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<Strategy>("strategy");
        for (int n = 2; n <= 32; ++n) {
            QTest::addRow("%d, higher seed wins", n) << n << Strategy::HigherSeed;
            QTest::addRow("%d, lower seed wins", n) << n << Strategy::LowerSeed;
            QTest::addRow("%d, random", n) << n << Strategy::Random;
        }
    }
    void wholeBrackets()
    {
        QFETCH(int, entrants);
        QFETCH(Strategy, strategy);
        // Random chooses a slot, not a seed, from a generator seeded by the field size.
        QRandomGenerator random{quint32(entrants)};
        const int size = sizeFor(entrants);
        QList<Race> stored = seedRound1(seededCars(entrants));
        // Each pass decides the first race with two cars and no outcome; a bracket of size n has n
        // - 1 races, so the loop must end within n passes.
        for (int step = 0;; ++step) {
            QVERIFY(step <= size);
            const QList<Race> resolved = resolve(stored);
            checkShape(resolved, size);
            if (QTest::currentTestFailed())
                return;
            auto open = std::find_if(resolved.begin(), resolved.end(), [](const Race &r) {
                return r.car1 > 0 && r.car2 > 0 && !r.outcome.decided();
            });
            if (open == resolved.end())
                break;
            Race run = *open;
            const int better = std::min(run.car1, run.car2);
            const int worse = std::max(run.car1, run.car2);
            run.outcome.winner = strategy == Strategy::HigherSeed ? better
                                 : strategy == Strategy::LowerSeed ? worse
                                 : (random.bounded(2) ? run.car1 : run.car2);
            // Building on the resolved list keeps carried winners and derived races as stored
            // rows, then the one decided race is swapped in.
            stored = resolved;
            std::replace_if(stored.begin(), stored.end(),
                            [&](const Race &r) { return r.round == run.round && r.race == run.race; }, run);
        }
        // After the last decision the final has a winner, so places must exist.
        const std::optional<Places> p = places(resolve(stored));
        QVERIFY(p);
        if (strategy == Strategy::HigherSeed) {
            QCOMPARE(p->first, 101);
            QCOMPARE(p->second, 102);
        }
        // The champion row carries the first place in slot 1.
        QCOMPARE(find(resolve(stored), rounds(size) + 1, 1)->car1, p->first);
    }

    void staleOutcomeIsDropped()
    {
        // A stored winner that is not a car of the race does not advance.
        QList<Race> stored = seedRound1(seededCars(4));
        // 999 is neither car of race 1.
        stored[0].outcome.winner = 999;
        const QList<Race> resolved = resolve(stored);
        QVERIFY(!find(resolved, 1, 1)->outcome.decided());
        // Race 2 is also undecided, so round 2 race 1 has no feeder with a winner and is absent.
        QVERIFY(!find(resolved, 2, 1));
    }

    void noWinnerLeavesTheOpponentABye()
    {
        // Both cars of race 1 absent: the winner of race 2 advances to the final's winner alone.
        QList<Race> stored = seedRound1(seededCars(4));
        // Outcome fields go winner, wo1, wo2: race 1 ends with no winner, both cars walked over.
        stored[0].outcome = Outcome{0, true, true};
        stored[1].outcome.winner = 102;
        const QList<Race> resolved = resolve(stored);
        const Race *final = find(resolved, 2, 1);
        QVERIFY(final);
        QCOMPARE(final->car1, 0);
        // The empty slot is marked as a walkover, so the lone car wins the final at once.
        QCOMPARE(final->outcome, (Outcome{102, true, false}));
        QCOMPARE(find(resolved, 3, 1)->car1, 102);
    }

    void ranking_data()
    {
        // Run codes order runs; a vehicle counts only by its best total.
        QTest::addColumn<QList<int>>("runs"); // vehicle, total in ms, code; triples
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("expected");
        // Vehicle 1's 6.9 beats vehicle 2's 7.0, and vehicle 1 is listed once despite two runs.
        QTest::newRow("best run counts once") << QList<int>{1, 7100, 1, 2, 7000, 2, 1, 6900, 3} << 8 << QList<int>{1, 2};
        QTest::newRow("limit") << QList<int>{1, 7100, 1, 2, 7000, 2, 3, 6900, 3} << 2 << QList<int>{3, 2};
        // Equal totals rank the lower run code first.
        QTest::newRow("tie: earlier run first") << QList<int>{5, 7000, 9, 4, 7000, 3} << 8 << QList<int>{4, 5};
        QTest::newRow("tie in one run code: vehicle") << QList<int>{5, 7000, 3, 4, 7000, 3} << 8 << QList<int>{4, 5};
        // Vehicle 5 posts 7.0 at codes 2 and 9; the earlier one counts, so code 2 beats vehicle
        // 4's code 3.
        QTest::newRow("later equal run keeps the first") << QList<int>{5, 7000, 2, 4, 7000, 3, 5, 7000, 9} << 8
                                                         << QList<int>{5, 4};
    }
    void ranking()
    {
        QFETCH(QList<int>, runs);
        QFETCH(int, limit);
        QFETCH(QList<int>, expected);
        QList<QualifyingRun> list;
        // A trailing incomplete triple is ignored; totals turn from ms into seconds.
        for (qsizetype i = 0; i + 2 < runs.size(); i += 3)
            list << QualifyingRun{runs[i], runs[i + 1] / 1000.0, runs[i + 2]};
        QCOMPARE(rankEntrants(list, limit), expected);
    }

    // Every case runs with A in slot 1 and again in slot 2, so results must not depend on which
    // lane feeds which slot; walkover flags name slots, not lanes.
    void recording_data()
    {
        QTest::addColumn<int>("slotOfA");      // the slot of lane A's car
        QTest::addColumn<QStringList>("status"); // A, B
        QTest::addColumn<QList<double>>("times"); // reaction A, total A, reaction B, total B
        QTest::addColumn<QList<bool>>("wo");      // A, B
        QTest::addColumn<QString>("kind");        // record, none, refuse
        QTest::addColumn<QString>("winnerLane");  // A, B or "" (none)
        QTest::addColumn<QString>("woSlots");     // "1", "2", "12"
        QTest::addColumn<QString>("obs");
        const QList<double> aFaster{0.10, 7.0, 0.20, 7.5};
        const QList<bool> none{false, false};
        for (int slot : {1, 2}) {
            const QString s = QString::number(slot);
            const QString other = slot == 1 ? "2" : "1";
            // Prefixes each row name with A's slot and returns the row to chain values onto.
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("A in slot %d: %s", slot, name); };
            row("both valid, A faster") << slot << QStringList{"Valido", "Valido"} << aFaster << none << "record"
                                        << "A" << "" << "";
            row("both valid, B faster") << slot << QStringList{"Valido", "Valido"}
                                        << QList<double>{0.1, 7.6, 0.2, 7.5} << none << "record" << "B" << "" << "";
            // Equal totals give no winner.
            row("equal totals") << slot << QStringList{"Valido", "Valido"} << QList<double>{0.1, 7.5, 0.2, 7.5}
                                << none << "none" << "" << "" << "";
            row("B out") << slot << QStringList{"Valido", "Desclass"} << aFaster << none << "record" << "A" << ""
                         << "B Fora: Desclass";
            // A red light puts A out whatever its total; valid B wins.
            row("A red, B valid") << slot << QStringList{"Queimou", "Valido"} << QList<double>{-0.05, 99.999, 0.2, 7.1}
                                  << none << "record" << "B" << "" << "A Fora: Queimou";
            row("two red lights, negative, A nearer") << slot << QStringList{"Queimou", "Queimou"}
                                                      << QList<double>{-0.02, 99.999, -0.30, 99.999} << none
                                                      << "record" << "A" << "" << "Reaçao Queima A Menor";
            row("two red lights, negative, B nearer") << slot << QStringList{"Queimou", "Queimou"}
                                                      << QList<double>{-0.30, 99.999, -0.02, 99.999} << none
                                                      << "record" << "B" << "" << "Reaçao Queima B Menor";
            row("two red lights, positive, A nearer") << slot << QStringList{"Queimou", "Queimou"}
                                                      << QList<double>{0.02, 99.999, 0.30, 99.999} << none
                                                      << "record" << "A" << "" << "Reaçao Queima A Menor";
            // Two red lights: the reaction nearer zero wins, whatever its sign, so 0.30 loses to
            // -0.02.
            row("two red lights, mixed signs") << slot << QStringList{"Queimou", "Queimou"}
                                               << QList<double>{0.30, 99.999, -0.02, 99.999} << none << "record"
                                               << "B" << "" << "Reaçao Queima B Menor";
            // Reactions -0.1 and 0.1 are equally near zero: no winner.
            row("two equal red lights") << slot << QStringList{"Queimou", "Queimou"}
                                        << QList<double>{-0.1, 99.999, 0.1, 99.999} << none << "none" << "" << ""
                                        << "";
            row("both errors") << slot << QStringList{"ErroFA", "ErroFB"} << aFaster << none << "none" << "" << ""
                               << "";
            // A walkover on B marks B's slot, the one A does not hold.
            row("B walkover") << slot << QStringList{"Valido", "ErroFB"} << aFaster << QList<bool>{false, true}
                              << "record" << "A" << other << "A Ganhou, B WO";
            row("A walkover") << slot << QStringList{"ErroFA", "Valido"} << aFaster << QList<bool>{true, false}
                              << "record" << "B" << s << "B Ganhou, A WO";
            // Both walked over: recorded with no winner and both slots marked.
            row("both walkovers") << slot << QStringList{"ErroFA", "ErroFB"} << aFaster << QList<bool>{true, true}
                                  << "record" << "" << "12" << "A e B WO";
        }
    }
    void recording()
    {
        QFETCH(int, slotOfA);
        QFETCH(QStringList, status);
        QFETCH(QList<double>, times);
        QFETCH(QList<bool>, wo);
        QFETCH(QString, kind);
        QFETCH(QString, winnerLane);
        QFETCH(QString, woSlots);
        QFETCH(QString, obs);
        // 11 and 12 are the race's cars; which slot each holds follows slotOfA.
        const int carA = 11;
        const int carB = 12;
        // Race fields go round, race, car1, car2, outcome, bye.
        Race race{1, 1, slotOfA == 1 ? carA : carB, slotOfA == 1 ? carB : carA, {}, false};
        const auto d = BracketRecord::decide(race, {carA, status[0], times[0], times[1], wo[0]},
                                             {carB, status[1], times[2], times[3], wo[1]});
        // Maps the decision kind onto the table's words; any other kind is "refuse".
        const QString got = d.kind == BracketRecord::Decision::Kind::Record     ? "record"
                            : d.kind == BracketRecord::Decision::Kind::NoWinner ? "none"
                                                                                : "refuse";
        QCOMPARE(got, kind);
        if (kind == "none")
            QCOMPARE(d.message, BracketRecord::noWinnerText());
        if (kind != "record")
            return;
        // An empty winner lane expects winner 0.
        QCOMPARE(d.columns.outcome.winner, winnerLane == "A" ? carA : winnerLane == "B" ? carB : 0);
        QCOMPARE(d.columns.outcome.wo1, woSlots.contains('1'));
        QCOMPARE(d.columns.outcome.wo2, woSlots.contains('2'));
        QCOMPARE(d.columns.obs.value_or(QString()), obs);
        // The recorded total is the winner's own.
        if (winnerLane == "A")
            QCOMPARE(d.columns.total.value(), times[1]);
        if (winnerLane == "B")
            QCOMPARE(d.columns.total.value(), times[3]);
    }

    void recordingRefusesCarsOfAnotherRace_data()
    {
        // A lane car of 0 is an empty lane; decide accepts one only when that lane is a walkover.
        QTest::addColumn<int>("carA");
        QTest::addColumn<int>("carB");
        QTest::addColumn<bool>("woA");
        QTest::addColumn<bool>("woB");
        QTest::addColumn<QString>("expected"); // "refuse" or the winner's car
        // 13 belongs to neither slot of race 11 v 12, so both rows are refused.
        QTest::newRow("B is not the opponent") << 11 << 13 << false << false << "refuse";
        QTest::newRow("A is not in the race") << 13 << 12 << false << false << "refuse";
        QTest::newRow("B empty without walkover") << 11 << 0 << false << false << "refuse";
        QTest::newRow("B empty, walkover") << 11 << 0 << false << true << "11";
        QTest::newRow("solo run in lane B, A walkover") << 0 << 11 << true << false << "11";
        // A solo run may hold either car of the race, whichever lane it uses.
        QTest::newRow("solo run in lane B, car of slot 2") << 0 << 12 << true << false << "12";
    }
    void recordingRefusesCarsOfAnotherRace()
    {
        QFETCH(int, carA);
        QFETCH(int, carB);
        QFETCH(bool, woA);
        QFETCH(bool, woB);
        QFETCH(QString, expected);
        const Race race{1, 1, 11, 12, {}, false};
        const QString statusA = carA ? "Valido" : QString();
        const QString statusB = carB ? "Valido" : QString();
        const auto d = BracketRecord::decide(race, {carA, statusA, 0.1, 7.0, woA}, {carB, statusB, 0.1, 7.2, woB});
        if (expected == "refuse") {
            // A refusal names its reason in the message.
            QCOMPARE(d.kind, BracketRecord::Decision::Kind::NotThisRace);
            QVERIFY(!d.message.isEmpty());
            return;
        }
        QCOMPARE(d.kind, BracketRecord::Decision::Kind::Record);
        QCOMPARE(d.columns.outcome.winner, expected.toInt());
        // The walkover marks the absent car's slot.
        const int absent = race.other(expected.toInt());
        QCOMPARE(d.columns.outcome.wo1, absent == race.car1);
        QCOMPARE(d.columns.outcome.wo2, absent == race.car2);
    }
};

// Runs the tests with no application object, as nothing here needs one.
QTEST_APPLESS_MAIN(TestBracketTree)
#include "tst_brackettree.moc"
