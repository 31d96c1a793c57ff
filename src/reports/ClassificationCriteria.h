#pragma once

#include "race/RankingStatement.h"

#include <QStringList>

struct EventInfo;

// "Classificar por:": the criteria of the classification report, their captions and the
// ranking each one builds. Every statement runs on a stock MariaDB (no ANSI quotes).
namespace ClassificationCriteria {

enum Index { Total = 0, Track = 1, TotalToSplit = 2, TrackToSplit = 3, Reaction = 4, TrackToFirstSplit = 5, OnTarget = 6 };
constexpr int kCount = 7;

// Captions built from the track length and the station's split names.
QStringList captions(const EventInfo &event);
// An index outside the list counts as the first entry.
int normalized(int index);
// Flying-start championships rank by the highest final speed whatever was chosen.
RankingStatement::Order ranking(int index, bool launchedStart);
// The best reaction of the whole event: one list, every category.
bool wholeEvent(int index, bool launchedStart);
QString title(int index, const EventInfo &event);

} // namespace ClassificationCriteria
