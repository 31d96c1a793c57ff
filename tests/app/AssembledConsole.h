#pragma once

#include "app/ConsoleApp.h"
#include "common/ProgramFolder.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <memory>

// The assembled console's parts as the console suites build them: a program folder of their
// own, the virtual clock, a database of the suite's own and the data module on event 5 of
// championship 1. A suite derives from it, puts its rows in and starts the console itself.
struct AssembledConsole
{
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RaceConnection> conn;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ConsoleApp> console;
    QTemporaryDir programDir;
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
    std::unique_ptr<ClockScope> clockScope;

    // The program folder, the clock and an empty database; false without a program folder.
    bool beginConsole(const QString &database)
    {
        ProgramFolder::setPath(programDir.path());
        clockScope = std::make_unique<ClockScope>(clock);
        db = std::make_unique<TestDatabase>(database);
        return programDir.isValid();
    }
    // The race connection and the data module's base rows, once the suite's rows are in.
    void openDataModule()
    {
        conn = std::make_unique<RaceConnection>();
        conn->setSettings(db->settings());
        conn->open();
        dm = std::make_unique<TDM>(*conn, dialogs);
        dm->qryConfiguracao->open();
        dm->qryEvento->setParam("codigo", 5);
        dm->qryEvento->open();
        dm->qryCampeonato->setParam("codigo", 1);
        dm->qryCampeonato->open();
    }
    void endConsole()
    {
        console.reset();
        dm.reset();
        conn.reset();
        db.reset();
        clockScope.reset();
    }
};
