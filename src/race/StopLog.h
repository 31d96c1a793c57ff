#pragma once

#include <QString>

class LogList;

// The run log saved when the controller stops a run:
// <program folder>/log2/<yyyymmdd>/<yyyymmdd>-<hhmmss>.txt, one list line per file line.
namespace StopLog {

// Writes the list (it is not cleared) and returns the file's path. Throws RaceError when
// the file cannot be written.
QString save(const LogList &runLog);
// The same into another dated folder of the program folder ("log" for the save step).
QString saveInto(const QString &logFolder, const LogList &runLog);

} // namespace StopLog
