#include "reports/ui/PrinterSink.h"

#include "common/RaceError.h"
#include "reports/ReportPainter.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace {
void prepare(QPrinter &printer, const Report::Document &doc)
{
    printer.setFullPage(true);
    printer.setDocName(doc.title);
}

// Qt's own PDF output neither reports a failing write nor keeps the file from before: the
// preview's "Export to PDF" (or a print to a file) is written whole as the program's PDFs are.
void paintOrWrite(QPrinter &target, const Report::Document &doc)
{
    if (target.outputFormat() == QPrinter::PdfFormat && !target.outputFileName().isEmpty())
        Report::writePdf(doc, target.outputFileName());
    else
        Report::paintDocument(target, doc);
}
} // namespace

void PrinterSink::preview(const Report::Document &doc)
{
    if (doc.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, doc);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualizar") : doc.title);
    QString error;
    // The preview paints again on every zoom and when printing from it: the pages are the same each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc, &error](QPrinter *target) {
        try {
            paintOrWrite(*target, doc);
        } catch (const RaceError &e) {
            error = e.message();
        }
    });
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->availableSize() * 0.85);
    dialog.exec();
    if (!error.isEmpty())
        throw RaceError(error);
}

void PrinterSink::print(const Report::Document &doc, const QString &name, int copies)
{
    if (doc.isEmpty())
        return;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        throw RaceError(QStringLiteral("Nenhuma impressora instalada: \"%1\" não foi impresso").arg(doc.title));
    QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull() && name.isEmpty())
        info = QPrinterInfo::printerInfo(installed.first());
    if (info.isNull())
        throw RaceError(QStringLiteral("Impressora \"%1\" não encontrada: \"%2\" não foi impresso").arg(name, doc.title));
    QPrinter printer(info, QPrinter::HighResolution);
    prepare(printer, doc);
    printer.setCopyCount(qMax(1, copies));
    Report::paintDocument(printer, doc);
}

QStringList PrinterSink::printers()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString fallback = QPrinterInfo::defaultPrinterName();
    if (names.removeAll(fallback) > 0)
        names.prepend(fallback);
    return names;
}
