/*
 * Ranks the cars of a category by their smallest positive TOTAL_SEC in RESULT_JEEP and prints each
 * car as a group with its runs under it. rank runs the ranking statement, then for each ranked car
 * reads its VEICULO row and its runs from resultados. data turns that list, in ranking order, into
 * one group per car numbered from 1. layout supplies the page header, the car band and the
 * indented runs table. document prints one category; wholeEvent appends one paginated block for
 * each category that has any ranked car.
 */
#include "reports/JeepClassification.h"

#include "data/RaceConnection.h"
#include "reports/ClassificationReport.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace JeepClassification {

namespace {
const QString kTitle = QStringLiteral("Classificação Jeep");

// The columns are fitted to w − 20 because runsUnderEachCar shifts them 20 mm to the right, so the
// table still ends at the content edge.
QList<Column> runColumns(double w)
{
    return ReportBands::fitted({{QStringLiteral("Bateria"), QStringLiteral("BATERIA"), 14, Qt::AlignHCenter},
                                {QStringLiteral("Lado"), QStringLiteral("LADO_PISTA"), 18},
                                {QStringLiteral("Bonus"), QStringLiteral("TBONUS"), 16, Qt::AlignRight},
                                {QStringLiteral("Penaliz"), QStringLiteral("TPENALIZACAO"), 16, Qt::AlignRight},
                                {QStringLiteral("Total (R+P)"), QStringLiteral("TFINAL"), 20, Qt::AlignRight},
                                {QStringLiteral("Status"), QStringLiteral("STATUS"), 18, Qt::AlignHCenter}},
                               w - 20);
}
} // namespace

QString rankingStatement()
{
    // Only positive TOTAL_SEC rows count, so a car whose sums are all zero or negative is not
    // ranked. Cars with the same minimum fall back to vehicle code order, which keeps the order
    // repeatable.
    return QStringLiteral("SELECT RESULT_JEEP.COD_VEICULO, min(TOTAL_SEC) AS MIN\n"
                          "FROM RESULT_JEEP\n"
                          "where COD_EVENTO=:cod_evento\n"
                          "AND ( RESULT_JEEP.COD_CATEGORIA= :cod_categoria)\n"
                          "and TOTAL_SEC>0\n"
                          "GROUP BY RESULT_JEEP.COD_VEICULO\n"
                          "ORDER BY  min(TOTAL_SEC) , RESULT_JEEP.COD_VEICULO");
}

QString runsStatement()
{
    // Drops heat 'T' and the ErroFA and ErroFB statuses; a NULL BATERIA or STATUS also drops the
    // run, since <> against NULL is never true. Runs sort by status descending, then by final time
    // ascending.
    return QStringLiteral("select * from resultados\n"
                          "where cod_evento=:cod_evento\n"
                          "and cod_categoria=:cod_categoria\n"
                          "and cod_veiculo=:cod_veiculo\n"
                          "and bateria <>'T'\n"
                          "and status<>'ErroFA'\n"
                          "and status<>'ErroFB'\n"
                          "order by status desc, tfinal asc");
}

QList<Car> rank(const RaceConnection &db, int codEvento, int codCategoria)
{
    // Shared by the ranking query and the per-car runs query, which adds cod_veiculo to a copy of
    // it.
    const QVariantMap params{{QStringLiteral("cod_evento"), codEvento}, {QStringLiteral("cod_categoria"), codCategoria}};
    QSqlQuery q = db.exec(rankingStatement(), params);
    QList<Car> cars;
    // Column 0 is COD_VEICULO; the text and runs members start empty and are filled in the loop
    // below.
    while (q.next())
        cars.append({q.value(0).toInt(), q.value(QStringLiteral("MIN")).toDouble(), {}, {}, {}, {}});
    for (Car &car : cars) {
        // Each car costs one VEICULO query and one runs query. A car without a VEICULO row keeps
        // empty plate, driver and vehicle text but keeps its place.
        QSqlQuery v = db.exec(QStringLiteral("select * from VEICULO\nwhere codigo=:cod_veiculo"),
                              {{QStringLiteral("cod_veiculo"), car.codVeiculo}});
        if (v.next()) {
            car.placa = v.value(QStringLiteral("PLACA")).toString();
            car.piloto = v.value(QStringLiteral("PILOTO")).toString();
            car.veiculo = v.value(QStringLiteral("VEICULO")).toString();
        }
        // Copied so that params keeps only event and category for the next car.
        QVariantMap runParams = params;
        runParams.insert(QStringLiteral("cod_veiculo"), car.codVeiculo);
        QSqlQuery runs = db.exec(runsStatement(), runParams);
        while (runs.next())
            car.runs.append(runs.record());
    }
    return cars;
}

Data data(const ListContext &context, const ReportCategory &category, const QList<Car> &cars)
{
    Data d = ListReport::standardData(context, QStringLiteral("CLASSIFICAÇÃO"));
    // The Jeep header carries the organiser's own picture, when the program folder has one.
    d.images.insert(ReportBands::kLogo, ListReport::logoFile());
    // CATEGORIA is the sigla and the name joined by one space.
    d.fields.insert(QStringLiteral("CATEGORIA"), category.sigla + QLatin1Char(' ') + category.categoria);
    d.fields.insert(QStringLiteral("PATROCINADOR"), context.event.patrocinador);
    for (qsizetype i = 0; i < cars.size(); ++i) {
        const Car &car = cars.at(i);
        Group g;
        // The place comes from the list index, so the first car is place 1 and cars with equal
        // best sums still get separate places.
        g.header = {{QStringLiteral("POS"), ReportFormats::place(int(i) + 1)},
                    {QStringLiteral("PLACA"), car.placa},
                    {QStringLiteral("PILOTO"), car.piloto},
                    {QStringLiteral("VEICULO"), car.veiculo},
                    {QStringLiteral("TOTAL"), ReportFormats::minutesSeconds(car.best)}};
        // Each run's values are formatted to text here, under the same keys that the run columns
        // read.
        for (const QSqlRecord &run : car.runs)
            g.details.append({{QStringLiteral("BATERIA"), run.value(QStringLiteral("BATERIA")).toString()},
                              {QStringLiteral("LADO_PISTA"), run.value(QStringLiteral("LADO_PISTA")).toString()},
                              {QStringLiteral("TBONUS"), ReportFormats::time(run.value(QStringLiteral("TBONUS")))},
                              {QStringLiteral("TPENALIZACAO"),
                               ReportFormats::time(run.value(QStringLiteral("TPENALIZACAO")))},
                              {QStringLiteral("TFINAL"), ReportFormats::minutesSeconds(run.value(QStringLiteral("TFINAL")))},
                              {QStringLiteral("STATUS"), run.value(QStringLiteral("STATUS")).toString()}});
        d.groups.append(g);
    }
    return d;
}

Layout layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    Band &h = l.pageHeader;
    // The header texts start at 42 mm, which leaves a 4 mm gap to the right of the 38 mm logo box.
    const double x = 42;
    h.items << image(QRectF(0, 0, 38, 24), ReportBands::kLogo)
            << text(QRectF(x, 0, w - x, 5.5), QStringLiteral("{ORGANIZADOR}"), font(11, true))
            << text(QRectF(x, 5.5, w - x, 4), QStringLiteral("Site: {SITE}   Fone: {FONE}   E-mail: {EMAIL}"), font(7.5))
            << text(QRectF(x, 9.5, w - x, 4), QStringLiteral("Campeonato: {CAMPEONATO}   Evento: {EVENTO}"), font(7.5))
            << text(QRectF(x, 13.5, w - x, 4), QStringLiteral("Data: {DATA_EVENTO}   Local: {LOCAL}"), font(7.5))
            << text(QRectF(x, 17.5, w - x, 4.5), QStringLiteral("Categoria: {CATEGORIA}"), font(8.5, true))
            << text(QRectF(0, 24.5, w, 7), QStringLiteral("CLASSIFICAÇÃO"), font(13, true), Qt::AlignCenter)
            << text(QRectF(0, 31.5, w, 4), QStringLiteral("Patrocinio: {PATROCINADOR}"), font(8), Qt::AlignCenter)
            << text(QRectF(0, 35.5, w, 3.5), QStringLiteral("{CREDITO}"), font(6.5), Qt::AlignCenter)
            << line(0, 39.5, w);
    h.heightMm = 41;

    const QList<Column> runs = runColumns(w);
    Band &car = l.groupHeader;
    car.items << box(QRectF(0, 1, 15, 10), QColor(0x15, 0x19, 0x1e))
              << barText(QRectF(0, 1, 15, 10), QStringLiteral("{POS}"), font(13, true), QColor(0x15, 0x19, 0x1e))
              << text(QRectF(17, 0.6, 20, 5), QStringLiteral("#{PLACA}"), font(10, true))
              << text(QRectF(37, 0.6, w - 107, 5), QStringLiteral("{PILOTO}"), font(10, true))
              << text(QRectF(17, 5.8, w - 87, 4.5), QStringLiteral("{VEICULO}"), font(8))
              << text(QRectF(w - 70, 0, 70, 5), QStringLiteral("Tempo Total:"), font(7.5), Qt::AlignRight | Qt::AlignVCenter)
              << text(QRectF(w - 70, 4.5, 70, 7), QStringLiteral("{TOTAL}"), font(14, true), Qt::AlignRight | Qt::AlignVCenter);
    // 17.4 mm holds the car line plus the run headings that runsUnderEachCar places at 12.5 mm
    // with a height of 4.4 mm, ending at 16.9 mm.
    car.heightMm = 17.4;
    ListReport::runsUnderEachCar(l, runs, 20, 12.5, 4.4);
    // Only the print time and credit lines go in the footer.
    l.pageFooter = ListReport::footer(w, {false, false, true, {}});
    return l;
}

Document document(const ListContext &context, const ReportCategory &category)
{
    return Report::paginate(layout(), data(context, category, rank(context.db, context.event.codEvento, category.codigo)),
                                kTitle + QStringLiteral(" - ") + category.sigla);
}

Document wholeEvent(const ListContext &context)
{
    Document doc;
    // The categories come from the event's championship; a category whose ranking is empty adds no
    // pages at all.
    for (const ReportCategory &c : ClassificationReport::categories(context.db, context.event.codCampeonato)) {
        const QList<Car> cars = rank(context.db, context.event.codEvento, c.codigo);
        if (!cars.isEmpty())
            doc.append(Report::paginate(layout(), data(context, c, cars), kTitle));
    }
    // The title is set after every append, so it is kTitle alone, without any category sigla.
    doc.title = kTitle;
    return doc;
}

} // namespace JeepClassification
