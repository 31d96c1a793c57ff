#pragma once

#include <optional>

struct LaneState;

// Handicap head start: the lane with the slower best track time gets the difference in
// milliseconds. Both best times must be above 1 s; equal times give nobody a head start.
namespace HeadStart {

struct Result
{
    char lane; // 'A' or 'B', the slower lane
    int ms;
};

std::optional<Result> compute(const LaneState &a, const LaneState &b);

} // namespace HeadStart
