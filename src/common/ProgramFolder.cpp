/*
 * Resolves and caches the program folder. On the first call, path() picks it through choose (the
 * environment variable, the writable non-system executable folder, or else the per-user data
 * folder), then cleans and creates it. setPath replaces the cached value. subFolder builds on
 * path, and safeFileName keeps its names inside it.
 */
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Empty means not yet chosen; path() fills it on its first call.
QString g_path;

QString defaultPath()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return ProgramFolder::choose(qEnvironmentVariable("RACE_PROGRAM_DIR"), exeDir,
                                 !exeDir.isEmpty() && QFileInfo(exeDir).isWritable(),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Folders the system's packages install into: writable for root, yet no place for logs.
bool isSystemFolder(const QString &dir)
{
    const QString clean = QDir::cleanPath(dir);
    for (const char *root : {"/usr", "/bin", "/sbin", "/opt"}) {
        const QString r = QString::fromLatin1(root);
        // Matches the root itself or anything under it, so "/usr/local/bin" counts but "/usrdata"
        // does not.
        if (clean == r || clean.startsWith(r + QLatin1Char('/')))
            return true;
    }
    return false;
}
} // namespace

QString ProgramFolder::choose(const QString &fromEnvironment, const QString &executableDir, bool executableDirWritable,
                              const QString &userDataDir)
{
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!executableDir.isEmpty() && executableDirWritable && !isSystemFolder(executableDir))
        return executableDir;
    return userDataDir;
}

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
        // Control characters below 32 and path or wildcard characters become "_": "A/B:C" gives
        // "A_B_C".
        const bool bad = c < QChar(32) || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QChar('_') : c;
    }
    out = out.trimmed();
    // "." and ".." would name a folder, not a file in it.
    while (out.startsWith(QLatin1Char('.')))
        out[0] = QChar('_');
    // A name that is empty or only blanks gives "_", so a file name is never empty.
    return out.isEmpty() ? QStringLiteral("_") : out;
}
