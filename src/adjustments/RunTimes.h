#pragma once

#include <optional>

// Time rules for stored runs: what counts as a real time, and the track time rebuilt from
// the total when the timing lost it.
namespace RunTimes {

// A red light stores its total as 99.999; a lost total is 0.
constexpr double kRedLightTotal = 99.999;

// A total measured on the track: at least 1 s and below the red-light mark.
bool realTotal(double tfinal);
// TFINAL - REACAO to the millisecond, when the run has no track time (below 1 s) and a real
// total; none otherwise. A pro solo total carries the penalty, so it never yields a track time.
std::optional<double> rebuiltTrackTime(double tpista, double tfinal, double reacao, bool proSolo);
// Seconds rounded to whole milliseconds.
double toMillis(double seconds);

} // namespace RunTimes
