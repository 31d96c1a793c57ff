/*
 * Starts from the defaults, applies bd.ini, then the environment, so an environment variable
 * overrides the file.
 */
#include "live/LiveSettings.h"

#include "data/IniEntries.h"

LiveSettings LiveSettings::load(const QString &iniPath)
{
    LiveSettings s;
    s.applyIniLines(IniEntries::readLines(iniPath));
    s.applyEnvironment();
    return s;
}

void LiveSettings::applyIniLines(const QStringList &lines)
{
    // A key given twice ends with its last value. A port value that IniEntries::port rejects keeps
    // the port already set.
    for (const auto &[key, value] : IniEntries::entries(lines)) {
        if (key == QLatin1String("live"))
            enabled = IniEntries::yes(value);
        else if (key == QLatin1String("live_port"))
            port = IniEntries::port(value).value_or(port);
    }
}

void LiveSettings::applyEnvironment()
{
    if (qEnvironmentVariableIsSet("RACE_LIVE"))
        enabled = IniEntries::yes(qEnvironmentVariable("RACE_LIVE"));
    if (qEnvironmentVariableIsSet("RACE_LIVE_PORT"))
        port = IniEntries::port(qEnvironmentVariable("RACE_LIVE_PORT")).value_or(port);
}
