/*
 * Writes an event's classification files with no window: a connection of its own with the saved
 * settings, the named event or else the open one, and ClassificationPrint filling the given folder
 * or its default one.
 */
#include "app/ExportCommand.h"

#include "common/RaceError.h"
#include "data/DbSettings.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "reports/ClassificationPrint.h"

#include <QDir>

int ExportCommand::run(const CommandLine::Export &request, QTextStream &out, QTextStream &err)
{
    try {
        RaceConnection db(QStringLiteral("export"));
        db.setSettings(DbSettings::load());
        db.open();
        // An event of zero or below in the request means none was named, so the open event is
        // asked for instead.
        const int event = request.event > 0 ? request.event : EventInfo::openEvent(db);
        if (event <= 0)
            throw RaceError(QStringLiteral("Nenhum evento cadastrado"));
        ClassificationPrint print(db, EventInfo::load(db, event), Clock::current().now());
        const QString folder = request.folder.isEmpty() ? print.defaultFolder() : QDir(request.folder).absolutePath();
        const QStringList files = print.writeAll(request.criterion, folder);
        for (const QString &file : files)
            out << QDir::toNativeSeparators(file) << '\n';
        // Writing no file still exits with 0; only the warning on the error stream tells the two
        // cases apart.
        if (files.isEmpty())
            err << "nivorax: nenhuma categoria do evento " << event << " tem resultados válidos\n";
        db.close();
        return 0;
    } catch (const RaceError &e) {
        err << "nivorax: " << e.message() << '\n';
        return 1;
    }
}
