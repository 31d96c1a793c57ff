/*
 * Builds the grouped practice results. load finds the championship's practice category and reads
 * one row per car: its best valid practice total and the lowest-code main category it is validly
 * inscribed in. It folds consecutive rows with the same category into SubCategory groups and then
 * fetches each car's runs. data flattens this into one heading group per category, each followed
 * by one group per car whose details are its runs. layout supplies the heading band, the car
 * header and the run table.
 */
#include "reports/TrainingResults.h"

#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace TrainingResults {

namespace {
// data tags heading groups with this name and layout registers the heading band under it, so both
// must read this one constant for the headings to find their band.
const QString kSubCategoryBand = QStringLiteral("subcategoria");

QList<Column> runColumns(double w)
{
    // The 12 mm taken from w is the same 12 that layout passes along with these columns to
    // runsUnderEachCar.
    return ReportBands::fitted({{QStringLiteral("B"), QStringLiteral("BATERIA"), 6, Qt::AlignHCenter},
                                {QStringLiteral("P"), QStringLiteral("LADO"), 6, Qt::AlignHCenter},
                                {QStringLiteral("Data"), QStringLiteral("DATA"), 10, Qt::AlignHCenter},
                                {QStringLiteral("Hora"), QStringLiteral("HORA"), 10, Qt::AlignHCenter},
                                {QStringLiteral("Status"), QStringLiteral("STATUS"), 16},
                                {QStringLiteral("Reação"), QStringLiteral("REACAO"), 13, Qt::AlignRight},
                                {QStringLiteral("60 pés"), QStringLiteral("TPES"), 13, Qt::AlignRight},
                                {QStringLiteral("Parcial"), QStringLiteral("T100"), 13, Qt::AlignRight},
                                {QStringLiteral("V. Final"), QStringLiteral("VEL_FINAL"), 13, Qt::AlignRight},
                                {QStringLiteral("T. Pista"), QStringLiteral("TPISTA"), 13, Qt::AlignRight},
                                {QStringLiteral("Total"), QStringLiteral("TFINAL"), 13, Qt::AlignRight}},
                               w - 12);
}

// An inscription's category that is a racing category of its own.
const char *kMainCategory = "IFNULL(c.TREINO, 'N') = 'N' AND IFNULL(c.MATA_MATA, 'N') = 'N'\n"
                            "        AND IFNULL(c.LISTA, 'N') = 'N' AND IFNULL(c.SHARKTANK, 'N') = 'N'";
} // namespace

int trainingCategory(const RaceConnection &db, int codCampeonato)
{
    // When several categories carry TREINO='S', the lowest CODIGO wins.
    QSqlQuery q = db.exec(QStringLiteral("select CODIGO from categoria\n"
                                         "where COD_CAMPEONATO=:cod_campeonato and TREINO='S'\n"
                                         "order by CODIGO limit 1"),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}});
    // 0 means no practice category, and load then returns an empty list without querying cars.
    return q.next() ? q.value(0).toInt() : 0;
}

QString carsStatement()
{
    // The inner query takes the car's valid, positive-total practice runs outside BATERIA 'T' and
    // keeps the minimum TFINAL. The correlated subquery reads :cod_evento a second time and picks
    // the lowest-code valid main-category inscription, or NULL if there is none. The LEFT JOIN
    // turns NULL into an empty SIGLA and 'SEM CATEGORIA'. Ordering by SIGLA and then by code keeps
    // each category's rows contiguous, which load relies on.
    return QStringLiteral("SELECT cars.*, IFNULL(sub.SIGLA, '') AS SIGLA, IFNULL(sub.CATEGORIA, 'SEM CATEGORIA') AS CATEGORIA,\n"
                          "  v.PLACA, v.VEICULO, v.PILOTO, v.APELIDO\n"
                          "FROM (SELECT t.COD_VEICULO, MIN(t.TFINAL) AS min_tfinal,\n"
                          "        (SELECT MIN(i.COD_CATEGORIA) FROM inscricao i\n"
                          "         JOIN categoria c ON c.CODIGO = i.COD_CATEGORIA\n"
                          "         WHERE i.COD_EVENTO = :cod_evento AND i.COD_VEICULO = t.COD_VEICULO AND i.VALIDO = 'S'\n"
                          "         AND %1) AS cod_subcat\n"
                          "      FROM resultados t\n"
                          "      WHERE t.COD_EVENTO = :cod_evento AND t.COD_CATEGORIA = :cod_treino\n"
                          "      AND t.BATERIA <> 'T' AND t.STATUS = 'Valido' AND t.TFINAL > 0\n"
                          "      GROUP BY t.COD_VEICULO) cars\n"
                          "JOIN veiculo v ON v.CODIGO = cars.COD_VEICULO\n"
                          "LEFT JOIN categoria sub ON sub.CODIGO = cars.cod_subcat\n"
                          // Cars with no category of their own come last.
                          "ORDER BY cars.cod_subcat IS NULL, sub.SIGLA, cars.cod_subcat, cars.min_tfinal, v.PILOTO, cars.COD_VEICULO")
        .arg(QString::fromLatin1(kMainCategory));
}

QString runsStatement()
{
    // No arg() is called on this string, so the % signs of the DATE_FORMAT patterns reach the
    // database as written; adding arg() would consume them. lado keeps the first upper-case letter
    // of lado_pista, and status_reduzido keeps ten characters.
    return QStringLiteral("SELECT resultados.*,\n"
                          "  LEFT(UPPER(resultados.lado_pista), 1) AS lado,\n"
                          "  LEFT(UPPER(resultados.status), 10) AS status_reduzido,\n"
                          "  DATE_FORMAT(resultados.data, '%d/%m') AS data_reduzida,\n"
                          "  DATE_FORMAT(resultados.hora, '%H:%i') AS hora_reduzida\n"
                          "FROM resultados\n"
                          "WHERE resultados.COD_EVENTO = :cod_evento\n"
                          "  AND resultados.COD_VEICULO = :cod_veiculo\n"
                          "  AND resultados.COD_CATEGORIA = :cod_subcat\n"
                          "  AND resultados.BATERIA <> 'T'\n"
                          "ORDER BY resultados.data, resultados.hora, resultados.CODIGO");
}

QList<SubCategory> load(const RaceConnection &db, int codEvento, int codCampeonato)
{
    const int training = trainingCategory(db, codCampeonato);
    QList<SubCategory> groups;
    if (training == 0)
        return groups;
    QSqlQuery q = db.exec(carsStatement(), {{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_treino"), training}});
    while (q.next()) {
        // A NULL cod_subcat reads as 0, so cars with no main category form group 0, which sorts
        // last.
        const int sub = q.value(QStringLiteral("cod_subcat")).toInt();
        // A new group starts only when the category code changes from the previous row. With the
        // ORDER BY above, each category appears once.
        if (groups.isEmpty() || groups.last().codigo != sub)
            groups.append({sub, q.value(QStringLiteral("SIGLA")).toString(), q.value(QStringLiteral("CATEGORIA")).toString(), {}});
        // runs starts empty and is filled by the second pass below.
        Car car{q.value(QStringLiteral("COD_VEICULO")).toInt(), q.value(QStringLiteral("PLACA")).toString(),
                q.value(QStringLiteral("VEICULO")).toString(), q.value(QStringLiteral("PILOTO")).toString(),
                q.value(QStringLiteral("APELIDO")).toString(), q.value(QStringLiteral("min_tfinal")).toDouble(), {}};
        groups.last().cars.append(car);
    }
    for (SubCategory &g : groups) {
        // Group 0 cars get no run query, so they are printed with their best total but no run
        // lines.
        if (g.codigo == 0)
            continue;
        for (Car &car : g.cars) {
            // One query runs per car and is filtered by the group's category code, so the run
            // lines are the car's runs under that category.
            QSqlQuery runs = db.exec(runsStatement(), {{QStringLiteral("cod_evento"), codEvento},
                                                       {QStringLiteral("cod_veiculo"), car.codVeiculo},
                                                       {QStringLiteral("cod_subcat"), g.codigo}});
            while (runs.next())
                car.runs.append(runs.record());
        }
    }
    return groups;
}

Data data(const ListContext &context, const QList<SubCategory> &groups)
{
    Data d = ListReport::standardData(context, QStringLiteral("RESULTADOS DOS TREINOS AGRUPADO"));
    for (const SubCategory &sub : groups) {
        // The heading group carries only a header, with QUANT as the car count, so a category of 3
        // cars shows "QUANT: 3". Its car groups follow it in order.
        Group heading;
        heading.headerBand = kSubCategoryBand;
        heading.header = {{QStringLiteral("SIGLA"), sub.sigla},
                          {QStringLiteral("CATEGORIA"), sub.categoria},
                          {QStringLiteral("QUANT"), QString::number(sub.cars.size())}};
        d.groups.append(heading);
        for (const Car &car : sub.cars) {
            Group g;
            g.header = {{QStringLiteral("PILOTO"), car.piloto},
                        {QStringLiteral("PLACA"), car.placa},
                        {QStringLiteral("APELIDO"), car.apelido},
                        {QStringLiteral("VEICULO"), car.veiculo},
                        {QStringLiteral("MIN_TFINAL"), ReportFormats::time(car.minTfinal)}};
            for (const QSqlRecord &run : car.runs) {
                // The lower-case names are the aliases from runsStatement, and the others are raw
                // resultados columns.
                auto value = [&run](const char *column) { return run.value(QString::fromLatin1(column)); };
                g.details.append({{QStringLiteral("BATERIA"), value("BATERIA").toString()},
                                  {QStringLiteral("LADO"), value("lado").toString()},
                                  {QStringLiteral("DATA"), value("data_reduzida").toString()},
                                  {QStringLiteral("HORA"), value("hora_reduzida").toString()},
                                  {QStringLiteral("STATUS"), value("status_reduzido").toString()},
                                  {QStringLiteral("REACAO"), ReportFormats::time(value("REACAO"))},
                                  {QStringLiteral("TPES"), ReportFormats::time(value("TPES"))},
                                  {QStringLiteral("T100"), ReportFormats::time(value("T100"))},
                                  {QStringLiteral("VEL_FINAL"), ReportFormats::speed(value("VEL_FINAL"))},
                                  {QStringLiteral("TPISTA"), ReportFormats::time(value("TPISTA"))},
                                  {QStringLiteral("TFINAL"), ReportFormats::time(value("TFINAL"))}});
            }
            d.groups.append(g);
        }
    }
    return d;
}

Layout layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    l.pageHeader = ReportBands::standardHeader(w);
    Band sub;
    // The category bar takes w - 30 and the count bar takes the last 29 mm, leaving a 1 mm gap
    // between them.
    sub.items << barText(QRectF(0, 1.5, w - 30, 6.5), QStringLiteral("CATEGORIA: {SIGLA} {CATEGORIA}"), font(9.5, true),
                         QColor(0x15, 0x19, 0x1e), Qt::white, Qt::AlignLeft | Qt::AlignVCenter)
              << barText(QRectF(w - 29, 1.5, 29, 6.5), QStringLiteral("QUANT: {QUANT}"), font(9, true),
                         QColor(0x15, 0x19, 0x1e));
    sub.heightMm = 9;
    // Heading groups use this band through headerBand, and every car group falls back to
    // groupHeader.
    l.headers.insert(kSubCategoryBand, sub);

    const QList<Column> runs = runColumns(w);
    Band &car = l.groupHeader;
    // The plate takes 16 mm and the name column spans w - 76 from 16, so it ends exactly where the
    // 60 mm best-total column starts.
    car.items << text(QRectF(0, 0.5, 16, 5), QStringLiteral("#{PLACA}"), font(9.5, true))
              << text(QRectF(16, 0.5, w - 76, 5), QStringLiteral("{PILOTO}"), font(9.5, true))
              << text(QRectF(16, 5.3, w - 76, 4), QStringLiteral("{APELIDO}  •  {VEICULO}"), font(7.5))
              << text(QRectF(w - 60, 0.5, 60, 4), QStringLiteral("Melhor treino"), font(7), Qt::AlignRight | Qt::AlignVCenter)
              << text(QRectF(w - 60, 4.3, 60, 5.5), QStringLiteral("{MIN_TFINAL}"), font(11, true), Qt::AlignRight | Qt::AlignVCenter);
    car.heightMm = 14.6;
    ListReport::runsUnderEachCar(l, runs, 12, 10, 4.2);
    l.pageFooter = ListReport::footer(w, {});
    return l;
}

Document document(const ListContext &context)
{
    // All queries run inside this call, and any database error from load leaves it before
    // pagination.
    return Report::paginate(layout(), data(context, load(context.db, context.event.codEvento, context.event.codCampeonato)),
                                QStringLiteral("Resultados dos Treinos"));
}

} // namespace TrainingResults
