#include "reports/ui/ListPreviews.h"

#include "common/RaceError.h"
#include "platform/Clock.h"
#include "reports/PrintedLists.h"
#include "reports/ReportSink.h"
#include "reports/ui/BarChartPainter.h"

namespace ListPreviews {

ListContext context(const RaceConnection &db, int codEvento)
{
    return ListContext{db, EventInfo::load(db, codEvento), Clock::current().now(), &BarChartPainter::drawing};
}

const QList<MenuItem> &menuItems()
{
    // TfrmPrintCateg, TfrmPrintDesclass, TfrmPrintInfoEvento, TfrmMelhores, TfrmRankLargadas,
    // TfrmPrintNaMosca, TfrmPrintTreinos and TfrmPrintTodosResult: no options, only pages.
    static const QList<MenuItem> items{{QStringLiteral("mnuImprimirCategorias"), QStringLiteral("categories")},
                                       {QStringLiteral("mnuDesclassificacoes"), QStringLiteral("disqualified")},
                                       {QStringLiteral("mnuInformacoesGerais"), QStringLiteral("event-info")},
                                       {QStringLiteral("mnuMelhores"), QStringLiteral("best-times")},
                                       {QStringLiteral("mnuRankLargadas"), QStringLiteral("starts")},
                                       {QStringLiteral("mnuOnTarget"), QStringLiteral("ontarget")},
                                       {QStringLiteral("mnuTemposTreinos"), QStringLiteral("training")},
                                       {QStringLiteral("mnuTodosResultados"), QStringLiteral("all-results")}};
    return items;
}

void preview(const QString &list, const RaceConnection &db, int codEvento, ReportSink &sink)
{
    const PrintedLists::Entry *entry = PrintedLists::find(list);
    if (!entry)
        throw RaceError(QStringLiteral("Relatório desconhecido: %1").arg(list));
    sink.preview(entry->build(context(db, codEvento)));
}

} // namespace ListPreviews
