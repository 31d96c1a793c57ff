/*
 * Ranks every car of the event by its lowest valid total time across all categories. statement()
 * does the ranking in SQL, and data() numbers the rows and formats the times. layout() maps those
 * values to six columns, and document() paginates the result.
 */
#include "reports/BestTimes.h"

#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using ReportBands::Column;

namespace BestTimes {

// The inner query keeps a car's runs that are positive, marked 'Valido', outside heat 'T' and pass
// the notSharkSql condition, then takes their minimum. For runs of 0, 8.512 and 8.490 the car's
// time is 8.490. A car with no qualifying run does not appear. Equal times are ordered by vehicle
// code.
QString statement()
{
    // The vehicle rows come with the ranking in one statement, not one statement per car.
    return QStringLiteral("SELECT best.COD_VEICULO, best.min, VEICULO.*\n"
                          "FROM (SELECT RESULTADOS.COD_VEICULO, min(tfinal) as min\n"
                          "  FROM RESULTADOS\n"
                          "  where COD_EVENTO=:cod_evento\n"
                          "  AND ( RESULTADOS.BATERIA<> 'T')\n"
                          "  and tfinal>0\n"
                          "  and status='Valido'\n"
                          "  and %1\n"
                          "  GROUP BY RESULTADOS.COD_VEICULO) best\n"
                          "LEFT JOIN VEICULO ON VEICULO.CODIGO = best.COD_VEICULO\n"
                          "ORDER BY  best.min, best.COD_VEICULO")
        .arg(ListReport::notSharkSql(QStringLiteral("RESULTADOS")));
}

Report::Data data(const ListContext &context)
{
    Report::Data d = ListReport::standardData(context, QStringLiteral("Melhores Tempos - Total"));
    QSqlQuery q = context.db.exec(statement(), {{QStringLiteral("cod_evento"), context.event.codEvento}});
    Report::Group g;
    // POS is the row count plus one, so two cars on the same time still get consecutive places.
    // Vehicle columns are read by name from VEICULO.*, and a missing vehicle row gives empty text.
    while (q.next())
        g.details.append({{QStringLiteral("POS"), QString::number(g.details.size() + 1)},
                          {QStringLiteral("PILOTO"), q.value(QStringLiteral("PILOTO")).toString()},
                          {QStringLiteral("VEICULO"), q.value(QStringLiteral("VEICULO")).toString()},
                          {QStringLiteral("EQUIPE"), q.value(QStringLiteral("EQUIPE")).toString()},
                          {QStringLiteral("TEMPO"), ReportFormats::time(q.value(QStringLiteral("min")))},
                          {QStringLiteral("PLACA"), q.value(QStringLiteral("PLACA")).toString()}});
    d.groups.append(g);
    return d;
}

Report::Layout layout()
{
    // The keys here must match the names written in data(). TEMPO holds the formatted value of the
    // min column.
    return ListReport::tableLayout({{QStringLiteral("POS"), QStringLiteral("POS"), 10, Qt::AlignHCenter},
                                    {QStringLiteral("Piloto"), QStringLiteral("PILOTO"), 55},
                                    {QStringLiteral("Veiculo"), QStringLiteral("VEICULO"), 40},
                                    {QStringLiteral("Equipe / Mecanica"), QStringLiteral("EQUIPE"), 45},
                                    {QStringLiteral("Tempo"), QStringLiteral("TEMPO"), 18, Qt::AlignRight},
                                    {QStringLiteral("Num"), QStringLiteral("PLACA"), 14, Qt::AlignHCenter}},
                                   {true, true, false, {}});
}

Report::Document document(const ListContext &context)
{
    // The title passed here names the paginated document.
    return Report::paginate(layout(), data(context), QStringLiteral("Melhores Tempos"));
}

} // namespace BestTimes
