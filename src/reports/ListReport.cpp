/*
 * Shared builders for the printed lists. They provide SQL fragments for the display name and the
 * Shark Tank filter, and the footer, header, zebra table and runs-under-car bands that each
 * report's layout combines. tableLayout assembles a whole page layout from a list of columns,
 * standardData fills the common fields and title lines, and logoFile loads the program folder's
 * picture.
 */
#include "reports/ListReport.h"

#include "common/ProgramFolder.h"

#include <QDir>

using namespace Report;
using ReportBands::font;

namespace ListReport {

QString displayNameSql(const QString &v)
{
    // The short name is the first and last word of the trimmed PILOTO, so "Ana Maria Souza" gives
    // "Ana Souza"; a name with no space is kept whole. A non-blank APELIDO such as "Zeca" turns it
    // into "Zeca - Ana Souza".
    const QString name = QStringLiteral("TRIM(%1.PILOTO)").arg(v);
    const QString shortName = QStringLiteral("CASE WHEN LOCATE(' ', %1) = 0 THEN %1\n"
                                             "      ELSE CONCAT(SUBSTRING_INDEX(%1, ' ', 1), ' ', SUBSTRING_INDEX(%1, ' ', -1))\n"
                                             "    END")
                                  .arg(name);
    return QStringLiteral("CASE\n"
                          "    WHEN %1.APELIDO IS NOT NULL AND TRIM(%1.APELIDO) <> ''\n"
                          "      THEN CONCAT(%1.APELIDO, ' - ', %2)\n"
                          "    ELSE %2\n"
                          "  END")
        .arg(v, shortName);
}

// A NULL SHARKTANK counts as 'N', so only runs marked 'S' are left out.
QString notSharkSql(const QString &run) { return QStringLiteral("IFNULL(%1.SHARKTANK, 'N') <> 'S'").arg(run); }

Band footer(double w, const FooterParts &parts)
{
    Band b;
    b.items << line(0, 0.5, w);
    // Lines stack down from 1 mm, under the rule at 0.5 mm, and each add moves y down by its own
    // height.
    double y = 1.0;
    auto add = [&](const QString &text, const Font &f, double h) {
        b.items << Report::text(QRectF(0, y, w, h), text, f, Qt::AlignCenter);
        y += h;
    };
    if (!parts.legend.isEmpty())
        add(parts.legend, font(7.5, true), 4);
    if (parts.notice)
        add(ReportBands::notice(), font(8, true), 4);
    if (parts.printedAt)
        add(QStringLiteral("Impresso em: {IMPRESSO}   •   Pag.: {PAGE}/{PAGES}"), font(7), 3.6);
    // The credit line is added whatever parts asks for.
    add(QStringLiteral("{CREDITO}"), font(6.5), 3.5);
    if (parts.dataProtection)
        for (const QString &lineText : ReportBands::dataProtection())
            add(lineText, font(5.2), 3);
    // With only printedAt set, y = 1 + 3.6 + 3.5 = 8.1, so the band is 8.6 mm tall.
    b.heightMm = y + 0.5;
    return b;
}

Band headerWithHeadings(double w, const QList<ReportBands::Column> &columns)
{
    Band b = ReportBands::standardHeader(w);
    // The 5 mm headings sit at the old band bottom; the band grows by 5.5 mm, leaving 0.5 mm below
    // them.
    b.items << ReportBands::headings(columns, b.heightMm, 5, 7.5);
    b.heightMm += 5.5;
    return b;
}

Band tableLines(const QList<ReportBands::Column> &columns)
{
    Band b;
    b.heightMm = kLineMm;
    b.zebra = kZebra;
    b.items = ReportBands::cells(columns, 0, kLineMm, 7.5);
    return b;
}

void runsUnderEachCar(Layout &l, const QList<ReportBands::Column> &runs, double indentMm, double headingTopMm,
                      double headingMm)
{
    // The headings are placed at headingTopMm inside the group header and shifted right by
    // indentMm; the group header's height is left unchanged.
    QList<Item> headings = ReportBands::headings(runs, headingTopMm, headingMm, 7);
    for (Item &i : headings)
        i.mm.translate(indentMm, 0);
    l.groupHeader.items << headings;
    // This replaces any earlier detail band, and its cells get the same indent so they line up
    // under the headings.
    l.detail = tableLines(runs);
    for (Item &i : l.detail.items)
        i.mm.translate(indentMm, 0);
    l.groupFooter.heightMm = 2.5;
    l.groupFooter.items << line(0, 1.2, l.contentWidthMm(), 0.15);
}

Layout tableLayout(const QList<ReportBands::Column> &columns, const FooterParts &parts, bool landscape)
{
    Layout l;
    if (landscape)
        l.pageMm = QSizeF(297, 210);
    const double w = l.contentWidthMm();
    // The columns are fitted once, and the same fitted list feeds both the headings and the cells,
    // so they stay aligned.
    const QList<ReportBands::Column> fitted = ReportBands::fitted(columns, w);
    l.pageHeader = headerWithHeadings(w, fitted);
    l.detail = tableLines(fitted);
    l.pageFooter = footer(w, parts);
    return l;
}

Data standardData(const ListContext &context, const QString &title, const QString &subtitle)
{
    Data d;
    ReportBands::fillStandard(d, context.event, context.printedAt);
    d.fields.insert(ReportBands::kTitle, title);
    d.fields.insert(ReportBands::kSubtitle, subtitle);
    return d;
}

QImage logoFile()
{
    // QImage reads BMP itself; a missing file is a null picture, so the header stays blank.
    return QImage(QDir(ProgramFolder::path()).filePath(QStringLiteral("logotipo.bmp")));
}

} // namespace ListReport
