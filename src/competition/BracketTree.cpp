/*
 * Computes an elimination bracket as plain values, with no database access. It sizes and seeds
 * round 1 from ranked vehicles. resolve then plays the stored round 1 forward round by round. Byes
 * are decided on the spot, and stored outcomes survive only where they still fit their race.
 * places reads the final from resolve's output.
 */
#include "competition/BracketTree.h"

#include <QHash>

#include <algorithm>

namespace BracketTree {

// Doubles from 2 until the entrants fit: 5 entrants give 2, 4, then 8.
int sizeFor(int entrants)
{
    if (entrants < 2 || entrants > kMaxEntrants)
        return 0;
    int size = 2;
    while (size < entrants)
        size *= 2;
    return size;
}

int rounds(int size)
{
    int r = 0;
    while ((1 << r) < size)
        ++r;
    return r;
}

// Each pass pairs every seed with its mirror for twice the places: [1] becomes [1,2], then
// [1,4,2,3], then [1,8,4,5,2,7,3,6] for 8.
QList<int> seedOrder(int size)
{
    QList<int> order{1};
    for (int places = 2; places <= size; places *= 2) {
        QList<int> wider;
        for (int seed : order)
            wider << seed << places + 1 - seed;
        order = wider;
    }
    return size >= 2 ? order : QList<int>{};
}

Slot next(int round, int race) { return {round + 1, (race + 1) / 2, race % 2 == 1 ? 1 : 2}; }

// Example: car 5 with two runs of 9.8, codes 12 and 7, keeps the code-7 run. A limit of zero or
// less returns nothing.
QList<int> rankEntrants(const QList<QualifyingRun> &runs, int limit)
{
    QHash<int, QualifyingRun> best;
    for (const QualifyingRun &run : runs) {
        auto it = best.find(run.vehicle);
        if (it == best.end() || run.total < it->total || (run.total == it->total && run.codigo < it->codigo))
            best.insert(run.vehicle, run);
    }
    QList<QualifyingRun> ranked = best.values();
    std::sort(ranked.begin(), ranked.end(), [](const QualifyingRun &a, const QualifyingRun &b) {
        if (a.total != b.total)
            return a.total < b.total;
        if (a.codigo != b.codigo)
            return a.codigo < b.codigo;
        return a.vehicle < b.vehicle;
    });
    QList<int> out;
    for (const QualifyingRun &r : ranked) {
        if (out.size() >= limit)
            break;
        out << r.vehicle;
    }
    return out;
}

namespace {
// When both slots are empty, the winner is 0 and both walkovers are set; decided counts this as
// settled with nobody going on.
Outcome byeFor(int car1, int car2)
{
    Outcome o;
    o.winner = car1 > 0 ? car1 : car2;
    o.wo1 = car1 <= 0;
    o.wo2 = car2 <= 0;
    return o;
}

// A kept winner must be one of two present cars. A double walkover is kept only when both cars are
// present.
bool validFor(const Race &race, const Outcome &o)
{
    if (o.winner > 0)
        return race.car1 > 0 && race.car2 > 0 && race.has(o.winner);
    return o.wo1 && o.wo2 && race.car1 > 0 && race.car2 > 0;
}

// What a race hands to the next round: a car, nobody (decided without a winner) or not yet.
constexpr int kPending = -1;
constexpr int kNobody = 0;
} // namespace

// Seeds beyond the count become empty slots. With 5 vehicles, races 1, 3 and 4 are byes and race 2
// is seed 4 against seed 5.
QList<Race> seedRound1(const QList<int> &seeded)
{
    const int size = sizeFor(int(seeded.size()));
    const QList<int> order = seedOrder(size);
    QList<Race> out;
    for (int k = 1; k <= size / 2; ++k) {
        Race r;
        r.round = 1;
        r.race = k;
        const int s1 = order[2 * k - 2];
        const int s2 = order[2 * k - 1];
        r.car1 = s1 <= seeded.size() ? seeded[s1 - 1] : 0;
        r.car2 = s2 <= seeded.size() ? seeded[s2 - 1] : 0;
        if (r.car1 == 0 || r.car2 == 0) {
            r.outcome = byeFor(r.car1, r.car2);
            r.bye = true;
        }
        out << r;
    }
    return out;
}

// The highest round-1 race number is doubled and rounded up to a power of two: a highest race of 3
// gives 8.
int sizeOfRound1(const QList<Race> &stored)
{
    int races = 0;
    for (const Race &r : stored)
        if (r.round == 1)
            races = std::max(races, r.race);
    return races > 0 ? sizeFor(std::min(2 * races, kMaxEntrants)) : 0;
}

const Race *find(const QList<Race> &races, int round, int race)
{
    for (const Race &r : races)
        if (r.round == round && r.race == race)
            return &r;
    return nullptr;
}

// feeds holds one value per slot: a car, kNobody or kPending. Two empty feeds emit no row. A car
// facing kNobody gets a bye, and a car facing kPending waits with no outcome. A double walkover
// hands kNobody on, giving the next opponent a bye. Round-1 races missing from stored leave their
// slots as kNobody.
QList<Race> resolve(const QList<Race> &stored)
{
    const int size = sizeOfRound1(stored);
    if (size == 0)
        return {};
    QList<int> feeds(size, kNobody);
    for (const Race &r : stored) {
        if (r.round == 1 && r.race <= size / 2) {
            feeds[2 * r.race - 2] = std::max(r.car1, 0);
            feeds[2 * r.race - 1] = std::max(r.car2, 0);
        }
    }
    QList<Race> out;
    const int finalRound = rounds(size);
    for (int round = 1; round <= finalRound; ++round) {
        QList<int> results;
        for (int k = 1; k <= int(feeds.size()) / 2; ++k) {
            const int s1 = feeds[2 * k - 2];
            const int s2 = feeds[2 * k - 1];
            if (s1 <= 0 && s2 <= 0) {
                results << (s1 == kNobody && s2 == kNobody ? kNobody : kPending);
                continue;
            }
            Race r;
            r.round = round;
            r.race = k;
            r.car1 = std::max(s1, 0);
            r.car2 = std::max(s2, 0);
            if (s1 == kNobody || s2 == kNobody) {
                r.outcome = byeFor(r.car1, r.car2);
                r.bye = true;
            } else if (s1 > 0 && s2 > 0) {
                const Race *kept = find(stored, round, k);
                if (kept && validFor(r, kept->outcome))
                    r.outcome = kept->outcome;
            }
            out << r;
            results << (r.outcome.decided() ? r.outcome.winner : kPending);
        }
        feeds = results;
    }
    if (const int champion = feeds.value(0, kPending); champion > 0) {
        Race c;
        c.round = finalRound + 1;
        c.race = 1;
        c.car1 = champion;
        out << c;
    }
    return out;
}

// The final is race 1 of round rounds(size). A final still open or won by nobody gives no places.
std::optional<Places> places(const QList<Race> &resolved)
{
    const int size = sizeOfRound1(resolved);
    const Race *final = find(resolved, rounds(size), 1);
    if (!final || final->outcome.winner <= 0)
        return std::nullopt;
    return Places{final->outcome.winner, final->other(final->outcome.winner)};
}

} // namespace BracketTree
