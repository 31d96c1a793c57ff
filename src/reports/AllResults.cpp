#include "reports/AllResults.h"

#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

namespace AllResults {

QString statement()
{
    // The piloto expression keeps only the first and last word of the trimmed name, so "Ana Maria
    // Souza" becomes "Ana Souza" and a one-word name stays whole. lado and status keep only their
    // first letter in upper case, so 'Valido' gives 'V', as the layout's footnote explains. The
    // LEFT JOINs keep runs whose vehicle or category row is missing, with those columns left
    // empty. Sorting ends on CODIGO, which orders runs made in the same instant.
    return QStringLiteral("SELECT resultados.CODIGO,\n"
                          "  DATE_FORMAT(resultados.data, '%d/%m') AS data_reduzida,\n"
                          "  DATE_FORMAT(resultados.hora, '%H:%i') AS hora_reduzida,\n"
                          "  CASE WHEN LOCATE(' ', TRIM(veiculo.PILOTO)) = 0 THEN TRIM(veiculo.PILOTO)\n"
                          "       ELSE CONCAT(SUBSTRING_INDEX(TRIM(veiculo.PILOTO), ' ', 1), ' ',\n"
                          "                   SUBSTRING_INDEX(TRIM(veiculo.PILOTO), ' ', -1))\n"
                          "  END AS piloto,\n"
                          "  categoria.SIGLA AS sigla_categoria,\n"
                          "  veiculo.VEICULO, resultados.BATERIA,\n"
                          "  LEFT(UPPER(resultados.lado_pista), 1) AS lado,\n"
                          "  LEFT(UPPER(resultados.status), 1) AS status,\n"
                          "  resultados.REACAO, resultados.TPES, resultados.T100, resultados.VEL_FINAL,\n"
                          "  resultados.TPISTA, resultados.TFINAL\n"
                          "FROM resultados\n"
                          "LEFT JOIN veiculo ON veiculo.CODIGO = resultados.COD_VEICULO\n"
                          "LEFT JOIN categoria ON categoria.CODIGO = resultados.COD_CATEGORIA\n"
                          "WHERE resultados.COD_EVENTO = :cod_evento\n"
                          "  AND %1\n"
                          "ORDER BY resultados.data, resultados.hora, resultados.CODIGO")
        .arg(ListReport::notSharkSql(QStringLiteral("resultados")));
}

Report::Data data(const ListContext &context)
{
    // The standard event header fields come first, and the rows all go into one group of this
    // Data.
    Report::Data d = ListReport::standardData(context, QStringLiteral("TODOS RESULTADOS"));
    // The event code goes in as a bound parameter, not as text pasted into the statement.
    QSqlQuery q = context.db.exec(statement(), {{QStringLiteral("cod_evento"), context.event.codEvento}});
    Report::Group g;
    // The lambda captures the query by reference, so each call reads the row that q.next() has
    // just moved to.
    auto time = [&q](const char *column) { return ReportFormats::time(q.value(QString::fromLatin1(column))); };
    // REG is the size of the list before the append, plus one, so the rows are numbered 1, 2, 3 in
    // statement order.
    while (q.next())
        g.details.append({{QStringLiteral("REG"), QString::number(g.details.size() + 1)},
                          {QStringLiteral("DATA_HORA"), q.value(QStringLiteral("data_reduzida")).toString()
                                                            + QLatin1Char(' ') + q.value(QStringLiteral("hora_reduzida")).toString()},
                          {QStringLiteral("PILOTO"), q.value(QStringLiteral("piloto")).toString()},
                          {QStringLiteral("CAT"), q.value(QStringLiteral("sigla_categoria")).toString()},
                          {QStringLiteral("VEICULO"), q.value(QStringLiteral("VEICULO")).toString()},
                          {QStringLiteral("BATERIA"), q.value(QStringLiteral("BATERIA")).toString()},
                          {QStringLiteral("LADO"), q.value(QStringLiteral("lado")).toString()},
                          {QStringLiteral("STATUS"), q.value(QStringLiteral("status")).toString()},
                          {QStringLiteral("REACAO"), time("REACAO")},
                          {QStringLiteral("TPES"), time("TPES")},
                          {QStringLiteral("T100"), time("T100")},
                          {QStringLiteral("VEL_FINAL"), ReportFormats::speed(q.value(QStringLiteral("VEL_FINAL")))},
                          {QStringLiteral("TPISTA"), time("TPISTA")},
                          {QStringLiteral("TFINAL"), time("TFINAL")}});
    // The group is appended even when the event has no runs, so the Data then holds one empty
    // group.
    d.groups.append(g);
    return d;
}

Report::Layout layout()
{
    const auto right = Qt::AlignRight;
    const auto centre = Qt::AlignHCenter;
    // Each entry gives a heading, the data key it shows, a width and an optional alignment.
    // Headings can differ from keys, for example "60FT" shows TPES and "PARC01" shows T100. The
    // last argument carries the status legend text printed with the table.
    return ListReport::tableLayout({{QStringLiteral("REG"), QStringLiteral("REG"), 9, centre},
                                    {QStringLiteral("DATA / HORA"), QStringLiteral("DATA_HORA"), 19, centre},
                                    {QStringLiteral("PILOTO"), QStringLiteral("PILOTO"), 38},
                                    {QStringLiteral("CAT"), QStringLiteral("CAT"), 12, centre},
                                    {QStringLiteral("VEICULO"), QStringLiteral("VEICULO"), 30},
                                    {QStringLiteral("B"), QStringLiteral("BATERIA"), 6, centre},
                                    {QStringLiteral("P"), QStringLiteral("LADO"), 6, centre},
                                    {QStringLiteral("S"), QStringLiteral("STATUS"), 6, centre},
                                    {QStringLiteral("REACAO"), QStringLiteral("REACAO"), 14, right},
                                    {QStringLiteral("60FT"), QStringLiteral("TPES"), 13, right},
                                    {QStringLiteral("PARC01"), QStringLiteral("T100"), 14, right},
                                    {QStringLiteral("KM/H"), QStringLiteral("VEL_FINAL"), 13, right},
                                    {QStringLiteral("PISTA"), QStringLiteral("TPISTA"), 14, right},
                                    {QStringLiteral("TOTAL"), QStringLiteral("TFINAL"), 14, right}},
                                   {false, false, false,
                                    QStringLiteral("STATUS: V = VALIDO, Q = QUEIMOU , D = DESLCASSIFICADO")});
}

Report::Document document(const ListContext &context)
{
    return Report::paginate(layout(), data(context), QStringLiteral("Todos Resultados"));
}

} // namespace AllResults
