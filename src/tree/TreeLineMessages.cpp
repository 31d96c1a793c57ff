/*
 * Routes each decoded controller line by its code to a handler for one quantity. The handler
 * parses the value, stores it in the lane's state and updates the console labels. It then relays
 * the result to companions (send), the panel, the TV or the controller. With the "UP 3,5%" option
 * on, received times are multiplied by a factor. Most adjusted times are formatted and re-parsed,
 * so the stored value matches the shown text. Lanes A and B are treated differently for reaction,
 * 60 ft, second split and total. On a launched start the 60 ft display becomes a speed that can
 * burn the lane.
 */
#include "tree/TreeLineMessages.h"

#include "common/RaceFormats.h"
#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

#include <cmath>

using Controls::lane;
using RaceFormats::formatTime;
using RaceFormats::parseValue;

namespace {
// Received values that the "UP 3,5%" option multiplies.
constexpr double LaneB = 1.032;
// Lane A factors for each quantity. Lane B uses LaneB for every time it adjusts; lane A's reaction
// and second split are never adjusted.
constexpr double SixtyFeetA = 1.005;
constexpr double FirstSplitA = 1.01;
constexpr double TrapEntryA = 1.005;
constexpr double TotalA = 1.005;

bool isB(QChar which) { return which == QLatin1Char('B'); }
} // namespace

void TreeLineMessages::apply(const TreeLine &line)
{
    const QChar which = line.lane;
    const QString &value = line.value;
    switch (line.code) {
    case TreeLineCode::RedLight: return redLight(which);
    case TreeLineCode::Reaction: return isB(which) ? reactionB(which, value) : reactionA(which, value);
    case TreeLineCode::SixtyFeet: return isB(which) ? sixtyFeetB(which, value) : sixtyFeetA(which, value);
    // These three values go on the shared state, not a lane, and are not displayed or relayed
    // here.
    case TreeLineCode::ExtraAF: m.state.AF = parseValue(value); return;
    case TreeLineCode::ExtraAG: m.state.AG = parseValue(value); return;
    case TreeLineCode::ExtraAH: m.state.AH = parseValue(value); return;
    case TreeLineCode::FirstSplit: return firstSplit(which, value);
    case TreeLineCode::SecondSplit: return secondSplit(which, value);
    case TreeLineCode::TrapEntry: return trapEntry(which, value);
    case TreeLineCode::TrackTime: return trackTime(which, value);
    case TreeLineCode::TrapSpeed: return trapSpeed(which, value, false);
    // Only this code applies the 750 km/h upper clamp.
    case TreeLineCode::TrapSpeedClampedHigh: return trapSpeed(which, value, true);
    // Always updates lane A's auxiliary display, whatever lane the line named.
    case TreeLineCode::AuxiliaryTrap: return auxiliaryTrapA(value);
    case TreeLineCode::FirstSplitSpeed: return firstSplitSpeed(which, value);
    case TreeLineCode::SecondSplitSpeed: return secondSplitSpeed(which, value);
    case TreeLineCode::Total: return isB(which) ? totalB(which, value) : totalA(which, value);
    }
}

double TreeLineMessages::factor(double adjusted) const { return m.state.cbAjuste4p ? adjusted : 1.0; }

double TreeLineMessages::showAndReread(const QString &label, double value, QString *shown)
{
    const QString text = formatTime(value);
    m.display.setText(label, text);
    if (shown)
        *shown = text;
    // Re-parsing the shown text makes the stored value carry the same rounding the operator sees.
    return parseValue(text);
}

void TreeLineMessages::relayTime(QChar which, const QString &key, const QString &label, bool toPanel)
{
    // The companion message comes first. With toPanel set, the panel also gets "X" + lane + label,
    // and the lane's TV time label gets the same text.
    m.send(key, label);
    if (toPanel)
        m.toPanel(QLatin1Char('X') + which + label);
    m.toTv(lane("lblTempo", which), label);
}

void TreeLineMessages::redLight(QChar which)
{
    m.display.setVisible(lane("spQ", which), true);
    m.state.lane(which).redLight = true;
    StateDisplay::setLaneStatus(m.state, m.display, which, LaneStatus::RedLight);
    m.display.setVisible(Controls::imgStatus(which, 'Q'), true);
    // Tells companions the lane burned, e.g. lane A's status key followed by ":Queimou".
    m.send(lane("status", which) + QStringLiteral(":Queimou"));
    m.toTv(lane("lblTempo", which), QStringLiteral("QUEI"));
}

void TreeLineMessages::showReaction(QChar which)
{
    // A burned lane keeps its red-light image; the reaction image is added only otherwise.
    if (!m.state.lane(which).burned())
        m.display.setVisible(Controls::imgStatus(which, 'V'), true);
}

void TreeLineMessages::reactionA(QChar which, const QString &value)
{
    showReaction(which);
    LaneState &s = m.state.lane(which);
    s.Reacao = parseValue(value);
    const QString label = formatTime(s.Reacao);
    m.display.setText(lane("lblR", which), label);
    relayTime(which, QStringLiteral("RA:"), label);
}

void TreeLineMessages::reactionB(QChar which, const QString &value)
{
    showReaction(which);
    LaneState &s = m.state.lane(which);
    // Lane B's label keeps the text as received; the panel gets the formatted value.
    m.display.setText(lane("lblR", which), value);
    s.Reacao = parseValue(value);
    m.send(QStringLiteral("RB:"), value);
    m.toPanel(QStringLiteral("XB") + formatTime(s.Reacao));
    m.toTv(lane("lblTempo", which), value);
}

void TreeLineMessages::sixtyFeetA(QChar which, const QString &value)
{
    LaneState &s = m.state.lane(which);
    s.Pes60 = parseValue(value);
    // On a launched start lane A's 60 ft is stored raw and never adjusted.
    if (m.state.launchedStart()) {
        launchedSpeed(which);
    } else {
        // Stored unrounded; only the label is rounded.
        s.Pes60 *= factor(SixtyFeetA);
        StateDisplay::setSixtyShown(m.state, m.display, which, formatTime(s.Pes60));
    }
    // Relays whatever sixtyShown now holds. On a launched start that is the speed text, or the
    // earlier text when launchedSpeed returned early.
    relayTime(which, QStringLiteral("PA:"), s.sixtyShown);
}

void TreeLineMessages::sixtyFeetB(QChar which, const QString &value)
{
    LaneState &s = m.state.lane(which);
    // The raw text is shown first, then replaced by the formatted time or the speed. Lane B's
    // factor applies even on a launched start.
    StateDisplay::setSixtyShown(m.state, m.display, which, value);
    s.Pes60 = parseValue(value) * factor(LaneB);
    const bool launched = m.state.launchedStart();
    if (launched)
        launchedSpeed(which);
    else
        StateDisplay::setSixtyShown(m.state, m.display, which, formatTime(s.Pes60));
    // On a launched start lane B's relay skips the panel.
    relayTime(which, QStringLiteral("PB:"), s.sixtyShown, !launched);
}

void TreeLineMessages::launchedSpeed(QChar which)
{
    LaneState &s = m.state.lane(which);
    // Nothing happens until both the reaction and the launch trap time are positive, so a 60 ft
    // arriving first shows no speed.
    if (!(s.Pes60 > 0.0 && s.Reacao > 0.0))
        return;
    // 10 m launch trap; halves go to the even integer.
    const double kmh = 10.0 / s.Pes60 * 3.6;
    s.VelInicial = int(std::nearbyint(kmh));
    StateDisplay::setSixtyShown(m.state, m.display, which, QString::number(s.VelInicial));
    m.toController(TreeCommands::launchedSpeed(which, s.VelInicial));
    // A championship without a limit (NULL, read as 0) burns nobody.
    const int limit = m.state.campeonato.maxLaunchSpeed;
    // With a limit of 100, a speed of 101 burns the lane, while exactly 100 does not.
    if (limit > 0 && limit < s.VelInicial) {
        s.redLight = true;
        StateDisplay::setLaneStatus(m.state, m.display, which, LaneStatus::RedLight);
        m.display.setVisible(Controls::imgStatus(which, 'Q'), true);
        m.toController(TreeCommands::overSpeed(which));
    }
}

void TreeLineMessages::firstSplit(QChar which, const QString &value)
{
    const QString label = lane("lbl50", which);
    m.display.setText(label, value);
    const double adjusted = parseValue(value) * factor(isB(which) ? LaneB : FirstSplitA);
    QString shown;
    m.state.lane(which).Parcial1 = showAndReread(label, adjusted, &shown);
    // The companion key names the lane, e.g. "LA:" or "LB:".
    relayTime(which, QStringLiteral("L%1:").arg(which), shown);
}

void TreeLineMessages::secondSplit(QChar which, const QString &value)
{
    const QString label = lane("lbl100", which);
    m.display.setText(label, value);
    LaneState &s = m.state.lane(which);
    QString shown = value;
    // Lane A's second split is shown as received and never adjusted.
    if (isB(which))
        s.Parcial2 = showAndReread(label, parseValue(value) * factor(LaneB), &shown);
    else
        s.Parcial2 = parseValue(value);
    relayTime(which, QStringLiteral("C%1:").arg(which), shown);
}

void TreeLineMessages::trapEntry(QChar which, const QString &value)
{
    StateDisplay::setTrapShown(m.state, m.display, which, value);
    // The raw text is shown first and then replaced by the adjusted text. TempoTrap is re-read
    // from that adjusted text.
    const double adjusted = parseValue(value) * factor(isB(which) ? LaneB : TrapEntryA);
    const QString shown = formatTime(adjusted);
    StateDisplay::setTrapShown(m.state, m.display, which, shown);
    m.state.lane(which).TempoTrap = parseValue(shown);
}

void TreeLineMessages::trackTime(QChar which, const QString &value)
{
    StateDisplay::setTrackShown(m.state, m.display, which, value);
    m.state.lane(which).Pista = parseValue(value);
    // Only companions get the track time here. For lane B, totalB later overwrites this display
    // with total minus reaction.
    m.send(QStringLiteral("TP%1:").arg(which), value);
}

void TreeLineMessages::trapSpeed(QChar which, const QString &value, bool clampHigh)
{
    double kmh = parseValue(value);
    // Speeds under 5 km/h are zeroed: 3.2 is stored and shown as 0.
    if (kmh < 5.0 || (clampHigh && kmh > 750.0))
        kmh = 0.0;
    m.state.lane(which).VelFinal = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    StateDisplay::setTrapShown(m.state, m.display, which, label);
    m.send(QStringLiteral("V%1:").arg(which), label);
    m.toTv(lane("lblvel", which), label);
}

void TreeLineMessages::auxiliaryTrapA(const QString &value)
{
    // Microseconds over 10 m.
    const double micros = parseValue(value);
    if (micros == 0.0)
        throw RaceError(QStringLiteral("Divisão por zero: VFA%1").arg(value));
    // Example: 100000 µs gives 10 / 100000 × 3600000 = 360 km/h.
    m.display.setText(QStringLiteral("Label12"), RaceFormats::formatSpeed2(10.0 / micros * 3600000.0));
}

void TreeLineMessages::firstSplitSpeed(QChar which, const QString &value)
{
    double kmh = parseValue(value);
    // Same 5 km/h floor as the trap speed, with no upper clamp. The second split speed below has
    // no floor at all.
    if (kmh < 5.0)
        kmh = 0.0;
    m.state.lane(which).VelParc1 = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    m.display.setText(lane("lblVB", which), label);
    m.send(QStringLiteral("VB%1:").arg(which), label);
}

void TreeLineMessages::secondSplitSpeed(QChar which, const QString &value)
{
    const double kmh = parseValue(value);
    m.state.lane(which).VelParc2 = kmh;
    const QString label = RaceFormats::formatSpeed(kmh);
    m.display.setText(lane("lblVC", which), label);
    m.send(QStringLiteral("VC%1:").arg(which), label);
}

void TreeLineMessages::totalA(QChar which, const QString &value)
{
    LaneState &s = m.state.lane(which);
    const QString label = lane("lblF", which);
    m.display.setText(label, value);
    s.Total = parseValue(value) * factor(TotalA);
    // The position is looked up only for totals above 2 s. An unset callback or a result of 0 or
    // less shows position 99.
    if (s.Total > 2.0) {
        // The current run is not stored yet: this is the place before it.
        m.send(QStringLiteral("FA:"), value);
        const int position = m.position ? m.position(s.CodCateg, s.CodVeiculo) : 0;
        StateDisplay::setPositionShown(m.state, m.display, which,
                                       RaceFormats::formatPosition(position > 0 ? position : 99));
    }
    const QString total = RaceFormats::formatTotal(s.Total);
    m.display.setText(label, total);
    m.send(QStringLiteral("FA:"), total);
    // The TV gets the track time text, not the total.
    m.toTv(lane("lblTempo", which), s.trackShown);
}

void TreeLineMessages::totalB(QChar which, const QString &value)
{
    LaneState &s = m.state.lane(which);
    const QString label = lane("lblF", which);
    m.display.setText(label, value);
    // The adjusted total is stored as re-read from its shown text, before formatTotal relabels it.
    s.Total = showAndReread(label, parseValue(value) * factor(LaneB));
    const QString total = RaceFormats::formatTotal(s.Total);
    m.display.setText(label, total);
    // Lane B's track time always follows its total, whatever "BJ" said.
    const QString track = formatTime(s.Total - s.Reacao);
    StateDisplay::setTrackShown(m.state, m.display, which, track);
    m.send(QStringLiteral("FB:"), total);
    m.send(QStringLiteral("TPB:"), track);
    m.send(QStringLiteral("VB:"), s.trapShown);
    m.toPanel(QStringLiteral("XB") + track);
    m.toTv(lane("lblTempo", which), track);
}
