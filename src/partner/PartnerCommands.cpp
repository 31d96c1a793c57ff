/*
 * Carries out the operator's Reset, Align and Start commands on the partner controller and runs
 * the 200 ms poll of its times. run resets the display and panel for the command and stops the
 * poll. When the port is connected it sends the command frame and waits for the acknowledgment
 * through exchange, then applies the per-command follow-up and restarts the poll. Display, panel
 * and serial link all live in the shared PartnerContext m, and reading the times is handed to
 * PartnerTimeReading.
 */
#include "partner/PartnerCommands.h"

#include "common/RaceError.h"
#include "common/Text.h"
#include "partner/PartnerLedFrame.h"
#include "partner/PartnerTimeReading.h"

using Command = PartnerCommandFrame::Command;
namespace C = PartnerColors;

namespace {
// These are the four blink boxes cleared on Align and Reset; panelFlags sends them as bits 0x01 to
// 0x08.
const char *const kBlinkBoxes[] = {"CB_RET", "CB_REV", "CB_RDT", "CB_RDV"};
} // namespace

PartnerCommands::PartnerCommands(PartnerContext &context, PartnerTimeReading &reading, QObject *parent)
    : QObject(parent), m(context), m_reading(reading)
{
    m_timer.setInterval(200);
    // A RaceError is caught inside the slot so none escapes the timer; with no reportError set,
    // its message is dropped.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        try {
            TmrLerTimer();
        } catch (const RaceError &e) {
            if (reportError)
                reportError(e.message());
        }
    });
}

QString PartnerCommands::caption(Command command)
{
    switch (command) {
    case Command::Reset:
        return Text::lit("Zerar(F6)");
    case Command::Align:
        return Text::lit("Alinhar(F7)");
    case Command::Start:
        return Text::lit("Largada(F8)");
    }
    // Reached only for a value outside the three enumerators, giving an empty caption.
    return {};
}

void PartnerCommands::setPolling(bool on)
{
    // Sets both lanes' counting boxes together; TmrLerTimer reads the options of the same names to
    // decide whether to read times.
    m.panel.setChecked(Text::lit("CB_Ativa_Contagem_Esq"), on);
    m.panel.setChecked(Text::lit("CB_Ativa_Contagem_Dir"), on);
}

void PartnerCommands::run(Command command)
{
    const bool align = command == Command::Align;
    m.link.clearLogs();
    m.status(Text::lit("??"));
    m.display.setColor(Text::lit("Mem_Rasc_E"), C::white);
    m.display.setColor(Text::lit("Mem_Rasc_D"), C::white);
    if (align) {
        m.display.setVisible(Text::lit("spVEA"), true);
        m.display.setVisible(Text::lit("spVEB"), true);
        m.display.setColor(Text::lit("spE_BI"), C::green);
    }
    // Only Align turns counting on here; Start turns it on later in followUp, and Reset keeps it
    // off.
    setPolling(align);
    // The poll stays stopped until the m_timer.start() at the end of run.
    m_timer.stop();
    if (align && m.limpaDados)
        m.limpaDados();
    if (command == Command::Reset) {
        for (const char *mark : {"LB_Fot_E", "LB_Fot_D"})
            m.display.setText(Text::lit(mark), Text::lit(" "));
        for (const PartnerLane lane : {PartnerLane::A(), PartnerLane::B()})
            m.setRedLightMark(lane, Text::lit(" "));
        m.display.setText(Text::lit("Lb_Vencedor"), Text::lit("0"));
        m.display.setText(Text::lit("Lb_Dif_Larg"), Text::lit("00,000"));
    } else if (align) {
        m.panel.setChecked(Text::lit("CB_Pista_Fechada"), false);
    }
    clearPanelTree();
    if (align) {
        for (const char *box : kBlinkBoxes)
            m.panel.setChecked(Text::lit(box), false);
        m.display.setText(Text::lit("Lb_Dif_Larg"), Text::lit("00,000"));
        m.panel.setChecked(Text::lit("CB_Larg_E"), false);
        m.panel.setChecked(Text::lit("CB_Larg_D"), false);
        m.display.setColor(Text::lit("MEd_Tempo_LE"), C::yellow);
        m.display.setColor(Text::lit("MEd_Tempo_LD"), C::yellow);
    } else if (command == Command::Reset) {
        for (const QString &edit : PartnerOptions::editNames())
            m.panel.setEditText(edit, Text::lit(" "));
        m.display.setColor(Text::lit("MEd_Tempo_LE"), C::yellow);
        m.display.setColor(Text::lit("MEd_Tempo_LD"), C::yellow);
        for (const char *box : kBlinkBoxes)
            m.panel.setChecked(Text::lit(box), false);
    }
    if (m.link.PortaConectada)
        exchange(command);
    resetTimeLabels();
    // The TV time and speed fields are zeroed only for a new start.
    if (command == Command::Start)
        for (const PartnerLane lane : {PartnerLane::A(), PartnerLane::B()}) {
            m.toTv(lane.c("lblTempo"), Text::lit("0.000"));
            m.toTv(lane.c("lblvel"), Text::lit("000"));
        }
    followUp(command);
    m_timer.start();
}

void PartnerCommands::clearPanelTree()
{
    for (const char *side : {"E", "D"})
        for (const char *lamp : {"LVrm_", "LVrd_", "LAmr_1", "LAmr_2", "LAmr_3", "LStg_1", "LStg_2", "LPStg_1", "LPStg_2"})
            m.display.setColor(Text::lit(lamp) + Text::lit(side), C::silver);
    for (const char *button : {"SB_Zerar", "SB_Alinhar", "SB_Largar"})
        m.display.setEnabled(Text::lit(button), true);
}

void PartnerCommands::exchange(Command command)
{
    // The frame is written first, then the panel is marked, then after a short pause the link
    // waits up to TempEspera for the acknowledgment marker.
    m.link.SWrite(PartnerCommandFrame::command(command, m.panel.options()));
    m.panel.markCommandSent();
    m.link.xDelay(15);
    m.link.startWait();
    const bool answered = m.link.waitReply(QByteArray("\x1B\x22\x06", 3), m.panel.options().TempEspera);
    // The line is released whether or not the marker came, so Env_Placar finds it free afterwards.
    m.link.LinhaOcupada = false;
    if (answered) {
        m.link.ErroLeitura = false;
        m.display.setColor(Text::lit("Mem_Rasc_E"), C::white);
        m.display.setColor(Text::lit("Mem_Rasc_D"), C::white);
        const QByteArray reply = m.link.UltimaResposta();
        // The status byte is the one right after the marker, read only when at least two more
        // bytes follow it. With the marker at 0 in a 10-byte reply, at is 3 and 3 < 8, so it is
        // read; otherwise 0 is used.
        const int at = int(reply.indexOf(QByteArray("\x1B\x22\x06", 3))) + 3;
        const quint8 statusByte = at < reply.size() - 2 ? quint8(reply.at(at)) : 0;
        // Either bit 0x20 or bit 0x40 paints CB_Larg_D yellow; otherwise an invalid QColor is
        // passed.
        m.display.setColor(Text::lit("CB_Larg_D"), (statusByte & 0x60) ? C::yellow : QColor());
        m.status(caption(command) + Text::lit("=OK"));
    } else {
        m.link.ErroLeitura = true;
        m.status(caption(command) + Text::lit("=Erro"));
    }
}

void PartnerCommands::resetTimeLabels()
{
    m.display.setText(Text::lit("Lb_Vencedor"), Text::lit("0"));
    m.display.setText(Text::lit("Lb_Dif_Chegada"), Text::lit("00,000"));
    m.display.setText(Text::lit("Soma_Esq"), Text::lit("00,000"));
    m.display.setText(Text::lit("Soma_Dir"), Text::lit("00,000"));
    for (const PartnerLane lane : {PartnerLane::A(), PartnerLane::B()}) {
        m.display.setText(lane.p("Ed_Veloc"), Text::lit("0"));
        for (const char *time : {"Lb_Tmp_F4", "Lb_Tmp_F5", "Lb_Tmp_F7", "Lb_Tmp_F8", "Lb_Tmp_F11", "Lb_Tmp_F12"})
            m.display.setText(lane.p(time), Text::lit("00,000"));
        m.setReaction(lane, Text::lit("00,000"));
        for (const char *speed : {"Lb_Tmp_F6", "Lb_Tmp_F9", "Lb_Tmp_F10"})
            m.display.setText(lane.p(speed), Text::lit("000"));
        m.setReactionSign(lane, Text::lit("_"));
        m.setRedLightMark(lane, Text::lit("_"));
    }
    m.display.setText(Text::lit("Lb_Lado_Venc_E"), Text::lit(" "));
    m.display.setText(Text::lit("Lb_Lado_Venc_D"), Text::lit(" "));
}

void PartnerCommands::followUp(Command command)
{
    switch (command) {
    case Command::Start:
        // Waits three cadence periods before counting starts, for example 1500 for an SE_Cadencia
        // of 500.
        m.link.xDelay(3 * m.panel.options().SE_Cadencia);
        setPolling(true);
        break;
    case Command::Align:
        m.link.xDelay(50);
        // The LED frame is sent twice, with a pause before each send.
        Env_Placar('#');
        m.link.xDelay(50);
        Env_Placar('#');
        break;
    case Command::Reset:
        setPolling(false);
        break;
    }
}

void PartnerCommands::Env_Placar(char separator)
{
    if (!m.link.PortaConectada)
        return;
    const QByteArray frame = PartnerLedFrame::build(m.panel.options(), separator);
    // A busy line gets a single extra 150 pause; the flag is not checked again.
    if (m.link.LinhaOcupada)
        m.link.xDelay(150);
    // The reply is cleared on both sides of the write, and LinhaOcupada is held only across the
    // write itself.
    m.link.clearReply();
    m.link.LinhaOcupada = true;
    m.link.SWrite(frame);
    m.link.LinhaOcupada = false;
    m.link.clearReply();
    m.link.xDelay(15);
}

void PartnerCommands::TmrLerTimer()
{
    // The timer is stopped for the whole tick, so a slow read cannot start another tick inside it.
    m_timer.stop();
    m.display.setText(Text::lit("LB_Fot_E"), QString());
    m.display.setText(Text::lit("LB_Fot_D"), QString());
    m.display.setColor(Text::lit("spE_BI"), C::brightGreen);
    m.display.setColor(Text::lit("spE_BJ"), C::brightGreen);
    const PartnerOptions &o = m.panel.options();
    // Times are read only when the port is connected and at least one lane's counting is on;
    // otherwise the tick only clears the photocell labels and paints the two indicators.
    if (m.link.PortaConectada && (o.CB_Ativa_Contagem_Esq || o.CB_Ativa_Contagem_Dir)) {
        m.link.clearLogs();
        m_reading.Ler_Tempos_Placar();
    }
    // A port lost while the poll waited has closed the link: the poll ends with it.
    if (m.link.PortaConectada)
        m_timer.start();
}
