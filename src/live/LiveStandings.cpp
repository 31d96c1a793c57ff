/*
 * Builds the standings for one event: one entry per category that has a qualifying result, each
 * holding the category's name and its ranked rows. The rows come from Rankings::load with the
 * best-total statement and are numbered in the order that call returns them.
 */
#include "live/LiveStandings.h"

#include "data/RaceConnection.h"
#include "reports/Rankings.h"

#include <QJsonObject>
#include <QSqlQuery>

namespace {

QJsonArray categoryRows(const RaceConnection &db, int codEvento, int codCategoria)
{
    // The printed classification's ranking, without the runs of each car.
    QJsonArray rows;
    // Place is the row count before the append, so the returned order becomes places 1, 2, 3 and
    // so on. Totals keep three decimals, so 8.5 becomes "8.500".
    for (const RankedCar &car :
         Rankings::load(db, RankingStatement::bestTotal(), codEvento, codCategoria, {false, {}, {}}))
        rows.append(QJsonObject{{QStringLiteral("place"), rows.size() + 1},
                                {QStringLiteral("number"), car.placa},
                                {QStringLiteral("driver"), car.piloto},
                                {QStringLiteral("vehicle"), car.veiculo},
                                {QStringLiteral("total"), QString::number(car.value, 'f', 3)}});
    return rows;
}

} // namespace

QJsonArray LiveStandings::read(const RaceConnection &db, int codEvento)
{
    QJsonArray out;
    // Only categories with at least one result in this event that passes the BATERIA, STATUS and
    // TFINAL > 0 filters appear, ordered by name and then by code.
    QSqlQuery categories = db.exec(
        QStringLiteral("SELECT c.CODIGO, c.CATEGORIA FROM categoria c\n"
                       "WHERE c.CODIGO IN (SELECT r.COD_CATEGORIA FROM resultados r\n"
                       "  WHERE r.COD_EVENTO = :cod_evento AND r.BATERIA <> 'T' AND r.STATUS = 'Valido' AND r.TFINAL > 0)\n"
                       "ORDER BY c.CATEGORIA, c.CODIGO"),
        {{QStringLiteral("cod_evento"), codEvento}});
    while (categories.next())
        out.append(QJsonObject{{QStringLiteral("category"), categories.value(1).toString()},
                               {QStringLiteral("rows"), categoryRows(db, codEvento, categories.value(0).toInt())}});
    return out;
}
