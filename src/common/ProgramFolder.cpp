#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_path;

QString defaultPath()
{
    const QString fromEnv = qEnvironmentVariable("RACE_PROGRAM_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

QString ProgramFolder::path()
{
    if (g_path.isEmpty()) {
        g_path = QDir::cleanPath(defaultPath());
        QDir().mkpath(g_path);
    }
    return g_path;
}

void ProgramFolder::setPath(const QString &path)
{
    g_path = QDir::cleanPath(path);
    QDir().mkpath(g_path);
}

QString ProgramFolder::subFolder(const QString &name)
{
    const QString dir = path() + QLatin1Char('/') + safeFileName(name);
    QDir().mkpath(dir);
    return dir;
}

QString ProgramFolder::safeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool bad = c < QChar(32) || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QChar('_') : c;
    }
    out = out.trimmed();
    // "." and ".." would name a folder, not a file in it.
    while (out.startsWith(QLatin1Char('.')))
        out[0] = QChar('_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}
