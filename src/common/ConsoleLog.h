#pragma once

#include <QDateTime>
#include <QString>

class LogList;

// The console's log line: the time of day as hh:mm:ss, two blanks and the text, appended to
// the debug log (Memo1). The caller passes the time from its clock.
namespace ConsoleLog {

QString line(const QDateTime &now, const QString &text);
void log(LogList &memo, const QString &text, const QDateTime &now);

} // namespace ConsoleLog
