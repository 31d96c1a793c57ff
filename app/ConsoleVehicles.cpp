// The vehicle window's registration term (preview or one PDF per vehicle) and its import
// from the online registration service.
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "platform/OperatorDialogs.h"
#include "registration/ui/TfrmCadVeiculo.h"
#include "reports/EventInfo.h"
#include "reports/RegistrationTerm.h"
#include "reports/ReportSink.h"

// Gives the vehicle window its two actions. Both capture the window and the dialogs by reference,
// so they are valid only while both exist.
void ConsoleApp::wireVehicleWindow(TfrmCadVeiculo &window, OperatorDialogs &dialogs)
{
    window.printTerm = [this, &window, &dialogs](bool all) {
        VehicleEditor &editor = window.editor();
        // The whole print runs inside the editor session's run, which receives any failure from
        // loading, building or writing.
        editor.session().run([&] {
            const EventInfo event = EventInfo::load(m_connection, editor.event());
            const QDateTime now = QDateTime::currentDateTime();
            // For a single term, the vehicle on the list's current row is previewed, not written
            // to a file.
            if (!all) {
                const int vehicle = editor.list().value(QStringLiteral("CODIGO")).toInt();
                m_reportSink->preview(RegistrationTerm::build(event, RegistrationTerm::read(m_connection, vehicle, event.codEvento), now));
                return;
            }
            // For all terms, every row of the list is collected in list order and written as
            // files. The operator is then told the count and the folder.
            QList<int> vehicles;
            for (int i = 0; i < editor.list().rowCount(); ++i)
                vehicles.append(editor.list().rowAt(i).value(QStringLiteral("CODIGO")).toInt());
            const QStringList files = RegistrationTerm::writeAll(m_connection, event, vehicles, now);
            dialogs.inform(QStringLiteral("%1 fichas gravadas em %2").arg(files.size()).arg(RegistrationTerm::folder(event)),
                           QStringLiteral("Imprimir"));
        });
    };
    window.importOnline = [this, &window, &dialogs] {
        // A separate connection named "glr" is built for each import from the online settings. An
        // empty host stops the import with a warning before any connection is used.
        RaceConnection online(QStringLiteral("glr"));
        online.setSettings(DbSettings::loadOnline());
        if (online.settings().host.isEmpty()) {
            dialogs.inform(QStringLiteral("O servidor do GLR não está configurado: informe glr_host, glr_user e "
                                          "glr_password no bd.ini."),
                           QStringLiteral("GLR"), OperatorDialogs::Icon::Warning);
            return;
        }
        // The organizer's CONTROLEWEB value is passed along with the online connection to the
        // window's import.
        window.importFrom(online, m_dm.qryOrganizador->value(QStringLiteral("CONTROLEWEB")).toString());
    };
}
