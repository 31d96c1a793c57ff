#pragma once

#include "app/DemoRun.h"
#include "competition/BracketStore.h"

#include <QString>

class ConsoleApp;
class DemoDialogs;
class RaceConnection;

// The bracket self-test: N demonstration cars race their qualifying runs in the demo
// bracket's parent category through the console's buttons against the simulator, the
// bracket window seeds the bracket, and every race is run the same way up to the champion.
// It clears and races only the demonstration bracket (SIGLA "MMD") and its parent, so it
// can run again and again on the same database.
class DemoBracket
{
public:
    DemoBracket(ConsoleApp &console, RaceConnection &connection, DemoDialogs &dialogs, int entrants);

    int run();

    static QString bracketSigla() { return QStringLiteral("MMD"); }

private:
    struct Car
    {
        QString plate;
        int vehicle = 0;
    };
    struct Categories
    {
        int bracket = 0;
        int parent = 0;
        QString bracketName, parentName;
    };

    Categories findCategories() const;
    void reset() const;
    QList<Car> chooseCars() const;
    void qualify(const QList<Car> &cars);
    void seed();
    void raceBracket();
    void pairing(int category, const QString &round, const Car &a, const Car &b);
    void pickCategory(QChar lane, int category);
    void chooseRound(QChar lane, const QString &round);
    void save();
    Car car(int vehicle) const;
    QList<int> validRuns() const;
    void printOutcome() const;

    ConsoleApp &m_console;
    RaceConnection &m_connection;
    DemoDialogs &m_dialogs;
    int m_entrants;
    DemoRun m_steps;
    Categories m_categories;
};
