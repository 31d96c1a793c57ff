/*
 * Sends tree-controller settings over the TextPort and records each one in ConsoleState only after
 * send returns. send throws a RaceError when the equipment is "P" or the port is closed. Each
 * method first checks its input, then writes the TreeCommands text as Latin-1, then updates the
 * state, the display and any callbacks that are set.
 */
#include "console/ControllerSettings.h"

#include "common/RaceError.h"
#include "io/TextPort.h"
#include "race/ConsoleDisplay.h"
#include "tree/TreeCommands.h"

ControllerSettings::ControllerSettings(TextPort &tree, ConsoleState &state, ConsoleDisplay &display)
    : m_tree(tree), m_state(state), m_display(display)
{
}

QString ControllerSettings::unavailableReason() const
{
    // Equipment is checked before the port, so "P" gets its own message even when the port is
    // closed.
    if (equipment() == QLatin1String("P"))
        return QStringLiteral("Equipamento KELVITRON: estes comandos são da controladora ZAK.");
    if (!m_tree.isOpen())
        return QStringLiteral("Controladora desconectada: conecte a porta na tela principal.");
    return {};
}

const QStringList &ControllerSettings::lampIntervals()
{
    static const QStringList list{"200", "300", "350", "400", "450", "500", "600", "700", "800"};
    return list;
}

const QStringList &ControllerSettings::treeModes()
{
    static const QStringList list{"FULLTREE", "PROTREE", "HANDICAP", "LISTA"};
    return list;
}

QString ControllerSettings::scoreboardText(ScoreboardMode mode)
{
    return mode == ScoreboardMode::Total ? QStringLiteral("Placar = TOTAL") : QStringLiteral("Placar = PISTA");
}

void ControllerSettings::send(const QString &command)
{
    if (const QString reason = unavailableReason(); !reason.isEmpty())
        throw RaceError(reason);
    m_tree.write(command.toLatin1());
}

void ControllerSettings::confirmLampInterval(int ms)
{
    // A fixed list: the controller takes no other interval.
    if (!lampIntervals().contains(QString::number(ms)))
        throw RaceError(QStringLiteral("Tempo entre lâmpadas inválido: %1").arg(ms));
    send(TreeCommands::tmrLamp(ms));
    m_state.Cadencia = ms;
    m_display.setText(QStringLiteral("lblInterval"), QString::number(ms));
    if (amberStep)
        amberStep(ms);
}

void ControllerSettings::confirmTreeMode(int index)
{
    // The first item stores the pro command: the controller's firmware names them so.
    static const std::function<QString()> commands[] = {TreeCommands::treePro, TreeCommands::treeDrag,
                                                        TreeCommands::treeHandicap, TreeCommands::treeLista};
    // The index follows treeModes' order. An index outside 0..3 throws before sending, and no
    // state is stored here.
    if (index < 0 || index >= int(std::size(commands)))
        throw RaceError(QStringLiteral("Modo de pinheirinho inválido"));
    // The controller answers with its mode word, which updates the console.
    send(commands[index]());
}

void ControllerSettings::setScoreboardTime(ScoreboardMode mode)
{
    send(mode == ScoreboardMode::Total ? TreeCommands::placarTotal() : TreeCommands::placarPista());
    m_state.scoreboardMode = mode;
    if (scoreboardStatus)
        scoreboardStatus(scoreboardText(mode));
}

void ControllerSettings::setShowTimes(bool on)
{
    send(on ? TreeCommands::placarOn() : TreeCommands::placarOff());
    m_state.scoreboardOn = on;
}

void ControllerSettings::setBrightness(int level)
{
    // The level is clamped to 1..5 for both the command and the state, e.g. 9 sends and stores 5,
    // and 0 gives 1.
    send(TreeCommands::brightness(qBound(1, level, 5)));
    m_state.displayBrightness = qBound(1, level, 5);
}
