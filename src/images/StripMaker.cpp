/*
 * Produces an event's video strip PNGs. plan reads the event's stored runs, pairs them into races
 * and names each file; draw renders one race; makeAll writes each planned strip with black as the
 * colour key. capture and convert form a separate two-step path: first a given picture is saved as
 * tempo.bmp in a folder, then that bitmap becomes a named PNG and is removed. Only a reference to
 * the connection is held, so the connection must outlive the maker.
 */
#include "images/StripMaker.h"

#include "common/RaceError.h"
#include "common/WholeFile.h"
#include "images/ImageFiles.h"
#include "images/PngWriter.h"
#include "images/VideoStrip.h"

#include <QDir>
#include <QFile>

StripMaker::StripMaker(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
                       const QString &root)
    : m_db(db), m_event(event), m_captions(captions), m_root(root)
{
}

QList<StripMaker::Strip> StripMaker::plan() const
{
    const QList<Pairing> pairings = RunPairing::pair(ImageQueries::stripRuns(m_db, m_event.codigo));
    // The names are matched to the pairings by index, one file name per race.
    const QStringList names = ImageFiles::stripNames(pairings);
    QList<Strip> strips;
    for (qsizetype i = 0; i < pairings.size(); ++i)
        strips.append({pairings.at(i), names.at(i)});
    return strips;
}

QImage StripMaker::draw(const Strip &strip) const { return VideoStrip::draw(strip.pairing, m_captions); }

QString StripMaker::defaultFolder() const { return ImageFiles::stripFolder(m_root, m_event.codigo, m_event.name); }

QStringList StripMaker::makeAll(const QString &folder, const Progress &progress) const
{
    return makeAll(plan(), folder, progress);
}

QStringList StripMaker::makeAll(const QList<Strip> &strips, const QString &folder, const Progress &progress) const
{
    // The folder is made only when there is something to write, so an event with no races leaves
    // no folder behind.
    if (!strips.isEmpty())
        ImageFiles::makeFolder(folder);
    QStringList written;
    for (const Strip &strip : strips) {
        const QString file = QDir(folder).filePath(strip.fileName);
        // A write that fails throws out of the loop; strips already written stay on disk and no
        // progress is reported for the failed one.
        PngWriter::write(file, draw(strip), kTransparent);
        written << file;
        // done counts from 1, so the third of eight files reports (3, 8, path).
        if (progress)
            progress(int(written.size()), int(strips.size()), file);
    }
    return written;
}

namespace {
QString bitmapPath(const QString &folder) { return QDir(folder).filePath(QStringLiteral("tempo.bmp")); }
} // namespace

QString StripMaker::capture(const QImage &strip, const QString &folder)
{
    ImageFiles::makeFolder(folder);
    const QString path = bitmapPath(folder);
    WholeFile file(path);
    QString reason;
    // A null picture still throws, after the folder has been made, with its own reason.
    if (strip.isNull()) {
        reason = QStringLiteral("nenhuma imagem");
    } else if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        // A failed encode cancels the write before commitWhole, whose result alone decides between
        // returning the path and throwing with reason.
        if (!strip.save(&file, "BMP"))
            file.cancelWriting();
        if (file.commitWhole(&reason))
            return path;
    }
    throw RaceError(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

QString StripMaker::convert(const QString &folder, const QString &baseName)
{
    const QString bitmap = bitmapPath(folder);
    const QImage strip(bitmap, "BMP");
    if (strip.isNull())
        throw RaceError(PngWriter::openError(QDir::toNativeSeparators(bitmap)));
    const QString png = QDir(folder).filePath(baseName + QStringLiteral(".png"));
    PngWriter::write(png, strip, kTransparent);
    // The bitmap is removed only after write returns, so a throw from PngWriter leaves it in
    // place.
    QFile::remove(bitmap);
    return png;
}
