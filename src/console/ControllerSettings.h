#pragma once

#include "race/ConsoleState.h"

#include <QString>
#include <QStringList>

#include <functional>

class ConsoleDisplay;
class TextPort;

// The settings the tree controller keeps (lamp interval, tree mode, scoreboard, brightness):
// sent at once, and taken into the console's state only after the write succeeded.
class ControllerSettings
{
public:
    ControllerSettings(TextPort &tree, ConsoleState &state, ConsoleDisplay &display);

    // Equipment type of the configuration row; the partner controller has none of these.
    std::function<QString()> equipment = [] { return QStringLiteral("E"); };
    // The on-screen tree's amber step follows the lamp interval.
    std::function<void(int ms)> amberStep;
    // Status bar panel 3: "Placar = PISTA" / "Placar = TOTAL".
    std::function<void(const QString &text)> scoreboardStatus;

    // Empty when the commands can be sent, else why not.
    QString unavailableReason() const;

    static const QStringList &lampIntervals();
    static const QStringList &treeModes();
    static QString scoreboardText(ScoreboardMode mode);

    // Each throws RaceError when the write fails; the state is then left as it was.
    void confirmLampInterval(int ms);
    void confirmTreeMode(int index);
    void setScoreboardTime(ScoreboardMode mode);
    void setShowTimes(bool on);
    void setBrightness(int level);

private:
    void send(const QString &command);

    TextPort &m_tree;
    ConsoleState &m_state;
    ConsoleDisplay &m_display;
};
