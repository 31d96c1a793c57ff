/*
 * Decodes the controller's framed text into typed messages using three static tables, each built
 * once on first use. Lines are matched against a list of prefixes, each tied to a lane and a line
 * code. Words are looked up in a hash built from a name table that lists the fixed words first and
 * then the generated beam and sensor words. words() comes from the same name table, and the framer
 * uses it to recognise words, so a word added to the table is both framed and decoded. No state is
 * kept between calls.
 */
#include "tree/TreeMessageDecoder.h"

#include <QHash>

namespace {

// One line code: the text it starts with, whether that text must be the entire line, and the lane
// the line reports.
struct LineCode
{
    const char *prefix;
    bool wholeLine;
    QChar lane;
    TreeLineCode code;
};

// No prefix here is the start of another, so the first match in this order is also the only one;
// the order is what lineCodes() returns.
const QList<LineCode> &lineTable()
{
    using C = TreeLineCode;
    const QChar A('A'), B('B');
    static const QList<LineCode> table{
        {"QA", true, A, C::RedLight},
        {"RA", false, A, C::Reaction},
        {"PA", false, A, C::SixtyFeet},
        {"AF", false, A, C::ExtraAF},
        {"AG", false, A, C::ExtraAG},
        {"AH", false, A, C::ExtraAH},
        {"LA", false, A, C::FirstSplit},
        {"CA", false, A, C::SecondSplit},
        {"TA", false, A, C::TrapEntry},
        {"AJ", false, A, C::TrackTime},
        {"V2AA", false, A, C::TrapSpeedClampedHigh},
        {"VFA", false, A, C::AuxiliaryTrap},
        {"VBA", false, A, C::FirstSplitSpeed},
        {"VCA", false, A, C::SecondSplitSpeed},
        {"FA", false, A, C::Total},
        {"QB", true, B, C::RedLight},
        {"RB", false, B, C::Reaction},
        {"PB", false, B, C::SixtyFeet},
        {"LB", false, B, C::FirstSplit},
        {"CB", false, B, C::SecondSplit},
        {"TB", false, B, C::TrapEntry},
        {"VAB", false, B, C::TrapSpeed},
        {"V2AB", false, B, C::TrapSpeedClampedHigh},
        {"VBB", false, B, C::FirstSplitSpeed},
        {"VCB", false, B, C::SecondSplitSpeed},
        {"BJ", false, B, C::TrackTime},
        {"FB", false, B, C::Total},
    };
    return table;
}

// Only the code and the two-state flag are set; every other field keeps the TreeWord default, and
// that default is what decodeWord returns for it.
TreeWord word(TreeWordCode code, bool on = false)
{
    TreeWord w;
    w.code = code;
    w.on = on;
    return w;
}

TreeWord laneWord(TreeWordCode code, QChar lane, bool on = false)
{
    TreeWord w = word(code, on);
    w.lane = lane;
    return w;
}

TreeWord modeWord(TreeMode mode)
{
    TreeWord w = word(TreeWordCode::TreeMode);
    w.mode = mode;
    return w;
}

// Appends a HIGH and a LOW for each pre-stage beam, then for each lane, listed sensor letter and
// state a word named "e_" + lane + letter + "-HIGH" or "-LOW".
void addBeamsAndSensors(QList<std::pair<QString, TreeWord>> &words)
{
    // Pre-stage beams have words of their own; stage and guard come as sensors A and B.
    const struct
    {
        const char *name;
        QChar lane;
        BeamKind kind;
    } beams[] = {{"APS", 'A', BeamKind::PreStage}, {"BPS", 'B', BeamKind::PreStage}};
    for (const auto &b : beams)
        for (const bool high : {true, false}) {
            TreeWord w = laneWord(TreeWordCode::Beam, b.lane, high);
            w.beam = b.kind;
            w.text = QLatin1String(b.name) + (high ? QLatin1String("-HIGH") : QLatin1String("-LOW"));
            words.append({w.text, w});
        }
    for (const QChar lane : {QChar('A'), QChar('B')})
        for (const char sensor : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'I', 'J'})
            for (const bool high : {true, false}) {
                const QString name = QLatin1String("e_") + lane + QLatin1Char(sensor)
                                     + (high ? QLatin1String("-HIGH") : QLatin1String("-LOW"));
                TreeWord w = laneWord(TreeWordCode::Sensor, lane, high);
                w.sensor = QLatin1Char(sensor);
                // Letters A and B are the stage and guard beams, so they become Beam words with no
                // sensor letter; "e_BA-HIGH" decodes as lane B's stage beam, on. The name is kept
                // in text because the beam handler relays it as received.
                if (sensor == 'A' || sensor == 'B') {
                    w.code = TreeWordCode::Beam;
                    w.beam = sensor == 'A' ? BeamKind::Stage : BeamKind::Guard;
                    w.sensor = QChar();
                }
                w.text = name;
                words.append({name, w});
            }
}

// The fixed words come first and the generated ones after, and words() returns them in this order.
const QList<std::pair<QString, TreeWord>> &wordTable()
{
    using C = TreeWordCode;
    static const QList<std::pair<QString, TreeWord>> table = [] {
        QList<std::pair<QString, TreeWord>> t{
            {QStringLiteral("fim"), word(C::Finished)},
            {QStringLiteral("MODO-PRO"), modeWord(TreeMode::Full)},
            {QStringLiteral("MODO-DRAG"), modeWord(TreeMode::Pro)},
            {QStringLiteral("MODO-Handicap"), modeWord(TreeMode::Handicap)},
            {QStringLiteral("MODO-OUTLAW"), modeWord(TreeMode::Outlaw)},
            {QStringLiteral("START-AUTO"), word(C::AutoStart, true)},
            {QStringLiteral("START-MANUAL"), word(C::AutoStart, false)},
            {QStringLiteral("PLACAR-PISTA"), word(C::ScoreboardShows, false)},
            {QStringLiteral("PLACAR-TOTAL"), word(C::ScoreboardShows, true)},
            {QStringLiteral("PLACAR-ON"), word(C::Scoreboard, true)},
            {QStringLiteral("PLACAR-OFF"), word(C::Scoreboard, false)},
            {QStringLiteral("GuardBeamON"), word(C::GuardBeam, true)},
            {QStringLiteral("GuardBeamOFF"), word(C::GuardBeam, false)},
            {QStringLiteral("stop"), word(C::Stop)},
            {QStringLiteral("sA_Verde"), laneWord(C::LaneGreen, QLatin1Char('A'))},
            {QStringLiteral("sB_Verde"), laneWord(C::LaneGreen, QLatin1Char('B'))},
            {QStringLiteral("DesligouLampadas"), word(C::LampsOff)},
            {QStringLiteral("SysOK"), word(C::SystemReady)},
            {QStringLiteral("nao_alinhar"), word(C::StagingRefused)},
            {QStringLiteral("Alinhar"), word(C::Staged)},
            {QStringLiteral("PistaFechadaON"), word(C::TrackClosed, true)},
            {QStringLiteral("PistaFechadaOFF"), word(C::TrackClosed, false)},
            {QStringLiteral("recebeu_stop"), word(C::StopReceived)},
            {QStringLiteral("Largada"), word(C::Started)},
        };
        addBeamsAndSensors(t);
        return t;
    }();
    return table;
}

// Name-to-word lookup over the table; QHash::insert keeps the later entry if a name ever repeats.
const QHash<QString, TreeWord> &wordIndex()
{
    static const QHash<QString, TreeWord> index = [] {
        QHash<QString, TreeWord> h;
        for (const auto &[name, w] : wordTable())
            h.insert(name, w);
        return h;
    }();
    return index;
}

} // namespace

// "RA0.123" matches "RA" and gives Reaction, lane 'A', value "0.123"; "QA" alone gives RedLight
// with an empty value, while "QA1" matches nothing.
std::optional<TreeLine> TreeMessageDecoder::decodeLine(const QString &line)
{
    for (const LineCode &c : lineTable()) {
        const QLatin1String prefix(c.prefix);
        if (c.wholeLine ? line == prefix : line.startsWith(prefix))
            return TreeLine{c.code, c.lane, line.mid(prefix.size())};
    }
    return std::nullopt;
}

std::optional<TreeWord> TreeMessageDecoder::decodeWord(const QString &word, const QString &value)
{
    // The prefix words carry their tail as the value: "ATSA" with value "5" becomes an
    // AutoStartCountdown with text "5". Neither is in the hash.
    if (word == QLatin1String("versao:") || word == QLatin1String("ATSA")) {
        TreeWord w;
        w.code = word == QLatin1String("ATSA") ? TreeWordCode::AutoStartCountdown : TreeWordCode::FirmwareVersion;
        w.text = value;
        return w;
    }
    // Any other name is looked up whole, and the result is a copy of the table entry.
    const auto it = wordIndex().constFind(word);
    if (it == wordIndex().constEnd())
        return std::nullopt;
    return it.value();
}

QStringList TreeMessageDecoder::lineCodes()
{
    QStringList out;
    for (const LineCode &c : lineTable())
        out << QLatin1String(c.prefix);
    return out;
}

// Cached once; the framer builds its word set and longest length from it.
const QStringList &TreeMessageDecoder::words()
{
    static const QStringList names = [] {
        QStringList out;
        for (const auto &entry : wordTable())
            out << entry.first;
        return out;
    }();
    return names;
}
