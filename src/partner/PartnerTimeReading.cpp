/*
 * Drives the request and reply exchanges with the partner controller over m.link and hands each
 * accepted frame to the reply parsers. Ler_Tempos_Placar sends one poll and applies its reply
 * through PartnerReplyApply. readLane runs two phases for one lane, splits and then finish, and
 * runPhase retries each phase. The link's ErroLeitura flag holds each exchange's outcome and is
 * cleared before each phase, so the status text after a phase reflects that phase alone.
 */
#include "partner/PartnerTimeReading.h"

#include "common/RaceFormats.h"
#include "common/Text.h"
#include "partner/PartnerCommandFrame.h"
#include "partner/PartnerReplies.h"
#include "partner/PartnerReplyApply.h"
#include "platform/OperatorDialogs.h"
#include "race/StateDisplay.h"

void PartnerTimeReading::Ler_Tempos_Placar()
{
    m.status(Text::lit("??"));
    m.link.request(PartnerCommandFrame::poll(m.panel.options()));
    // The poll waits a fixed 500 ms, not the panel's TempEspera. On a timeout the last reply is
    // not applied.
    if (!m.link.waitReply(QByteArray("\x1B\x22", 2), kPollTimeoutMs)) {
        m.link.ErroLeitura = true;
        m.status(Text::lit("Tempos Placar=Erro"));
        return;
    }
    m.link.ErroLeitura = false;
    // If apply throws RaceError, the OK status is never shown.
    PartnerReplyApply(m).apply(m.link.UltimaResposta());
    m.status(Text::lit("Tempos Placar=OK"));
}

void PartnerTimeReading::lerDados()
{
    Ler_Tempos_Placar();
    Ler_Tempo_Esq();
    Ler_Tempo_Dir();
}

bool PartnerTimeReading::runPhase(const Phase &phase, const std::function<bool(const QByteArray &)> &apply)
{
    // The reply must start with ESC followed by the request bytes it answers.
    const QByteArray header = '\x1B' + phase.request;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        m.link.request(phase.request);
        // A reply with the right header but cut short counts as an unanswered attempt,
        // so a phase always ends.
        if (m.link.waitReply(header, m.panel.options().TempEspera) && apply(m.link.UltimaResposta())) {
            m.link.ErroLeitura = false;
            return true;
        }
        // Every failed attempt shows the timeout text, but only the last one sets ErroLeitura.
        m.status(phase.timeoutText);
        if (attempt == kAttempts)
            m.link.ErroLeitura = true;
    }
    return false;
}

void PartnerTimeReading::readLane(PartnerLane lane)
{
    // With the port disconnected, neither phase runs and no status changes.
    if (!m.link.PortaConectada)
        return;
    const bool a = lane.isA;
    m.link.clearLogs();
    m.status(a ? Text::lit("Tempos Esq.?") : Text::lit("Tempos Dir.?"));
    m.link.ErroLeitura = false;

    // Lane B shows this same text when either of its phases times out.
    const QString laneError = Text::lit("Tempos da Direita=Erro");
    runPhase({PartnerCommandFrame::splitsRequest(a), a ? Text::lit("Parciais Esquerda=Erro") : laneError},
             [&](const QByteArray &f) { return applySplits(lane, f); });
    const QString splits = a ? Text::lit("Parciais Esquerda") : Text::lit("Parciais Direita");
    m.status(splits + (m.link.ErroLeitura ? Text::lit("=Erro") : Text::lit("=OK")));
    // ErroLeitura is cleared after the splits status is shown, so a failed splits phase does not
    // mark the finish phase as failed.
    m.link.xDelay(100);
    m.link.ErroLeitura = false;

    runPhase({PartnerCommandFrame::finishRequest(a), a ? Text::lit("Final Esquerda=Erro") : laneError},
             [&](const QByteArray &f) { return applyFinish(lane, f); });
    const QString final = a ? Text::lit("Final Esquerda") : Text::lit("Final Direita");
    if (m.link.ErroLeitura) {
        m.status(final + Text::lit("=Erro"));
        m.dialogs.inform(Text::lit("Erro Lendo Tempos..."));
    } else {
        m.status(final + Text::lit("=OK"));
        // LinhaOcupada is cleared only when the finish phase succeeds.
        m.link.LinhaOcupada = false;
    }
}

bool PartnerTimeReading::applySplits(PartnerLane lane, const QByteArray &frame)
{
    const auto s = PartnerReplies::splits(frame);
    if (!s)
        return false;
    m.setReactionSign(lane, s->redLight ? Text::lit("-") : Text::lit("+"));
    m.setRedLightMark(lane, s->redLight ? Text::lit("Q") : Text::lit("_"));
    m.setReaction(lane, s->reaction);
    m.display.setText(lane.p("Lb_Tmp_F4"), s->feet60);
    m.display.setText(lane.p("Lb_Tmp_F5"), s->feet330);
    m.display.setText(lane.p("Lb_Tmp_F6"), s->speed660);
    m.display.setText(lane.p("Lb_Tmp_F7"), s->feet660);
    m.display.setText(lane.p("Lb_Tmp_F8"), s->feet990);
    if (!lane.isA)
        return true; // lane B fills the partner panel only

    // Only lane A goes on to update the console's lane state and the companion.
    LaneState &st = m.state.laneA;
    m.display.setVisible(Text::lit("spQA"), s->redLight);
    st.redLight = s->redLight;
    auto time = [&](const char *label, double &field, const QString &text, const char *key) {
        field = RaceFormats::parseValue(text);
        const QString shown = RaceFormats::formatTime(field);
        m.display.setText(Text::lit(label), shown);
        if (key)
            m.send(Text::lit(key), shown);
    };
    st.Reacao = RaceFormats::parseValue(s->reaction);
    if (st.burned()) {
        st.Reacao = -st.Reacao;
        m.send(Text::lit("statusA:"), Text::lit("Queimou"));
    }
    m.display.setText(Text::lit("lblRA"), RaceFormats::formatTime(st.Reacao));
    m.send(Text::lit("RA:"), RaceFormats::formatTime(st.Reacao));
    time("lblPA", st.Pes60, s->feet60, "PA:");
    time("lbl100A", st.Parcial2, s->feet330, "CA:");
    st.VelFinal = RaceFormats::parseValue(s->speed660);
    // Here the cutoff is 6, not the 5 used for a poll's finish record.
    if (st.VelFinal < 6.0)
        st.VelFinal = 0.0;
    StateDisplay::setTrapShown(m.state, m.display, QLatin1Char('A'), RaceFormats::formatSpeed(st.VelFinal));
    m.send(Text::lit("VA:"), RaceFormats::formatSpeed(st.VelFinal));
    // The 660 ft time is stored as the total, and the track time is derived from it by subtracting
    // the possibly negated reaction.
    time("lblFA", st.Total, s->feet660, nullptr);
    st.Pista = st.Total - st.Reacao;
    m.display.setText(Text::lit("lblPistaA"), RaceFormats::formatTime(st.Pista));
    m.send(Text::lit("TPA:"), RaceFormats::formatTime(st.Pista));
    m.send(Text::lit("FA:"), RaceFormats::formatTime(st.Total));
    return true;
}

bool PartnerTimeReading::applyFinish(PartnerLane lane, const QByteArray &frame)
{
    const auto f = PartnerReplies::finish(frame);
    if (!f)
        return false;
    m.display.setText(lane.p("Lb_Tmp_F9"), f->speed);
    m.display.setText(lane.p("Lb_Tmp_F11"), f->time);
    m.link.xDelay(50);
    // The second speed and second time labels are reset to zeros on every finish read.
    m.display.setText(lane.p("Lb_Tmp_F10"), Text::lit("000"));
    m.display.setText(lane.p("Lb_Tmp_F12"), Text::lit("00,000"));
    m.display.setText(Text::lit("Lb_Dif_Chegada"), f->difference);
    m.display.setText(Text::lit("Lb_Vencedor"), f->winner);
    // The left lane's values are the run's: a time that is not a number ends the read with the
    // conversion error. The right lane only fills the partner panel.
    auto number = [&](const QString &text) {
        return lane.isA ? RaceFormats::parseValue(text) : PartnerText::numberOrZero(text);
    };
    // The reaction counts only when reactionCounts holds. For lane B, text that is not a number
    // reads as zero.
    const double reaction = m.reactionCounts(lane) ? number(m.reading(lane).reaction) : 0.0;
    m.display.setText(lane.soma(), PartnerText::sumText(number(f->time) + reaction));
    m.status(lane.isA ? Text::lit("Tempos da Esquerda=OK") : Text::lit("Tempos da Direita OK"));
    return true;
}
