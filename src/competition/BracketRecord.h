#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class RaceConnection;

// The outcome of a bracket race written into its mata_mata row at the save.
namespace BracketRecord {

// One lane of the race: the stored status, the run values and the walkover box.
struct Lane
{
    int vehicle = 0;
    QString status;
    double reaction = 0;
    double total = 0;
    bool walkover = false;
};

// One rule that holds: its message and the columns it sets.
struct Rule
{
    QString message;
    int winner = 0;              // CD_GANHOU
    std::optional<QString> obs;  // OBS, when the rule sets it
    bool wo1 = false;            // WO1 := 'S'
    bool wo2 = false;            // WO2 := 'S'
    std::optional<double> reaction; // TREACAO of the winning run
    std::optional<double> total;    // TTOTAL of the winning run
};

// Every rule that holds, in the order they are tested; a later one overwrites an earlier.
QList<Rule> rules(const Lane &a, const Lane &b);

// Applies each rule to the row in turn, stamping DATA and HORA. Throws DbError.
void write(const RaceConnection &db, int rowCodigo, const QList<Rule> &rules, const QDateTime &when);

} // namespace BracketRecord
