/*
 * Prints the bracket classification of an event. layout() draws a page header with a logo and
 * event texts, one black bar for each category, a row for each place and a closing summary. data()
 * fills the header fields, then runs one statement for the championship's bracket categories and a
 * second statement for each category to read its places. document() registers the report fonts
 * before it paginates.
 */
#include "reports/BracketClassReport.h"

#include "data/RaceConnection.h"
#include "reports/EventInfo.h"
#include "reports/ReportFonts.h"
#include "reports/ReportLogo.h"

#include <QSqlQuery>

#include <algorithm>

namespace BracketClassReport {

using namespace Report;

Layout layout(const QMarginsF &minimum)
{
    Layout l;
    // Top 5 mm, right 2 mm, left 0: never inside what the printer cannot reach.
    l.marginsMm = QMarginsF(std::max(0.0, minimum.left()), std::max(5.0, minimum.top()),
                            std::max(2.0, minimum.right()), std::max(5.0, minimum.bottom()));
    // Every x position and width below is derived from w, so the boxes follow the content width
    // and not a fixed page size.
    const double w = l.contentWidthMm();
    const QString f = ReportFonts::body();
    Band &h = l.pageHeader;
    h.heightMm = 30;
    // The "logo" name matches the key that data() stores in out.images.
    h.items << image(QRectF(2, 1, 40, 20), QStringLiteral("logo"));
    // Header texts start at 46 mm, after the logo that ends at 42. Their width of w - 48 leaves 2
    // mm free at the right edge. Names in braces are filled from out.fields.
    h.items << text(QRectF(46, 0, w - 48, 7), QStringLiteral("{EVENTO}"), {f, 12, true});
    h.items << text(QRectF(46, 7, w - 48, 6), QStringLiteral("{CAMPEONATO}"), {f, 10, false});
    h.items << text(QRectF(46, 13, w - 48, 7), QStringLiteral("CLASSIFICAÇÃO DO MATA-MATA"), {f, 12, true});
    h.items << text(QRectF(46, 20, w - 48, 6), QStringLiteral("{LOCAL}"), {f, 9, false});
    h.items << line(0, 28, w, 0.4);

    Band &g = l.groupHeader;
    g.heightMm = 9;
    // {ds_categ_pai} and {CATEGORIA} are filled from each group's header values.
    g.items << barText(QRectF(0, 1.5, w, 6.5), QStringLiteral("  {ds_categ_pai}  —  {CATEGORIA}"), {f, 10, true},
                       Qt::black, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);

    Band &d = l.detail;
    d.heightMm = 7;
    // The columns follow each other across the row. With w = 206 the pilot runs from 18 to 110.7,
    // the number from 110.7 to 128.7 and the vehicle from 132.7 to 204.
    d.items << text(QRectF(2, 0, 14, 6.5), QStringLiteral("{POSICAO}º"), {f, 10, true});
    d.items << text(QRectF(18, 0, w * 0.45, 6.5), QStringLiteral("{PILOTO}"), {f, 9, false});
    d.items << text(QRectF(18 + w * 0.45, 0, 18, 6.5), QStringLiteral("{PLACA}"), {f, 9, false},
                    Qt::AlignRight | Qt::AlignVCenter);
    d.items << text(QRectF(40 + w * 0.45, 0, w - 42 - w * 0.45, 6.5), QStringLiteral("{VEICULO}"), {f, 9, false});
    d.items << line(0, 6.8, w, 0.1);

    Band &s = l.summary;
    s.heightMm = 22;
    s.items << line(0, 1, w, 0.3);
    s.items << text(QRectF(0, 2, w / 2, 5), QStringLiteral("Página {PAGE} de {PAGES}"), {f, 8, false});
    // {AGORA} is the timestamp that data() formats from the now it is given.
    s.items << text(QRectF(w / 2, 2, w / 2, 5), QStringLiteral("{AGORA}"), {f, 8, false},
                    Qt::AlignRight | Qt::AlignVCenter);
    s.items << text(QRectF(0, 9, w, 6), QStringLiteral("RESULTADOS EXTRA-OFICIAIS, "), {f, 10, true}, Qt::AlignCenter);
    s.items << text(QRectF(0, 15, w, 6), QStringLiteral("SUJEITOS A DESCLASSIFICAÇÃO"), {f, 10, true}, Qt::AlignCenter);
    return l;
}

Data data(const RaceConnection &db, int championship, int event, const QDateTime &now)
{
    Data out;
    const EventInfo info = EventInfo::load(db, event);
    out.fields.insert(QStringLiteral("EVENTO"), info.evento);
    out.fields.insert(QStringLiteral("CAMPEONATO"), info.campeonato);
    out.fields.insert(QStringLiteral("LOCAL"), info.local);
    // The time comes from the caller, not from the clock, so one call gives a fixed and repeatable
    // stamp.
    out.fields.insert(QStringLiteral("AGORA"), now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    out.images.insert(QStringLiteral("logo"), ReportLogo::image());
    // The INNER JOIN drops any category whose parent row is missing. Columns are read by position
    // (0 parent name, 1 code, 2 name), so the SELECT list must keep this order.
    QSqlQuery categories = db.exec(
        QStringLiteral("SELECT tbl_cat_pai.CATEGORIA AS ds_categ_pai, categoria.CODIGO, categoria.CATEGORIA FROM "
                       "categoria INNER JOIN categoria tbl_cat_pai ON categoria.CATEG_PAI = tbl_cat_pai.CODIGO "
                       "WHERE categoria.COD_CAMPEONATO =:COD_CAMPEONATO AND categoria.MATA_MATA = 'S' "
                       "ORDER BY ds_categ_pai"),
        {{QStringLiteral("COD_CAMPEONATO"), championship}});
    while (categories.next()) {
        Group g;
        g.header.insert(QStringLiteral("ds_categ_pai"), categories.value(0).toString());
        g.header.insert(QStringLiteral("CATEGORIA"), categories.value(2).toString());
        // Places are read by position 0 to 3 in SELECT order. Ties on POSICAO are ordered by the
        // row's CODIGO.
        QSqlQuery rows = db.exec(
            QStringLiteral("SELECT mata_mata_class.POSICAO, veiculo.PLACA, veiculo.PILOTO, veiculo.VEICULO FROM "
                           "mata_mata_class INNER JOIN veiculo ON mata_mata_class.CD_VEICULO = veiculo.CODIGO "
                           "where CD_EVENTO=:CD_EVENTO and CD_CATEGORIA=:CD_CATEGORIA order by POSICAO, "
                           "mata_mata_class.CODIGO"),
            {{QStringLiteral("CD_EVENTO"), event}, {QStringLiteral("CD_CATEGORIA"), categories.value(1)}});
        while (rows.next())
            g.details << Values{{QStringLiteral("POSICAO"), rows.value(0).toString()},
                                {QStringLiteral("PLACA"), rows.value(1).toString()},
                                {QStringLiteral("PILOTO"), rows.value(2).toString()},
                                {QStringLiteral("VEICULO"), rows.value(3).toString()}};
        // The group is added even when no places came back for that category.
        out.groups << g;
    }
    return out;
}

Document document(const RaceConnection &db, int championship, int event, const QDateTime &now,
                  const QMarginsF &printerMinimumMm)
{
    // The fonts are registered before pagination measures any text set in ReportFonts::body().
    ReportFonts::ensureRegistered();
    return paginate(layout(printerMinimumMm), data(db, championship, event, now),
                    QStringLiteral("Classificação do Mata-Mata"));
}

} // namespace BracketClassReport
