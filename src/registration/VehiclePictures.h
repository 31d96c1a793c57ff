#pragma once

#include <QByteArray>
#include <QString>

class EditSession;
class RaceConnection;

// The driver's and the car's photo of the vehicle on show. The list never reads the
// picture columns: the current vehicle's pictures are read by key when shown. A picked
// photo is written at once by its own statement, or, while the vehicle is being typed,
// held with the other fields until "Salvar"; saving other fields never touches them.
class VehiclePictures
{
public:
    enum class Photo { Driver, Car };

    VehiclePictures(EditSession &vehicles, RaceConnection &connection);

    QByteArray bytes(Photo photo) const;
    // The stored file name made safe; empty when none is stored.
    QString fileName(Photo photo) const;
    // Copies of the pictures in "fotopilotos" for the programs that read files; a photo
    // without bytes or without a name writes nothing. Throws RaceError.
    void writeFiles() const;

    // Returns false when nothing was taken; the reason has been shown.
    bool pick(Photo photo, const QString &path, int event);

    // event + driver (+ "_car") + extension, safe, fitting the 50 characters of the column.
    static QString photoName(int event, const QString &driver, Photo photo, const QString &extension);
    static QString bytesColumn(Photo photo);
    static QString nameColumn(Photo photo);
    static QString driverFilter() { return QStringLiteral("Portable Network Graphics (*.png)"); }
    static QString carFilter();
    static constexpr int kNameWidth = 50;

private:
    qint64 maxBytes() const;

    EditSession &m_vehicles;
    RaceConnection &m_connection;
    mutable qint64 m_maxBytes = 0;
};
