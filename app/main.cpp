#include "Clock.h"
#include "ConsoleDisplay.h"
#include "DataModule.h"
#include "DbKeepAlive.h"
#include "DbSettings.h"
#include "ErrorHandler.h"
#include "LogList.h"
#include "MessageBoxDialogs.h"
#include "ProgramFolder.h"
#include "RaceApplication.h"
#include "RaceConnection.h"
#include "SchemaExport.h"
#include "TfrmPrincipal.h"

int main(int argc, char **argv)
{
    RaceApplication app(argc, argv);
    MessageBoxDialogs dialogs;

    RaceConnection connection;
    connection.setSettings(DbSettings::load());
    QString error;
    if (!connection.tryOpen(&error)) {
        // Without the race database nothing can be raced or stored.
        dialogs.inform(error, QStringLiteral("NIVORAX - Kelvitron ZAK"), OperatorDialogs::Icon::Error);
        return 1;
    }

    TDM dm(connection, dialogs);
    LogList debugLog; // Memo1
    LogList runLog;   // Memo2: the event log
    ConsoleDisplay display;
    TfrmPrincipal window(display, debugLog, runLog);
    dialogs.setParent(&window);

    ErrorHandler errors(runLog);
    QObject::connect(&errors, &ErrorHandler::statusMessage, &window,
                     [&window](const QString &m) { window.setStatusPanel(0, m); });
    app.setErrorSink([&errors](const QString &m) { errors.report(m); });

    DbKeepAlive keepAlive(connection, debugLog, [&errors](const QString &m) { errors.report(m); });
    keepAlive.start();

    QObject::connect(&window, &TfrmPrincipal::schemaExportRequested, &window, [&] {
        const QDateTime now = Clock::current().now();
        const QString file = SchemaExport::write(connection, ProgramFolder::path(), now);
        debugLog.append(now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": Estrutura exportada para: ")
                        + file);
    });

    dm.qryOrganizador->open();
    dm.qryConfiguracao->open();
    window.setStatusPanel(4, connection.settings().host);
    window.show();
    return app.exec();
}
