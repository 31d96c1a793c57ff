#pragma once

#include "race/RankingStatement.h"

#include <QList>
#include <QSqlRecord>
#include <QVariant>

class RaceConnection;

// One car of a ranking: its best run by the ranking's own value, its vehicle and its runs.
struct RankedCar
{
    int codVeiculo = 0;
    double value = 0.0;
    int bestRun = 0; // resultados.CODIGO of the run that set the value first
    QVariant reacao, tpista, tfinal, velInicial; // of that run
    QString piloto, placa, veiculo, cidade, equipe;
    QList<QSqlRecord> runs;
};

// Loads a ranking with two statements whatever the number of cars: the best runs with
// their vehicles, then the runs of every ranked car.
namespace Rankings {

struct Runs
{
    bool load = true;
    QString conditions; // over the run's columns, "r." prefix
    QString order;      // after the car: "r.STATUS DESC, r.CODIGO"
};

QList<RankedCar> load(const RaceConnection &db, const RankingStatement::Order &order, int codEvento, int codCategoria,
                      const Runs &runs);

} // namespace Rankings
