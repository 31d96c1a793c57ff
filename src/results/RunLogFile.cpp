/*
 * Empties the list only after StopLog::saveInto returns, so a throwing write keeps it.
 */
#include "results/RunLogFile.h"

#include "common/LogList.h"
#include "race/StopLog.h"

QString RunLogFile::save(LogList &runLog)
{
    const QString path = StopLog::saveInto(QStringLiteral("log"), runLog);
    runLog.clear();
    return path;
}
