/*
 * Chooses among three ways to run from the command line. The first is answers that end at once,
 * with text and an exit code. The second is the windowless exports, split by report name. The
 * third is the console itself, either for the operator or as the demonstration self-test with
 * scripted dialogs. The console path builds everything through EntrySequence, then hands control
 * to the message loop, DemoRun or DemoBracket.
 */
#include "app/CommandLine.h"
#include "app/ConsoleApp.h"
#include "app/DemoBracket.h"
#include "app/DemoDialogs.h"
#include "app/DemoRun.h"
#include "app/EntrySequence.h"
#include "app/ExportCommand.h"
#include "app/ImageExport.h"
#include "app/ListExport.h"
#include "data/ErrorHandler.h"
#include "platform/ui/MessageBoxDialogs.h"
#include "platform/ui/QtLanguage.h"
#include "platform/ui/RaceApplication.h"

#include <QDebug>
#include <QApplication>

#include <cstdio>

namespace {
// The self-test also runs on a machine with no screen at all.
void useOffscreenWithoutDisplay()
{
    // Offscreen is set only when no X11 or Wayland display is present and no platform was chosen,
    // so an explicit QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

int main(int argc, char **argv)
{
    const CommandLine commandLine = CommandLine::parse(CommandLine::fromArgv(argc, argv));
    if (commandLine.endsHere()) {
        std::fputs(qPrintable(commandLine.standardOutput()), stdout);
        std::fputs(qPrintable(commandLine.standardError()), stderr);
        return commandLine.exitCode();
    }
    if (commandLine.action() == CommandLine::Action::Export) {
        useOffscreenWithoutDisplay();
        // Fonts and painting, no window; the lists' charts are Qt Charts, which need the widgets'.
        QApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const CommandLine::Export &request = commandLine.exportRequest();
        // Only "classification" goes to ExportCommand; names that CommandLine::isList accepts go
        // to ListExport, and any other name falls to ImageExport.
        if (request.report == QLatin1String("classification"))
            return ExportCommand::run(request, out, err);
        if (CommandLine::isList(request.report))
            return ListExport::run(request, out, err);
        return ImageExport::run(request, out, err);
    }
    const bool demo = commandLine.action() == CommandLine::Action::RunDemo;
    if (demo)
        useOffscreenWithoutDisplay();
    RaceApplication app(argc, argv);
    QtLanguage::use(QtLanguage::defaultLocale());
    MessageBoxDialogs boxes;
    DemoDialogs demoDialogs;
    // In the demo, EntrySequence puts its questions to the same DemoDialogs object that DemoRun is
    // given later.
    OperatorDialogs &dialogs = demo ? static_cast<OperatorDialogs &>(demoDialogs) : boxes;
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
    bool hubPortSet = false;
    const int hubPort = qEnvironmentVariableIntValue("RACE_HUB_PORT", &hubPortSet);
    // RACE_HUB_PORT replaces the default only when it is a number from 1 to 65535; any other value
    // keeps 3335.
    if (hubPortSet && hubPort > 0 && hubPort < 65536)
        options.hubPort = quint16(hubPort);
    if (demo) {
        // A self-test of this machine: no waiting for other PCs, the demonstration login.
        options.discovery.enabled = false;
        options.unattended = DemoRun::login();
    }
    switch (entry.run(options)) {
    case EntrySequence::Outcome::Failed:
        return 1;
    case EntrySequence::Outcome::Cancelled:
        // A cancelled demo counts as a failed self-test, while an operator who cancels exits with
        // 0.
        return demo ? 1 : 0;
    case EntrySequence::Outcome::Run:
        break;
    }
    int status = 0;
    if (commandLine.demoBracket() > 0)
        status = DemoBracket(*entry.console(), *entry.connection(), demoDialogs, commandLine.demoBracket()).run();
    else
        status = demo ? DemoRun(*entry.console(), *entry.connection(), demoDialogs).run() : app.exec();
    // The sink is cleared before entry goes out of scope, because the lambda holds a reference to
    // it.
    app.setErrorSink(nullptr);
    return status;
}
