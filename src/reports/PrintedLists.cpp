/*
 * A fixed table that maps each export name to its PDF file name and to the function that builds
 * that list for the whole event. entries builds the table once as a function-local static. find
 * searches it in order by exact name and returns a pointer into that static table, which therefore
 * stays valid for the rest of the program.
 */
#include "reports/PrintedLists.h"

#include "reports/AllResults.h"
#include "reports/BestTimes.h"
#include "reports/CategoryLists.h"
#include "reports/DisqualifiedList.h"
#include "reports/DriverTimes.h"
#include "reports/EventSummary.h"
#include "reports/JeepClassification.h"
#include "reports/StartRanking.h"
#include "reports/TargetList.h"
#include "reports/TrainingResults.h"

namespace PrintedLists {

const QList<Entry> &entries()
{
    static const QList<Entry> all{
        {QStringLiteral("drivers"), QStringLiteral("PILOTOS_POR_CATEGORIA.pdf"),
         [](const ListContext &c) { return CategoryLists::driversOfAll(c, CategoryLists::DriverOrder::Name); }},
        {QStringLiteral("categories"), QStringLiteral("CATEGORIAS.pdf"), &CategoryLists::categoryList},
        {QStringLiteral("disqualified"), QStringLiteral("DESCLASSIFICADOS.pdf"), &DisqualifiedList::document},
        {QStringLiteral("jeep"), QStringLiteral("CLASSIFICACAO_JEEP.pdf"), &JeepClassification::wholeEvent},
        {QStringLiteral("driver-times"), QStringLiteral("TEMPOS_PILOTOS.pdf"), &DriverTimes::wholeEvent},
        {QStringLiteral("event-info"), QStringLiteral("RESUMO_EVENTO.pdf"), &EventSummary::document},
        {QStringLiteral("best-times"), QStringLiteral("MELHORES_TEMPOS.pdf"), &BestTimes::document},
        {QStringLiteral("starts"), QStringLiteral("RANK_LARGADAS.pdf"), &StartRanking::document},
        {QStringLiteral("ontarget"), QStringLiteral("ONTARGET.pdf"), &TargetList::document},
        {QStringLiteral("training"), QStringLiteral("TEMPOS_TREINOS.pdf"), &TrainingResults::document},
        {QStringLiteral("all-results"), QStringLiteral("TODOS_RESULTADOS.pdf"), &AllResults::document}};
    return all;
}

const Entry *find(const QString &name)
{
    // Names are compared case-sensitively, and the first match wins.
    for (const Entry &e : entries())
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace PrintedLists
