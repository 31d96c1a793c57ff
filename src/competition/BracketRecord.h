#pragma once

#include "competition/BracketTree.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class RaceConnection;

// The outcome of a bracket race as the save step records it in its mata_mata row.
namespace BracketRecord {

// One lane of the race: its car (0 when empty), the stored status, the run values and the
// walkover box.
struct Lane
{
    int vehicle = 0;
    QString status;
    double reaction = 0;
    double total = 0;
    bool walkover = false;
};

// One rule that holds: its message and the columns it sets, by lane.
struct Rule
{
    QString message;
    int winner = 0;                 // CD_GANHOU
    std::optional<QString> obs;     // OBS, when the rule sets it
    bool woA = false;               // the absent car is lane A's
    bool woB = false;               // the absent car is lane B's
    std::optional<double> reaction; // TREACAO of the winning run
    std::optional<double> total;    // TTOTAL of the winning run
};

// Every rule that holds, in the order they are tested; a later one overwrites an earlier.
// Two red lights compare how early each car left: the partner controller stores a red-lit
// reaction as a negative number, so the magnitudes are compared.
QList<Rule> rules(const Lane &a, const Lane &b);

// The outcome columns after every rule, walkovers on the slot of the absent car.
struct Columns
{
    BracketTree::Outcome outcome;
    std::optional<QString> obs;
    std::optional<double> reaction;
    std::optional<double> total;
};

struct Decision
{
    enum class Kind {
        Record,      // the rules name an outcome
        NoWinner,    // a tie or a combination no rule covers: the race is run again
        NotThisRace, // a lane's car is not the race's (or an empty lane without walkover)
        Bye,         // the race has one car: decided when it was drawn
    };
    Kind kind = Kind::NoWinner;
    QList<Rule> rules;
    Columns columns;
    QString message; // for NoWinner and NotThisRace
};

QString noWinnerText();

// What the save records for the race, lane A and lane B.
Decision decide(const BracketTree::Race &race, const Lane &a, const Lane &b);

// Resets the outcome columns of the row and writes the decision's, stamping DATA and HORA.
// Throws DbError.
void write(const RaceConnection &db, int rowCodigo, const Columns &columns, const QDateTime &when);

} // namespace BracketRecord
