/*
 * Formats log lines as hh:mm:ss, two blanks and the text, then appends them to a LogList.
 */
#include "common/ConsoleLog.h"

#include "common/LogList.h"

QString ConsoleLog::line(const QDateTime &now, const QString &text)
{
    return now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + text;
}

void ConsoleLog::log(LogList &memo, const QString &text, const QDateTime &now)
{
    memo.append(line(now, text));
}
