/*
 * Carries out the pairing buttons on the shared console state and display. A new pairing resets
 * both lanes, the labels, the run log and the companion, then enters any queued numbers. Cancel
 * returns to Ready. Swap exchanges the plates and re-enters both lanes. LimpaDados zeroes the
 * measured values. Driver entry, the lists and the focus go through PairingHooks callbacks.
 */
#include "console/PairingController.h"

#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "io/TextPort.h"
#include "platform/Clock.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

namespace {
const QChar kLanes[] = {QLatin1Char('A'), QLatin1Char('B')};
const char *const kSplitSpeedLabels[] = {"lblVB", "lblVC"};

// Writes the same text to a lane's times and to both of its split speed labels.
void showLaneValues(ConsoleState &state, ConsoleDisplay &display, QChar lane, const QString &text)
{
    StateDisplay::showLaneTimes(state, display, lane, text, text);
    for (const char *label : kSplitSpeedLabels)
        display.setText(Controls::lane(label, lane), text);
}
} // namespace

PairingController::PairingController(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion,
                                     TextPort &controller, LogList &runLog, PairingHooks hooks)
    : m_state(state), m_display(display), m_companion(companion), m_controller(controller), m_runLog(runLog),
      m_hooks(std::move(hooks))
{
}

void PairingController::mark(const QString &text)
{
    // Each run log entry starts with the clock's stamp.
    m_runLog.append(Clock::stamp() + text);
}

void PairingController::btnNovaClick()
{
    if (m_hooks.startConfigRefresh)
        m_hooks.startConfigRefresh();
    // A new pairing starts with the guard beam cleared and the pro solo penalty box at 0. That box
    // is visible only in pro solo, where the tree is also switched to pro solo mode.
    m_state.guardBeam = false;
    m_display.setText(QStringLiteral("edtPenalAProsolo"), QStringLiteral("0"));
    m_display.setVisible(QStringLiteral("edtPenalAProsolo"), m_state.proSolo());
    if (m_state.proSolo())
        m_controller.write(TreeCommands::treeProsolo().toLatin1());

    StateDisplay::setPairingPhase(m_state, m_display, PairingPhase::Open);
    StateDisplay::setStaging(m_state, m_display, m_state.stagingAfterReset());
    // Driver lists are reloaded only when the category is not random.
    if (!m_state.randomCategory && m_hooks.reloadDriverLists)
        m_hooks.reloadDriverLists();

    mark(QStringLiteral("#BTN-Nova_Largada!"));
    m_companion.send(QStringLiteral("Nova:"), m_hooks.trackSide ? m_hooks.trackSide() : QString());

    // Lane A's penalty and bonus boxes follow the championship's bonus flag; with bonus on, lane
    // B's are enabled as well and both penalties start at 0.
    const bool bonus = m_state.campeonato.bonus;
    for (const char *box : {"edtPenalA", "edtBonusA"})
        m_display.setEnabled(QString::fromLatin1(box), bonus);
    if (bonus) {
        for (const char *box : {"edtPenalB", "edtBonusB"})
            m_display.setEnabled(QString::fromLatin1(box), true);
        m_display.setText(QStringLiteral("edtPenalA"), QStringLiteral("0"));
        m_display.setText(QStringLiteral("edtPenalB"), QStringLiteral("0"));
    }

    // For both lanes, the plates, walkover boxes, dial labels and best time labels start empty or
    // at 0.000.
    for (const QChar lane : kLanes) {
        if (m_hooks.setPlate)
            m_hooks.setPlate(lane, QString());
        m_display.setChecked(Controls::lane("ckWO", lane), false);
        m_display.setText(Controls::lane("lbltmpDial", lane), QStringLiteral("0.000"));
        m_display.setText(Controls::lane("lblMelhorTempo", lane), QStringLiteral("0.000"));
    }
    focus(Controls::edtPlaca(QLatin1Char('A')));
    for (const QChar lane : kLanes) {
        m_state.lane(lane).resetForNewRun();
        StateDisplay::setDriverShown(m_state, m_display, lane, QString());
    }
    closeEnteredDrivers();
    if (m_hooks.refreshLists)
        m_hooks.refreshLists();
    resetLabels();

    // Queued numbers are entered last, after the plates were cleared above, so the reset does not
    // wipe them; a lane with nothing queued keeps an empty plate.
    for (const QChar lane : kLanes) {
        const QString queued = m_hooks.takeQueuedNumber ? m_hooks.takeQueuedNumber(lane) : QString();
        if (queued.isEmpty())
            continue;
        m_hooks.setPlate(lane, queued);
        m_hooks.enterLane(lane);
    }
}

void PairingController::focus(const QString &control)
{
    if (m_hooks.focus)
        m_hooks.focus(control);
}

void PairingController::closeEnteredDrivers()
{
    if (m_hooks.closeEnteredDrivers)
        m_hooks.closeEnteredDrivers();
}

void PairingController::resetLabels()
{
    // Each lane's times and split speeds return to "0", its status images are hidden and its
    // status becomes None.
    for (const QChar lane : kLanes) {
        showLaneValues(m_state, m_display, lane, QStringLiteral("0"));
        for (const char *image : {"imgStatus%1V", "imgStatus%1Q", "imgStatus%1D"})
            m_display.setVisible(QString::fromLatin1(image).arg(lane), false);
        StateDisplay::setLaneStatus(m_state, m_display, lane, LaneStatus::None);
    }
    // In pro solo, lane B's values are then blanked instead of showing 0.
    if (m_state.proSolo())
        showLaneValues(m_state, m_display, QLatin1Char('B'), QString());
}

void PairingController::btnCancelarClick()
{
    mark(QStringLiteral("#BTN-Cancelar!"));
    // Cancel returns to Ready and clears both lanes' shown drivers without resetting lane data or
    // labels.
    StateDisplay::setPairingPhase(m_state, m_display, PairingPhase::Ready);
    closeEnteredDrivers();
    for (const QChar lane : kLanes)
        StateDisplay::setDriverShown(m_state, m_display, lane, QString());
}

void PairingController::btnTrocaPistaClick()
{
    // Lane A's plate is copied first so it survives being overwritten; both lanes are then
    // re-entered so each lane's driver follows its new plate.
    const QString a = m_hooks.plate(QLatin1Char('A'));
    m_hooks.setPlate(QLatin1Char('A'), m_hooks.plate(QLatin1Char('B')));
    m_hooks.setPlate(QLatin1Char('B'), a);
    m_hooks.enterLane(QLatin1Char('A'));
    m_hooks.enterLane(QLatin1Char('B'));
}

void PairingController::LimpaDados()
{
    // For each lane: zeroes Reacao, Pes60, Total, Parcial2 and VelInicial, clears the red light
    // and the status, hides spQ and shows 0 for both times.
    for (const QChar lane : kLanes) {
        LaneState &s = m_state.lane(lane);
        m_display.setVisible(Controls::lane("spQ", lane), false);
        s.redLight = false;
        StateDisplay::setLaneStatus(m_state, m_display, lane, LaneStatus::None);
        s.Reacao = s.Pes60 = s.Total = s.Parcial2 = 0.0;
        s.VelInicial = 0;
        StateDisplay::showLaneTimes(m_state, m_display, lane, QStringLiteral("0"), QStringLiteral("0"));
    }
}
