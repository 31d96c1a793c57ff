/*
 * Lists the event's disqualified results. data() runs the data module's disqualified statement for
 * the event and gathers every row into a single group of detail rows. layout() sets out each row
 * as caption/value pairs across one line, with the wrapped reason below. document() paginates the
 * two.
 */
#include "reports/DisqualifiedList.h"

#include "data/DataModule.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::font;

namespace DisqualifiedList {

Data data(const ListContext &context)
{
    Data d = ListReport::standardData(context, QStringLiteral("RESULTADOS DESCLASSIFICADOS"));
    QSqlQuery q = context.db.exec(TDM::disqualifiedStatement(), {{QStringLiteral("cod_evento"), context.event.codEvento}});
    Group g;
    while (q.next()) {
        // The save step never writes the row's own SIGLA: the category's is the one to print.
        QString sigla = q.value(QStringLiteral("SIGLA")).toString().trimmed();
        // A SIGLA that is blank after trimming falls back to the category's SIGLA_CATEGORIA.
        if (sigla.isEmpty())
            sigla = q.value(QStringLiteral("SIGLA_CATEGORIA")).toString();
        g.details.append({{QStringLiteral("PLACA"), q.value(QStringLiteral("PLACA")).toString()},
                          {QStringLiteral("PILOTO"), q.value(QStringLiteral("PILOTO")).toString()},
                          {QStringLiteral("SIGLA"), sigla},
                          {QStringLiteral("BATERIA"), q.value(QStringLiteral("BATERIA")).toString()},
                          {QStringLiteral("TFINAL"), ReportFormats::time(q.value(QStringLiteral("TFINAL")))},
                          {QStringLiteral("MOTIVO"), q.value(QStringLiteral("MOTIVO")).toString()}});
    }
    // With no rows the data has no group at all rather than an empty one.
    if (!g.details.isEmpty())
        d.groups.append(g);
    return d;
}

Layout layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    l.pageHeader = ReportBands::standardHeader(w);
    Band &b = l.detail;
    b.zebra = ListReport::kZebra;
    struct Field { const char *caption; const char *field; double width; };
    const Field fields[] = {{"Num:", "PLACA", 24}, {"Piloto:", "PILOTO", 80}, {"Categ.:", "SIGLA", 30},
                            {"Bateria:", "BATERIA", 28}, {"Tempo:", "TFINAL", 32}};
    double x = 0;
    for (const Field &f : fields) {
        // The caption width is estimated from its length: "Piloto:" has 7 characters and gives 7 ×
        // 1.9 + 1.5 = 14.8 mm. That leaves 80 − 14.8 = 65.2 mm for the pilot's name.
        const double cap = QString::fromLatin1(f.caption).size() * 1.9 + 1.5;
        b.items << text(QRectF(x, 0.6, cap, 4.4), QString::fromLatin1(f.caption), font(7.5, true))
                << text(QRectF(x + cap, 0.6, f.width - cap, 4.4), QLatin1Char('{') + QLatin1String(f.field) + QLatin1Char('}'),
                        font(8));
        // The fields sit side by side at their fixed widths, 24 + 80 + 30 + 28 + 32 = 194 mm in
        // all.
        x += f.width;
    }
    // The reason wraps inside a 7.4 mm box starting at 5 mm, which the 12.8 mm band height just
    // holds.
    Item reason = text(QRectF(13, 5, w - 13, 7.4), QStringLiteral("{MOTIVO}"), font(7.5),
                       Qt::AlignLeft | Qt::AlignTop);
    reason.wrap = true;
    b.items << text(QRectF(0, 5, 13, 4), QStringLiteral("Motivo:"), font(7.5, true), Qt::AlignLeft | Qt::AlignTop)
            << reason;
    b.heightMm = 12.8;
    l.pageFooter = ListReport::footer(w, {false, false, true, {}});
    return l;
}

Document document(const ListContext &context)
{
    return Report::paginate(layout(), data(context), QStringLiteral("Resultados Desclassificados"));
}

} // namespace DisqualifiedList
