#include "net/BdIni.h"

#include "common/RaceError.h"

#include <QFile>

QStringList BdIni::headerLines(bool serverFound, const QString &address)
{
    return {(serverFound ? QStringLiteral("servidorON") : QStringLiteral("servidorOFF")) + address,
            QStringLiteral("3.8")};
}

QStringList BdIni::rewritten(const QStringList &lines, bool serverFound, const QString &address)
{
    QStringList out = headerLines(serverFound, address);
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
    QStringList lines = QString::fromUtf8(content).split(QString::fromLatin1(eol));
    if (!content.isEmpty() && content.endsWith(eol))
        lines.removeLast();
    if (content.isEmpty())
        lines.clear();
    QByteArray out;
    for (const QString &line : rewritten(lines, serverFound, address))
        out += line.toUtf8() + eol;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        throw RaceError(path + QStringLiteral(": ") + file.errorString());
}
