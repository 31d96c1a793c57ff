#pragma once

#include <QString>

#include <optional>

class RaceConnection;
struct LaneRun;

// The two-lane sum of jeep championships: a vehicle's valid run on the other side in the
// same heat plus this run.
namespace JeepSums {

// Sum of the other side's valid run and this run (total less penalty); none without one.
std::optional<double> sum(const RaceConnection &db, int codEvento, const LaneRun &run);
// Stores the sum in result_jeep. Throws DbError.
void store(const RaceConnection &db, int codEvento, const LaneRun &run, double total);
// m + ":" + "0.000" of the rest, the minutes always present; system decimal separator.
QString text(double sum);

} // namespace JeepSums
