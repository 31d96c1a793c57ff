/*
 * Reads bd.ini lines and turns the lines after the first two into lower-cased key/value pairs. It
 * also parses S/N-style flags and port numbers for DbSettings.
 */
#include "data/IniEntries.h"

#include <QFile>
#include <QTextStream>

QStringList IniEntries::readLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd())
            lines.append(in.readLine());
    }
    return lines;
}

QList<std::pair<QString, QString>> IniEntries::entries(const QStringList &lines)
{
    QList<std::pair<QString, QString>> out;
    // Starting at index 2 skips the two start-up lines.
    for (int i = 2; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 rejects lines without '=' and lines like "=x" with an empty key. Commented lines
        // are dropped even when they contain '='.
        if (eq <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        out.append({line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed()});
    }
    return out;
}

bool IniEntries::yes(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("s") || v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("sim");
}

std::optional<quint16> IniEntries::port(const QString &text)
{
    bool ok = false;
    const int p = text.trimmed().toInt(&ok);
    // Valid ports are 1 to 65535: "0", "65536" and non-numbers give nullopt, so callers keep their
    // previous port.
    if (!ok || p <= 0 || p >= 65536)
        return std::nullopt;
    return quint16(p);
}
