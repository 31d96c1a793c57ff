/*
 * Turns a lane run into the column maps for results, training, disqualification and shark-tank
 * rows. It inserts any such map into a named table, building the columns and named parameters from
 * the map's keys. Results, training and shark-tank rows share the stamp columns: date, time,
 * event, side and heat. It also reads back a category's highest race number, the championship's
 * single shark-tank category and a vehicle's bracket race for a round.
 */
#include "results/RunRows.h"

#include "data/RaceConnection.h"
#include "results/MinimumTime.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Joins the SQL fragments with newlines into one statement text.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out << QString::fromUtf8(p);
    return out.join(QLatin1Char('\n'));
}

void stampColumns(QVariantMap &row, const LaneRun &run, const SaveStamp &stamp)
{
    // DATA holds the date value and HORA holds the time as hh:mm:ss text, for example 14:05:09.
    row[QStringLiteral("DATA")] = stamp.when.date();
    row[QStringLiteral("HORA")] = stamp.when.time().toString(QStringLiteral("hh:mm:ss"));
    row[QStringLiteral("COD_EVENTO")] = stamp.codEvento;
    row[QStringLiteral("LADO_PISTA")] = run.side;
    row[QStringLiteral("BATERIA")] = run.heat;
}

// The columns a run and its shark-tank copy share.
void runColumns(QVariantMap &row, const LaneRun &run)
{
    row[QStringLiteral("COD_VEICULO")] = run.codVeiculo;
    row[QStringLiteral("REACAO")] = run.reacao;
    row[QStringLiteral("TPES")] = run.pes60;
    row[QStringLiteral("TPISTA")] = run.pista;
    row[QStringLiteral("VEL_PARC1")] = run.velParc1;
    row[QStringLiteral("VEL_PARC2")] = run.velParc2;
    row[QStringLiteral("T50")] = run.parcial1;
    row[QStringLiteral("T100")] = run.parcial2;
    row[QStringLiteral("VEL_FINAL")] = run.velFinal;
    row[QStringLiteral("VEL_INICIAL")] = run.velInicial;
    row[QStringLiteral("TVEL_FINAL")] = run.tempoTrap;
}
} // namespace

// Keeps 14 minus the floored log10 of the largest magnitude as decimals, with the magnitude
// floored at 1. Total 12.345 and target 12 give floor(log10 12.345) = 1, so 13 decimals; values
// under 1 keep 14 and 150 keeps 12. Rounding through QString::number cuts the difference to those
// decimals.
double LaneRun::targetDifference() const
{
    // The operands carry 15 significant digits; the difference keeps no more decimals than they do.
    const double magnitude = std::max({std::abs(total), std::abs(target), 1.0});
    const int decimals = 14 - int(std::floor(std::log10(magnitude)));
    return QString::number(total - target, 'f', decimals).toDouble();
}

bool LaneRun::belowMinimum() const
{
    // A burned run is never flagged as below the minimum, whatever its times.
    return !burned() && MinimumTime::below(tempoMin, minPistaTotal, pista, total);
}

QVariantMap RunRows::result(const LaneRun &run, const SaveStamp &stamp, int race,
                            const std::optional<BracketRef> &bracket)
{
    QVariantMap row;
    stampColumns(row, run, stamp);
    runColumns(row, run);
    row[QStringLiteral("COD_CATEGORIA")] = run.codCateg;
    row[QStringLiteral("RACE")] = race;
    row[QStringLiteral("STATUS")] = run.status();
    row[QStringLiteral("TFINAL")] = run.tfinal;
    row[QStringLiteral("TPENALIZACAO")] = run.penalty;
    row[QStringLiteral("LISTA")] = run.lista;
    // Target-time columns go into the map only for target-time runs, so other rows leave them out
    // of the insert.
    if (run.targetTime()) {
        row[QStringLiteral("TMP_ALVO")] = run.target;
        row[QStringLiteral("NA_MOSCA")] = run.targetDifference();
    }
    if (run.bracket()) {
        row[QStringLiteral("MMROUND")] = run.round.toInt();
        // MMRACE is written as null when no bracket race was found for the vehicle.
        row[QStringLiteral("MMRACE")] = bracket ? QVariant(bracket->race) : QVariant();
    }
    return row;
}

QVariantMap RunRows::training(const LaneRun &run, const SaveStamp &stamp, const QString &vehicle,
                              const QString &driver)
{
    QVariantMap row;
    stampColumns(row, run, stamp);
    // The plate and names are cut to kTrainingPlateWidth and kTrainingNameWidth characters.
    row[QStringLiteral("PLACA")] = run.plate.left(kTrainingPlateWidth);
    row[QStringLiteral("VEICULO")] = vehicle.left(kTrainingNameWidth);
    row[QStringLiteral("PILOTO")] = driver.left(kTrainingNameWidth);
    row[QStringLiteral("STATUS")] = LaneStatusText::stored(run.laneStatus, run.lane);
    row[QStringLiteral("REACAO")] = run.reacao;
    row[QStringLiteral("TPES")] = run.pes60;
    // Track time here is the total less the reaction time; for example, 6.2 total and 0.3 reaction
    // give 5.9.
    row[QStringLiteral("TPISTA")] = run.total - run.reacao;
    row[QStringLiteral("TFINAL")] = run.total;
    return row;
}

QString RunRows::motivo(QChar lane)
{
    // Lane 'B' gets the track-time reason and every other lane gets the general one.
    return lane == QLatin1Char('B') ? QStringLiteral("TEMPO PISTA ABAIXO DO MINIMO DA CATEGORIA.")
                                    : QStringLiteral("TEMPO ABAIXO DO MINIMO DA CATEGORIA.");
}

QVariantMap RunRows::disqualification(const LaneRun &run, const SaveStamp &stamp)
{
    return {{QStringLiteral("COD_EVENTO"), stamp.codEvento},
            {QStringLiteral("COD_CATEGORIA"), run.codCateg},
            {QStringLiteral("COD_PILOTO"), run.codVeiculo},
            {QStringLiteral("BATERIA"), run.heat},
            {QStringLiteral("TFINAL"), run.total},
            {QStringLiteral("MOTIVO"), motivo(run.lane)}};
}

QVariantMap RunRows::sharkTank(const LaneRun &run, const SaveStamp &stamp, int sharkCategory)
{
    QVariantMap row;
    stampColumns(row, run, stamp);
    runColumns(row, run);
    // The copy is stored as valid in the shark-tank category, with this run's total as TFINAL and
    // SHARKTANK 'S', whatever the run's own status.
    row[QStringLiteral("STATUS")] = QStringLiteral("Valido");
    row[QStringLiteral("COD_CATEGORIA")] = sharkCategory;
    row[QStringLiteral("TFINAL")] = run.total;
    row[QStringLiteral("SHARKTANK")] = QStringLiteral("S");
    return row;
}

// The column and parameter lists follow the map's key order, so each column lines up with its
// :name parameter; keys A and B give insert into t (A,B) values (:A,:B).
void RunRows::insert(const RaceConnection &db, const QString &table, const QVariantMap &row)
{
    QStringList columns;
    QStringList params;
    QVariantMap values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << it.key();
        params << QLatin1Char(':') + it.key();
        values.insert(it.key(), it.value());
    }
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QLatin1Char(',')),
                                                                    params.join(QLatin1Char(','))),
            values);
}

int RunRows::raceCount(const RaceConnection &db, int codCategoria, int codEvento)
{
    QSqlQuery q = db.exec(lines({"select max(RACE) as cont from resultados", "where COD_CATEGORIA=:COD_CATEGORIA",
                                 "and COD_EVENTO=:COD_EVENTO"}),
                          {{QStringLiteral("COD_CATEGORIA"), codCategoria}, {QStringLiteral("COD_EVENTO"), codEvento}});
    // A category with no results yields a null maximum, which toInt reads as 0.
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<int> RunRows::sharkCategory(const RaceConnection &db, int codCampeonato)
{
    QSqlQuery q = db.exec(lines({"select codigo from categoria", "where COD_CAMPEONATO=:cod_campeonato",
                                 "and SHARKTANK='S'"}),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}});
    if (!q.next())
        return std::nullopt;
    const int code = q.value(0).toInt();
    // A second shark-tank category gives the same empty answer as none, so a code is returned only
    // when exactly one exists.
    if (q.next())
        return std::nullopt;
    return code;
}

std::optional<BracketRef> RunRows::bracketRace(const RaceConnection &db, int codEvento, int codCategoria, int round,
                                               int codVeiculo)
{
    // The vehicle may sit in either slot of the bracket pairing; the first matching row is used.
    QSqlQuery q = db.exec(lines({"select CODIGO, RACE from mata_mata", "where CD_EVENTO=:CD_EVENTO",
                                 "and CD_CATEGORIA=:CD_CATEGORIA", "and ROUND=:ROUND",
                                 "and (CD_VEICULO1=:CD_VEICULO or CD_VEICULO2=:CD_VEICULO)"}),
                          {{QStringLiteral("CD_EVENTO"), codEvento},
                           {QStringLiteral("CD_CATEGORIA"), codCategoria},
                           {QStringLiteral("ROUND"), round},
                           {QStringLiteral("CD_VEICULO"), codVeiculo}});
    if (!q.next())
        return std::nullopt;
    // BracketRef takes the pairing's CODIGO, the round asked for and the pairing's RACE.
    return BracketRef{q.value(0).toInt(), round, q.value(1).toInt()};
}
