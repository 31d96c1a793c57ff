/*
 * Checks Report's two passes: paginate places header, group, detail, summary and footer bands on
 * pages of a Layout, and renderPage or writePdf turns those pages into images or files. pageLayout
 * gives a 100 mm page whose body holds seven 10 mm bands, and rows fills it with numbered groups
 * and lines. The cases cover page breaks, group headings kept with their next band, zebra shading,
 * receipt pages that grow with their content, and repeatable rendering. They also check PDF size,
 * title and accented text, and what is left on disk when a write fails.
 */
#include "common/RaceError.h"
#include "reports/ReportBands.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPainter.h"
#include "reports/ReportsSupport.h"
#include "support/FullDisk.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Report;

// The two passes: rows on pages, then pages on paper, the same every time.
class TestReportRenderer : public QObject
{
    Q_OBJECT

    static Layout pageLayout()
    {
        // The 100 mm page has 5 mm margins, with a 10 mm header and a 10 mm footer, so the body
        // runs from 15 to 85 mm, which is room for seven 10 mm bands.
        Layout l;
        l.pageMm = QSizeF(100, 100);
        l.marginsMm = QMarginsF(5, 5, 5, 5);
        l.pageHeader.heightMm = 10;
        // {PAGES} needs the total page count, so the header text can only be filled once every
        // page is placed.
        l.pageHeader.items << text(QRectF(0, 0, 90, 10), QStringLiteral("{TITULO} Pag.: {PAGE}/{PAGES}"),
                                   ReportBands::font(8));
        l.groupHeader.heightMm = 10;
        l.groupHeader.items << text(QRectF(0, 0, 90, 10), QStringLiteral("G {NOME}"), ReportBands::font(8));
        l.detail.heightMm = 10;
        // Only bands with a valid zebra colour are shaded; the shading case filters on this.
        l.detail.zebra = QColor(200, 200, 200);
        l.detail.items << text(QRectF(0, 0, 90, 10), QStringLiteral("L {N}"), ReportBands::font(8));
        l.pageFooter.heightMm = 10;
        l.pageFooter.items << text(QRectF(0, 0, 90, 10), QStringLiteral("rodapé"), ReportBands::font(8));
        return l;
    }

    // Each entry of the list is one group: its heading NOME is the group number from 1, and its
    // lines have N counting from 1, so {4, 2} gives "G 1" with L 1 to L 4, then "G 2" with L 1 and
    // L 2.
    static Data rows(QList<int> linesPerGroup)
    {
        Data d;
        d.fields.insert(QStringLiteral("TITULO"), QStringLiteral("Ação"));
        for (int g = 0; g < linesPerGroup.size(); ++g) {
            Group group;
            group.header.insert(QStringLiteral("NOME"), QString::number(g + 1));
            for (int i = 0; i < linesPerGroup.at(g); ++i)
                group.details.append({{QStringLiteral("N"), QString::number(i + 1)}});
            d.groups.append(group);
        }
        return d;
    }

private slots:
    void initTestCase() { ReportFonts::ensureRegistered(); }

    void aNamedHeadingUsesItsBandAndStaysWithTheNextGroup()
    {
        Layout l = pageLayout();
        Band heading;
        heading.heightMm = 10;
        heading.items << text(QRectF(0, 0, 90, 10), QStringLiteral("CAT {NOME}"), ReportBands::font(8));
        l.headers.insert(QStringLiteral("cat"), heading);
        // Five bands fill page 1 up to its last slot, where the category heading would fall.
        Data d = rows({4, 2});
        Group cat;
        cat.headerBand = QStringLiteral("cat");
        cat.header.insert(QStringLiteral("NOME"), QStringLiteral("B"));
        d.groups.insert(1, cat);
        const Document doc = paginate(l, d);
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(doc.pages.at(0).texts(), (QStringList{"Ação Pag.: 1/2", "G 1", "L 1", "L 2", "L 3", "L 4", "rodapé"}));
        QCOMPARE(doc.pages.at(1).texts(), (QStringList{"Ação Pag.: 2/2", "CAT B", "G 2", "L 1", "L 2", "rodapé"}));
    }

    void aDrawingIsPaintedIntoItsRectangle()
    {
        Layout l;
        l.pageMm = QSizeF(100, 100);
        l.marginsMm = QMarginsF(10, 10, 10, 10);
        l.summary.heightMm = 20;
        l.summary.items << drawing(QRectF(5, 2, 50, 10), QStringLiteral("grafico"));
        Data d;
        QRectF painted;
        d.drawings.insert(QStringLiteral("grafico"), [&painted](QPainter &, const QRectF &target) { painted = target; });
        // At 254 dpi a millimetre is 10 px. The rectangle starts at margin 10 plus item 5 = 15 mm,
        // giving 150 px, and at 10 + 2 = 12 mm, giving 120 px; it is 50 x 10 mm, giving 500 x 100
        // px.
        const QImage page = renderPage(paginate(l, d).pages.first(), 254); // 10 px per mm
        QVERIFY(!page.isNull());
        QCOMPARE(painted, QRectF(150, 120, 500, 100));
    }

    void pagesKnowTheirCountAndKeepAGroupWithItsFirstLine()
    {
        // 100 mm page: header 5..15, footer 85..95, so seven 10 mm bands fit per page.
        const Document doc = paginate(pageLayout(), rows({5, 3}));
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(doc.pages.at(0).texts(),
                 (QStringList{"Ação Pag.: 1/2", "G 1", "L 1", "L 2", "L 3", "L 4", "L 5", "rodapé"}));
        // Group 2's heading would be the page's last band: it moves over with its first line.
        QCOMPARE(doc.pages.at(1).texts(), (QStringList{"Ação Pag.: 2/2", "G 2", "L 1", "L 2", "L 3", "rodapé"}));
        // The footer sits at 100 - 5 - 10 = 85 mm, at the foot of the page, even though page 1
        // ends after six bands.
        QCOMPARE(doc.pages.at(0).bands.last().yMm, 85.0);
    }

    void everySecondLineOfAGroupIsShaded()
    {
        // G 1, three lines, G 2 and two lines make seven bands, so all of them fit on page 1.
        const Document doc = paginate(pageLayout(), rows({3, 2}));
        QList<bool> shaded;
        for (const PlacedBand &b : doc.pages.at(0).bands)
            if (b.band.zebra.isValid())
                shaded << b.shaded;
        // The shading starts again with each group.
        QCOMPARE(shaded, (QList<bool>{false, true, false, false, true}));
    }

    void aFieldValueIsPrintedAsTypedNotReadAsAPlaceholder()
    {
        Data d = rows({1});
        d.groups[0].header.insert(QStringLiteral("NOME"), QStringLiteral("{TITULO}"));
        // The group value "{TITULO}" must not be filled from the document field of the same name.
        QVERIFY(paginate(pageLayout(), d).pages.at(0).texts().contains("G {TITULO}"));
    }

    void receiptPaperIsOnePageAsTallAsItsContent()
    {
        Layout l = pageLayout();
        // A height of 0 asks for one page whose height is taken from what is placed on it.
        l.pageMm = QSizeF(80, 0);
        const Document doc = paginate(l, rows({4, 3}));
        QCOMPARE(doc.pages.size(), 1);
        // Margins 5 + 5, header, footer, two group headings and seven lines of 10 mm.
        QCOMPARE(doc.pages.at(0).sizeMm, QSizeF(80, 120));
    }

    void aRepaintGivesTheSamePicture()
    {
        const Document doc = paginate(pageLayout(), rows({4, 3}));
        const QImage first = renderPage(doc.pages.at(1), 150);
        // Two renders of the same page must match pixel for pixel, while page 0 must differ, so
        // the check cannot pass on blank images.
        QCOMPARE(renderPage(doc.pages.at(1), 150), first);
        QVERIFY(first != renderPage(doc.pages.at(0), 150));
    }

    void pdfHasThePageSizesAndTheAccentedText()
    {
        QTemporaryDir dir;
        Layout l = pageLayout();
        l.pageMm = QSizeF(80, 0);
        Data d = rows({1});
        // The accented title reaches the header through {TITULO}, so the PDF text must give it
        // back along with "Pag.: 1/1".
        d.fields.insert(QStringLiteral("TITULO"), QString::fromUtf8("ç ã é º °"));
        const QString file = dir.filePath("recibo.pdf");
        writePdf(paginate(l, d, QStringLiteral("Recibo")), file);
        const QString info = pdfInfo(file);
        // 80 mm = 226.8 pt wide; 5 + 10 + 10 + 10 + 10 + 5 mm = 50 mm = 141.7 pt tall. Qt writes
        // whole points, so within half a point.
        const QRegularExpressionMatch size =
            QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - 226.77) <= 0.5, qPrintable(info));
        QVERIFY2(qAbs(size.captured(2).toDouble() - 141.73) <= 0.5, qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Recibo")), qPrintable(info));
        QVERIFY2(pdfText(file).contains(QString::fromUtf8("ç ã é º ° Pag.: 1/1")), qPrintable(pdfText(file)));
    }

    // The disk fills up while the PDF is written: the reason names the file, the file from
    // before stays as it was and nothing else is left.
    void aFullDiskIsReportedAndKeepsTheFileFromBefore()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("D12.pdf");
        QFile before(file);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("before");
        before.close();
        QString error;
        {
            // Kept in its own block, so the scope ends before the file is read back for the
            // checks.
            FullDisk::Scope full;
            try {
                // Forty lines in each of two groups make a document many pages long.
                writePdf(paginate(pageLayout(), rows({40, 40})), file);
            } catch (const RaceError &e) {
                error = e.message();
            }
        }
        const QString reason = QString::fromUtf8("Não foi possível gravar o arquivo ") + file + ": ";
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        // Hidden files are listed as well, so a leftover dot-named temporary file would also fail
        // the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"D12.pdf"});
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("before"));
    }

    void anUnwritablePlaceIsReportedAndLeavesNoFile()
    {
        // A file where the folder should be: not even root can write there.
        QTemporaryDir dir;
        // A plain file named PDF occupies the path where the target's folder would go.
        QFile blocker(dir.filePath("PDF"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString file = dir.filePath("PDF/D12.pdf");
        try {
            writePdf(paginate(pageLayout(), rows({1})), file);
            QFAIL("no error");
        } catch (const RaceError &e) {
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
        }
        // The blocking file is still a plain file after the failed write.
        QVERIFY(QFileInfo(dir.filePath("PDF")).isFile());
    }
};

QTEST_MAIN(TestReportRenderer)
#include "tst_reportrenderer.moc"
