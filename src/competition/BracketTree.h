#pragma once

#include <QList>

#include <optional>

// The shape of an elimination bracket and how outcomes move through it. Pure: rows in,
// rows out; the store reads and writes them.
namespace BracketTree {

constexpr int kMaxEntrants = 32;

// Places of the tree: the smallest power of two holding the entrants; 0 below 2 or above 32.
int sizeFor(int entrants);
// Rounds to the final (log2 of the size); the champion row is one round after it.
int rounds(int size);
// Seeds in slot order: race k of round 1 holds order[2k-2] against order[2k-1], so seed s
// meets size + 1 - s and the top seeds meet the missing ones first.
QList<int> seedOrder(int size);

struct Slot
{
    int round = 0;
    int race = 0;
    int slot = 0; // 1 upper, 2 lower
    bool operator==(const Slot &) const = default;
};
// Where the winner of a race goes: race ceil(k/2) of the next round, slot 1 for odd k.
Slot next(int round, int race);

struct Outcome
{
    int winner = 0;   // CD_GANHOU; 0 with both walkovers
    bool wo1 = false; // WO1
    bool wo2 = false; // WO2
    bool decided() const { return winner > 0 || (wo1 && wo2); }
    bool operator==(const Outcome &) const = default;
};

struct Race
{
    int round = 0;
    int race = 0;
    int car1 = 0; // CD_VEICULO1; 0 = no car
    int car2 = 0; // CD_VEICULO2
    Outcome outcome;
    bool bye = false; // decided by an empty slot, never raced
    bool has(int car) const { return car > 0 && (car1 == car || car2 == car); }
    int other(int car) const { return car1 == car ? car2 : car1; }
    bool operator==(const Race &) const = default;
};

// A valid, timed, non-training qualifying run.
struct QualifyingRun
{
    int vehicle = 0;
    double total = 0;
    int codigo = 0; // earlier runs have smaller codes
};
// Vehicles by best total, at most limit; equal bests go to the car that set its time first,
// then to the smaller vehicle code, so every refresh seeds the same way.
QList<int> rankEntrants(const QList<QualifyingRun> &runs, int limit);

// Round 1 for the seeded vehicles (best first): both slots of every race written, a bye
// (missing seed) decided at once for the car facing it.
QList<Race> seedRound1(const QList<int> &seeded);

// The size of a stored bracket from its round-1 races.
int sizeOfRound1(const QList<Race> &stored);

// Every row the bracket should hold, round by round: round 1 as stored, each later race with
// the winners of its feeders, byes decided, stored outcomes kept only where they name a car
// of the race, and the champion row after a decided final.
QList<Race> resolve(const QList<Race> &stored);

struct Places
{
    int first = 0;
    int second = 0;
};
// Places 1 and 2, only from a decided final.
std::optional<Places> places(const QList<Race> &resolved);

// The race in a list, when present.
const Race *find(const QList<Race> &races, int round, int race);

} // namespace BracketTree
