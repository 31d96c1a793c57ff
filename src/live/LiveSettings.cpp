#include "live/LiveSettings.h"

#include <QFile>
#include <QTextStream>

namespace {

bool yes(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("s") || v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("sim");
}

bool parsePort(const QString &text, quint16 &port)
{
    bool ok = false;
    const int p = text.trimmed().toInt(&ok);
    if (!ok || p <= 0 || p >= 65536)
        return false;
    port = quint16(p);
    return true;
}

} // namespace

LiveSettings LiveSettings::load(const QString &iniPath)
{
    LiveSettings s;
    QFile file(iniPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines.append(in.readLine());
        s.applyIniLines(lines);
    }
    s.applyEnvironment();
    return s;
}

void LiveSettings::applyIniLines(const QStringList &lines)
{
    // Lines 1 and 2 belong to the start-up (server flag and version).
    for (int i = 2; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("live"))
            enabled = yes(value);
        else if (key == QLatin1String("live_port"))
            parsePort(value, port);
    }
}

void LiveSettings::applyEnvironment()
{
    if (qEnvironmentVariableIsSet("RACE_LIVE"))
        enabled = yes(qEnvironmentVariable("RACE_LIVE"));
    if (qEnvironmentVariableIsSet("RACE_LIVE_PORT"))
        parsePort(qEnvironmentVariable("RACE_LIVE_PORT"), port);
}
