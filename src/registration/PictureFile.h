#pragma once

#include <QByteArray>
#include <QString>

// A picture picked from a file and stored as its bytes: PNG or JPEG, known by content.
namespace PictureFile {

enum class Format { None, Png, Jpeg };

Format formatOf(const QByteArray &bytes);
// The picked file's extension when it names the content's format (its case kept, as in
// logo_7.PNG), otherwise the content's own.
QString extensionFor(Format format, const QString &pickedSuffix);
// A stored file name reduced to a safe base name: nothing in it can leave its folder.
QString safeName(const QString &stored);
// The largest picture a row may hold: below the server's packet limit, with room for the
// rest of the statement.
qint64 maxBytes(qint64 serverPacketLimit);

struct Read
{
    QByteArray bytes;
    Format format = Format::None;
    QString error; // an operator message when the file cannot be used
};
Read read(const QString &path, qint64 maxBytes);

} // namespace PictureFile
