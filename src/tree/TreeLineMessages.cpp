#include "tree/TreeLineMessages.h"

#include "common/RaceFormats.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

#include <cmath>

using RaceFormats::formatTime;
using RaceFormats::parseValue;

namespace {
// Control names carry the lane letter: "lblR" + 'A' -> "lblRA".
QString n(const char *base, QChar lane) { return QLatin1String(base) + lane; }
QString n(const char *base, QChar lane, const char *suffix) { return QLatin1String(base) + lane + QLatin1String(suffix); }

// Received values that the "UP 3,5%" option multiplies.
constexpr double LaneB = 1.032;
constexpr double SixtyFeetA = 1.005;
constexpr double FirstSplitA = 1.01;
constexpr double TrapEntryA = 1.005;
constexpr double TotalA = 1.005;
} // namespace

struct TreeLineMessages::Entry
{
    const char *code;
    bool wholeLine;
    QChar lane;
    void (TreeLineMessages::*apply)(QChar, const QString &);
};

const QList<TreeLineMessages::Entry> &TreeLineMessages::table()
{
    const QChar A('A'), B('B');
    static const QList<Entry> entries{
        {"QA", true, A, &TreeLineMessages::burned},
        {"RA", false, A, &TreeLineMessages::reactionA},
        {"PA", false, A, &TreeLineMessages::sixtyFeetA},
        {"AF", false, A, &TreeLineMessages::extraAF},
        {"AG", false, A, &TreeLineMessages::extraAG},
        {"AH", false, A, &TreeLineMessages::extraAH},
        {"LA", false, A, &TreeLineMessages::firstSplit},
        {"CA", false, A, &TreeLineMessages::secondSplit},
        {"TA", false, A, &TreeLineMessages::trapEntry},
        {"AJ", false, A, &TreeLineMessages::trackTime},
        {"V2AA", false, A, &TreeLineMessages::trapSpeedClampedHigh},
        {"VFA", false, A, &TreeLineMessages::auxiliaryTrapA},
        {"VBA", false, A, &TreeLineMessages::firstSplitSpeed},
        {"VCA", false, A, &TreeLineMessages::secondSplitSpeed},
        {"FA", false, A, &TreeLineMessages::totalA},
        {"QB", true, B, &TreeLineMessages::burned},
        {"RB", false, B, &TreeLineMessages::reactionB},
        {"PB", false, B, &TreeLineMessages::sixtyFeetB},
        {"LB", false, B, &TreeLineMessages::firstSplit},
        {"CB", false, B, &TreeLineMessages::secondSplit},
        {"TB", false, B, &TreeLineMessages::trapEntry},
        {"VAB", false, B, &TreeLineMessages::trapSpeed},
        {"V2AB", false, B, &TreeLineMessages::trapSpeedClampedHigh},
        {"VBB", false, B, &TreeLineMessages::firstSplitSpeed},
        {"VCB", false, B, &TreeLineMessages::secondSplitSpeed},
        {"BJ", false, B, &TreeLineMessages::trackTime},
        {"FB", false, B, &TreeLineMessages::totalB},
    };
    return entries;
}

QStringList TreeLineMessages::codes()
{
    QStringList out;
    for (const Entry &e : table())
        out << QLatin1String(e.code);
    return out;
}

bool TreeLineMessages::handle(const QString &line)
{
    for (const Entry &e : table()) {
        const QLatin1String code(e.code);
        const bool match = e.wholeLine ? line == code : line.startsWith(code);
        if (match) {
            (this->*e.apply)(e.lane, line.mid(code.size()));
            return true;
        }
    }
    return false;
}

double TreeLineMessages::factor(double adjusted) const { return m.state.cbAjuste4p ? adjusted : 1.0; }

double TreeLineMessages::showAndReread(const QString &label, double value)
{
    const QString text = formatTime(value);
    m.display.setText(label, text);
    return parseValue(text);
}

void TreeLineMessages::relayTime(QChar lane, const QString &key, const QString &label, bool toPanel)
{
    m.send(key, label);
    if (toPanel)
        m.toPanel(QLatin1Char('X') + lane + label);
    m.toTv(n("lblTempo", lane), label);
}

void TreeLineMessages::burned(QChar lane, const QString &)
{
    m.display.setVisible(n("spQ", lane), true);
    m.state.lane(lane).redLight = true;
    StateDisplay::setLaneStatus(m.state, m.display, lane, LaneStatus::RedLight);
    m.display.setVisible(n("imgStatus", lane, "Q"), true);
    m.send(n("status", lane) + QStringLiteral(":Queimou"));
    m.toTv(n("lblTempo", lane), QStringLiteral("QUEI"));
}

void TreeLineMessages::reactionA(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    if (!s.burned())
        m.display.setVisible(n("imgStatus", lane, "V"), true);
    s.Reacao = parseValue(value);
    const QString label = formatTime(s.Reacao);
    m.display.setText(n("lblR", lane), label);
    relayTime(lane, QStringLiteral("RA:"), label);
}

void TreeLineMessages::reactionB(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    if (!s.burned())
        m.display.setVisible(n("imgStatus", lane, "V"), true);
    // Lane B's label keeps the text as received; the panel gets the formatted value.
    m.display.setText(n("lblR", lane), value);
    s.Reacao = parseValue(value);
    m.send(QStringLiteral("RB:"), value);
    m.toPanel(QStringLiteral("XB") + formatTime(s.Reacao));
    m.toTv(n("lblTempo", lane), value);
}

void TreeLineMessages::sixtyFeetA(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    s.Pes60 = parseValue(value);
    if (m.state.launchedStart()) {
        launchedSpeed(lane);
    } else {
        // Stored unrounded; only the label is rounded.
        s.Pes60 *= factor(SixtyFeetA);
        m.display.setText(n("lblP", lane), formatTime(s.Pes60));
    }
    relayTime(lane, QStringLiteral("PA:"), m.display.text(n("lblP", lane)));
}

void TreeLineMessages::sixtyFeetB(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    m.display.setText(n("lblP", lane), value);
    s.Pes60 = parseValue(value) * factor(LaneB);
    const bool launched = m.state.launchedStart();
    if (launched)
        launchedSpeed(lane);
    else
        m.display.setText(n("lblP", lane), formatTime(s.Pes60));
    relayTime(lane, QStringLiteral("PB:"), m.display.text(n("lblP", lane)), !launched);
}

void TreeLineMessages::launchedSpeed(QChar lane)
{
    LaneState &s = m.state.lane(lane);
    if (!(s.Pes60 > 0.0 && s.Reacao > 0.0))
        return;
    // 10 m launch trap; halves go to the even integer.
    const double kmh = 10.0 / s.Pes60 * 3.6;
    s.VelInicial = int(std::nearbyint(kmh));
    m.display.setText(n("lblP", lane), QString::number(s.VelInicial));
    m.toController(TreeCommands::launchedSpeed(lane, s.VelInicial));
    // A championship without a limit (NULL, read as 0) burns nobody.
    const int limit = m.state.campeonato.maxLaunchSpeed;
    if (limit > 0 && limit < s.VelInicial) {
        s.redLight = true;
        StateDisplay::setLaneStatus(m.state, m.display, lane, LaneStatus::RedLight);
        m.display.setVisible(n("imgStatus", lane, "Q"), true);
        m.toController(TreeCommands::overSpeed(lane));
    }
}

void TreeLineMessages::extraAF(QChar, const QString &value) { m.state.AF = parseValue(value); }
void TreeLineMessages::extraAG(QChar, const QString &value) { m.state.AG = parseValue(value); }
void TreeLineMessages::extraAH(QChar, const QString &value) { m.state.AH = parseValue(value); }

void TreeLineMessages::firstSplit(QChar lane, const QString &value)
{
    const QString label = n("lbl50", lane);
    m.display.setText(label, value);
    const double adjusted = parseValue(value) * factor(lane == QLatin1Char('B') ? LaneB : FirstSplitA);
    m.state.lane(lane).Parcial1 = showAndReread(label, adjusted);
    relayTime(lane, QStringLiteral("L%1:").arg(lane), m.display.text(label));
}

void TreeLineMessages::secondSplit(QChar lane, const QString &value)
{
    const QString label = n("lbl100", lane);
    m.display.setText(label, value);
    LaneState &s = m.state.lane(lane);
    // Lane A's second split is shown as received and never adjusted.
    if (lane == QLatin1Char('B'))
        s.Parcial2 = showAndReread(label, parseValue(value) * factor(LaneB));
    else
        s.Parcial2 = parseValue(value);
    relayTime(lane, QStringLiteral("C%1:").arg(lane), m.display.text(label));
}

void TreeLineMessages::trapEntry(QChar lane, const QString &value)
{
    StateDisplay::setTrapShown(m.state, m.display, lane, value);
    const double adjusted = parseValue(value) * factor(lane == QLatin1Char('B') ? LaneB : TrapEntryA);
    const QString shown = formatTime(adjusted);
    StateDisplay::setTrapShown(m.state, m.display, lane, shown);
    m.state.lane(lane).TempoTrap = parseValue(shown);
}

void TreeLineMessages::trackTime(QChar lane, const QString &value)
{
    m.display.setText(n("lblPista", lane), value);
    m.state.lane(lane).Pista = parseValue(value);
    m.send(QStringLiteral("TP%1:").arg(lane), value);
}

void TreeLineMessages::setTrapSpeed(QChar lane, double kmh)
{
    m.state.lane(lane).VelFinal = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    StateDisplay::setTrapShown(m.state, m.display, lane, label);
    m.send(QStringLiteral("V%1:").arg(lane), label);
    m.toTv(n("lblvel", lane), label);
}

void TreeLineMessages::trapSpeedClampedHigh(QChar lane, const QString &value)
{
    const double kmh = parseValue(value);
    setTrapSpeed(lane, kmh < 5.0 || kmh > 750.0 ? 0.0 : kmh);
}

void TreeLineMessages::trapSpeed(QChar lane, const QString &value)
{
    const double kmh = parseValue(value);
    setTrapSpeed(lane, kmh < 5.0 ? 0.0 : kmh);
}

void TreeLineMessages::auxiliaryTrapA(QChar, const QString &value)
{
    // Microseconds over 10 m.
    const double micros = parseValue(value);
    if (micros == 0.0)
        throw RaceError(QStringLiteral("Divisão por zero: VFA%1").arg(value));
    m.display.setText(QStringLiteral("Label12"), RaceFormats::formatSpeed2(10.0 / micros * 3600000.0));
}

void TreeLineMessages::firstSplitSpeed(QChar lane, const QString &value)
{
    double kmh = parseValue(value);
    if (kmh < 5.0)
        kmh = 0.0;
    m.state.lane(lane).VelParc1 = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    m.display.setText(n("lblVB", lane), label);
    m.send(QStringLiteral("VB%1:").arg(lane), label);
}

void TreeLineMessages::secondSplitSpeed(QChar lane, const QString &value)
{
    const double kmh = parseValue(value);
    m.state.lane(lane).VelParc2 = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    m.display.setText(n("lblVC", lane), label);
    m.send(QStringLiteral("VC%1:").arg(lane), label);
}

void TreeLineMessages::totalA(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    m.display.setText(QStringLiteral("lblFA"), value);
    s.Total = parseValue(value) * factor(TotalA);
    if (s.Total > 2.0) {
        // The current run is not stored yet: this is the place before it.
        m.send(QStringLiteral("FA:"), m.display.text(QStringLiteral("lblFA")));
        const int position = m.position ? m.position(s.CodCateg, s.CodVeiculo) : 0;
        m.display.setText(QStringLiteral("lblPosA"), RaceFormats::formatPosition(position > 0 ? position : 99));
    }
    const QString total = RaceFormats::formatTotal(s.Total);
    m.display.setText(QStringLiteral("lblFA"), total);
    m.send(QStringLiteral("FA:"), total);
    m.toTv(QStringLiteral("lblTempoA"), m.display.text(QStringLiteral("lblPistaA")));
}

void TreeLineMessages::totalB(QChar lane, const QString &value)
{
    LaneState &s = m.state.lane(lane);
    m.display.setText(QStringLiteral("lblFB"), value);
    s.Total = showAndReread(QStringLiteral("lblFB"), parseValue(value) * factor(LaneB));
    m.display.setText(QStringLiteral("lblFB"), RaceFormats::formatTotal(s.Total));
    // Lane B's track time always follows its total, whatever "BJ" said.
    const QString track = formatTime(s.Total - s.Reacao);
    m.display.setText(QStringLiteral("lblPistaB"), track);
    m.send(QStringLiteral("FB:"), m.display.text(QStringLiteral("lblFB")));
    m.send(QStringLiteral("TPB:"), track);
    m.send(QStringLiteral("VB:"), s.trapShown);
    m.toPanel(QStringLiteral("XB") + track);
    m.toTv(QStringLiteral("lblTempoB"), track);
}
