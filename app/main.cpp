#include "ConsoleApp.h"
#include "EntrySequence.h"
#include "ErrorHandler.h"
#include "MessageBoxDialogs.h"
#include "RaceApplication.h"

#include <QDebug>

int main(int argc, char **argv)
{
    RaceApplication app(argc, argv);
    MessageBoxDialogs dialogs;
    EntrySequence entry(dialogs);
    // From the moment the console exists, errors that reach the message loop go to its handler.
    app.setErrorSink([&entry](const QString &m) {
        if (ConsoleApp *console = entry.console())
            console->errors().report(m);
        else
            qWarning().noquote() << m;
    });

    EntrySequence::Options options;
    options.discovery = DiscoverySettings::fromEnvironment();
    options.database = DbSettings::load();
    switch (entry.run(options)) {
    case EntrySequence::Outcome::Failed:
        return 1;
    case EntrySequence::Outcome::Cancelled:
        return 0;
    case EntrySequence::Outcome::Run:
        break;
    }
    const int status = app.exec();
    app.setErrorSink(nullptr);
    return status;
}
