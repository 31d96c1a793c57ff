/*
 * Handles the logo and QR pictures of the event row shown in the EditSession. Picking a file
 * checks it against a size limit taken from the server and saves a new event first, so that CODIGO
 * exists. It then writes only that picture's columns and a copy under a program subfolder.
 * afterSave makes a QR PNG from the results link when the link changed or no picture exists. Write
 * failures throw RaceError, which the session's run shows, both inside the pick methods and around
 * saved.
 */
#include "registration/EventPictures.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "common/WholeFile.h"
#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "registration/EditSession.h"
#include "registration/PictureFile.h"
#include "registration/QrCode.h"

#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>

namespace {
const QString kLogo = QStringLiteral("IMG_LOGO_EVENTO");
const QString kLogoName = QStringLiteral("ARQ_LOGO_EVENTO");
const QString kQr = QStringLiteral("IMG_QRCODE");
const QString kLink = QStringLiteral("LINK_TEMPOS_SITE");
} // namespace

EventPictures::EventPictures(EditSession &events, RaceConnection &connection)
    : m_events(events), m_connection(connection)
{
}

qint64 EventPictures::maxBytes() const
{
    // Zero means the server has not been asked yet; after the first call the limit is kept. If the
    // query returns no row, 1024 * 1024 is passed to PictureFile::maxBytes instead.
    if (m_maxBytes == 0) {
        QSqlQuery q = m_connection.exec(QStringLiteral("SELECT @@max_allowed_packet"));
        m_maxBytes = PictureFile::maxBytes(q.next() ? q.value(0).toLongLong() : 1024 * 1024);
    }
    return m_maxBytes;
}

QByteArray EventPictures::logo() const { return m_events.value(kLogo).toByteArray(); }
QByteArray EventPictures::qrCode() const { return m_events.value(kQr).toByteArray(); }

QString EventPictures::logoFileName() const
{
    const QString stored = m_events.value(kLogoName).toString();
    // A stored name is passed through safeName before use. Without one, the name is built from the
    // CODIGO and the format detected in the logo bytes, as in "logo_12.<ext>".
    if (!stored.trimmed().isEmpty())
        return PictureFile::safeName(stored);
    const QString ext = PictureFile::extensionFor(PictureFile::formatOf(logo()), QString());
    return QStringLiteral("logo_%1.%2").arg(m_events.value(QStringLiteral("CODIGO")).toInt()).arg(ext);
}

void EventPictures::writeFile(const QString &folder, const QString &name, const QByteArray &bytes) const
{
    const QString path = ProgramFolder::subFolder(folder) + QLatin1Char('/') + name;
    QString reason;
    // The reason WholeFile gives is put into the thrown message along with the path.
    if (!WholeFile::save(path, bytes, &reason))
        throw RaceError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
}

QString EventPictures::writeLogoFile() const
{
    const QByteArray bytes = logo();
    if (bytes.isEmpty())
        return QString();
    const QString name = logoFileName();
    writeFile(QStringLiteral("logoseventos"), name, bytes);
    // Returns the full path of the written file, which the inscription form reads.
    return ProgramFolder::subFolder(QStringLiteral("logoseventos")) + QLatin1Char('/') + name;
}

void EventPictures::writeBmp(const QString &name, const QByteArray &picture) const
{
    const QString path = ProgramFolder::subFolder(QStringLiteral("imgs")) + QLatin1Char('/') + name;
    // The bytes are decoded by QImage and written again as BMP. Data QImage cannot decode gives a
    // null image, the save fails, and an error is thrown.
    if (!QImage::fromData(picture).save(path, "BMP"))
        throw RaceError(QStringLiteral("Não foi possível gravar %1").arg(path));
}

bool EventPictures::eventToStore()
{
    // Only a row being inserted is saved here. If its checks refuse the save, nothing is stored. A
    // row in a plain edit keeps its edit, and the picture columns are written directly.
    if (m_events.mode() == EditSession::Mode::Insert && !m_events.salvar())
        return false;
    return m_events.hasRow() && !m_events.value(QStringLiteral("CODIGO")).isNull();
}

std::optional<PictureFile::Read> EventPictures::pickFor(const QString &path)
{
    PictureFile::Read picked = PictureFile::read(path, maxBytes());
    // The file is checked before the event is saved, so a bad file never causes a save of a new
    // event.
    if (!picked.error.isEmpty()) {
        m_events.warn(picked.error);
        return std::nullopt;
    }
    if (!eventToStore())
        return std::nullopt;
    return picked;
}

bool EventPictures::pickLogo(const QString &path)
{
    const std::optional<PictureFile::Read> read = pickFor(path);
    if (!read)
        return false;
    const PictureFile::Read &picked = *read;
    const int code = m_events.value(QStringLiteral("CODIGO")).toInt();
    // The extension comes from the detected format, with the picked file's own suffix as the
    // fallback.
    const QString name = QStringLiteral("logo_%1.%2")
                             .arg(code)
                             .arg(PictureFile::extensionFor(picked.format, QFileInfo(path).suffix()));
    return m_events.run([&] {
        // The columns are written before the file. If that write throws, no file is made.
        m_events.list().writeColumns({{kLogo, picked.bytes}, {kLogoName, name}});
        writeFile(QStringLiteral("logoseventos"), name, picked.bytes);
    });
}

bool EventPictures::pickQrCode(const QString &path)
{
    const std::optional<PictureFile::Read> read = pickFor(path);
    if (!read)
        return false;
    const PictureFile::Read &picked = *read;
    const int code = m_events.value(QStringLiteral("CODIGO")).toInt();
    return m_events.run([&] {
        m_events.list().writeColumns({{kQr, picked.bytes}});
        // A QR picked from a file goes to "<code>_qrcode.bmp", apart from the
        // "<code>_qrcode_site.bmp" made from the link.
        writeBmp(QStringLiteral("%1_qrcode.bmp").arg(code), picked.bytes);
    });
}

void EventPictures::afterSave(const QVariant &linkAsRead)
{
    const QString link = m_events.value(kLink).toString().trimmed();
    if (link.isEmpty())
        return;
    // Nothing is done when the link is the same as when the edit began and a picture already
    // exists. A null linkAsRead reads as empty, so on a new event any link differs.
    if (link == linkAsRead.toString().trimmed() && !qrCode().isEmpty())
        return;
    const QByteArray png = QrCode::png(link);
    // An empty PNG means the link could not be encoded. The error is thrown inside saved after the
    // row was posted, so the event stays saved without a new QR picture.
    if (png.isEmpty())
        throw RaceError(QStringLiteral("O link é longo demais para um QR Code."));
    m_events.list().writeColumns({{kQr, png}});
    writeBmp(QStringLiteral("%1_qrcode_site.bmp").arg(m_events.value(QStringLiteral("CODIGO")).toInt()), png);
}
