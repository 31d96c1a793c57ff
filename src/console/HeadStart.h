#pragma once

struct LaneState;

// Handicap head start: the lane with the slower best track time gets the difference in
// milliseconds. Both best times must be above 1 s; equal times give nobody a head start.
namespace HeadStart {

// Sets both lanes' DialMs (0 for the faster lane) and returns the lane that got one,
// 'A', 'B', or 0 when none did.
char apply(LaneState &a, LaneState &b);

} // namespace HeadStart
