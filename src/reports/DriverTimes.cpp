/*
 * Builds the per-driver times report for one vehicle. The event's runs outside battery 'T' are
 * read twice: newest first for the table, and oldest first for the chart. The table rows carry a
 * derived R+P sum and split differences. A bar chart is added in the summary band only when the
 * context supplies a chart renderer and there are runs to chart. document() builds one driver and
 * throws when the vehicle is missing; wholeEvent() appends one such document per vehicle with runs
 * in the event.
 */
#include "reports/DriverTimes.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>
#include <QTime>

#include <algorithm>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace DriverTimes {

namespace {
const QString kChart = QStringLiteral("grafico");
constexpr double kChartMm = 78.0;

// The field names match the keys data() inserts. Captions come from the event's s100 split and its
// track length.
QList<Column> columns(const EventInfo &event)
{
    const QString track = QString::number(event.trackLength) + QLatin1Char('M');
    const auto right = Qt::AlignRight;
    return {{QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), 34},
            {QStringLiteral("B"), QStringLiteral("BATERIA"), 6, Qt::AlignHCenter},
            {QStringLiteral("P"), QStringLiteral("LADO_PISTA"), 14},
            {QStringLiteral("Hora"), QStringLiteral("HORA"), 14, Qt::AlignHCenter},
            {QStringLiteral("Status"), QStringLiteral("STATUS"), 15},
            {QStringLiteral("Reação"), QStringLiteral("REACAO"), 13, right},
            {QStringLiteral("60 pés"), QStringLiteral("TPES"), 13, right},
            {event.s100, QStringLiteral("T100"), 13, right},
            {track, QStringLiteral("TPISTA"), 13, right},
            {QStringLiteral("Total"), QStringLiteral("TFINAL"), 14, right},
            {QStringLiteral("V. Final km/h"), QStringLiteral("VEL_FINAL"), 17, right},
            {QStringLiteral("R + P"), QStringLiteral("RP"), 13, right},
            {QStringLiteral("60ft - ") + event.s100, QStringLiteral("DIF1"), 18, right},
            {event.s100 + QStringLiteral(" - ") + track, QStringLiteral("DIF2"), 20, right},
            {QStringLiteral("Alvo"), QStringLiteral("TMP_ALVO"), 13, right},
            {QStringLiteral("Na Mosca"), QStringLiteral("NA_MOSCA"), 14, right}};
}

// Returns nullopt when no VEICULO row has that code.
std::optional<Driver> findDriver(const RaceConnection &db, int codVeiculo)
{
    QSqlQuery v = db.exec(QStringLiteral("select * from VEICULO\nwhere codigo=:cod_veiculo"),
                          {{QStringLiteral("cod_veiculo"), codVeiculo}});
    if (!v.next())
        return std::nullopt;
    return Driver{codVeiculo, v.value(QStringLiteral("PLACA")).toString(), v.value(QStringLiteral("PILOTO")).toString(),
                  v.value(QStringLiteral("VEICULO")).toString(), v.value(QStringLiteral("EQUIPE")).toString()};
}

Document build(const ListContext &context, const Driver &driver)
{
    // The table keeps only runs with TPISTA above 1, while the chart also takes the rest. The two
    // lists can therefore differ in length.
    const QList<QSqlRecord> table = runs(context.db, tableStatement(), context.event.codEvento, driver.codVeiculo);
    QList<QSqlRecord> charted = runs(context.db, chartStatement(), context.event.codEvento, driver.codVeiculo);
    std::reverse(charted.begin(), charted.end()); // oldest run first in the legend
    const BarChartModel chart = chartModel(context.event, charted);
    Data d = data(context, driver, table);
    // The chart is drawn only when the context holds a renderer and there is at least one series.
    // The drawing is stored under the same key that layout() places in the summary band.
    const bool withChart = context.chart && !chart.series.isEmpty();
    if (withChart)
        d.drawings.insert(kChart, context.chart(chart));
    return Report::paginate(layout(context.event, withChart), d,
                                QStringLiteral("Tempos do Piloto - #") + driver.placa);
}
} // namespace

// A NULL SHARKTANK fails the UPPER comparison in SQL, so only rows explicitly marked 'N' reach the
// table.
QString tableStatement()
{
    return QStringLiteral("select resultados.*, categoria.sigla, categoria.categoria\n"
                          "from categoria\n"
                          "   inner join resultados on (categoria.codigo = resultados.cod_categoria)\n"
                          "where cod_evento=:cod_evento\n"
                          "and (UPPER(resultados.SHARKTANK) = UPPER('N'))\n"
                          "and cod_veiculo=:cod_veiculo\n"
                          "and bateria <>'T'\n"
                          "and resultados.tpista>1\n"
                          "order by data desc, hora desc");
}

// resultados.codigo breaks ties between runs with the same date and hour, so the reversal in
// build() gives a fixed legend order.
QString chartStatement()
{
    // As the table without its track-time condition; the Shark Tank copies stay out here too.
    return QStringLiteral("select resultados.*, categoria.sigla, categoria.categoria\n"
                          "from categoria\n"
                          "   inner join resultados on (categoria.codigo = resultados.cod_categoria)\n"
                          "where cod_evento=:cod_evento\n"
                          "and %1\n"
                          "and cod_veiculo=:cod_veiculo\n"
                          "and bateria <>'T'\n"
                          "order by data desc, hora desc, resultados.codigo desc")
        .arg(ListReport::notSharkSql(QStringLiteral("resultados")));
}

// Copies every record of the statement; no matching run gives an empty list.
QList<QSqlRecord> runs(const RaceConnection &db, const QString &statement, int codEvento, int codVeiculo)
{
    QSqlQuery q = db.exec(statement, {{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_veiculo"), codVeiculo}});
    QList<QSqlRecord> out;
    while (q.next())
        out.append(q.record());
    return out;
}

// Gives the time between two splits, clamped at zero. TPES 1.200 and T100 4.500 give 3.300. A
// missing or non-positive split prints as zero instead of a misleading difference.
QString splitDifference(const QVariant &shorter, const QVariant &longer)
{
    const double a = shorter.toDouble();
    const double b = longer.toDouble();
    if (a <= 0 || b <= 0)
        return ReportFormats::time(0.0);
    return ReportFormats::time(std::max(0.0, b - a));
}

// One series per run, titled by its hour. Its six values follow the same order as the six category
// captions: reaction, 60 ft, s50, s100, track and total.
BarChartModel chartModel(const EventInfo &event, const QList<QSqlRecord> &runs)
{
    BarChartModel m;
    m.categories = {QStringLiteral("REACAO"), QStringLiteral("60P"), event.s50, event.s100, QStringLiteral("PISTA"),
                    QStringLiteral("TOTAL(R+P)")};
    for (const QSqlRecord &run : runs) {
        BarChartModel::Series s;
        s.title = run.value(QStringLiteral("HORA")).toTime().toString(QStringLiteral("HH:mm:ss"));
        for (const char *column : {"REACAO", "TPES", "T50", "T100", "TPISTA", "TFINAL"})
            s.values.append(run.value(QString::fromLatin1(column)).toDouble());
        m.series.append(s);
    }
    return m;
}

// All runs go into one group. RP is summed here from REACAO and TPISTA: 0.150 + 7.100 prints
// 7.250, and a NULL counts as 0.
Data data(const ListContext &context, const Driver &driver, const QList<QSqlRecord> &table)
{
    Data d = ListReport::standardData(context, QLatin1Char('#') + driver.placa + QStringLiteral(" - ") + driver.piloto,
                                      QStringLiteral("Veiculo: ") + driver.veiculo + QStringLiteral(" | Equipe: ")
                                          + driver.equipe);
    Group g;
    for (const QSqlRecord &run : table) {
        auto value = [&run](const char *column) { return run.value(QString::fromLatin1(column)); };
        auto time = [&value](const char *column) { return ReportFormats::time(value(column)); };
        g.details.append({{QStringLiteral("CATEGORIA"), value("categoria").toString()},
                          {QStringLiteral("BATERIA"), value("BATERIA").toString()},
                          {QStringLiteral("LADO_PISTA"), value("LADO_PISTA").toString()},
                          {QStringLiteral("HORA"), value("HORA").toTime().toString(QStringLiteral("HH:mm:ss"))},
                          {QStringLiteral("STATUS"), value("STATUS").toString()},
                          {QStringLiteral("REACAO"), time("REACAO")},
                          {QStringLiteral("TPES"), time("TPES")},
                          {QStringLiteral("T100"), time("T100")},
                          {QStringLiteral("TPISTA"), time("TPISTA")},
                          {QStringLiteral("TFINAL"), time("TFINAL")},
                          {QStringLiteral("VEL_FINAL"), ReportFormats::speed(value("VEL_FINAL"))},
                          {QStringLiteral("RP"), ReportFormats::time(value("REACAO").toDouble() + value("TPISTA").toDouble())},
                          {QStringLiteral("DIF1"), splitDifference(value("TPES"), value("T100"))},
                          {QStringLiteral("DIF2"), splitDifference(value("T100"), value("TPISTA"))},
                          {QStringLiteral("TMP_ALVO"), time("TMP_ALVO")},
                          {QStringLiteral("NA_MOSCA"), time("NA_MOSCA")}});
    }
    d.groups.append(g);
    return d;
}

Layout layout(const EventInfo &event, bool withChart)
{
    Layout l = ListReport::tableLayout(columns(event), {true, true, false, {}}, true);
    // The chart fills a 78 mm summary band and starts 3 mm down to leave a gap above it.
    if (withChart) {
        const double w = l.contentWidthMm();
        l.summary.items << drawing(QRectF(0, 3, w, kChartMm - 3), kChart);
        l.summary.heightMm = kChartMm;
    }
    return l;
}

Document document(const ListContext &context, int codVeiculo)
{
    const std::optional<Driver> driver = findDriver(context.db, codVeiculo);
    // An unknown vehicle code aborts with RaceError, where wholeEvent() skips it.
    if (!driver)
        throw RaceError(QStringLiteral("Piloto nao encontrado"));
    return build(context, *driver);
}

Document wholeEvent(const ListContext &context)
{
    // Vehicles are ordered by their plate as a number, then as text, then by code. Plates like "9"
    // and "10" therefore come out in numeric order.
    QSqlQuery q = context.db.exec(QStringLiteral("SELECT DISTINCT r.COD_VEICULO, v.PLACA FROM resultados r\n"
                                                 "JOIN veiculo v ON v.CODIGO = r.COD_VEICULO\n"
                                                 "WHERE r.COD_EVENTO = :cod_evento AND r.BATERIA <> 'T' AND %1\n"
                                                 "ORDER BY CAST(v.PLACA AS UNSIGNED), v.PLACA, r.COD_VEICULO")
                                      .arg(ListReport::notSharkSql(QStringLiteral("r"))),
                                  {{QStringLiteral("cod_evento"), context.event.codEvento}});
    Document doc;
    while (q.next())
        if (const std::optional<Driver> driver = findDriver(context.db, q.value(0).toInt()))
            doc.append(build(context, *driver));
    doc.title = QStringLiteral("Tempos dos Pilotos");
    return doc;
}

} // namespace DriverTimes
