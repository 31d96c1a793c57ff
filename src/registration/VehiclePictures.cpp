/*
 * Reads, stores and exports the two photos of the current vehicle of the edit session. bytes and
 * fileName read the current row through the session. pick reads a file within a size limit, names
 * it after the event and driver, and stores the bytes and name either into the row being typed or
 * straight into the list's columns. It then copies the files out with writeFiles. The size limit
 * is asked of the server once and cached in m_maxBytes.
 */
#include "registration/VehiclePictures.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "common/WholeFile.h"
#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "registration/EditSession.h"
#include "registration/PictureFile.h"

#include <QFileInfo>
#include <QSqlQuery>

VehiclePictures::VehiclePictures(EditSession &vehicles, RaceConnection &connection)
    : m_vehicles(vehicles), m_connection(connection)
{
}

QString VehiclePictures::bytesColumn(Photo photo)
{
    return photo == Photo::Driver ? QStringLiteral("FOTO_PILOTO") : QStringLiteral("FOTO_CARRO");
}

QString VehiclePictures::nameColumn(Photo photo)
{
    return photo == Photo::Driver ? QStringLiteral("NOME_ARQ_FOTO") : QStringLiteral("NOME_ARQ_FOTO_carro");
}

QString VehiclePictures::carFilter()
{
    return QStringLiteral("All (*.jpg *.jpeg *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                          "Portable Network Graphics (*.png)");
}

qint64 VehiclePictures::maxBytes() const
{
    // 0 means the server has not been asked yet. With no result, a 1 MiB packet is assumed.
    if (m_maxBytes == 0) {
        QSqlQuery q = m_connection.exec(QStringLiteral("SELECT @@max_allowed_packet"));
        // Both photos of a new vehicle may go in one insert.
        m_maxBytes = PictureFile::maxBytes(q.next() ? q.value(0).toLongLong() : 1024 * 1024) / 2;
    }
    return m_maxBytes;
}

QByteArray VehiclePictures::bytes(Photo photo) const
{
    return m_vehicles.hasRow() ? m_vehicles.value(bytesColumn(photo)).toByteArray() : QByteArray();
}

QString VehiclePictures::fileName(Photo photo) const
{
    if (!m_vehicles.hasRow())
        return QString();
    const QString stored = m_vehicles.value(nameColumn(photo)).toString();
    // A blank stored name gives empty, so writeFiles skips that photo.
    return stored.trimmed().isEmpty() ? QString() : PictureFile::safeName(stored);
}

QString VehiclePictures::photoName(int event, const QString &driver, Photo photo, const QString &extension)
{
    const QString suffix = photo == Photo::Car ? QStringLiteral("_car") : QString();
    const QString ext = QLatin1Char('.') + extension;
    // The base is the event number followed by the trimmed driver name, made safe for a file name.
    QString base = ProgramFolder::safeFileName(QString::number(event) + driver.trimmed());
    // The base is cut so the whole name fits 50 characters. For a car PNG, ".png" (4) and "_car"
    // (4) leave 42 for the base.
    base = base.left(kNameWidth - ext.size() - suffix.size());
    return base + suffix + ext;
}

void VehiclePictures::writeFiles() const
{
    for (Photo photo : {Photo::Driver, Photo::Car}) {
        const QByteArray data = bytes(photo);
        const QString name = fileName(photo);
        if (data.isEmpty() || name.isEmpty())
            continue;
        const QString path = ProgramFolder::subFolder(QStringLiteral("fotopilotos")) + QLatin1Char('/') + name;
        QString reason;
        if (!WholeFile::save(path, data, &reason))
            throw RaceError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
    }
}

bool VehiclePictures::pick(Photo photo, const QString &path, int event)
{
    if (!m_vehicles.hasRow())
        return false;
    PictureFile::Read picked;
    // Errors thrown by the read make pick return false; a refusal returned in picked.error is
    // shown through warn.
    if (!m_vehicles.run([&] { picked = PictureFile::read(path, maxBytes()); }))
        return false;
    if (!picked.error.isEmpty()) {
        m_vehicles.warn(picked.error);
        return false;
    }
    // The name uses the driver currently in the row, with an extension chosen from the detected
    // format and the file's suffix.
    const QString name = photoName(event, m_vehicles.value(QStringLiteral("PILOTO")).toString(), photo,
                                   PictureFile::extensionFor(picked.format, QFileInfo(path).suffix()));
    return m_vehicles.run([&] {
        if (m_vehicles.isEditing()) {
            // Held with the typed fields: a half-typed vehicle is never posted for a photo.
            m_vehicles.assign(bytesColumn(photo), picked.bytes);
            m_vehicles.assign(nameColumn(photo), name);
        } else {
            m_vehicles.list().writeColumns({{bytesColumn(photo), picked.bytes}, {nameColumn(photo), name}});
        }
        // The files are written in the same run, so a write failure returns false even after the
        // columns were set.
        writeFiles();
    });
}
