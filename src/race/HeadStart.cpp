/*
 * Picks the lane with the slower best track time and turns the time gap into whole milliseconds.
 */
#include "race/HeadStart.h"

#include "race/LaneState.h"

#include <cmath>

std::optional<HeadStart::Result> HeadStart::compute(const LaneState &a, const LaneState &b)
{
    if (!(a.MelhorPista > 1.0 && b.MelhorPista > 1.0) || a.MelhorPista == b.MelhorPista)
        return std::nullopt;
    const bool aSlower = a.MelhorPista > b.MelhorPista;
    const double gap = aSlower ? a.MelhorPista - b.MelhorPista : b.MelhorPista - a.MelhorPista;
    // Example: 10.456 against 10.123 gives lane A 333 ms.
    return Result{aSlower ? 'A' : 'B', int(std::lround(gap * 1000.0))};
}
