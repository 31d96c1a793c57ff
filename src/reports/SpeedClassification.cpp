/*
 * Builds the speed classification report: cars ranked on r.VEL_FINAL over their valid runs, each
 * followed by its listed runs. rank loads the cars through Rankings::load, using the order from
 * ranking() and its own run filter. data turns them into groups whose header and detail values use
 * the keys that layout's bands read. document ties these together and returns an empty Document
 * when no car qualifies, and title serves both the report field and the document title.
 */
#include "reports/SpeedClassification.h"

#include "reports/ReportBands.h"
#include "reports/ReportFormats.h"

#include <QSqlRecord>
#include <QTime>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace SpeedClassification {

namespace {
// This SQL condition is shared by the ranking and the run listing. A NULL SHARKTANK counts as 'N',
// so only rows marked 'S' are left out.
const QString kNotShark = QStringLiteral("IFNULL(r.SHARKTANK, 'N') <> 'S'");

// These are the run detail columns. The second entry of each is the key that data fills in every
// detail row, and the two split headings come from the event.
QList<Column> runColumns(const EventInfo &event)
{
    return {{QStringLiteral("B"), QStringLiteral("B"), 8, Qt::AlignHCenter},
            {QStringLiteral("P"), QStringLiteral("P"), 15},
            {QStringLiteral("Reação"), QStringLiteral("REACAO"), 15, Qt::AlignRight},
            {QStringLiteral("60 pés"), QStringLiteral("TPES"), 15, Qt::AlignRight},
            {QStringLiteral("Vel. Final"), QStringLiteral("VEL_FINAL"), 16, Qt::AlignRight},
            {QStringLiteral("T. Pista"), QStringLiteral("TPISTA"), 16, Qt::AlignRight},
            {QStringLiteral("Total (R+P)"), QStringLiteral("TFINAL"), 19, Qt::AlignRight},
            {QStringLiteral("Status"), QStringLiteral("STATUS"), 17, Qt::AlignHCenter},
            {QStringLiteral("Hora"), QStringLiteral("HORA"), 15, Qt::AlignHCenter},
            {QStringLiteral("Penal."), QStringLiteral("TPENALIZACAO"), 13, Qt::AlignRight},
            {event.s100, QStringLiteral("T100"), 15, Qt::AlignRight},
            {event.s50, QStringLiteral("T50"), 15, Qt::AlignRight}};
}

} // namespace

RankingStatement::Order ranking()
{
    // Cars are ranked by r.VEL_FINAL, counting only 'Valido' runs with a positive total that are
    // not marked SHARKTANK.
    return {QStringLiteral("r.VEL_FINAL"), QStringLiteral("r.TFINAL > 0 AND r.STATUS = 'Valido' AND ") + kNotShark,
            true, false};
}

QList<RankedCar> rank(const RaceConnection &db, int codEvento)
{
    Rankings::Runs runs;
    // The listed runs are wider than the ranked ones: any status counts, but runs with BATERIA
    // 'T', totals of 2 or less and SHARKTANK runs are left out.
    runs.conditions = QStringLiteral("r.BATERIA <> 'T' AND r.TFINAL > 2 AND ") + kNotShark;
    // Runs are listed by status descending, then fastest first, with CODIGO breaking ties so the
    // order repeats.
    runs.order = QStringLiteral("r.STATUS DESC, r.VEL_FINAL DESC, r.CODIGO");
    return Rankings::load(db, ranking(), codEvento, 0, runs);
}

QString title(const EventInfo &event)
{
    // A trackLength of 201 gives a title ending in "- 201m".
    return QStringLiteral("CLASSIFICAÇÃO POR VELOCIDADE - ") + QString::number(event.trackLength) + QLatin1Char('m');
}

Data data(const EventInfo &event, const QList<RankedCar> &cars, const QDateTime &printedAt)
{
    Data d;
    ReportBands::fillStandard(d, event, printedAt);
    d.fields.insert(ReportBands::kTitle, title(event));
    for (qsizetype i = 0; i < cars.size(); ++i) {
        const RankedCar &car = cars.at(i);
        // The position is the car's index in the ranked list plus one, so equal speeds still get
        // distinct positions.
        Group g;
        g.header = {{QStringLiteral("POS"), ReportFormats::place(int(i) + 1)},
                    {QStringLiteral("PLACA"), car.placa},
                    {QStringLiteral("PILOTO"), car.piloto},
                    {QStringLiteral("VEICULO"), car.veiculo},
                    {QStringLiteral("CIDADE"), car.cidade},
                    {QStringLiteral("MAX"), ReportFormats::speed(car.value)}};
        // Each run becomes one detail row. Its keys must match the second entries of runColumns,
        // or the cell reads blank.
        for (const QSqlRecord &run : car.runs) {
            auto value = [&](const char *column) { return run.value(QString::fromLatin1(column)); };
            g.details.append({{QStringLiteral("B"), value("BATERIA").toString()},
                              {QStringLiteral("P"), value("LADO_PISTA").toString()},
                              {QStringLiteral("REACAO"), ReportFormats::time(value("REACAO"))},
                              {QStringLiteral("TPES"), ReportFormats::time(value("TPES"))},
                              {QStringLiteral("VEL_FINAL"), ReportFormats::speed(value("VEL_FINAL"))},
                              {QStringLiteral("TPISTA"), ReportFormats::time(value("TPISTA"))},
                              {QStringLiteral("TFINAL"), ReportFormats::total(value("TFINAL"))},
                              {QStringLiteral("STATUS"), value("STATUS").toString()},
                              {QStringLiteral("HORA"), value("HORA").toTime().toString(QStringLiteral("HH:mm:ss"))},
                              {QStringLiteral("TPENALIZACAO"), ReportFormats::time(value("TPENALIZACAO"))},
                              {QStringLiteral("T100"), ReportFormats::time(value("T100"))},
                              {QStringLiteral("T50"), ReportFormats::time(value("T50"))}});
        }
        d.groups.append(g);
    }
    return d;
}

Layout layout(const EventInfo &event)
{
    Layout l;
    const double w = l.contentWidthMm();
    Band &h = l.pageHeader;
    // Header text starts at 42 mm, which is 4 mm right of the 38 mm logo.
    const double textX = 42;
    h.items << image(QRectF(0, 0, 38, 22), ReportBands::kLogo)
            << text(QRectF(textX, 0, w - textX, 5.5), QStringLiteral("{ORGANIZADOR}"), font(11, true))
            << text(QRectF(textX, 5.5, w - textX, 4), QStringLiteral("Site: {SITE}   Fone: {FONE}   E-mail: {EMAIL}"),
                    font(7.5))
            << text(QRectF(textX, 9.5, w - textX, 4), QStringLiteral("Campeonato: {CAMPEONATO}   Evento: {EVENTO}"),
                    font(7.5))
            << text(QRectF(textX, 13.5, w - textX, 4),
                    QStringLiteral("Data: {DATA_EVENTO}   Local: {LOCAL}"), font(7.5))
            << text(QRectF(0, 23, w, 7), QStringLiteral("{TITULO}"), font(13, true), Qt::AlignCenter)
            << text(QRectF(0, 30, w, 3.5), QStringLiteral("{CREDITO}"), font(6.5), Qt::AlignCenter);
    // The car columns are fitted to the full content width. The page-header headings and the
    // group-header cells share these positions.
    const QList<Column> cars = ReportBands::fitted({{QStringLiteral("Pos."), QStringLiteral("POS"), 12, Qt::AlignHCenter},
                                       {QStringLiteral("Nº"), QStringLiteral("PLACA"), 12, Qt::AlignHCenter},
                                       {QStringLiteral("Piloto"), QStringLiteral("PILOTO"), 55},
                                       {QStringLiteral("Veiculo"), QStringLiteral("VEICULO"), 40},
                                       {QStringLiteral("Maior Velocidade"), QStringLiteral("MAX"), 30, Qt::AlignHCenter},
                                       {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 45}},
                                      w);
    // The car headings start at 34.5 mm and are 4.5 mm high, ending at 39 mm inside the 40 mm
    // header.
    h.items << ReportBands::headings(cars, 34.5, 4.5, 7.5);
    h.heightMm = 40;

    // The run columns are fitted to w − 6, and every run heading and cell is shifted 6 mm right,
    // indenting the runs under their car.
    const QList<Column> runs = ReportBands::fitted(runColumns(event), w - 6);
    Band &car = l.groupHeader;
    // A dark bar sits behind the car row, and its cells are turned bold and white to read on it.
    car.items << box(QRectF(0, 0.5, w, 5.5), QColor(0x15, 0x19, 0x1e));
    for (Item cell : ReportBands::cells(cars, 0.5, 5.5, 8.5)) {
        cell.font.bold = true;
        cell.color = Qt::white;
        car.items << cell;
    }
    for (Item heading : ReportBands::headings(runs, 6.5, 3.8, 6.5)) {
        heading.mm.translate(6, 0);
        car.items << heading;
    }
    // The group header holds the car bar from 0.5 to 6 mm and the run headings from 6.5 mm, 10.5
    // mm in all.
    car.heightMm = 10.5;
    l.detail.heightMm = 3.9;
    // This grey is the band's zebra colour, which paintPage lays under the detail rows marked as
    // shaded.
    l.detail.zebra = QColor(0xea, 0xea, 0xea);
    for (Item cell : ReportBands::cells(runs, 0, 3.9, 7)) {
        cell.mm.translate(6, 0);
        l.detail.items << cell;
    }
    // The group footer has no items. Its 2 mm only separate one car's runs from the next car.
    l.groupFooter.heightMm = 2.0;

    // {PAGE} and {PAGES} are filled per page by Page::expand from the page's number and count.
    Band &f = l.pageFooter;
    f.items << line(0, 0.5, w)
            << text(QRectF(0, 1, w / 3, 4), QStringLiteral("Impresso em: {IMPRESSO}"), font(7))
            << text(QRectF(w / 3, 1, w / 3, 4), QStringLiteral("Pag.: {PAGE}/{PAGES}"), font(7), Qt::AlignCenter)
            << text(QRectF(0, 5, w, 4), ReportBands::notice(), font(8, true), Qt::AlignCenter)
            << text(QRectF(0, 9, w, 3.5), QStringLiteral("{CREDITO}"), font(6.5), Qt::AlignCenter);
    f.heightMm = 13;
    return l;
}

Document document(const RaceConnection &db, const EventInfo &event, const QDateTime &printedAt)
{
    const QList<RankedCar> cars = rank(db, event.codEvento);
    // With no ranked car the result is an empty Document, which paintDocument returns from without
    // starting a painter.
    if (cars.isEmpty())
        return {};
    return paginate(layout(event), data(event, cars, printedAt), title(event));
}

} // namespace SpeedClassification
