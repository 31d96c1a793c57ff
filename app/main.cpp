#include "ConsoleApp.h"
#include "DataModule.h"
#include "DbSettings.h"
#include "MessageBoxDialogs.h"
#include "RaceApplication.h"
#include "RaceConnection.h"

namespace {
// Until the operator picks an event at start-up, the console opens the one last in use.
void openLastEvent(TDM &dm)
{
    dm.qryOrganizador->open();
    dm.qryConfiguracao->open();
    const QVariant event = dm.qryOrganizador->value(QStringLiteral("COD_EVENTO_ABERTO"));
    dm.qryAux->setSql(QStringLiteral("select COD_CAMPEONATO from evento where codigo=:codigo"));
    dm.qryAux->setParam(QStringLiteral("codigo"), event);
    dm.qryAux->open();
    dm.qryEvento->setParam(QStringLiteral("codigo"), event);
    dm.qryCampeonato->setParam(QStringLiteral("codigo"), dm.qryAux->value(QStringLiteral("COD_CAMPEONATO")));
    dm.qryAux->close();
    dm.qryCampeonato->open();
}
} // namespace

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
    ConsoleApp console(connection, dm, dialogs, 3335);
    dialogs.setParent(&console.window());
    app.setErrorSink([&console](const QString &m) { console.errors().report(m); });

    openLastEvent(dm);
    console.loadRaceContext();
    console.window().show();
    return app.exec();
}
