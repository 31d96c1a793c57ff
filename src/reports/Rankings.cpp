/*
 * Loads a ranking of cars. best wraps RankingStatement::bestRuns in a query that joins each ranked
 * row to its vehicle and orders by the ranked value. attachRuns can then read all the ranked cars'
 * runs in one query and hand each row to its car by vehicle code. load builds the shared
 * parameters, adding the category only for a per-category order, and attaches runs only when
 * runs.load is set.
 */
#include "reports/Rankings.h"

#include "data/RaceConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace Rankings {
namespace {

QList<RankedCar> best(const RaceConnection &db, const RankingStatement::Order &order, const QVariantMap &params)
{
    // highestFirst puts larger values first; ties are ordered by COD_MELHOR, then by COD_VEICULO,
    // so the order is repeatable.
    const QString direction = order.highestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The LEFT JOIN keeps a ranked car whose vehicle row is missing; its text fields then read
    // empty.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ranked.*, v.PILOTO, v.PLACA, v.VEICULO, v.CIDADE, v.EQUIPE\n"
                                         "FROM (\n%1\n) ranked\n"
                                         "LEFT JOIN veiculo v ON v.CODIGO = ranked.COD_VEICULO\n"
                                         "ORDER BY ranked.min %2, ranked.COD_MELHOR, ranked.COD_VEICULO")
                              .arg(RankingStatement::bestRuns(order), direction),
                          params);
    QList<RankedCar> cars;
    while (q.next()) {
        RankedCar car;
        car.codVeiculo = q.value(QStringLiteral("COD_VEICULO")).toInt();
        car.value = q.value(QStringLiteral("min")).toDouble();
        car.bestRun = q.value(QStringLiteral("COD_MELHOR")).toInt();
        // These are kept as QVariant, so a NULL time stays NULL instead of becoming 0.
        car.reacao = q.value(QStringLiteral("REACAO"));
        car.tpista = q.value(QStringLiteral("TPISTA"));
        car.tfinal = q.value(QStringLiteral("TFINAL"));
        car.velInicial = q.value(QStringLiteral("VEL_INICIAL"));
        car.piloto = q.value(QStringLiteral("PILOTO")).toString();
        car.placa = q.value(QStringLiteral("PLACA")).toString();
        car.veiculo = q.value(QStringLiteral("VEICULO")).toString();
        car.cidade = q.value(QStringLiteral("CIDADE")).toString();
        car.equipe = q.value(QStringLiteral("EQUIPE")).toString();
        cars.append(car);
    }
    return cars;
}

void attachRuns(const RaceConnection &db, const RankingStatement::Order &order, QVariantMap params, const Runs &runs,
                QList<RankedCar> &cars)
{
    // Returning early on an empty ranking also avoids building an empty IN list below.
    if (cars.isEmpty())
        return;
    QStringList where{QStringLiteral("r.COD_EVENTO = :cod_evento")};
    // For a per-category order the category filter selects the rows; otherwise the IN list of
    // ranked codes limits the rows to the ranked cars.
    if (order.perCategory) {
        where << QStringLiteral("r.COD_CATEGORIA = :cod_categoria");
    } else {
        // Codes read from the ranking just above, never typed text.
        QStringList codes;
        for (const RankedCar &car : cars)
            codes << QString::number(car.codVeiculo);
        where << QStringLiteral("r.COD_VEICULO IN (%1)").arg(codes.join(QLatin1Char(',')));
    }
    // conditions are extra SQL terms joined with AND. runs.order follows COD_VEICULO in the ORDER
    // BY, so it only orders runs within each car.
    if (!runs.conditions.isEmpty())
        where << runs.conditions;
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.* FROM resultados r\nWHERE %1\nORDER BY r.COD_VEICULO, %2")
                              .arg(where.join(QStringLiteral("\n  AND ")), runs.order),
                          params);
    // Maps a vehicle code to its position in cars, so each row finds its car with one lookup; rows
    // for unranked cars are dropped.
    QHash<int, qsizetype> index;
    for (qsizetype i = 0; i < cars.size(); ++i)
        index.insert(cars.at(i).codVeiculo, i);
    while (q.next()) {
        const auto car = index.constFind(q.value(QStringLiteral("COD_VEICULO")).toInt());
        if (car != index.constEnd())
            cars[*car].runs.append(q.record());
    }
}

} // namespace

QList<RankedCar> load(const RaceConnection &db, const RankingStatement::Order &order, int codEvento, int codCategoria,
                      const Runs &runs)
{
    // cod_categoria is bound only when order.perCategory is set, and attachRuns receives the same
    // map by value.
    QVariantMap params{{QStringLiteral("cod_evento"), codEvento}};
    if (order.perCategory)
        params.insert(QStringLiteral("cod_categoria"), codCategoria);
    QList<RankedCar> cars = best(db, order, params);
    if (runs.load)
        attachRuns(db, order, params, runs, cars);
    return cars;
}

} // namespace Rankings
