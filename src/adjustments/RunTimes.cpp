/*
 * Decides whether a stored total is a real time, and rebuilds a lost track time as total minus
 * reaction rounded to milliseconds.
 */
#include "adjustments/RunTimes.h"

#include <cmath>

bool RunTimes::realTotal(double tfinal)
{
    return tfinal >= 1 && tfinal < kRedLightTotal;
}

double RunTimes::toMillis(double seconds)
{
    return std::round(seconds * 1000.0) / 1000.0;
}

std::optional<double> RunTimes::rebuiltTrackTime(double tpista, double tfinal, double reacao, bool proSolo)
{
    if (tpista >= 1 || proSolo || !realTotal(tfinal))
        return std::nullopt;
    return toMillis(tfinal - reacao);
}
