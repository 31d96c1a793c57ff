#pragma once

#include "app/DemoRun.h"
#include "app/EntrySequence.h"
#include "support/FreePorts.h"

// The start-up `nivorax --demo` makes: no discovery wait, the demonstration login and the
// database's most recent event, on free local ports and a program folder of the caller's.
// Needs nivorax_app.
inline EntrySequence::Options selfTestStart(const DbSettings &database, const QString &programDir)
{
    EntrySequence::Options options;
    options.discovery.enabled = false;
    options.discovery.port = freeUdpPort();
    options.database = database;
    options.iniPath = programDir + QStringLiteral("/bd.ini");
    options.hubPort = freeTcpPort();
    options.unattended = DemoRun::login();
    return options;
}
