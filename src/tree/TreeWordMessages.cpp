#include "tree/TreeWordMessages.h"

#include "platform/Clock.h"
#include "race/StateDisplay.h"
#include "race/StopLog.h"
#include "tree/TreeCommands.h"

namespace {
const QString Staging = QStringLiteral("btnAlinhar");
const QString Start = QStringLiteral("btnLargada");
const QString Countdown = QStringLiteral("lblContA");
constexpr int CountdownFontStart = 28;
constexpr int CountdownFontEnd = 16;
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

QString S(const char *text) { return QLatin1String(text); }
} // namespace

TreeWordMessages::TreeWordMessages(TreeMessageContext &context) : m(context)
{
    m_tmrFonte.setObjectName(QStringLiteral("tmrFonte"));
    m_tmrFonte.setInterval(10);
    QObject::connect(&m_tmrFonte, &QTimer::timeout, &m_tmrFonte, [this] { fontTick(); });
    buildTable();
}

bool TreeWordMessages::handle(const QString &word, const QString &value)
{
    if (word == QLatin1String("versao:")) {
        versao(value);
        return true;
    }
    if (word == QLatin1String("ATSA")) {
        autoStartCountdown(value);
        return true;
    }
    const auto it = m_words.constFind(word);
    if (it == m_words.constEnd())
        return false;
    it.value()();
    return true;
}

void TreeWordMessages::buildTable()
{
    ConsoleDisplay *d = &m.display;
    ConsoleState *st = &m.state;
    auto onOff = [d](const char *on, const char *off, bool isOn) {
        d->setVisible(S(on), isOn);
        d->setVisible(S(off), !isOn);
    };

    m_words.insert(S("fim"), [this] { fim(); });
    m_words.insert(S("MODO-PRO"), [d] { d->setText(S("lblTreeMode"), S("FULL")); });
    m_words.insert(S("MODO-DRAG"), [d] { d->setText(S("lblTreeMode"), S("PRO")); });
    m_words.insert(S("MODO-Handicap"), [d] { d->setText(S("lblTreeMode"), S("HANDICAP")); });
    m_words.insert(S("MODO-OUTLAW"), [d] { d->setText(S("lblTreeMode"), S("OUTLAW")); });
    m_words.insert(S("START-AUTO"), [st, onOff] {
        onOff("imgAutoStartOn", "imgAutoStartOff", true);
        st->autoStart = true;
    });
    m_words.insert(S("START-MANUAL"), [st, onOff] {
        onOff("imgAutoStartOn", "imgAutoStartOff", false);
        st->autoStart = false;
    });
    m_words.insert(S("PLACAR-PISTA"), [st] { st->scoreboardMode = ScoreboardMode::Track; });
    m_words.insert(S("PLACAR-TOTAL"), [st] { st->scoreboardMode = ScoreboardMode::Total; });
    m_words.insert(S("PLACAR-ON"), [st, onOff] {
        onOff("imgPlacarOn", "imgPlacarOff", true);
        st->scoreboardOn = true;
    });
    m_words.insert(S("PLACAR-OFF"), [st, onOff] {
        onOff("imgPlacarOn", "imgPlacarOff", false);
        st->scoreboardOn = false;
    });
    m_words.insert(S("GuardBeamON"), [st] { st->guardBeam = true; });
    m_words.insert(S("GuardBeamOFF"), [st] { st->guardBeam = false; });
    m_words.insert(S("stop"), [this] { stop(); });
    m_words.insert(S("sA_Verde"), [this] { m.send(S("sA_Verde:s")); });
    m_words.insert(S("sB_Verde"), [this] { m.send(S("sB_Verde:s")); });
    m_words.insert(S("DesligouLampadas"), [this] {
        for (const char *image : {"imgPreStageA", "imgStageA", "imgPreStageB", "imgStageB"})
            m.display.setVisible(S(image), false);
        m.send(S("DesligouLampadas:s"));
    });
    m_words.insert(S("SysOK"), [d] {
        d->setEnabled(Staging, true);
        d->setEnabled(Start, false);
    });
    m_words.insert(S("nao_alinhar"), [d] {
        d->setEnabled(Staging, true);
        d->setImage(Staging, 7);
        d->setEnabled(Start, false);
    });
    m_words.insert(S("Alinhar"), [this] { alinhar(); });
    m_words.insert(S("PistaFechadaON"), [this] { pistaFechada(true); });
    m_words.insert(S("PistaFechadaOFF"), [this] { pistaFechada(false); });
    m_words.insert(S("recebeu_stop"), [this] { recebeuStop(); });
    m_words.insert(S("Largada"), [this] { largada(); });
    beamWords();
    sensorWords();
}

void TreeWordMessages::beamWords()
{
    // Beams the companions follow: pre-stage, stage and guard of each lane.
    struct Beam
    {
        const char *word;
        const char *control;
        int *state;
    };
    const Beam beams[] = {
        {"APS", "imgPreStageA", nullptr},    {"BPS", "imgPreStageB", nullptr},
        {"e_AA", "imgStageA", &m.state.EstadoStageA}, {"e_AB", "spQA", &m.state.EstadoGuardA},
        {"e_BA", "imgStageB", nullptr},      {"e_BB", "spQB", nullptr},
    };
    for (const Beam &b : beams) {
        for (const bool high : {true, false}) {
            const QString word = S(b.word) + (high ? S("-HIGH") : S("-LOW"));
            const QString control = S(b.control);
            int *state = b.state;
            m_words.insert(word, [this, word, control, state, high] {
                m.display.setVisible(control, high);
                if (state)
                    *state = high ? 1 : 0;
                m.send(word + S(":s"));
            });
        }
    }
}

void TreeWordMessages::sensorWords()
{
    for (const QChar lane : {QChar('A'), QChar('B')}) {
        for (const char *sensor : {"C", "D", "E", "F", "G", "I", "J"}) {
            for (const bool high : {true, false}) {
                const QString name = S("e_") + lane + S(sensor);
                const QString shape = S("spE_") + lane + S(sensor);
                const bool finish = sensor[0] == 'J';
                m_words.insert(name + (high ? S("-HIGH") : S("-LOW")), [this, shape, lane, high, finish] {
                    m.display.setColor(shape, high ? Red : Green);
                    if (!finish)
                        return;
                    // The finish beam's state rides in the lane's track time until the time arrives.
                    m.state.lane(lane).Pista = high ? 1.0 : 0.0;
                    staging(StagingStep::Stage);
                });
            }
        }
    }
}

void TreeWordMessages::staging(StagingStep step) { StateDisplay::setStaging(m.state, m.display, step); }

void TreeWordMessages::hideAllLamps()
{
    for (const char *lamp : {"spAA1", "spAA2", "spAA3", "spVEA", "spQA", "spAB1", "spAB2", "spAB3", "spVEB", "spQB",
                             "spAzul"})
        m.display.setVisible(S(lamp), false);
}

void TreeWordMessages::fim()
{
    staging(StagingStep::Stage);
    m.rxDebugLog.append(S("#FIM!"));
    hideAllLamps();
    const double a = m.state.laneA.Total;
    const double b = m.state.laneB.Total;
    if (a < b)
        m.send(S("GanhaA:s"));
    else if (b < a)
        m.send(S("GanhaB:s"));
}

void TreeWordMessages::versao(const QString &text)
{
    m.state.VersaoArvore = text;
    m.display.setText(S("StatusBar1Panel3"), text);
}

void TreeWordMessages::autoStartCountdown(const QString &text)
{
    m.display.setText(Countdown, text);
    m.display.setFontSize(Countdown, CountdownFontStart);
    m_tmrFonte.start();
}

void TreeWordMessages::fontTick()
{
    const int size = m.display.fontSize(Countdown) - 1;
    m.display.setFontSize(Countdown, size);
    if (size <= CountdownFontEnd)
        m_tmrFonte.stop();
}

void TreeWordMessages::stop()
{
    m.display.setEnabled(Staging, true);
    staging(StagingStep::Check);
    if (m.panel && m.state.panelOn) {
        Clock::current().pause(35);
        m.toPanel(S("YA") + m.state.laneA.trapShown);
        Clock::current().pause(35);
        m.toPanel(S("YB") + m.state.laneB.trapShown);
    }
    StopLog::save(m.runLog);
}

void TreeWordMessages::alinhar()
{
    staging(StagingStep::Abort);
    m.display.setEnabled(Start, true);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Start);
    m.rxDebugLog.append(S("#Alinhar!"));
    hideAllLamps();
    m.display.setVisible(S("spAzul"), true);
    m.send(S("Alinhar:s"));
    m.toController(TreeCommands::largadaEcho());
}

void TreeWordMessages::pistaFechada(bool closed)
{
    m.display.setEnabled(Start, true);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Abort);
    m.display.setEnabled(Staging, false);
    if (closed)
        m.send(S("Pista_Fechada:s"));
    for (const QString &text : closed ? TreeCommands::pistaFechada() : TreeCommands::pistaReaberta())
        m.toController(text);
}

void TreeWordMessages::recebeuStop()
{
    m.display.setEnabled(Staging, true);
    m.display.setEnabled(Start, false);
    StateDisplay::setStartAction(m.state, m.display, StartAction::Start);
    staging(m.state.stagingAfterReset());
}

void TreeWordMessages::largada()
{
    staging(m.state.stagingAfterReset());
    if (!m.state.oldTreeFirmware())
        m.send(S("Largada:s"));

    m.state.ContadorLampada = 0;
    if (m.tv && m.state.tvOn)
        m.tv->setBackground(QColor(0, 0, 0));

    m.display.setEnabled(Start, false);
    m.toPanel(S("Largada"));
    m.send(S("Largada"));

    m.display.setVisible(S("spAA1"), true);
    m.display.setVisible(S("spAB1"), true);
    if (m.startTreeAnimation)
        m.startTreeAnimation();

    m.rxDebugLog.clear();
    m.display.setVisible(S("spQA"), false);

    clearLanesForStart();

    m.toTv(S("lblTempoA"), S("0.000"));
    m.toTv(S("lblTempoB"), S("0.000"));
    m.toTv(S("lblvelA"), S("000"));
    m.toTv(S("lblvelB"), S("000"));
}

void TreeWordMessages::clearLanesForStart()
{
    m.state.laneA.resetForStart();
    m.state.laneB.resetForStart();
    StateDisplay::setLaneStatus(m.state, m.display, QLatin1Char('A'), LaneStatus::None);
    StateDisplay::setLaneStatus(m.state, m.display, QLatin1Char('B'), LaneStatus::None);
    for (const QChar lane : {QChar('A'), QChar('B')})
        for (const char *base : {"lblR", "lblP", "lbl50", "lbl100", "lblF", "lblPista"})
            m.display.setText(S(base) + lane, S("00.000"));
    StateDisplay::setTrapShown(m.state, m.display, QLatin1Char('A'), S("000"));
    StateDisplay::setTrapShown(m.state, m.display, QLatin1Char('B'), S("000"));
    if (m.state.proSolo()) {
        // Pro solo runs one driver: lane B shows nothing.
        for (const char *label : {"lblRB", "lblPB", "lbl50B", "lbl100B", "lblFB", "lblPistaB"})
            m.display.setText(S(label), QString());
        StateDisplay::setTrapShown(m.state, m.display, QLatin1Char('B'), QString());
    }
}
