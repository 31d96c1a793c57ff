#pragma once

#include <QString>
#include <QStringList>

// The running programs, by the file name each was started from. On Linux this reads /proc:
// the base name of the executable a process runs and of the program it was started as
// (argv[0]), so a program started through a link or under a loader is still known by its
// own name. A process whose entries cannot be read (another user's, one that just ended)
// is skipped.
namespace ProcessList {

// Base names of every readable process; a process may give two (executable and argv[0]).
QStringList runningNames(const QString &procRoot = QStringLiteral("/proc"));

// The console's check before starting a companion: is a program of this file name running?
// Letter case does not count.
bool ProgramaAberto(const QString &programFile, const QString &procRoot = QStringLiteral("/proc"));

} // namespace ProcessList
