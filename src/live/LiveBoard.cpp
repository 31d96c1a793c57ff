/*
 * Mirrors the console display's per-lane texts into two field maps and emits each change as one
 * server-sent event chunk, alongside the winner, recent results and standings. snapshot returns
 * the whole state for a page that has just connected. Lane texts arrive through textChanged, and
 * every accepted change rechecks the winner from ConsoleState, not from the texts.
 */
#include "live/LiveBoard.h"

#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/RunWinner.h"

#include <QJsonDocument>

namespace {

// Console label base -> page field. The lane letter follows the base.
struct FieldName
{
    const char *label;
    const char *field;
};
// Matching uses the exact base after the lane letter is dropped. So "lblVB" is the speed of lane
// B, while "lblVBA" is the split1Speed of lane A.
constexpr FieldName kFields[] = {
    {"lblPiloto", "driver"}, {"lblCateg", "category"}, {"lblR", "reaction"},  {"lblP", "sixty"},
    {"lbl50", "split1"},     {"lblVB", "split1Speed"}, {"lbl100", "split2"},  {"lblVC", "split2Speed"},
    {"lblPista", "track"},   {"lblV", "speed"},        {"lblF", "total"},     {"lblStatus", "status"},
    {"lblPos", "position"},
};

QJsonObject laneObject(const QHash<QString, QString> &values)
{
    QJsonObject o;
    for (const FieldName &f : kFields)
        o.insert(QLatin1String(f.field), values.value(QLatin1String(f.field)));
    return o;
}

// A lane counts as done when it has no vehicle, a positive total or a red light.
bool finished(const LaneState &lane) { return lane.CodVeiculo == 0 || lane.Total > 0.0 || lane.burned(); }

} // namespace

LiveBoard::LiveBoard(const ConsoleState &state, const ConsoleDisplay &display, QObject *parent)
    : QObject(parent), m_state(state)
{
    // Seeding from the current texts happens inside the constructor, before anyone can connect to
    // this object. The events it emits therefore reach no one, and the state shows up through
    // snapshot instead.
    for (const QString &label : display.textNames())
        if (!fieldOf(label).isEmpty())
            onText(label, display.text(label));
    connect(&display, &ConsoleDisplay::textChanged, this, &LiveBoard::onText);
}

QString LiveBoard::fieldOf(const QString &label, QChar *lane)
{
    // For example, "lblPistaB" gives the field "track" and lane 'B'. One-character labels, and
    // labels not ending in A or B, give an empty field.
    if (label.size() < 2)
        return QString();
    const QChar last = label.back();
    if (last != QLatin1Char('A') && last != QLatin1Char('B'))
        return QString();
    const QStringView base = QStringView(label).chopped(1);
    for (const FieldName &f : kFields) {
        if (base == QLatin1String(f.label)) {
            if (lane)
                *lane = last;
            return QLatin1String(f.field);
        }
    }
    return QString();
}

QStringList LiveBoard::fields()
{
    QStringList out;
    for (const FieldName &f : kFields)
        out << QLatin1String(f.field);
    return out;
}

QJsonObject LiveBoard::snapshot() const
{
    return QJsonObject{{QStringLiteral("A"), laneObject(m_laneA)},
                       {QStringLiteral("B"), laneObject(m_laneB)},
                       {QStringLiteral("winner"), m_winner},
                       {QStringLiteral("results"), m_results},
                       {QStringLiteral("standings"), m_standings}};
}

void LiveBoard::setStandings(const QJsonArray &standings)
{
    // An unchanged array sends nothing.
    if (standings == m_standings)
        return;
    m_standings = standings;
    emit event(sseEvent("standings", QJsonObject{{QStringLiteral("standings"), m_standings}}));
}

void LiveBoard::recordPairing()
{
    QJsonObject pairing{{QStringLiteral("winner"), m_winner}};
    for (const auto &[lane, values] : {std::pair{"A", &m_laneA}, std::pair{"B", &m_laneB}}) {
        // Lanes without a driver are left out, and with neither lane present there is nothing to
        // record.
        if (values->value(QStringLiteral("driver")).isEmpty())
            continue;
        QJsonObject shown;
        for (const char *field : {"driver", "category", "total", "speed", "status"})
            shown.insert(QLatin1String(field), values->value(QLatin1String(field)));
        pairing.insert(QLatin1String(lane), shown);
    }
    if (!pairing.contains(QStringLiteral("A")) && !pairing.contains(QStringLiteral("B")))
        return;
    m_results.prepend(pairing);
    // Newest first, trimmed to the kLastResults most recent pairings.
    while (m_results.size() > kLastResults)
        m_results.removeLast();
    emit event(sseEvent("results", QJsonObject{{QStringLiteral("results"), m_results}}));
}

QByteArray LiveBoard::sseEvent(const QByteArray &name, const QJsonObject &data)
{
    // Compact JSON holds no line break, so one data line carries it whole.
    return "event: " + name + "\ndata: " + QJsonDocument(data).toJson(QJsonDocument::Compact) + "\n\n";
}

void LiveBoard::onText(const QString &label, const QString &text)
{
    QChar lane;
    const QString field = fieldOf(label, &lane);
    if (field.isEmpty())
        return;
    // fieldOf only accepts A or B, so anything that is not B is lane A.
    QHash<QString, QString> &values = lane == QLatin1Char('B') ? m_laneB : m_laneA;
    auto it = values.find(field);
    // An unchanged text emits nothing and skips the winner check.
    if (it != values.end() && *it == text)
        return;
    values.insert(field, text);
    emit event(sseEvent("lane", QJsonObject{{QStringLiteral("lane"), QString(lane)},
                                            {QStringLiteral("field"), field},
                                            {QStringLiteral("text"), text}}));
    updateWinner();
}

void LiveBoard::updateWinner()
{
    // Announced once every lane with a driver has its end: a total or a red light.
    const LaneState &a = m_state.laneA;
    const LaneState &b = m_state.laneB;
    QString winner;
    // Needs at least one vehicle and both lanes finished, otherwise the winner is empty. A change
    // back to empty is announced too.
    if ((a.CodVeiculo || b.CodVeiculo) && finished(a) && finished(b))
        if (const auto lane = runWinner(a, b))
            winner = *lane;
    if (winner == m_winner)
        return;
    m_winner = winner;
    emit event(sseEvent("winner", QJsonObject{{QStringLiteral("lane"), winner}}));
}
