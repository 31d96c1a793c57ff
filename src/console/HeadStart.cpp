/*
 * Zeroes both lanes' dials and gives the slower lane the gap between the two best track times, in
 * milliseconds.
 */
#include "HeadStart.h"

#include "LaneState.h"

#include <cmath>

char HeadStart::apply(LaneState &a, LaneState &b)
{
    a.DialMs = 0;
    b.DialMs = 0;
    if (!(a.MelhorPista > 1.0 && b.MelhorPista > 1.0) || a.MelhorPista == b.MelhorPista)
        return 0;
    LaneState &slower = a.MelhorPista > b.MelhorPista ? a : b;
    const LaneState &faster = &slower == &a ? b : a;
    // For example, 5.432 s against 5.100 s gives 332.
    slower.DialMs = int(std::lround((slower.MelhorPista - faster.MelhorPista) * 1000.0));
    return &slower == &a ? 'A' : 'B';
}
