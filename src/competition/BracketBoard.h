#pragma once

#include "competition/BracketTree.h"

#include <QList>
#include <QString>
#include <QStringList>

class RaceConnection;

// What the bracket window shows of one bracket: computed from the stored rows, never from
// the window's own labels.
namespace BracketBoard {

struct Category
{
    int codigo = 0;
    QString name; // CATEGORIA
    int quant = 0; // MATA_MATA_QUANT
};
// The championship's bracket categories, by name.
QList<Category> categories(const RaceConnection &db, int championship);

struct Slot
{
    int vehicle = 0;
    QString seed;   // "1º" ... in round 1; "--" for an empty slot
    QString car;    // "#" + PLACA + " - " + VEICULO; "WO" for the empty slot of a bye
    QString name;   // NomeCurto of PILOTO
    QString result; // the latest run of the car in this race
};

struct Race
{
    int round = 0;
    int race = 0;
    Slot slot[2]; // upper, lower
    int winner = 0;
    bool bye = false;
};

struct Entrant
{
    QString seed;  // "1º"
    QString plate; // PLACA
    QString best;  // best qualifying total, "0.000"
};

struct View
{
    int size = 0;
    int entrants = 0; // MATA_MATA_TOTAL_VEIC
    QString localData; // event date | LOCAL
    QString categoria; // "Categoria: " + parent's name
    QString evento;    // championship - event
    QList<Entrant> seeded;
    QList<Race> races;  // every stored race, the champion row last
    QStringList places; // "#" + PLACA + " | " + NomeCurto for places 1 to 3 ("" when none)
    int classified = 0; // rows of the final classification
    const Race *find(int round, int race) const;
};

View load(const RaceConnection &db, int event, int category);

// "Valido | Reação: 0.210 | Total: 7.160".
QString resultText(const QString &status, double reaction, double total);

} // namespace BracketBoard
