#include "live/LiveStandings.h"

#include "data/RaceConnection.h"
#include "race/RankingStatement.h"

#include <QJsonObject>
#include <QSqlQuery>

namespace {

QJsonArray categoryRows(const RaceConnection &db, int codEvento, int codCategoria)
{
    QJsonArray rows;
    QSqlQuery best = db.exec(RankingStatement::bestRuns(RankingStatement::bestTotal()),
                             {{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_categoria"), codCategoria}});
    while (best.next()) {
        QSqlQuery car = db.exec(QStringLiteral("SELECT PLACA, PILOTO, VEICULO FROM veiculo WHERE CODIGO = :codigo"),
                                {{QStringLiteral("codigo"), best.value(0)}});
        const bool found = car.next();
        rows.append(QJsonObject{{QStringLiteral("place"), rows.size() + 1},
                                {QStringLiteral("number"), found ? car.value(0).toString() : QString()},
                                {QStringLiteral("driver"), found ? car.value(1).toString() : QString()},
                                {QStringLiteral("vehicle"), found ? car.value(2).toString() : QString()},
                                {QStringLiteral("total"), QString::number(best.value(1).toDouble(), 'f', 3)}});
    }
    return rows;
}

} // namespace

QJsonArray LiveStandings::read(const RaceConnection &db, int codEvento)
{
    QJsonArray out;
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
