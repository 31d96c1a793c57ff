#pragma once

#include "registration/PictureFile.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

class EditSession;
class RaceConnection;

// The event's logo and the QR picture of its results link. Pictures are read for the current
// event only, picking one writes only its own columns, and files are written under
// "logoseventos" and "imgs" with names that cannot leave those folders.
class EventPictures
{
public:
    EventPictures(EditSession &events, RaceConnection &connection);

    QByteArray logo() const;
    QByteArray qrCode() const;
    // The current event's logo written out to be shown (the inscription form reads the same
    // file); empty when the event has no logo.
    QString writeLogoFile() const;
    QString logoFileName() const;

    // Each returns false when nothing was stored; the reason has been shown.
    bool pickLogo(const QString &path);
    bool pickQrCode(const QString &path);

    // After a save: a link that changed, or one with no picture yet, gets its QR picture.
    void afterSave(const QVariant &linkAsRead);

    qint64 maxBytes() const;

private:
    // A new event is saved first: its pictures are named after its CODIGO.
    bool eventToStore();
    // The picked file read and checked, and the event saved so the picture has a row to go
    // to; nothing (with the reason shown) when either fails.
    std::optional<PictureFile::Read> pickFor(const QString &path);
    void writeFile(const QString &folder, const QString &name, const QByteArray &bytes) const;
    void writeBmp(const QString &name, const QByteArray &picture) const;

    EditSession &m_events;
    RaceConnection &m_connection;
    mutable qint64 m_maxBytes = 0;
};
