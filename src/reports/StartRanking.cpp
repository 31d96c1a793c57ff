/*
 * Builds the starts ranking. One SQL statement counts each car's runs with a positive total in the
 * event, leaving Shark Tank copies out. It orders the cars by that count and then by display name.
 * data numbers the rows into a single group of detail lines, layout gives the five table columns
 * those lines fill, and document passes both to Report::paginate.
 */
#include "reports/StartRanking.h"

#include "data/RaceConnection.h"

#include <QSqlQuery>

namespace StartRanking {

QString statement()
{
    // GROUP BY lists every veiculo column the statement may read, so COUNT(*) stays one count per
    // car. r.COD_VEICULO last in ORDER BY keeps cars with equal counts and equal names in a fixed
    // order.
    return QStringLiteral("SELECT\n"
                          "  r.COD_VEICULO,\n"
                          "  COUNT(*) AS QTD_LARGADAS,\n"
                          "  %1 AS PILOTO_EXIBICAO,\n"
                          "  v.VEICULO,\n"
                          "  v.PLACA\n"
                          "FROM resultados r\n"
                          "JOIN veiculo v ON v.CODIGO = r.COD_VEICULO\n"
                          "WHERE r.COD_EVENTO = :COD_EVENTO\n"
                          "  AND r.TFINAL > 0\n"
                          "  AND %2\n"
                          "GROUP BY\n"
                          "  r.COD_VEICULO,\n"
                          "  v.PILOTO,\n"
                          "  v.APELIDO,\n"
                          "  v.VEICULO,\n"
                          "  v.PLACA\n"
                          "ORDER BY\n"
                          "  QTD_LARGADAS DESC,\n"
                          "  PILOTO_EXIBICAO ASC,\n"
                          "  r.COD_VEICULO")
        .arg(ListReport::displayNameSql(QStringLiteral("v")), ListReport::notSharkSql(QStringLiteral("r")));
}

Report::Data data(const ListContext &context)
{
    Report::Data d = ListReport::standardData(context, QStringLiteral("Rank de Largadas"));
    QSqlQuery q = context.db.exec(statement(), {{QStringLiteral("COD_EVENTO"), context.event.codEvento}});
    Report::Group g;
    // POS is the row's ordinal, not a shared rank: two cars with 7 starts each still get, for
    // example, 3 and 4, split by name and then by car code.
    while (q.next())
        g.details.append({{QStringLiteral("POS"), QString::number(g.details.size() + 1)},
                          {QStringLiteral("PILOTO_EXIBICAO"), q.value(QStringLiteral("PILOTO_EXIBICAO")).toString()},
                          {QStringLiteral("QTD_LARGADAS"), q.value(QStringLiteral("QTD_LARGADAS")).toString()},
                          {QStringLiteral("PLACA"), q.value(QStringLiteral("PLACA")).toString()},
                          {QStringLiteral("VEICULO"), q.value(QStringLiteral("VEICULO")).toString()}});
    // The single group is appended even when the query returns no rows, so the data always holds
    // exactly one group, possibly with no details.
    d.groups.append(g);
    return d;
}

Report::Layout layout()
{
    return ListReport::tableLayout({{QStringLiteral("Pos"), QStringLiteral("POS"), 10, Qt::AlignHCenter},
                                    {QStringLiteral("Piloto"), QStringLiteral("PILOTO_EXIBICAO"), 70},
                                    {QStringLiteral("Largadas"), QStringLiteral("QTD_LARGADAS"), 16, Qt::AlignHCenter},
                                    {QStringLiteral("Num"), QStringLiteral("PLACA"), 14, Qt::AlignHCenter},
                                    {QStringLiteral("Veiculo"), QStringLiteral("VEICULO"), 55}},
                                   {});
}

Report::Document document(const ListContext &context)
{
    return Report::paginate(layout(), data(context), QStringLiteral("Rank de Largadas"));
}

} // namespace StartRanking
