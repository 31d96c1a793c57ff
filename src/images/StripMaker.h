#pragma once

#include "images/ImageQueries.h"
#include "images/RunPairing.h"
#include "images/TimeCaptions.h"

#include <QImage>

#include <functional>

class RaceConnection;

// The video strips of an event: one PNG per race, the background's black transparent.
// Reads the stored runs and writes nothing to the database.
class StripMaker
{
public:
    // The colour the strips' PNG makes transparent: black.
    static constexpr quint32 kTransparent = 0;
    using Progress = std::function<void(int done, int total, const QString &file)>;

    struct Strip
    {
        Pairing pairing;
        QString fileName;
    };

    StripMaker(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
               const QString &root);

    // The event's races with their file names, in order of time.
    QList<Strip> plan() const;
    QImage draw(const Strip &strip) const;
    QString defaultFolder() const;

    // Writes every strip into folder (created whole when missing); returns the files written.
    QStringList makeAll(const QString &folder, const Progress &progress = {}) const;
    QStringList makeAll(const QList<Strip> &strips, const QString &folder, const Progress &progress = {}) const;

    // "Captira": the strip as a bitmap, folder + "tempo.bmp".
    static QString capture(const QImage &strip, const QString &folder);
    // "PNG": folder + "tempo.bmp" written as baseName + ".png" in the folder, then deleted
    // (kept when the PNG could not be written). Returns the PNG's path.
    static QString convert(const QString &folder, const QString &baseName);

private:
    const RaceConnection &m_db;
    ImageQueries::Event m_event;
    TimeCaptions m_captions;
    QString m_root;
};
