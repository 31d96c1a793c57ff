/*
 * Writes a run log list to a dated text file under the program folder, named from the clock's
 * current date and time with the separators stripped. A failure to create the folder, open the
 * file or commit it raises RaceError naming the path.
 */
#include "race/StopLog.h"

#include "common/LogList.h"
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "common/WholeFile.h"
#include "platform/Clock.h"

#include <QDir>

QString StopLog::save(const LogList &runLog) { return saveInto(QStringLiteral("log2"), runLog); }

QString StopLog::saveInto(const QString &logFolder, const LogList &runLog)
{
    // The clock is read once, so the folder and the file name share the same moment.
    const QDateTime now = Clock::current().now();
    const QString day = RaceFormats::SoNumeros(now.date().toString(QStringLiteral("yyyy/MM/dd")));
    const QString time = RaceFormats::SoNumeros(now.time().toString(QStringLiteral("hh:mm:ss")));
    const QString folder = ProgramFolder::path() + QLatin1Char('/') + logFolder + QLatin1Char('/') + day;
    if (!QDir().mkpath(folder))
        throw RaceError(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));

    const QString path = folder + QLatin1Char('/') + day + QLatin1Char('-') + time + QStringLiteral(".txt");
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw RaceError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    for (const QString &line : runLog.lines())
        file.write((line + QLatin1Char('\n')).toUtf8());
    QString reason;
    // The writes above are only checked through commitWhole. A false result throws with the reason
    // it filled in.
    if (!file.commitWhole(&reason))
        throw RaceError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
    return path;
}
