/*
 * Builds the printed championship record list. layout defines a five-column table with the
 * standard header and footer. data runs CategoryRecords' list query, so the printed lines use the
 * same filter and order as the record update. document paginates the two. Each detail row's keys
 * match the field names of the columns.
 */
#include "standings/RecordReport.h"

#include "data/RaceConnection.h"
#include "reports/EventInfo.h"
#include "reports/ReportBands.h"
#include "reports/ReportFormats.h"
#include "standings/CategoryRecords.h"

#include <QSqlQuery>

using namespace Report;

Layout RecordReport::layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    const QList<ReportBands::Column> columns =
        ReportBands::fitted({{QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 14},
                             {QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), 52},
                             {QStringLiteral("Recordista"), QStringLiteral("RECORD_PILOTO"), 70},
                             {QStringLiteral("Tempo"), QStringLiteral("RECORD_TEMPO"), 18, Qt::AlignRight},
                             {QStringLiteral("Data"), QStringLiteral("DATA_RECORD"), 20, Qt::AlignHCenter}},
                            w);
    l.pageHeader = ReportBands::standardHeader(w);
    l.pageHeader.items << ReportBands::headings(columns, 30, 5, 8);
    l.pageHeader.heightMm = 36;
    l.detail.heightMm = 5.5;
    l.detail.zebra = QColor(0xe6, 0xe6, 0xe6);
    l.detail.items << ReportBands::cells(columns, 0, 5.5, 8.5);
    l.pageFooter = ReportBands::standardFooter(w, false);
    return l;
}

Data RecordReport::data(RaceConnection &db, const EventInfo &event, const QDateTime &printedAt)
{
    Data d;
    ReportBands::fillStandard(d, event, printedAt);
    d.fields.insert(ReportBands::kTitle, QStringLiteral("RECORDES DO CAMPEONATO"));
    // A single group holds every line of the list.
    Group g;
    QSqlQuery q = db.exec(CategoryRecords::listStatement(), {{QStringLiteral("cod_campeonato"), event.codCampeonato}});
    while (q.next()) {
        // Times below 1 s print blank, the same threshold updateCategory uses to mean no record.
        const double record = q.value(QStringLiteral("RECORD_TEMPO")).toDouble();
        g.details.append({{QStringLiteral("SIGLA"), q.value(QStringLiteral("SIGLA")).toString()},
                          {QStringLiteral("CATEGORIA"), q.value(QStringLiteral("CATEGORIA")).toString()},
                          {QStringLiteral("RECORD_PILOTO"), q.value(QStringLiteral("RECORD_PILOTO")).toString()},
                          {QStringLiteral("RECORD_TEMPO"), record >= 1 ? ReportFormats::time(record) : QString()},
                          {QStringLiteral("DATA_RECORD"),
                           q.value(QStringLiteral("DATA_RECORD")).toDate().toString(QStringLiteral("dd/MM/yyyy"))}});
    }
    d.groups.append(g);
    return d;
}

Document RecordReport::document(RaceConnection &db, const EventInfo &event, const QDateTime &printedAt)
{
    return paginate(layout(), data(db, event, printedAt), QStringLiteral("Recordes"));
}
