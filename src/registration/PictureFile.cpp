/*
 * Reads a picture file so its bytes can be stored in a row. read refuses files it cannot open or
 * that exceed the limit from maxBytes, then checks the content both by its leading bytes and by
 * decoding it. extensionFor and safeName prepare names for writing stored pictures back out as
 * files.
 */
#include "registration/PictureFile.h"

#include "common/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

PictureFile::Format PictureFile::formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return Format::Png;
    if (bytes.startsWith(QByteArray("\xff\xd8\xff", 3)))
        return Format::Jpeg;
    return Format::None;
}

QString PictureFile::extensionFor(Format format, const QString &pickedSuffix)
{
    // The comparison ignores case but the picked suffix is returned unchanged: "JPEG" on JPEG
    // content stays "JPEG", while "png" on JPEG content gives "jpg".
    const QString s = pickedSuffix.toLower();
    if (format == Format::Png)
        return s == QLatin1String("png") ? pickedSuffix : QStringLiteral("png");
    if (format == Format::Jpeg)
        return s == QLatin1String("jpg") || s == QLatin1String("jpeg") ? pickedSuffix : QStringLiteral("jpg");
    return QString();
}

QString PictureFile::safeName(const QString &stored)
{
    // Either separator: names may have been written on Windows.
    QString base = stored;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the part after the last separator is kept before ProgramFolder::safeFileName sees it.
    base = base.section(QLatin1Char('/'), -1);
    return ProgramFolder::safeFileName(base);
}

qint64 PictureFile::maxBytes(qint64 serverPacketLimit)
{
    const qint64 room = 64 * 1024;
    // 64 KiB is left for the rest of the statement, and limits below 128 KiB use half instead:
    // 1048576 gives 983040, and 100000 gives 50000.
    return serverPacketLimit > 2 * room ? serverPacketLimit - room : serverPacketLimit / 2;
}

PictureFile::Read PictureFile::read(const QString &path, qint64 maxBytes)
{
    Read r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString());
        return r;
    }
    if (file.size() > maxBytes) {
        // The size is rounded up to whole KB, so 1025 bytes shows as 2 KB.
        r.error = QStringLiteral("A imagem tem %1 KB; o limite do banco de dados é %2 KB.")
                      .arg((file.size() + 1023) / 1024)
                      .arg(maxBytes / 1024);
        return r;
    }
    r.bytes = file.readAll();
    r.format = formatOf(r.bytes);
    // Content that starts like PNG or JPEG but does not decode is refused too, and an error never
    // comes with bytes.
    if (r.format == Format::None || QImage::fromData(r.bytes).isNull()) {
        r.error = QStringLiteral("O arquivo %1 não é uma imagem PNG ou JPEG.").arg(QFileInfo(path).fileName());
        r.bytes.clear();
        r.format = Format::None;
    }
    return r;
}
