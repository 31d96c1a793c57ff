#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace treesim {

// Times are whole milliseconds from the green light (reaction excluded),
// speeds tenths of km/h, so formatting never depends on floating point.
struct LaneRun {
    int reactionMs = 0;
    int sixtyFtMs = 0;
    int split1Ms = 0;
    int split2Ms = 0;
    int trapEntryMs = 0;
    int trackMs = 0;
    int split1SpeedTenths = 0;
    int split2SpeedTenths = 0;
    int trapSpeedTenths = 0;

    int totalMs() const { return reactionMs + trackMs; }
};

struct Run {
    LaneRun a;
    LaneRun b;
    int durationMs = 0; // how long the simulator spreads the lines over
};

// Integer in [lo, hi] from the raw engine output; the engine's sequence is fixed
// by the standard, unlike the library distributions.
int uniformInt(std::mt19937 &rng, int lo, int hi);

Run generateRun(std::mt19937 &rng);

// "1.234" / "187.5"
std::string formatMillis(int ms);
std::string formatTenths(int tenths);

// The controller's line messages of a run, in sending order, without their LF.
std::vector<std::string> runLines(const Run &run);

} // namespace treesim
