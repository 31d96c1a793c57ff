#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The texts the console writes to the tree controller. Each is one write, no terminator;
// '@' closes a command, '.' is the decimal point. Lane is 'A' or 'B'.
namespace TreeCommands {

QString reler();
QString check();
QString alinhar();
QString stop();
QString start();
QString fechaPista();
QString demo();
QString treeProsolo();
QString offVerde10();
QString treePro();
QString treeDrag();
QString treeHandicap();
QString treeLista();

// Handicap head start in integer milliseconds: "tmpDialA350@".
QString tmpDial(QChar lane, int ms);
// Target time in seconds, sent as ms in the shortest decimal text: "targetA6500@".
QString target(QChar lane, double seconds);

// Lane texts. Category panel text, first 4 characters: "KAD12X@".
QString laneCategoryText(QChar lane, const QString &txtPainel);
// Vehicle number at driver entry: "ZA 123@", "ZB 45@".
QString laneEntryNumber(QChar lane, const QString &number);
// Vehicle number at staging: "KA123@", "KB 45@".
QString laneStagingNumber(QChar lane, const QString &number);
// Category panel text at staging, first 5 characters: "ZAD12XY@".
QString laneStagingCategory(QChar lane, const QString &txtPainel);
// Target time at staging: "ZA6.500@".
QString laneStagingTarget(QChar lane, double seconds);

QString tmrLamp(int ms);
QString placarPista();
QString placarTotal();
QString placarOn();
QString placarOff();
QString startAuto();
QString startManual();
// Display brightness 1..5: "XW3@".
QString brightness(int level);

// Display line relayed by the controller: family "XA", "YA", "XB" or "YB" + text + "@".
QString displayText(const QString &family, const QString &text);
// Launched-start speed: "XA 123@" (blank after XA), "XB123@".
QString launchedSpeed(QChar lane, int kmh);
// Launched speed above the limit: "YAOVER@", "YBOVER@".
QString overSpeed(QChar lane);
// Track closed / reopened display texts, in the order they are written.
QStringList pistaFechada();
QStringList pistaReaberta();
// Countdown clock: "XA" + "mm:ss" + "@"; at zero "XAW.O.    .@".
QString countdownTime(const QString &mmss);
QString countdownZero();
// Save-time speed texts, no '@': "YA" + speed.
QString saveSpeedText(QChar lane, const QString &speedLabel);
// Echo of the controller's "Alinhar", no '@'.
QString largadaEcho();

} // namespace TreeCommands
