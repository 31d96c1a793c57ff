/*
 * Exports one printed list as a single PDF. The report name is looked up in PrintedLists before
 * any connection is opened, so an unknown name fails with exit code 1 at once. The entry's builder
 * gets the event's ListContext, and the file takes the entry's own name inside the folder.
 */
#include "app/ListExport.h"

#include "common/RaceError.h"
#include "data/DbSettings.h"
#include "data/RaceConnection.h"
#include "reports/ClassificationPrint.h"
#include "reports/PrintedLists.h"
#include "reports/ReportPainter.h"
#include "reports/ui/ListPreviews.h"

#include <QDir>

int ListExport::run(const CommandLine::Export &request, QTextStream &out, QTextStream &err)
{
    try {
        const PrintedLists::Entry *entry = PrintedLists::find(request.report);
        if (!entry)
            throw RaceError(QStringLiteral("Relatório desconhecido: %1").arg(request.report));
        RaceConnection db(QStringLiteral("export"));
        db.setSettings(DbSettings::load());
        db.open();
        const int event = request.event > 0 ? request.event : EventInfo::openEvent(db);
        if (event <= 0)
            throw RaceError(QStringLiteral("Nenhum evento cadastrado"));
        const ListContext context = ListPreviews::context(db, event);
        // The same folder as the classification PDFs of the event.
        const QString folder = request.folder.isEmpty()
                                   ? ClassificationPrint(db, context.event, context.printedAt).defaultFolder()
                                   : QDir(request.folder).absolutePath();
        // mkpath also answers true when the folder already exists; only a failure to create it
        // stops the run.
        if (!QDir().mkpath(folder))
            throw RaceError(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
        const Report::Document doc = entry->build(context);
        // An empty document writes no file and still counts as success, after the connection is
        // closed.
        if (doc.isEmpty()) {
            err << "nivorax: nada a imprimir em " << request.report << " no evento " << event << Qt::endl;
            db.close();
            return 0;
        }
        const QString file = folder + QLatin1Char('/') + entry->file;
        Report::writePdf(doc, file);
        out << QDir::toNativeSeparators(file) << Qt::endl;
        db.close();
        return 0;
    } catch (const RaceError &e) {
        err << "nivorax: " << e.message() << Qt::endl;
        return 1;
    }
}
