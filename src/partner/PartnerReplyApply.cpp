/*
 * Turns a decoded poll reply into display, lane-state and companion updates through the shared
 * context m. apply() classifies the frame and sends status replies to applyStatus, full time
 * replies to applyTime and marks-only replies to applyMarks. applyTime itself ends with
 * applyMarks, so both kinds of time reply refresh the 60 ft marks. Lamp bits set the visibility or
 * colour of the console tree and the panel tree, and then copySecondLamps mirrors the first stage
 * lamps onto the second ones. Each record is dispatched by its code to split labels, the reaction
 * handler or the finish handler, and the finish handler also settles the winner arrow.
 */
#include "partner/PartnerReplyApply.h"

#include "common/RaceFormats.h"
#include "common/Text.h"
#include "race/StateDisplay.h"

using namespace PartnerReplies;
namespace C = PartnerColors;

namespace {
// True when any bit of mask is set in bits.
bool on(quint8 bits, quint8 mask) { return (bits & mask) != 0; }
} // namespace

void PartnerReplyApply::apply(const QByteArray &frame)
{
    switch (kind(frame)) {
    case Kind::Status:
        applyStatus(status(frame));
        break;
    case Kind::Time:
        applyTime(time(frame));
        break;
    case Kind::MarksOnly:
        applyMarks(time(frame));
        break;
    case Kind::Other:
        break;
    }
}

void PartnerReplyApply::blueLamp(std::optional<quint8> bits)
{
    // A missing byte leaves the lamp's colour as it was rather than greying it.
    if (bits)
        m.display.setColor(Text::lit("spAzul"), on(*bits, 0x02) ? C::blue : C::grey);
}

void PartnerReplyApply::applyStatus(const Status &s)
{
    blueLamp(s.blue);
    for (const PartnerLane lane : {PartnerLane::A(), PartnerLane::B()}) {
        // A lane whose lamp byte is absent keeps its previous lamps. The same holds for its
        // photocell byte below.
        if (const auto lamps = lane.isA ? s.lampsA : s.lampsB) {
            m.display.setVisible(lane.c("spQ"), on(*lamps, Red));
            m.display.setVisible(lane.c("spVE"), on(*lamps, Green));
            m.display.setVisible(lane.c("spA") + QLatin1Char('3'), on(*lamps, Amber3));
            m.display.setVisible(lane.c("spA") + QLatin1Char('2'), on(*lamps, Amber2));
            m.display.setVisible(lane.c("spA") + QLatin1Char('1'), on(*lamps, Amber1));
            m.display.setVisible(lane.c("imgStage"), on(*lamps, Stage));
            m.display.setVisible(lane.c("imgPreStage"), on(*lamps, PreStage));
        }
        if (const auto cells = lane.isA ? s.photocellsA : s.photocellsB) {
            const char *labels[] = {"Lb_Tmp_F4", "Lb_Tmp_F5", "Lb_Tmp_F6", "Lb_Tmp_F7", "Lb_Tmp_F8", "Lb_Tmp_F9", "Lb_Tmp_F11"};
            for (int i = 0; i < 7; ++i) {
                // Index 6 is F11, which is bright green when set. Every clear bit turns its label
                // red. For example, cells 0x41 show F4 yellow and F11 bright green, and the other
                // five red.
                const QColor set = i == 6 ? C::brightGreen : C::yellow;
                m.display.setColor(lane.p(labels[i]), on(*cells, quint8(1 << i)) ? set : C::red);
            }
        }
    }
    copySecondLamps();
}

// Used for lane A of a time reply. Unlike applyStatus, it keeps the green lamp visible and colours
// it bright green or grey.
void PartnerReplyApply::consoleLamps(PartnerLane lane, quint8 bits)
{
    m.display.setVisible(lane.c("spQ"), on(bits, Red));
    m.display.setColor(lane.c("spVE"), on(bits, Green) ? C::brightGreen : C::grey);
    m.display.setVisible(lane.c("spA") + QLatin1Char('3'), on(bits, Amber3));
    m.display.setVisible(lane.c("spA") + QLatin1Char('2'), on(bits, Amber2));
    m.display.setVisible(lane.c("spA") + QLatin1Char('1'), on(bits, Amber1));
    m.display.setVisible(lane.c("imgStage"), on(bits, Stage));
    m.display.setVisible(lane.c("imgPreStage"), on(bits, PreStage));
}

// Lane B's lamps from a time reply go by colour to the panel lamps whose names end in D, and the
// console's tree for that lane is not touched.
void PartnerReplyApply::panelTreeB(quint8 bits)
{
    m.display.setColor(Text::lit("LVrm_D"), on(bits, Red) ? C::red : C::grey);
    m.display.setColor(Text::lit("LAmr_3D"), on(bits, Amber3) ? C::yellow : C::grey);
    m.display.setColor(Text::lit("LAmr_2D"), on(bits, Amber2) ? C::yellow : C::grey);
    m.display.setColor(Text::lit("LAmr_1D"), on(bits, Amber1) ? C::yellow : C::grey);
    m.display.setColor(Text::lit("LStg_1D"), on(bits, Stage) ? C::orange : C::grey);
    m.display.setColor(Text::lit("LPStg_1D"), on(bits, PreStage) ? C::orange : C::grey);
    m.display.setColor(Text::lit("spVEB"), on(bits, Green) ? C::brightGreen : C::grey);
}

void PartnerReplyApply::copySecondLamps()
{
    for (const char *side : {"E", "D"}) {
        for (const char *lamp : {"LStg_", "LPStg_"}) {
            const QString first = Text::lit(lamp) + QLatin1Char('1') + Text::lit(side);
            // Only a first lamp that already holds a valid colour is copied, so a second lamp
            // keeps its own colour until its first lamp has been set.
            if (m.display.color(first).isValid())
                m.display.setColor(Text::lit(lamp) + QLatin1Char('2') + Text::lit(side), m.display.color(first));
        }
    }
}

void PartnerReplyApply::applyTime(const Time &t)
{
    // Memo bits only ever turn a memo yellow. A clear bit leaves the previous colour.
    if (t.memos) {
        if (on(*t.memos, 0x01))
            m.display.setColor(Text::lit("Mem_Rasc_E"), C::yellow);
        if (on(*t.memos, 0x02))
            m.display.setColor(Text::lit("Mem_Rasc_D"), C::yellow);
    }
    blueLamp(t.blue);
    if (t.lampsA)
        consoleLamps(PartnerLane::A(), *t.lampsA);
    if (t.lampsB)
        panelTreeB(*t.lampsB);
    copySecondLamps();
    if (t.a)
        record(PartnerLane::A(), *t.a, t);
    if (t.b)
        record(PartnerLane::B(), *t.b, t);
    // The marks run after the records, so the red-light mark from a 60 ft record wins over the one
    // the reaction handler set in the same reply.
    applyMarks(t);
}

void PartnerReplyApply::applyMarks(const Time &t)
{
    if (t.a)
        marks60(PartnerLane::A(), *t.a);
    if (t.b)
        marks60(PartnerLane::B(), *t.b);
}

void PartnerReplyApply::setTime(PartnerLane lane, const char *label, double &field, const QString &text,
                                const char *key)
{
    // The field stores the parsed value, and both the display and the companion get its
    // reformatted text rather than the raw reply text. A null key updates the display only.
    field = RaceFormats::parseValue(text);
    const QString shown = RaceFormats::formatTime(field);
    m.display.setText(lane.c(label), shown);
    if (key)
        m.send(lane.c(key) + QLatin1Char(':'), shown);
}

void PartnerReplyApply::record(PartnerLane lane, const Record &r, const Time &t)
{
    LaneState &s = m.state.lane(lane.letter());
    // A code outside Record::Code, including zero, falls to default and changes nothing.
    switch (r.code) {
    case Record::Reaction:
        reaction(lane, r);
        break;
    case Record::Feet60:
        m.display.setText(lane.p("Lb_Tmp_F4"), r.time);
        setTime(lane, "lblP", s.Pes60, r.time, "P");
        break;
    case Record::Feet330:
        m.display.setText(lane.p("Lb_Tmp_F5"), r.time);
        setTime(lane, "lbl100", s.Parcial2, r.time, nullptr);
        break;
    case Record::Feet660:
        // The 660 ft record fills only the panel labels and leaves the lane state as it was.
        m.display.setText(lane.p("Lb_Tmp_F7"), r.time);
        m.display.setText(lane.p("Lb_Tmp_F6"), r.speed);
        break;
    case Record::Feet990:
        m.display.setText(lane.p("Lb_Tmp_F8"), r.time);
        break;
    case Record::Finish:
        finish(lane, r, t);
        break;
    default:
        break;
    }
}

void PartnerReplyApply::reaction(PartnerLane lane, const Record &r)
{
    LaneState &s = m.state.lane(lane.letter());
    const QString statusKey = lane.c("status") + QLatin1Char(':');
    if (r.redLightSign) {
        m.setReactionSign(lane, Text::lit("-"));
        m.setRedLightMark(lane, Text::lit("Q"));
        m.display.setColor(lane.dialEdit(), C::red);
        m.display.setVisible(lane.c("spQ"), true);
        s.redLight = true;
        m.send(statusKey, Text::lit("Queimou"));
        StateDisplay::setLaneStatus(m.state, m.display, lane.letter(), LaneStatus::RedLight);
        m.display.setVisible(lane.c("imgStatus") + QLatin1Char('Q'), true);
    } else {
        m.setReactionSign(lane, Text::lit("+"));
        m.setRedLightMark(lane, Text::lit(" "));
        m.display.setVisible(lane.c("spQ"), false);
        s.redLight = false;
        m.display.setVisible(lane.c("imgStatus") + QLatin1Char('Q'), false);
    }
    m.setReaction(lane, r.time);
    // Reacao is parsed from the raw text. When burned() holds it is negated, so 0,123 is stored as
    // -0.123 and the status is sent a second time.
    s.Reacao = RaceFormats::parseValue(r.time);
    if (s.burned()) {
        s.Reacao = -s.Reacao;
        m.send(statusKey, Text::lit("Queimou"));
    }
    const QString shown = RaceFormats::formatTime(s.Reacao);
    m.display.setText(lane.c("lblR"), shown);
    m.send(lane.c("R") + QLatin1Char(':'), shown);
}

void PartnerReplyApply::finish(PartnerLane lane, const Record &r, const Time &t)
{
    using namespace PartnerText;
    LaneState &s = m.state.lane(lane.letter());
    m.display.setText(lane.p("Lb_Tmp_F9"), r.speed);
    s.VelFinal = numberOrZero(r.speed);
    // A speed below 5, such as 4, is stored and shown as zero.
    if (s.VelFinal < 5.0)
        s.VelFinal = 0.0;
    const QString speed = RaceFormats::formatSpeed(s.VelFinal);
    StateDisplay::setTrapShown(m.state, m.display, lane.letter(), speed);
    m.toTv(lane.c("lblvel"), speed);
    m.send(lane.c("V") + QLatin1Char(':'), speed);

    const QString reactionText = m.reading(lane).reaction;
    // The reaction counts toward the sum only when reactionCounts holds for the lane. Otherwise
    // the sum is the track time alone.
    const double reaction = m.reactionCounts(lane) ? numberOrZero(reactionText) : 0.0;
    // When index 25 is blank, the record's time is the track time and the total is derived from
    // it. Otherwise the time is already the total, and the track time is the total minus the
    // stored reaction.
    if (t.finishIsTrackTime) {
        m.display.setText(lane.p("Lb_Tmp_F11"), r.time);
        s.Pista = numberOrZero(r.time);
        m.display.setText(lane.c("lblPista"), RaceFormats::formatTime(s.Pista));
        m.send(lane.c("TP") + QLatin1Char(':'), RaceFormats::formatTime(s.Pista));
        if (r.speed != QLatin1String("   ") && !isBlankTime(reactionText) && !isBlankTime(r.time) && !isNoTime(r.time)) {
            const double sum = s.Pista + reaction;
            m.display.setText(lane.soma(), sumText(sum));
            // The shown sum uses the reading's reaction text, while the stored total uses
            // s.Reacao, which is negative after a red light. For example, a track time of 6.500
            // and a reaction of 0.100 show 6.600, and the total is stored only because that sum is
            // under 60.
            if (sum < 60.0) {
                s.Total = s.Pista + s.Reacao;
                const QString total = RaceFormats::formatTime(s.Total);
                m.display.setText(lane.c("lblF"), total);
                m.send(lane.c("F") + QLatin1Char(':'), total);
            }
        }
    } else {
        m.display.setText(lane.soma(), r.time);
        s.Total = RaceFormats::parseValue(r.time);
        const QString total = RaceFormats::formatTime(s.Total);
        m.display.setText(lane.c("lblF"), total);
        s.Pista = s.Total - s.Reacao;
        const QString track = RaceFormats::formatTime(s.Pista);
        m.display.setText(lane.c("lblPista"), track);
        m.send(lane.c("TP") + QLatin1Char(':'), track);
        m.send(lane.c("F") + QLatin1Char(':'), total);
        if (!isBlankTime(reactionText) && !isBlankTime(r.time) && !isNoTime(r.time))
            m.display.setText(lane.p("Lb_Tmp_F11"), secondsText(numberOrZero(r.time) - reaction));
    }
    // The TV shows the track time beside this run's speed, not the previous run's time.
    m.toTv(lane.c("lblTempo"), RaceFormats::formatTime(s.Pista));
    winner(lane, t.winner);
}

void PartnerReplyApply::winner(PartnerLane lane, char declared)
{
    // For the lane that was not declared, the arrow is blanked and nothing else changes.
    if (declared != lane.side().toLatin1()) {
        m.display.setText(lane.winnerArrow(), Text::lit(" "));
        return;
    }
    // The declared lane gets the arrow unless it is marked red-light, in which case the other lane
    // gets it. When both lanes are marked, no arrow is drawn.
    for (const PartnerLane l : {lane, lane.other()}) {
        if (!m.markedRedLight(l)) {
            m.display.setText(l.winnerArrow(), l.arrow());
            m.display.setColor(l.memo(), C::brightGreen);
            return;
        }
    }
}

void PartnerReplyApply::marks60(PartnerLane lane, const Record &r)
{
    // The marks come only from a 60 ft record with at least three speed characters. The third
    // character is the red-light mark and the first is the photocell mark.
    if (r.code != Record::Feet60 || r.speed.size() < 3)
        return;
    m.setRedLightMark(lane, r.speed.mid(2, 1));
    m.display.setText(lane.p("LB_Fot"), r.speed.left(1));
    // Nothing in this class turns spE_BI back from red.
    if (!lane.isA && r.speed.at(0) == QLatin1Char('9'))
        m.display.setColor(QStringLiteral("spE_BI"), C::red);
}
