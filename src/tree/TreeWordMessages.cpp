/*
 * Applies each decoded controller word to the console. It updates console state, shows or hides
 * controls and lamps, relays many words to the companions with a ":s" suffix, and writes replies
 * back to the controller for staging and track closing. apply() dispatches by word code to one
 * handler per word. The handlers share the context's state, display and ports, plus a timer that
 * shrinks the auto-start countdown's font. The context skips panel and TV writes when those
 * outputs are off.
 */
#include "tree/TreeWordMessages.h"

#include "common/Text.h"
#include "platform/Clock.h"
#include "race/ConsoleControls.h"
#include "race/RunWinner.h"
#include "race/StateDisplay.h"
#include "race/StopLog.h"
#include "tree/TreeCommands.h"

using Text::lit;

namespace {
const QString Staging = Controls::btnAlinhar();
const QString Start = Controls::btnLargada();
const QString Countdown = QStringLiteral("lblContA");
// The font goes from 28 down to 16, one point per 10 ms tick, so a full shrink takes 12 ticks,
// about 120 ms.
constexpr int CountdownFontStart = 28;
constexpr int CountdownFontEnd = 16;
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
} // namespace

TreeWordMessages::TreeWordMessages(TreeMessageContext &context) : m(context)
{
    m_tmrFonte.setObjectName(QStringLiteral("tmrFonte"));
    m_tmrFonte.setInterval(10);
    // The timer is the lambda's context object, so the connection ends when the timer is destroyed
    // along with this object.
    QObject::connect(&m_tmrFonte, &QTimer::timeout, &m_tmrFonte, [this] { fontTick(); });
}

void TreeWordMessages::apply(const TreeWord &word)
{
    ConsoleState &st = m.state;
    switch (word.code) {
    case TreeWordCode::Finished: return fim();
    case TreeWordCode::TreeMode: return treeMode(word.mode);
    case TreeWordCode::AutoStart: return autoStart(word.on);
    case TreeWordCode::ScoreboardShows:
        st.scoreboardMode = word.on ? ScoreboardMode::Total : ScoreboardMode::Track;
        return;
    case TreeWordCode::Scoreboard: return scoreboard(word.on);
    case TreeWordCode::GuardBeam: st.guardBeam = word.on; return;
    case TreeWordCode::Stop: return stop();
    case TreeWordCode::LaneGreen: return m.send(QLatin1Char('s') + word.lane + lit("_Verde:s"));
    case TreeWordCode::LampsOff: return lampsOff();
    case TreeWordCode::SystemReady: return systemReady();
    case TreeWordCode::StagingRefused: return stagingRefused();
    case TreeWordCode::Staged: return alinhar();
    case TreeWordCode::TrackClosed: return pistaFechada(word.on);
    case TreeWordCode::StopReceived: return recebeuStop();
    case TreeWordCode::Started: return largada();
    case TreeWordCode::Beam: return beam(word);
    case TreeWordCode::Sensor: return sensor(word);
    case TreeWordCode::FirmwareVersion: return versao(word.text);
    case TreeWordCode::AutoStartCountdown: return autoStartCountdown(word.text);
    }
}

// Exactly one of the two images is visible afterwards.
void TreeWordMessages::showOnOff(const QString &on, const QString &off, bool isOn)
{
    m.display.setVisible(on, isOn);
    m.display.setVisible(off, !isOn);
}

void TreeWordMessages::treeMode(TreeMode mode)
{
    // Indexed by the enum's value, so this array must follow TreeMode's declaration order.
    static const char *const captions[] = {"FULL", "PRO", "HANDICAP", "OUTLAW"};
    m.display.setText(lit("lblTreeMode"), lit(captions[int(mode)]));
}

void TreeWordMessages::autoStart(bool on)
{
    showOnOff(lit("imgAutoStartOn"), lit("imgAutoStartOff"), on);
    m.state.autoStart = on;
}

void TreeWordMessages::scoreboard(bool on)
{
    showOnOff(lit("imgPlacarOn"), lit("imgPlacarOff"), on);
    m.state.scoreboardOn = on;
}

void TreeWordMessages::lampsOff()
{
    for (const char *image : {"imgPreStage", "imgStage"})
        for (const QChar lane : {QChar('A'), QChar('B')})
            m.display.setVisible(Controls::lane(image, lane), false);
    m.send(lit("DesligouLampadas:s"));
}

void TreeWordMessages::systemReady()
{
    m.display.setEnabled(Staging, true);
    m.display.setEnabled(Start, false);
}

void TreeWordMessages::stagingRefused()
{
    m.display.setEnabled(Staging, true);
    m.display.setImage(Staging, 7);
    m.display.setEnabled(Start, false);
}

// Beams the companions follow: pre-stage, stage and guard of each lane.
void TreeWordMessages::beam(const TreeWord &word)
{
    // Only lane A's stage and guard states are kept in the console state; for lane B only the
    // display changes. The word is relayed as received, for example "APS-HIGH:s".
    const QChar lane = word.lane;
    const bool laneA = lane == QLatin1Char('A');
    switch (word.beam) {
    case BeamKind::PreStage: m.display.setVisible(Controls::lane("imgPreStage", lane), word.on); break;
    case BeamKind::Stage:
        m.display.setVisible(Controls::lane("imgStage", lane), word.on);
        if (laneA)
            m.state.EstadoStageA = word.on ? 1 : 0;
        break;
    case BeamKind::Guard:
        m.display.setVisible(Controls::lane("spQ", lane), word.on);
        if (laneA)
            m.state.EstadoGuardA = word.on ? 1 : 0;
        break;
    }
    m.send(word.text + lit(":s"));
}

void TreeWordMessages::sensor(const TreeWord &word)
{
    m.display.setColor(lit("spE_") + word.lane + word.sensor, word.on ? Red : Green);
    // Every sensor changes colour, red while HIGH; only the finish sensor J goes on to touch the
    // lane's data and the staging display.
    if (word.sensor != QLatin1Char('J'))
        return;
    // The finish beam's state rides in the lane's track time until the time arrives.
    m.state.lane(word.lane).Pista = word.on ? 1.0 : 0.0;
    staging(StagingStep::Stage);
}

void TreeWordMessages::staging(StagingStep step) { StateDisplay::setStaging(m.state, m.display, step); }

void TreeWordMessages::hideAllLamps()
{
    for (const char *lamp : {"spAA1", "spAA2", "spAA3", "spVEA", "spQA", "spAB1", "spAB2", "spAB3", "spVEB", "spQB",
                             "spAzul"})
        m.display.setVisible(lit(lamp), false);
}

void TreeWordMessages::fim()
{
    staging(StagingStep::Stage);
    m.rxDebugLog.append(lit("#FIM!"));
    hideAllLamps();
    // The winner is relayed only when runWinner returns one, as "Ganha" followed by it.
    if (const auto winner = runWinner(m.state.laneA, m.state.laneB))
        m.send(lit("Ganha") + *winner + lit(":s"));
}

void TreeWordMessages::versao(const QString &text)
{
    m.state.VersaoArvore = text;
    m.display.setText(lit("StatusBar1Panel3"), text);
}

void TreeWordMessages::autoStartCountdown(const QString &text)
{
    // Each countdown update resets the font to 28, and QTimer::start restarts a running timer, so
    // the shrink starts over.
    m.display.setText(Countdown, text);
    m.display.setFontSize(Countdown, CountdownFontStart);
    m_tmrFonte.start();
}

void TreeWordMessages::fontTick()
{
    // The size is read back from the display, so a size set elsewhere shifts the shrink; the timer
    // stops once the size is 16 or less.
    const int size = m.display.fontSize(Countdown) - 1;
    m.display.setFontSize(Countdown, size);
    if (size <= CountdownFontEnd)
        m_tmrFonte.stop();
}

void TreeWordMessages::stop()
{
    m.display.setEnabled(Staging, true);
    staging(StagingStep::Check);
    // This repeats toPanel's own check so that the 35 ms pauses are taken only when the panel will
    // be written.
    if (m.panel && m.state.panelOn) {
        Clock::current().pause(35);
        m.toPanel(lit("YA") + m.state.laneA.trapShown);
        Clock::current().pause(35);
        m.toPanel(lit("YB") + m.state.laneB.trapShown);
    }
    // A full disk must not cost the messages that follow in this read.
    try {
        StopLog::save(m.runLog);
    } catch (const RaceError &e) {
        m.report(e);
    }
}

void TreeWordMessages::alinhar()
{
    // Display and companion updates come first and the echo to the controller comes last, so a
    // failing controller write throws only after the console already shows the staged state.
    staging(StagingStep::Abort);
    m.display.setEnabled(Start, true);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Start);
    m.rxDebugLog.append(lit("#Alinhar!"));
    hideAllLamps();
    m.display.setVisible(lit("spAzul"), true);
    m.send(lit("Alinhar:s"));
    m.toController(TreeCommands::largadaEcho());
}

void TreeWordMessages::pistaFechada(bool closed)
{
    m.display.setEnabled(Start, true);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Abort);
    m.display.setEnabled(Staging, false);
    // Only closing is relayed to the companions, but either direction sends its own command list
    // to the controller.
    if (closed)
        m.send(lit("Pista_Fechada:s"));
    for (const QString &text : closed ? TreeCommands::pistaFechada() : TreeCommands::pistaReaberta())
        m.toController(text);
}

void TreeWordMessages::recebeuStop()
{
    m.display.setEnabled(Staging, true);
    m.display.setEnabled(Start, false);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Start);
    // The staging step is chosen by the console state; largada uses the same choice.
    staging(m.state.stagingAfterReset());
}

void TreeWordMessages::largada()
{
    staging(m.state.stagingAfterReset());
    // Companions get "Largada:s" only with newer tree firmware; the plain "Largada" below is sent
    // in every case.
    if (!m.state.oldTreeFirmware())
        m.send(lit("Largada:s"));

    m.state.ContadorLampada = 0;
    if (m.tv && m.state.tvOn)
        m.tv->setBackground(QColor(0, 0, 0));

    m.display.setEnabled(Start, false);
    m.toPanel(lit("Largada"));
    m.send(lit("Largada"));

    m.display.setVisible(lit("spAA1"), true);
    m.display.setVisible(lit("spAB1"), true);
    if (m.startTreeAnimation)
        m.startTreeAnimation();

    // The hidden receive log starts empty at each start, so it holds only this run's lines and
    // marks.
    m.rxDebugLog.clear();
    m.display.setVisible(lit("spQA"), false);

    // Lane data is reset before the TV shows zeros, so no value from the previous run survives the
    // start.
    clearLanesForStart();

    m.toTv(lit("lblTempoA"), lit("0.000"));
    m.toTv(lit("lblTempoB"), lit("0.000"));
    m.toTv(lit("lblvelA"), lit("000"));
    m.toTv(lit("lblvelB"), lit("000"));
}

void TreeWordMessages::clearLanesForStart()
{
    m.state.laneA.resetForStart();
    m.state.laneB.resetForStart();
    StateDisplay::setLaneStatus(m.state, m.display, QLatin1Char('A'), LaneStatus::None);
    StateDisplay::setLaneStatus(m.state, m.display, QLatin1Char('B'), LaneStatus::None);
    for (const QChar lane : {QChar('A'), QChar('B')})
        StateDisplay::showLaneTimes(m.state, m.display, lane, lit("00.000"), lit("000"));
    // Pro solo runs one driver: lane B shows nothing.
    if (m.state.proSolo())
        StateDisplay::showLaneTimes(m.state, m.display, QLatin1Char('B'), QString(), QString());
}
