#pragma once

#include <QString>

class LogList;

// The run log written by each save: <program folder>/log/<yyyymmdd>/<yyyymmdd>-<hhmmss>.txt,
// one list line per file line. The list is emptied once written.
namespace RunLogFile {

// Returns the file's path. Throws RaceError when the file cannot be written (the list is
// then kept).
QString save(LogList &runLog);

} // namespace RunLogFile
