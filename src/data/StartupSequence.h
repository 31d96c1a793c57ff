#pragma once

#include <QString>

class OperatorDialogs;
class TDM;

// The steps of the start-up that need no window: the network role, the database host,
// the base rows, the login check and the championship's vehicles.
namespace Startup {

enum class NetworkRole { Undecided, Server, Client };

QString mainComputerQuestion();
QString mainComputerTitle();
QString loginFailedText();

// When no other PC answered, asks whether this one is the main computer. Sets ServidorLocal.
NetworkRole chooseNetworkRole(TDM &dm, OperatorDialogs &dialogs);
// The main computer uses its own database; any other PC uses the server the splash found
// (or this PC's LAN address when nobody answered). localHost is the configured host.
QString databaseHost(const TDM &dm, const QString &localHost);
// Takes the splash's address and reconnects to the chosen host; throws DbError.
void connectToServer(TDM &dm, const QString &splashAddress, const QString &localHost);
// The organiser, settings, championship (none chosen yet), run cursors and current lists.
void openBaseRows(TDM &dm);
// The user name compares upper-cased, the password exactly as typed; only active users.
bool checkLogin(TDM &dm, const QString &user, const QString &password);
// The vehicles of the championship now current.
void reopenVehicles(TDM &dm);

} // namespace Startup
