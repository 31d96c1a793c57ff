/*
 * Builds the classification of one category under one criterion and lays it out for printing.
 * categories() reads a championship's categories in start order, rank() loads the ranked cars (and
 * optionally their runs) through Rankings, and data() turns them into one group per car with its
 * runs as detail rows. layout() builds the page bands; their run columns depend on whether the
 * event has a launched start and whether the category shows target times. receiptData() and
 * receiptLayout() reuse data() in summary form for an 80 mm receipt list. The keys that
 * carValues() and runValues() insert must match the "{KEY}" placeholders and column fields used by
 * the layouts.
 */
#include "reports/ClassificationReport.h"

#include "data/RaceConnection.h"
#include "reports/ClassificationCriteria.h"
#include "reports/ReportBands.h"
#include "reports/ReportFonts.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace {
// Grey fill handed to the detail band's zebra setting for the run lines.
const QColor kZebra(0xea, 0xea, 0xea);
// Band heights in millimetres: a car band is 17 mm in summary mode, and 17 + 4.2 = 21.2 mm when
// the run headings sit under it.
constexpr double kRunLineMm = 4.2;
constexpr double kCarBandMm = 17.0;
constexpr double kHeadingMm = 4.2;


// Reads a column by its Latin-1 name as text; a column absent from the record gives an invalid
// QVariant and so an empty string.
QString text(const QSqlRecord &run, const char *column) { return run.value(QString::fromLatin1(column)).toString(); }
} // namespace

// The criterion is normalized once here, so criterion() returns the normalized value rather than
// the one passed in. Every later choice (title, ranking, wholeEvent) uses that value.
ClassificationReport::ClassificationReport(const EventInfo &event, int criterion, const QDateTime &printedAt)
    : m_event(event), m_criterion(ClassificationCriteria::normalized(criterion)), m_printedAt(printedAt)
{
}

// Categories without ORDEM_LARGADA sort after every numbered one, because they take 9999. SIGLA
// and then CODIGO break ties, so the order is stable. No rows gives an empty list.
QList<ReportCategory> ClassificationReport::categories(const RaceConnection &db, int codCampeonato)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT CODIGO, SIGLA, CATEGORIA, NA_MOSCA FROM categoria\n"
                                         "WHERE COD_CAMPEONATO = :cod_campeonato\n"
                                         "ORDER BY IFNULL(ORDEM_LARGADA, 9999), SIGLA, CODIGO"),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}});
    QList<ReportCategory> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                    q.value(3).toString() == QLatin1String("S")});
    return out;
}

// Depends on both the criterion and the event's launchedStart flag. It decides the subtitle, the
// Shark Tank filter in rank() and the receipt captions.
bool ClassificationReport::wholeEvent() const
{
    return ClassificationCriteria::wholeEvent(m_criterion, m_event.launchedStart);
}

// The caller's withRuns goes straight into runs.load, so the page summary and the receipt can skip
// loading runs. Run rows from battery 'T' and rows with TFINAL of 2 or less are always excluded.
QList<RankedCar> ClassificationReport::rank(const RaceConnection &db, const ReportCategory &category,
                                            bool withRuns) const
{
    Rankings::Runs runs;
    runs.load = withRuns;
    runs.conditions = QStringLiteral("r.BATERIA <> 'T' AND r.TFINAL > 2");
    // Only the whole-event ranking drops Shark Tank rows. A NULL SHARKTANK counts as 'N' and so
    // stays in.
    if (wholeEvent())
        runs.conditions += QStringLiteral(" AND IFNULL(r.SHARKTANK, 'N') <> 'S'");
    // Run lines come ordered by STATUS descending, then by their CODIGO.
    runs.order = QStringLiteral("r.STATUS DESC, r.CODIGO");
    return Rankings::load(db, ClassificationCriteria::ranking(m_criterion, m_event.launchedStart), m_event.codEvento,
                          category.codigo, runs);
}

QString ClassificationReport::title() const { return ClassificationCriteria::title(m_criterion, m_event); }

QString ClassificationReport::categoryLine(const ReportCategory &category) const
{
    // The reaction list spans every category: it names none.
    if (wholeEvent())
        return QStringLiteral("TODAS AS CATEGORIAS");
    // For example, SIGLA "PRO" and CATEGORIA "Pro Mod" give "CATEG.: PRO - Pro Mod".
    return QStringLiteral("CATEG.: ") + category.sigla + QStringLiteral(" - ") + category.categoria;
}

QString ClassificationReport::valueText(double value) const
{
    // A launched start ranks by speed, which is printed padded; any other event ranks by time,
    // formatted by FormataTempo.
    return m_event.launchedStart ? ReportFormats::paddedSpeed(value) : ReportFormats::FormataTempo(value);
}

QString ClassificationReport::differenceText(double car, double reference) const
{
    if (m_event.launchedStart)
        return ReportFormats::speed(reference - car);
    return ReportFormats::difference(car - reference);
}

bool ClassificationReport::showsTarget(const ReportCategory &category) const
{
    // Never true for a launched start. Otherwise it is true when the category is a target category
    // or the criterion is OnTarget.
    return !m_event.launchedStart && (category.target || m_criterion == ClassificationCriteria::OnTarget);
}

// Fills the car band's placeholders. NUM_VEICULO joins plate and vehicle as "#12 | Dragster".
// MELHOR shows initial speed and track time for a launched start, and reaction + track = total
// otherwise.
Values ClassificationReport::carValues(int place, const RankedCar &car, double leader, double previous) const
{
    Values v;
    v.insert(QStringLiteral("POS"), ReportFormats::place(place));
    v.insert(QStringLiteral("PILOTO"), car.piloto);
    v.insert(QStringLiteral("NUM_VEICULO"), QLatin1Char('#') + car.placa + QStringLiteral(" | ") + car.veiculo);
    v.insert(QStringLiteral("PLACA"), car.placa);
    v.insert(QStringLiteral("VEICULO"), car.veiculo);
    v.insert(QStringLiteral("CIDADE"), car.cidade);
    v.insert(QStringLiteral("EQUIPE"), car.equipe);
    v.insert(QStringLiteral("VALOR"), valueText(car.value));
    v.insert(QStringLiteral("LIDER"), differenceText(car.value, leader));
    v.insert(QStringLiteral("ANTERIOR"), differenceText(car.value, previous));
    if (m_event.launchedStart)
        v.insert(QStringLiteral("MELHOR"), QStringLiteral("Vel Inic.: ") + car.velInicial.toString()
                                               + QStringLiteral("  •  T. Pista: ") + ReportFormats::time(car.tpista));
    else
        v.insert(QStringLiteral("MELHOR"), ReportFormats::time(car.reacao) + QStringLiteral(" + ")
                                               + ReportFormats::time(car.tpista) + QStringLiteral(" = ")
                                               + ReportFormats::time(car.tfinal));
    return v;
}

// The keys match the field names of the layout's columns. Time columns go through
// ReportFormats::time, TFINAL through total, and VEL_FINAL through speed. VEL_INICIAL is printed
// as stored.
Values ClassificationReport::runValues(const QSqlRecord &run) const
{
    Values v;
    v.insert(QStringLiteral("B"), text(run, "BATERIA"));
    v.insert(QStringLiteral("P"), text(run, "LADO_PISTA"));
    v.insert(QStringLiteral("HORA"), run.value(QStringLiteral("HORA")).toTime().toString(QStringLiteral("HH:mm:ss")));
    v.insert(QStringLiteral("STATUS"), text(run, "STATUS"));
    v.insert(QStringLiteral("REACAO"), ReportFormats::time(run.value(QStringLiteral("REACAO"))));
    v.insert(QStringLiteral("VEL_INICIAL"), text(run, "VEL_INICIAL"));
    v.insert(QStringLiteral("TPES"), ReportFormats::time(run.value(QStringLiteral("TPES"))));
    v.insert(QStringLiteral("TMP_ALVO"), ReportFormats::time(run.value(QStringLiteral("TMP_ALVO"))));
    v.insert(QStringLiteral("NA_MOSCA"), ReportFormats::time(run.value(QStringLiteral("NA_MOSCA"))));
    v.insert(QStringLiteral("T100"), ReportFormats::time(run.value(QStringLiteral("T100"))));
    v.insert(QStringLiteral("VEL_FINAL"), ReportFormats::speed(run.value(QStringLiteral("VEL_FINAL"))));
    v.insert(QStringLiteral("TPISTA"), ReportFormats::time(run.value(QStringLiteral("TPISTA"))));
    v.insert(QStringLiteral("TFINAL"), ReportFormats::total(run.value(QStringLiteral("TFINAL"))));
    return v;
}

// The place is the list index plus one, and the leader is always the first car. The first car uses
// its own value as its previous one, so both of its differences are taken against itself. With
// values 7.10, 7.25 and 7.30, the third car shows leader 0.20 and previous 0.05. Summary mode
// leaves every group without detail rows.
Data ClassificationReport::data(const ReportCategory &category, const QList<RankedCar> &cars, bool summary) const
{
    Data d;
    ReportBands::fillStandard(d, m_event, m_printedAt);
    d.fields.insert(ReportBands::kTitle, title());
    d.fields.insert(ReportBands::kSubtitle, categoryLine(category));
    // cars.first() is reached only inside the loop, so an empty list produces no groups and never
    // touches it.
    for (qsizetype i = 0; i < cars.size(); ++i) {
        const RankedCar &car = cars.at(i);
        Group g;
        g.header = carValues(int(i) + 1, car, cars.first().value, i > 0 ? cars.at(i - 1).value : car.value);
        if (!summary)
            for (const QSqlRecord &run : car.runs)
                g.details.append(runValues(run));
        d.groups.append(g);
    }
    return d;
}

Layout ClassificationReport::layout(const ReportCategory &category, bool summary) const
{
    // With 6 mm margins, w is the page content width that every band below is laid out against.
    Layout l;
    l.marginsMm = QMarginsF(6, 6, 6, 6);
    const double w = l.contentWidthMm();
    l.pageHeader = ReportBands::standardHeader(w);
    l.pageFooter = ReportBands::standardFooter(w, true);

    const bool launched = m_event.launchedStart;
    // The common leading columns: battery, side, hour and status.
    QList<Column> columns{{QStringLiteral("B"), QStringLiteral("B"), 7, Qt::AlignHCenter},
                          {QStringLiteral("P"), QStringLiteral("P"), 15},
                          {QStringLiteral("Hora"), QStringLiteral("HORA"), 14},
                          {QStringLiteral("Status"), QStringLiteral("STATUS"), 16}};
    // A launched start shows the initial speed in place of the reaction and 60-foot columns.
    if (launched)
        columns << Column{QStringLiteral("Vel Inic."), QStringLiteral("VEL_INICIAL"), 16, Qt::AlignRight};
    else
        columns << Column{QStringLiteral("Reação"), QStringLiteral("REACAO"), 16, Qt::AlignRight}
                << Column{QStringLiteral("60 pés"), QStringLiteral("TPES"), 16, Qt::AlignRight};
    if (showsTarget(category))
        columns << Column{QStringLiteral("Alvo"), QStringLiteral("TMP_ALVO"), 16, Qt::AlignRight}
                << Column{QStringLiteral("Na Mosca"), QStringLiteral("NA_MOSCA"), 16, Qt::AlignRight};
    // Captions come from the event: s100 names the split, and a trackLength of 201 gives "201M".
    columns << Column{m_event.s100, QStringLiteral("T100"), 16, Qt::AlignRight}
            << Column{QStringLiteral("Vel. Final"), QStringLiteral("VEL_FINAL"), 16, Qt::AlignRight}
            << Column{QString::number(m_event.trackLength) + QStringLiteral("M"), QStringLiteral("TPISTA"), 17,
                      Qt::AlignRight};
    // Total (R+P) exists only for events without a launched start.
    if (!launched)
        columns << Column{QStringLiteral("Total (R+P)"), QStringLiteral("TFINAL"), 19, Qt::AlignRight};
    // The columns are refitted to the content width before being shared by the headings and the
    // detail cells, so both stay aligned.
    columns = ReportBands::fitted(columns, w);

    Band &car = l.groupHeader;
    car.heightMm = kCarBandMm + (summary ? 0.0 : kHeadingMm);
    // The right-most 70 mm hold VALOR and MELHOR. The differences line starts 10 mm further left
    // and runs 80 mm, to fit its captions.
    const double right = w - 70;
    car.items << box(QRectF(0, 1, 15, 11), QColor(0x15, 0x19, 0x1e))
              << barText(QRectF(0, 1, 15, 11), QStringLiteral("{POS}"), font(14, true), QColor(0x15, 0x19, 0x1e))
              << text(QRectF(17, 0.6, right - 17, 5.4), QStringLiteral("{PILOTO}"), font(10.5, true))
              << text(QRectF(17, 6, right - 17, 4.2), QStringLiteral("{NUM_VEICULO}"), font(8))
              << text(QRectF(17, 10.2, (right - 17) / 2, 4), QStringLiteral("Cidade: {CIDADE}"), font(7))
              << text(QRectF(17 + (right - 17) / 2, 10.2, (right - 17) / 2, 4), QStringLiteral("Equipe: {EQUIPE}"),
                      font(7))
              << text(QRectF(right, 0, 70, 7.5), QStringLiteral("{VALOR}"), font(15, true),
                      Qt::AlignRight | Qt::AlignVCenter)
              << text(QRectF(right, 7.4, 70, 3.6), QStringLiteral("{MELHOR}"), font(7), Qt::AlignRight | Qt::AlignVCenter)
              << text(QRectF(right - 10, 11, 80, 3.6),
                      QStringLiteral("Diferença   Lider: {LIDER}   Anterior: {ANTERIOR}"), font(7),
                      Qt::AlignRight | Qt::AlignVCenter)
              << line(0, 15.5, w, 0.15);
    // Headings are drawn only when run lines follow, at 16.5 mm. That is inside the 4.2 mm added
    // to the band height above.
    if (!summary)
        car.items << ReportBands::headings(columns, kCarBandMm - 0.5, kHeadingMm, 7);

    l.detail.heightMm = kRunLineMm;
    l.detail.zebra = kZebra;
    l.detail.items = ReportBands::cells(columns, 0, kRunLineMm, 7.5);
    l.groupFooter.heightMm = 3.0;
    return l;
}

// Always built in summary form, so a receipt carries no run lines. The whole-event list replaces
// the category captions with fixed texts.
Data ClassificationReport::receiptData(const ReportCategory &category, const QList<RankedCar> &cars) const
{
    Data d = data(category, cars, true);
    d.fields.insert(QStringLiteral("CATEGORIA"), wholeEvent() ? QStringLiteral("MELHOR REAÇÃO") : category.categoria);
    d.fields.insert(QStringLiteral("SIGLA"), wholeEvent() ? QStringLiteral("TODAS AS CATEGORIAS") : category.sigla);
    d.fields.insert(QStringLiteral("ENDERECO"), m_event.resultsAddress());
    return d;
}

Layout ClassificationReport::receiptLayout() const
{
    Layout l;
    // The receipt is 80 mm wide; with 3.5 mm side margins its content width is 73 mm.
    l.pageMm = QSizeF(80, 0);
    l.marginsMm = QMarginsF(3.5, 5, 3.5, 5);
    const double w = l.contentWidthMm();
    const QColor black(Qt::black);
    Band &h = l.pageHeader;
    h.items << text(QRectF(0, 0, w, 9), QStringLiteral("{EVENTO}"), font(9, true), Qt::AlignCenter)
            << text(QRectF(0, 9, w, 5), QStringLiteral("{CAMPEONATO}"), font(8, true), Qt::AlignCenter)
            << text(QRectF(0, 14, w, 5), QStringLiteral("CLASSIFICAÇÃO "), font(9, true), Qt::AlignCenter)
            << text(QRectF(0, 19, w, 4), QStringLiteral("{LOCAL}"), font(7), Qt::AlignCenter)
            << barText(QRectF(0, 23.5, w, 5.5), QStringLiteral("{CATEGORIA}"), font(8.5, true), black)
            << barText(QRectF(0, 29.5, w, 5.5), QStringLiteral("{SIGLA}"), font(8.5, true), black)
            << image(QRectF(0, 36.5, w, 13), ReportBands::kLogo)
            << text(QRectF(0, 50, w, 4), QStringLiteral("{ENDERECO}"), font(7), Qt::AlignCenter);
    // 55 mm covers the lowest header item, the address line, which starts at 50 mm and is 4 mm
    // tall.
    h.heightMm = 55;
    Band &car = l.groupHeader;
    car.items << text(QRectF(0, 0, 17, 11), QStringLiteral("{POS}"), Font{ReportFonts::arial(), 17, true},
                      Qt::AlignLeft | Qt::AlignVCenter)
              << text(QRectF(17, 0.3, w - 17, 4.4), QStringLiteral("{PILOTO}"), font(8, true))
              << text(QRectF(17, 4.5, w - 17, 3.8), QStringLiteral("#{PLACA}  {VEICULO}"), font(7))
              << text(QRectF(17, 8.3, 20, 4.4), QStringLiteral("TOTAL"), font(7))
              << text(QRectF(30, 7.8, w - 30, 5), QStringLiteral("{VALOR}"), font(10, true),
                      Qt::AlignRight | Qt::AlignVCenter)
              << line(0, 13.3, w, 0.2);
    // The 14 mm car band leaves room for the separator line at 13.3 mm.
    car.heightMm = 14;
    // Page number, print time and the unofficial-results notice, in a 16 mm band.
    Band &s = l.summary;
    s.items << line(0, 1, w, 0.3)
            << text(QRectF(0, 1.5, w / 2, 4), QStringLiteral("Pag.: {PAGE}"), font(7))
            << text(QRectF(w / 2, 1.5, w / 2, 4), QStringLiteral("{IMPRESSO}"), font(7),
                    Qt::AlignRight | Qt::AlignVCenter)
            << line(0, 6, w, 0.3)
            << text(QRectF(0, 7, w, 4), QStringLiteral("RESULTADOS EXTRA-OFICIAIS, "), font(8, true), Qt::AlignCenter)
            << text(QRectF(0, 11, w, 4), QStringLiteral("SUJEITOS A DESCLASSIFICAÇÃO"), font(8, true),
                    Qt::AlignCenter);
    s.heightMm = 16;
    return l;
}
