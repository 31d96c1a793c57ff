/*
 * Sends staging and start commands to the tree controller over the text port, mirroring them to
 * the companion. The staging button acts on the current step: Stage runs the full staging
 * sequence, Abort stops the tree, and any other step sends a check. Staging writes lane A and then
 * lane B, checks the finish sensors, aligns, then sets the handicap dial. A refusal at any lane
 * ends the sequence, keeping the commands already sent.
 */
#include "console/StagingController.h"

#include "common/CompanionSender.h"
#include "io/TextPort.h"
#include "platform/Clock.h"
#include "platform/OperatorDialogs.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/HeadStart.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

namespace {
constexpr int kCommandGapMs = 30; // the controller needs this between staging commands
} // namespace

StagingController::StagingController(ConsoleState &state, ConsoleDisplay &display, CompanionSender &companion,
                                     TextPort &controller, OperatorDialogs &dialogs, StagingLookups lookups)
    : m_state(state), m_display(display), m_companion(companion), m_controller(controller), m_dialogs(dialogs),
      m_lookups(std::move(lookups))
{
}

// Commands go out as Latin-1 bytes.
void StagingController::command(const QString &text) { m_controller.write(text.toLatin1()); }
void StagingController::pause() { Clock::current().pause(kCommandGapMs); }

void StagingController::btnAlinharClick()
{
    m_companion.send(QStringLiteral("Alinhar:s"));
    if (m_state.staging == StagingStep::Stage)
        stage();
    else if (m_state.staging == StagingStep::Abort) {
        command(TreeCommands::stop());
        m_companion.send(QStringLiteral("Stop:s"));
    } else {
        command(TreeCommands::check());
    }
}

void StagingController::stage()
{
    // One entered vehicle is enough; staging stops with a message only when neither lane has a
    // vehicle.
    if (m_state.laneA.CodVeiculo == 0 && m_state.laneB.CodVeiculo == 0) {
        m_dialogs.inform(noDriversMessage());
        return;
    }
    command(TreeCommands::laneStagingNumber(QLatin1Char('A'), m_lookups.plate(QLatin1Char('A'))));
    pause();
    // In pro solo, lane A's number is followed by offVerde10 before the lane text.
    if (m_state.proSolo()) {
        command(TreeCommands::offVerde10());
        pause();
    }
    if (!sendLaneText(QLatin1Char('A')))
        return;
    pause();
    command(TreeCommands::laneStagingNumber(QLatin1Char('B'), m_lookups.plate(QLatin1Char('B'))));
    pause();
    if (!sendLaneText(QLatin1Char('B')))
        return;
    if (!finishSensorClear(QLatin1Char('A')) || !finishSensorClear(QLatin1Char('B')))
        return;
    pause();
    command(TreeCommands::alinhar());
    m_companion.send(QStringLiteral("Alinhar:s"));
    pause();
    m_companion.send(m_state.scoreboardOn ? QStringLiteral("mostraTempo:s")
                                                                 : QStringLiteral("escondeTempo:s"));
    handicap();
}

bool StagingController::sendLaneText(QChar lane)
{
    const LaneState &s = m_state.lane(lane);
    // Outside target mode the lane shows its category text; in target mode it needs a positive
    // target time.
    if (!s.targetMode) {
        command(TreeCommands::laneStagingCategory(lane, s.TxtPainel));
        return true;
    }
    const QString plate = m_lookups.plate(lane);
    // An empty plate counts as no target. The negated comparison refuses 0, negatives and NaN, and
    // the operator is told which lane lacks a target.
    const double target = plate.isEmpty() ? 0.0 : m_lookups.targetTime(s.CodVeiculo);
    if (!(target > 0.0)) {
        m_dialogs.inform(QStringLiteral("Piloto %1 sem tempo ALVO! ").arg(lane));
        return false;
    }
    command(TreeCommands::laneStagingTarget(lane, target));
    command(TreeCommands::target(lane, target));
    return true;
}

bool StagingController::finishSensorClear(QChar lane)
{
    // Only a lane whose Pista is exactly 1.0 asks the operator; answering no sends staging back to
    // Check and ends the sequence.
    if (m_state.lane(lane).Pista != 1.0)
        return true;
    if (m_dialogs.askYesNo(QStringLiteral("Sensor FIM %1 , continuar ??").arg(lane),
                           QStringLiteral("SENSOR DESALINHADO"), false, OperatorDialogs::Icon::Error))
        return true;
    StateDisplay::setStaging(m_state, m_display, StagingStep::Check);
    return false;
}

void StagingController::handicap()
{
    const int category = m_state.laneA.CodCateg;
    // The handicap applies only when lane A's category has tree mode 2; without the lookup nothing
    // happens.
    if (!m_lookups.treeMode || m_lookups.treeMode(category) != 2)
        return;
    m_state.laneA.DialMs = 0;
    m_state.laneB.DialMs = 0;
    // Both dials start at 0. With DIAL_AUTO "S" the computed lane gets its head start; otherwise
    // the tree still goes to handicap mode with no dial sent.
    if (m_lookups.dialAuto && m_lookups.dialAuto(category) == QLatin1String("S")) {
        if (const auto head = HeadStart::compute(m_state.laneA, m_state.laneB))
            m_state.lane(QLatin1Char(head->lane)).DialMs = head->ms;
    }
    command(TreeCommands::treeHandicap());
    // A dial is sent only for a lane whose DialMs is above 0.
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')})
        if (m_state.lane(lane).DialMs > 0)
            command(TreeCommands::tmpDial(lane, m_state.lane(lane).DialMs));
}

void StagingController::btnLargadaClick()
{
    if (partnerEquipment())
        return;
    // startAction picks start or stop; partner equipment sends nothing here.
    command(m_state.startAction == StartAction::Start ? TreeCommands::start() : TreeCommands::stop());
    m_companion.send(QStringLiteral("Largada:s"));
}

void StagingController::ToolButton1Click() { command(TreeCommands::fechaPista()); }
void StagingController::demoDoubleClick() { command(TreeCommands::demo()); }

void StagingController::autoStartImageClick()
{
    // With partner equipment the toggles go to the hooks, each skipped when unset.
    if (partnerEquipment()) {
        if (togglePartnerAutoStart)
            togglePartnerAutoStart();
        return;
    }
    // The image follows the controller's answer, not the click.
    command(m_state.autoStart ? TreeCommands::startManual() : TreeCommands::startAuto());
}

void StagingController::placarImageClick()
{
    if (partnerEquipment()) {
        if (togglePartnerScoreboard)
            togglePartnerScoreboard();
        return;
    }
    // Sends the opposite of the current scoreboard state.
    command(m_state.scoreboardOn ? TreeCommands::placarOff() : TreeCommands::placarOn());
}
