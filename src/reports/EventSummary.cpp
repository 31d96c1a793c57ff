/*
 * Builds the one-page event summary. A single summary band holds the logo, the organiser contacts,
 * the championship and event facts, and one line for the event's best valid time. data takes the
 * standard fields and adds MELHOR from the first row of BestTimes' statement; document pairs it
 * with layout through Report::paginate.
 */
#include "reports/EventSummary.h"

#include "data/RaceConnection.h"
#include "reports/BestTimes.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::font;

namespace EventSummary {

Data data(const ListContext &context)
{
    Data d = ListReport::standardData(context, QStringLiteral("RESUMO DO EVENTO"));
    // LIMIT 1 keeps only the first row of BestTimes' own order, and that row is taken as the best;
    // only cod_evento is bound.
    QSqlQuery best = context.db.exec(BestTimes::statement() + QStringLiteral("\nLIMIT 1"),
                                     {{QStringLiteral("cod_evento"), context.event.codEvento}});
    // This text stays when the statement returns no row. Otherwise the line reads like "time  •
    // #PLACA PILOTO  •  VEICULO".
    QString line = QStringLiteral("Nenhum tempo válido");
    if (best.next())
        line = ReportFormats::time(best.value(QStringLiteral("min"))) + QStringLiteral("  •  #")
               + best.value(QStringLiteral("PLACA")).toString() + QLatin1Char(' ')
               + best.value(QStringLiteral("PILOTO")).toString() + QStringLiteral("  •  ")
               + best.value(QStringLiteral("VEICULO")).toString();
    d.fields.insert(QStringLiteral("MELHOR"), line);
    return d;
}

Layout layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    Band &s = l.summary;
    // The 70 mm logo is centred at x = (w − 70)/2; for a 190 mm content width that is 60 mm.
    s.items << image(QRectF((w - 70) / 2, 4, 70, 35), ReportBands::kLogo)
            << text(QRectF(0, 44, w, 9), QStringLiteral("{ORGANIZADOR}"), font(16, true), Qt::AlignCenter)
            << text(QRectF(0, 54, w, 5), QStringLiteral("Site: {SITE}"), font(10), Qt::AlignCenter)
            << text(QRectF(0, 59, w, 5), QStringLiteral("Fone: {FONE}"), font(10), Qt::AlignCenter)
            << text(QRectF(0, 64, w, 5), QStringLiteral("E-mail: {EMAIL}"), font(10), Qt::AlignCenter)
            << line(20, 72, w - 20)
            << text(QRectF(0, 76, w, 6), QStringLiteral("Campeonato: {CAMPEONATO}"), font(11, true), Qt::AlignCenter)
            << text(QRectF(0, 82, w, 6), QStringLiteral("Evento: {EVENTO}"), font(11, true), Qt::AlignCenter)
            << text(QRectF(0, 88, w, 6), QStringLiteral("Data: {DATA_EVENTO}"), font(11), Qt::AlignCenter)
            << text(QRectF(0, 94, w, 6), QStringLiteral("Local: {LOCAL}"), font(11), Qt::AlignCenter)
            << line(20, 103, w - 20)
            << text(QRectF(0, 107, w, 7), QStringLiteral("Melhor Tempo"), font(13, true), Qt::AlignCenter)
            << text(QRectF(0, 114, w, 6), QStringLiteral("{MELHOR}"), font(11), Qt::AlignCenter);
    // 122 mm clears the last item, which ends at 114 + 6 = 120 mm.
    s.heightMm = 122;
    // Only printedAt is set, so the footer holds the print time line and the credit, with no
    // legend, notice or data protection lines.
    l.pageFooter = ListReport::footer(w, {false, false, true, {}});
    return l;
}

Document document(const ListContext &context)
{
    return Report::paginate(layout(), data(context), QStringLiteral("Resumo do Evento"));
}

} // namespace EventSummary
