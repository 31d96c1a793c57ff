#pragma once

#include "app/DemoSimulator.h"
#include "app/EntrySequence.h"

#include <QObject>
#include <QString>

#include <functional>

class ConsoleApp;
class DemoDialogs;
class RaceConnection;

// The installation self-test: one pairing of two demonstration cars against the tree
// controller simulator, through the console's own buttons, from a new pairing to the
// stored rows. It prints its steps and the rows, leaves a screenshot in the program folder
// and answers the exit status.
class DemoRun
{
public:
    DemoRun(ConsoleApp &console, RaceConnection &connection, const DemoDialogs &dialogs);
    ~DemoRun();
    DemoRun(const DemoRun &) = delete;
    DemoRun &operator=(const DemoRun &) = delete;

    int run();

    // The demonstration data's login; RACE_DEMO_USER / RACE_DEMO_PASSWORD override it.
    static UnattendedLogin login();
    static QString screenshotName() { return QStringLiteral("demo-console.png"); }

    struct Car
    {
        QString plate;
        int vehicle = 0;
    };

    // Step lines on standard output; a long run of pairings turns them off.
    void setNarrated(bool on) { m_narrated = on; }

    // The steps the bracket self-test and the soak share: each throws RaceError naming what
    // went wrong.
    void checkEquipment() const;
    QList<Car> chooseCars() const;
    // A new pairing of the two cars (the save before opens one by itself).
    void enterPairing(const QList<Car> &cars);
    void save();
    void startSimulator(const QStringList &simulatorOptions = {})
    {
        connectSimulator(m_simulator.start(simulatorOptions));
    }
    void race();
    void click(const char *button);
    void enterPlate(const char *box, const QString &plate);
    // Runs the message loop until done() holds; fails naming what did not happen.
    void waitFor(const std::function<bool()> &done, int seconds, const QString &what);
    // Messages shown until now were expected; a later one fails the next step.
    void acceptMessagesSoFar();

private:
    void say(const QString &line) const;
    void connectSimulator(const QString &port);
    int lastResultRow() const;
    void printRows(const QList<Car> &cars, int after) const;

    void failOnOperatorMessages() const;

    ConsoleApp &m_console;
    RaceConnection &m_connection;
    const DemoDialogs &m_dialogs;
    DemoSimulator m_simulator;
    qsizetype m_messagesBefore = 0;
    bool m_narrated = true;
    QString m_error;
    QMetaObject::Connection m_errorWatch;
};
