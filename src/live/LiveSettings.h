#pragma once

#include <QString>
#include <QStringList>

// Whether the live results page is served and on which port: off and 8091 unless bd.ini
// ("live=S", "live_port=8091") or the environment (RACE_LIVE, RACE_LIVE_PORT) say otherwise.
struct LiveSettings
{
    bool enabled = false;
    quint16 port = 8091;

    static LiveSettings load(const QString &iniPath);
    void applyIniLines(const QStringList &lines);
    void applyEnvironment();
};
