#pragma once

#include "images/StoredRun.h"

#include <QList>
#include <QString>

#include <optional>

// The two lanes of one race, as its strip shows them.
struct Pairing
{
    std::optional<StoredRun> laneA;
    std::optional<StoredRun> laneB;
    QDateTime at;   // the earlier lane's moment: the strip's date and file name
    int anchor = 0; // CODIGO of that run
};

enum class Badge { None, Winner, RedLight, Disqualified };

struct PairingBadges
{
    Badge laneA = Badge::None;
    Badge laneB = Badge::None;
};

namespace RunPairing {

// Runs of opposite lanes saved less than this apart belong to one race.
constexpr int kWindowSeconds = 10;

// Groups the runs into races, each run in exactly one: taken in order of moment and key,
// a run not yet placed opens a race and takes the first unplaced run of the other lane
// less than kWindowSeconds later (date and time together, so a race across midnight
// stays whole). Runs of no lane are left out.
QList<Pairing> pair(QList<StoredRun> runs);

// Valid against valid: the lower total wins, equal totals none. A red light or a
// disqualification shows its own badge, and a valid lane against one of them wins.
PairingBadges badges(const Pairing &pairing);

// ddMMyyyy-HHmmss, then " #" + number + " - " + category for lane A and " x #" + number +
// " - " + category for lane B, each part fit for a file name.
QString baseName(const Pairing &pairing);

} // namespace RunPairing
