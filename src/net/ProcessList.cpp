#include "net/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Base name of a path in either spelling: a Windows program under a loader shows
// "C:\...\name.exe" as argv[0].
QString baseName(QString path)
{
    const qsizetype nul = path.indexOf(QChar(0));
    if (nul >= 0)
        path.truncate(nul);
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1).trimmed();
}

QString executableName(const QString &pidDir)
{
    QString target = QFileInfo(pidDir + QStringLiteral("/exe")).symLinkTarget();
    // A program whose file was replaced while it runs still counts as that program.
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return baseName(target);
}

QString startedAsName(const QString &pidDir)
{
    QFile cmdline(pidDir + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    // argv[0] ends at the first NUL; a short read is all we need.
    return baseName(QString::fromLocal8Bit(cmdline.read(4096)));
}

} // namespace

QStringList ProcessList::runningNames(const QString &procRoot)
{
    QStringList names;
    const QDir proc(procRoot);
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        entry.toUInt(&isPid);
        if (!isPid)
            continue;
        const QString dir = proc.filePath(entry);
        const QString exe = executableName(dir);
        const QString argv0 = startedAsName(dir);
        if (!exe.isEmpty())
            names.append(exe);
        if (!argv0.isEmpty() && argv0 != exe)
            names.append(argv0);
    }
    return names;
}

bool ProcessList::ProgramaAberto(const QString &programFile, const QString &procRoot)
{
    const QString wanted = programFile.trimmed();
    if (wanted.isEmpty())
        return false;
    const QStringList names = runningNames(procRoot);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
}
