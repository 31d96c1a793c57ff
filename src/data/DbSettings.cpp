#include "data/DbSettings.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

QString DbSettings::defaultPassword()
{
    // The station's stock password; bd.ini or RACE_DB_PASSWORD replace it.
    return QStringLiteral("hjeyQLM#53d");
}

DbSettings DbSettings::load(const QString &iniPath)
{
    DbSettings s;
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

void DbSettings::applyIniLines(const QStringList &lines)
{
    // Lines 1 and 2 belong to the start-up (server flag and version).
    for (int i = 2; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("host"))
            host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            const int p = value.toInt(&ok);
            if (ok && p > 0 && p < 65536)
                port = p;
        } else if (key == QLatin1String("database"))
            database = value;
        else if (key == QLatin1String("user"))
            user = value;
        else if (key == QLatin1String("password"))
            password = value;
    }
}

void DbSettings::applyEnvironment()
{
    auto env = [](const char *name, QString &target) {
        if (qEnvironmentVariableIsSet(name))
            target = qEnvironmentVariable(name);
    };
    env("RACE_DB_HOST", host);
    env("RACE_DB_NAME", database);
    env("RACE_DB_USER", user);
    env("RACE_DB_PASSWORD", password);
    bool ok = false;
    const int p = qEnvironmentVariableIntValue("RACE_DB_PORT", &ok);
    if (ok && p > 0 && p < 65536)
        port = p;
}
