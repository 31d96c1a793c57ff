/*
 * Rewrites the first two lines of bd.ini as raw bytes, keeping the rest of the file and its line
 * ending. The file is read whole, split on its own line end and given the new header by rewritten.
 * It is then joined with the same line end, with each line, the last included, ending in one, and
 * saved through WholeFile::save.
 */
#include "net/BdIni.h"

#include "common/RaceError.h"
#include "common/WholeFile.h"

#include <QFile>

namespace {
// Lines as bytes; a last line without a line end still counts.
QList<QByteArray> splitLines(const QByteArray &content, const QByteArray &eol)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    // For example, "a\nb" and "a\nb\n" both give ["a", "b"], "a\n\nb" keeps its empty middle line,
    // and an empty file gives no lines.
    for (qsizetype at = content.indexOf(eol); at >= 0; at = content.indexOf(eol, from)) {
        lines.append(content.mid(from, at - from));
        from = at + eol.size();
    }
    if (from < content.size())
        lines.append(content.mid(from));
    return lines;
}
} // namespace

QList<QByteArray> BdIni::headerLines(bool serverFound, const QString &address)
{
    // The address is converted to Latin-1 and appended directly after the on/off word.
    return {(serverFound ? QByteArrayLiteral("servidorON") : QByteArrayLiteral("servidorOFF")) + address.toLatin1(),
            QByteArrayLiteral("3.8")};
}

QList<QByteArray> BdIni::rewritten(const QList<QByteArray> &lines, bool serverFound, const QString &address)
{
    QList<QByteArray> out = headerLines(serverFound, address);
    // mid(2) of a list with fewer than two lines is empty, so such a file ends up holding the
    // header alone.
    out.append(lines.mid(2));
    return out;
}

void BdIni::rewrite(const QString &path, bool serverFound, const QString &address)
{
    QFile file(path);
    QByteArray content;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw RaceError(path + QStringLiteral(": ") + file.errorString());
        content = file.readAll();
        file.close();
    }
    // A file written on Windows keeps its line ends.
    const QByteArray eol = content.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray out;
    for (const QByteArray &line : rewritten(splitLines(content, eol), serverFound, address))
        out += line + eol;
    // A full disk must not leave the connection settings empty.
    QString reason;
    if (!WholeFile::save(path, out, &reason))
        throw RaceError(path + QStringLiteral(": ") + reason);
}
