/*
 * Writes an event's time pictures without a window. The "cards" report goes through CardMaker for
 * the one category found by its sigla, and any other report goes through StripMaker for the whole
 * event. Both makers take the event, its time captions and the program folder, and they print each
 * file through printer as it is written.
 */
#include "app/ImageExport.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/DbSettings.h"
#include "data/RaceConnection.h"
#include "images/CardMaker.h"
#include "images/StripMaker.h"

#include <QDir>

namespace {
// Each file is named as soon as it is written, so a failure midway leaves a true list.
auto printer(QTextStream &out)
{
    // The two int arguments are ignored; only the file path is printed, with native separators.
    return [&out](int, int, const QString &file) { out << QDir::toNativeSeparators(file) << Qt::endl; };
}

QStringList writeStrips(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
                        const QString &folder, QTextStream &out)
{
    const StripMaker maker(db, event, captions, ProgramFolder::path());
    return maker.makeAll(folder.isEmpty() ? maker.defaultFolder() : folder, printer(out));
}

QStringList writeCards(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
                       const QString &sigla, const QString &folder, QTextStream &out)
{
    const CardMaker maker(db, event, captions, ProgramFolder::path());
    const ImageQueries::Category category = ImageQueries::categoryBySigla(db, event.championship, sigla);
    return maker.makeAll(category, folder.isEmpty() ? maker.defaultFolder(category) : folder, printer(out));
}
} // namespace

int ImageExport::run(const CommandLine::Export &request, QTextStream &out, QTextStream &err)
{
    try {
        RaceConnection db(QStringLiteral("export"));
        db.setSettings(DbSettings::load());
        db.open();
        const int code = request.event > 0 ? request.event : ImageQueries::openEvent(db);
        if (code <= 0)
            throw RaceError(QStringLiteral("Nenhum evento aberto: informe --event"));
        const ImageQueries::Event event = ImageQueries::event(db, code);
        const TimeCaptions captions = TimeCaptions::of(ImageQueries::secondSplitCaption(db), event.trackLength);
        // An empty folder is passed on as empty so that each maker picks its own default, which
        // for cards depends on the category.
        const QString folder = request.folder.isEmpty() ? QString() : QDir(request.folder).absolutePath();
        const QStringList files = request.report == QLatin1String("cards")
                                      ? writeCards(db, event, captions, request.category, folder, out)
                                      : writeStrips(db, event, captions, folder, out);
        // Having no picture to write is reported but still exits with 0.
        if (files.isEmpty())
            err << "nivorax: nenhuma imagem a gravar no evento " << code << Qt::endl;
        db.close();
        return 0;
    } catch (const RaceError &e) {
        // out is flushed first, so the names already printed come out ahead of the error line.
        out.flush();
        err << "nivorax: " << e.message() << Qt::endl;
        return 1;
    }
}
