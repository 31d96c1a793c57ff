/*
 * Builds the bands and table cells that printed lists share. standardHeader and standardFooter
 * only place "{FIELD}" placeholders and logo keys; fillStandard supplies the event fields, the
 * print time, the credit line and the pictures for them, while each report inserts TITULO and
 * SUBTITULO itself. For tables, fitted scales column widths to the line, and headings and cells
 * lay the same columns out from x = 0, so headings and detail cells line up.
 */
#include "reports/ReportBands.h"

#include "reports/EventInfo.h"
#include "reports/ReportFonts.h"
#include "reports/ReportLogo.h"

using namespace Report;

namespace ReportBands {

QString notice() { return QStringLiteral("RESULTADOS EXTRA-OFICIAIS, SUJEITOS A DESCLASSIFICAÇÃO"); }

QStringList dataProtection()
{
    return {QStringLiteral("ESTE DOCUMENTO CONTÉM DADOS PESSOAIS TRATADOS EM CONFORMIDADE COM A LEI Nº 13.709/2018 (LGPD)."),
            QStringLiteral("OS DADOS SÃO DE USO EXCLUSIVO DA ORGANIZAÇÃO E DESTINAM-SE À FINALIDADE ESPECÍFICA DESTE EVENTO."),
            QStringLiteral("É VEDADA A REPRODUÇÃO, CÓPIA, DIVULGAÇÃO OU QUALQUER UTILIZAÇÃO, TOTAL OU PARCIAL, SEM "
                           "AUTORIZAÇÃO PRÉVIA E EXPRESSA.")};
}

// Organizer and results address are appended only when non-empty, each after a " • " separator.
QString credit(const EventInfo &event)
{
    QString text = QStringLiteral("Cronometragem eletrônica KELVITRON & ZAK • Sistema NIVORAX");
    if (!event.organizador.isEmpty())
        text += QStringLiteral(" • ") + event.organizador;
    if (!event.resultsAddress().isEmpty())
        text += QStringLiteral(" • Resultados: ") + event.resultsAddress();
    return text;
}

Font font(double points, bool bold) { return Font{ReportFonts::body(), points, bold}; }

// Both logos are 30 mm wide at the page edges, and the title lines fill the space between them.
// With w = 198, textW = 198 - 64 = 134 mm. The band is 29 mm tall so it includes the rule at 28.
Band standardHeader(double w)
{
    Band b;
    b.heightMm = 29.0;
    const double logoW = 30.0;
    const double textX = logoW + 2.0;
    const double textW = w - 2 * textX;
    b.items << image(QRectF(0, 0, logoW, 20), kLogo) << image(QRectF(w - logoW, 0, logoW, 20), kEventLogo)
            << text(QRectF(textX, 0, textW, 7), QStringLiteral("{TITULO}"), font(13, true), Qt::AlignCenter)
            << text(QRectF(textX, 7, textW, 6), QStringLiteral("{SUBTITULO}"), font(11, true), Qt::AlignCenter)
            << text(QRectF(textX, 13, textW, 4.5), QStringLiteral("Campeonato: {CAMPEONATO} • Evento: {EVENTO}"),
                    font(8), Qt::AlignCenter)
            << text(QRectF(textX, 17.5, textW, 4.5), QStringLiteral("Data: {DATA_EVENTO} • Local: {LOCAL}"), font(8),
                    Qt::AlignCenter)
            << line(0, 23, w)
            << text(QRectF(0, 23.3, w / 2, 4.4), QStringLiteral("Impresso em: {IMPRESSO}"), font(7))
            << text(QRectF(w / 2, 23.3, w / 2, 4.4), QStringLiteral("Pag.: {PAGE}/{PAGES}"), font(7),
                    Qt::AlignRight | Qt::AlignVCenter)
            << line(0, 28, w);
    return b;
}

// Height follows the lines placed: 9 + 0.5 = 9.5 mm without the data-protection lines. With them
// it is 9 + 3 × 3 + 0.5 = 18.5 mm.
Band standardFooter(double w, bool withDataProtection)
{
    Band b;
    b.items << line(0, 0.5, w)
            << text(QRectF(0, 1, w, 4), notice(), font(8, true), Qt::AlignCenter)
            << text(QRectF(0, 5, w, 3.5), QStringLiteral("{CREDITO}"), font(6.5), Qt::AlignCenter);
    double y = 9.0;
    if (withDataProtection) {
        for (const QString &lineText : dataProtection()) {
            b.items << text(QRectF(0, y, w, 3), lineText, font(5.2), Qt::AlignCenter);
            y += 3.0;
        }
    }
    b.heightMm = y + 0.5;
    return b;
}

// The event logo is inserted only when it has a picture. Otherwise kEventLogo has no image in the
// report.
void fillStandard(Data &data, const EventInfo &event, const QDateTime &printedAt)
{
    data.fields.insert(QStringLiteral("CAMPEONATO"), event.campeonato);
    data.fields.insert(QStringLiteral("EVENTO"), event.evento);
    data.fields.insert(QStringLiteral("DATA_EVENTO"), event.dataEvento);
    data.fields.insert(QStringLiteral("LOCAL"), event.local);
    data.fields.insert(QStringLiteral("ORGANIZADOR"), event.organizador);
    data.fields.insert(QStringLiteral("SITE"), event.site);
    data.fields.insert(QStringLiteral("FONE"), event.fone);
    data.fields.insert(QStringLiteral("EMAIL"), event.email);
    data.fields.insert(QStringLiteral("IMPRESSO"), printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    data.fields.insert(QStringLiteral("CREDITO"), credit(event));
    data.images.insert(kLogo, ReportLogo::image());
    if (!event.eventLogo.isNull())
        data.images.insert(kEventLogo, event.eventLogo);
}

namespace {
// Lays columns left to right from x = 0. A heading row prints each column's heading in bold. A
// detail row prints "{field}", which the page later fills from that row's values.
QList<Item> row(const QList<Column> &columns, double y, double h, double points, bool heading)
{
    QList<Item> items;
    double x = 0;
    for (const Column &c : columns) {
        const QString content = heading ? c.heading : QLatin1Char('{') + c.field + QLatin1Char('}');
        items << text(QRectF(x, y, c.widthMm, h), content, font(points, heading), c.align | Qt::AlignVCenter);
        x += c.widthMm;
    }
    return items;
}
} // namespace

// Each width is treated as a weight. Example: widths 10 and 30 fitted to 200 mm become 50 and 150.
QList<Column> fitted(QList<Column> columns, double width)
{
    double total = 0;
    for (const Column &c : columns)
        total += c.widthMm;
    for (Column &c : columns)
        c.widthMm = c.widthMm * width / total;
    return columns;
}

QList<Item> headings(const QList<Column> &columns, double y, double h, double points)
{
    double width = 0;
    for (const Column &c : columns)
        width += c.widthMm;
    // The grey strip spans the summed column widths, so it matches the cells even when the columns
    // were not fitted.
    return QList<Item>{box(QRectF(0, y, width, h), QColor(0xd9, 0xd9, 0xd9))} + row(columns, y, h, points, true);
}

QList<Item> cells(const QList<Column> &columns, double y, double h, double points)
{
    return row(columns, y, h, points, false);
}

} // namespace ReportBands
