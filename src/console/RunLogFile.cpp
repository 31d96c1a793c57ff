/*
 * Writes the run log to a file through StopLog, then empties it.
 */
#include "RunLogFile.h"

#include "LogList.h"
#include "StopLog.h"

QString RunLogFile::save(LogList &runLog)
{
    const QString path = StopLog::saveInto(QStringLiteral("log"), runLog);
    runLog.clear();
    return path;
}
