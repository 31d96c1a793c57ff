#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// A statement written as its lines, joined with line breaks: a "--" comment ends at its line.
inline QString statementLines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out << QString::fromUtf8(p);
    return out.join(QLatin1Char('\n'));
}
