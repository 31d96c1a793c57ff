/*
 * Turns the two lanes of a finished bracket race into the outcome columns of its mata_mata row.
 * decide first turns away byes, lanes whose car is not one of the race's, and empty lanes without
 * walkover. It then maps lane A and lane B onto the race's slots and gathers every rule that holds
 * from rules. The rules are folded in order into Columns, so the later rule's winner stands. write
 * then stores those columns in the race's row.
 */
#include "competition/BracketRecord.h"

#include "data/RaceConnection.h"

#include <QSqlQuery>

#include <cmath>

namespace {
const QString kValido = QStringLiteral("Valido");
const QString kQueimou = QStringLiteral("Queimou");

// A rule won by this lane, carrying its car, and its reaction and total as TREACAO and TTOTAL.
BracketRecord::Rule won(const QString &message, const BracketRecord::Lane &winner)
{
    BracketRecord::Rule r;
    r.message = message;
    r.winner = winner.vehicle;
    r.reaction = winner.reaction;
    r.total = winner.total;
    return r;
}

BracketRecord::Rule wonWith(const QString &message, const BracketRecord::Lane &winner, const QString &obs)
{
    BracketRecord::Rule r = won(message, winner);
    r.obs = obs;
    return r;
}

QString notThisRace(QChar lane)
{
    return QStringLiteral("O carro da pista %1 não é deste confronto do Mata-Mata: resultado do Mata-Mata não "
                          "gravado.")
        .arg(lane);
}

QString emptyLane(QChar lane)
{
    return QStringLiteral("Pista %1 sem carro e sem WO: resultado do Mata-Mata não gravado.").arg(lane);
}
} // namespace

namespace BracketRecord {

QList<Rule> rules(const Lane &a, const Lane &b)
{
    QList<Rule> out;
    // Ties fall through: two valid runs with equal totals, or two red lights of equal magnitude,
    // add no rule, and decide ends them as NoWinner.
    const bool validA = a.status == kValido;
    const bool validB = b.status == kValido;
    // A at 7.160 and B at 7.310, both Valido, gives only "A Ganhou".
    if (validA && validB && a.total < b.total)
        out << won(QStringLiteral("A Ganhou"), a);
    if (validA && validB && a.total > b.total)
        out << won(QStringLiteral("B Ganhou"), b);
    // A Valido and B Queimou gives "A Ganhou, B Fora" with OBS "B Fora: Queimou".
    if (validA && !validB)
        out << wonWith(QStringLiteral("A Ganhou, B Fora"), a, QStringLiteral("B Fora: ") + b.status);
    if (validB && !validA)
        out << wonWith(QStringLiteral("B Ganhou, A Fora"), b, QStringLiteral("A Fora: ") + a.status);
    const bool burnedBoth = a.status == kQueimou && b.status == kQueimou;
    // Reactions of -0.050 and -0.120 compare as 0.050 against 0.120, so A, the lane that left less
    // early, wins.
    const double earlyA = std::abs(a.reaction);
    const double earlyB = std::abs(b.reaction);
    if (burnedBoth && earlyA < earlyB)
        out << wonWith(QStringLiteral("Reaçao Queima A Menor "), a, QStringLiteral("Reaçao Queima A Menor"));
    if (burnedBoth && earlyA > earlyB)
        out << wonWith(QStringLiteral("Reaçao Queima B Menor"), b, QStringLiteral("Reaçao Queima B Menor"));
    // The walkover rules come after the run rules, so in decide their winner and OBS replace any
    // earlier ones.
    if (b.walkover && !a.walkover) {
        Rule r = wonWith(QStringLiteral("A Ganhou, B WO"), a, QStringLiteral("A Ganhou, B WO"));
        r.woB = true;
        out << r;
    }
    if (a.walkover && !b.walkover) {
        Rule r = wonWith(QStringLiteral("B Ganhou,A WO"), b, QStringLiteral("B Ganhou, A WO"));
        r.woA = true;
        out << r;
    }
    // With both cars absent the winner stays 0 and no times are set.
    if (a.walkover && b.walkover) {
        Rule r;
        r.message = QStringLiteral("A e B WO");
        r.obs = QStringLiteral("A e B WO");
        r.woA = r.woB = true;
        out << r;
    }
    return out;
}

QString noWinnerText() { return QStringLiteral("Sem vencedor: correr este confronto de novo."); }

Decision decide(const BracketTree::Race &race, const Lane &a, const Lane &b)
{
    Decision d;
    // A race with an empty slot was settled when it was drawn, so nothing is recorded.
    if (race.car1 <= 0 || race.car2 <= 0) {
        d.kind = Decision::Kind::Bye;
        return d;
    }
    // Each lane's car must be one of the race's; an empty lane stands for the absent opponent.
    for (const auto &[lane, name] : {std::pair{&a, QLatin1Char('A')}, std::pair{&b, QLatin1Char('B')}}) {
        if (lane->vehicle > 0 && !race.has(lane->vehicle)) {
            d.kind = Decision::Kind::NotThisRace;
            d.message = notThisRace(name);
            return d;
        }
        if (lane->vehicle <= 0 && !lane->walkover) {
            d.kind = Decision::Kind::NotThisRace;
            d.message = emptyLane(name);
            return d;
        }
    }
    // With both lanes empty and both marked WO there is no car to place; this is reported as lane
    // A's.
    if (a.vehicle <= 0 && b.vehicle <= 0) {
        d.kind = Decision::Kind::NotThisRace;
        d.message = emptyLane(QLatin1Char('A'));
        return d;
    }
    // The slot of each lane: a car's own, an empty lane the other one.
    const int slotA = a.vehicle > 0 ? (race.car1 == a.vehicle ? 1 : 2) : (race.car1 == b.vehicle ? 2 : 1);
    Lane laneA = a;
    Lane laneB = b;
    // The lanes are rewritten to their slots' cars, so an empty walkover lane carries the absent
    // car's code.
    laneA.vehicle = slotA == 1 ? race.car1 : race.car2;
    laneB.vehicle = race.other(laneA.vehicle);
    d.rules = rules(laneA, laneB);
    if (d.rules.isEmpty()) {
        d.kind = Decision::Kind::NoWinner;
        d.message = noWinnerText();
        return d;
    }
    d.kind = Decision::Kind::Record;
    // The fold keeps the winner of the last rule. OBS, reaction and total change only when a rule
    // sets them, and walkover flags are only ever turned on.
    for (const Rule &r : d.rules) {
        d.columns.outcome.winner = r.winner;
        if (r.obs)
            d.columns.obs = r.obs;
        // woA and woB are per lane and go to WO1 or WO2 by lane A's slot: with lane A in slot 2,
        // woA sets wo2.
        if (r.woA)
            (slotA == 1 ? d.columns.outcome.wo1 : d.columns.outcome.wo2) = true;
        if (r.woB)
            (slotA == 1 ? d.columns.outcome.wo2 : d.columns.outcome.wo1) = true;
        // The test is whether the optional holds a value, so a reaction of 0 is still taken.
        if (r.reaction)
            d.columns.reaction = r.reaction;
        if (r.total)
            d.columns.total = r.total;
    }
    return d;
}

void write(const RaceConnection &db, int rowCodigo, const Columns &c, const QDateTime &when)
{
    // Flags are written as 'S' or NULL and missing optionals as NULL, so every outcome column is
    // overwritten, not only those the decision sets.
    const auto flag = [](bool set) { return set ? QVariant(QStringLiteral("S")) : QVariant(); };
    const auto optional = [](const auto &v) { return v ? QVariant(*v) : QVariant(); };
    // DATA gets the date of when, and HORA gets its time as the text "hh:mm:ss".
    db.exec(QStringLiteral("update mata_mata set CD_GANHOU=:CD_GANHOU, WO1=:WO1, WO2=:WO2, OBS=:OBS, "
                           "TREACAO=:TREACAO, TTOTAL=:TTOTAL, DATA=:DATA, HORA=:HORA where CODIGO=:CODIGO"),
            {{QStringLiteral("CD_GANHOU"), c.outcome.winner},
             {QStringLiteral("WO1"), flag(c.outcome.wo1)},
             {QStringLiteral("WO2"), flag(c.outcome.wo2)},
             {QStringLiteral("OBS"), optional(c.obs)},
             {QStringLiteral("TREACAO"), optional(c.reaction)},
             {QStringLiteral("TTOTAL"), optional(c.total)},
             {QStringLiteral("DATA"), when.date()},
             {QStringLiteral("HORA"), when.time().toString(QStringLiteral("hh:mm:ss"))},
             {QStringLiteral("CODIGO"), rowCodigo}});
}

} // namespace BracketRecord
