#pragma once

#include <QDate>
#include <QString>

class ConsoleDisplay;
class ConsoleState;

// What the configuration row gives the console's captions.
struct ActivationSettings
{
    QString version;    // the status bar's text, versionText()
    QString firstSplit;  // configuracao.S_50M
    QString secondSplit; // configuracao.S_100M
};

// The console window's duties each time it is activated: the version in the status bar and
// the controls that follow the championship's switches (bonus, launched start, jeep sums,
// pro solo) and the configured split names.
namespace ConsoleActivation {

void apply(const ConsoleState &state, ConsoleDisplay &display, const ActivationSettings &settings);

// "Versão " + the four-part version + "+" + the program file's date as yyyymmdd.
QString versionText(const QString &version, const QDate &fileDate);

} // namespace ConsoleActivation
