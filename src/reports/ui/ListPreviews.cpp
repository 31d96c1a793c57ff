/*
 * Provides the context every list window builds from, and maps menu item object names to
 * PrintedLists names for the lists that open straight into the preview. preview looks the name up,
 * builds the pages from a fresh context and hands them to the sink.
 */
#include "reports/ui/ListPreviews.h"

#include "common/RaceError.h"
#include "platform/Clock.h"
#include "reports/PrintedLists.h"
#include "reports/ReportSink.h"
#include "reports/ui/BarChartPainter.h"

namespace ListPreviews {

ListContext context(const RaceConnection &db, int codEvento)
{
    // The event is reloaded and the time read anew on each call, so each set of pages reflects the
    // database and the clock at that moment.
    return ListContext{db, EventInfo::load(db, codEvento), Clock::current().now(), &BarChartPainter::drawing};
}

const QList<MenuItem> &menuItems()
{
    // TfrmPrintCateg, TfrmPrintDesclass, TfrmPrintInfoEvento, TfrmMelhores, TfrmRankLargadas,
    // TfrmPrintNaMosca, TfrmPrintTreinos and TfrmPrintTodosResult: no options, only pages.
    static const QList<MenuItem> items{{QStringLiteral("ImprimirCategorias1"), QStringLiteral("categories")},
                                       {QStringLiteral("Desclassificaes1"), QStringLiteral("disqualified")},
                                       {QStringLiteral("InformaesGerais1"), QStringLiteral("event-info")},
                                       {QStringLiteral("Melhores1"), QStringLiteral("best-times")},
                                       {QStringLiteral("RankLargadas1"), QStringLiteral("starts")},
                                       {QStringLiteral("NaMosca1"), QStringLiteral("ontarget")},
                                       {QStringLiteral("ResultadodeTempos1"), QStringLiteral("training")},
                                       {QStringLiteral("odosResultados1"), QStringLiteral("all-results")}};
    return items;
}

void preview(const QString &list, const RaceConnection &db, int codEvento, ReportSink &sink)
{
    const PrintedLists::Entry *entry = PrintedLists::find(list);
    // The lookup happens before the context is built, so an unknown name throws without touching
    // the database.
    if (!entry)
        throw RaceError(QStringLiteral("Relatório desconhecido: %1").arg(list));
    sink.preview(entry->build(context(db, codEvento)));
}

} // namespace ListPreviews
