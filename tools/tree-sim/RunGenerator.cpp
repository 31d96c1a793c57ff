/*
 * Produces the pseudo-random timing of a drag run and renders it as the controller's text lines.
 * generateRun draws two lanes and a duration from one engine in a fixed order, so a seed always
 * yields the same sequence of runs. runLines turns a Run into twenty messages through formatMillis
 * and formatTenths.
 */
#include "RunGenerator.h"

#include <algorithm>

namespace treesim {

int uniformInt(std::mt19937 &rng, int lo, int hi)
{
    // The span is computed in unsigned arithmetic; for example, lo 50 and hi 600 give a span of
    // 551 and results from 50 to 600.
    const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(rng() % span);
}

namespace {

// Seven draws per lane, in this order; changing the order or the count changes every run a seed
// produces. Worked case, trackMs 8000: split1 is 3360 to 3390 (raised to sixtyFt + 100 if that is
// larger), split2 is 5120 to 5150 and trap entry 7680 to 7690. The base is 2500 - 2000*1300/6000 =
// 2067, so the trap speed lies between 202.7 and 210.7 km/h, and the split speeds take 62 % and 80
// % of it, e.g. 2067 gives 128.1 and 165.3.
LaneRun generateLane(std::mt19937 &rng)
{
    LaneRun lane;
    lane.reactionMs = uniformInt(rng, 50, 600);
    lane.sixtyFtMs = uniformInt(rng, 1200, 2200);
    lane.trackMs = uniformInt(rng, 6000, 12000);
    const int t = lane.trackMs;
    // Splits keep a drag car's usual proportions of the elapsed time.
    lane.split1Ms = std::max(t * 42 / 100 + uniformInt(rng, 0, 30), lane.sixtyFtMs + 100);
    lane.split2Ms = t * 64 / 100 + uniformInt(rng, 0, 30);
    lane.trapEntryMs = t * 96 / 100 + uniformInt(rng, 0, 10);
    // Quicker cars are faster through the trap: 6 s -> 250 km/h, 12 s -> 120 km/h.
    const int base = 2500 - (t - 6000) * 1300 / 6000;
    lane.trapSpeedTenths = std::clamp(base + uniformInt(rng, -40, 40), 1200, 2500);
    lane.split1SpeedTenths = lane.trapSpeedTenths * 62 / 100;
    lane.split2SpeedTenths = lane.trapSpeedTenths * 80 / 100;
    return lane;
}

} // namespace

Run generateRun(std::mt19937 &rng)
{
    Run run;
    // Lane a is drawn before lane b, and the duration is drawn last.
    run.a = generateLane(rng);
    run.b = generateLane(rng);
    run.durationMs = uniformInt(rng, 1000, 2000);
    return run;
}

std::string formatMillis(int ms)
{
    // The fraction is zero-padded to three digits: 1234 gives "1.234" and 45 gives "0.045".
    std::string frac = std::to_string(ms % 1000);
    return std::to_string(ms / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
}

std::string formatTenths(int tenths)
{
    // 1875 gives "187.5".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::vector<std::string> runLines(const Run &run)
{
    const LaneRun &a = run.a;
    const LaneRun &b = run.b;
    // Each pair lists lane A before lane B, and FA and FB come from totalMs, which is reaction
    // plus track.
    return {
        "RA" + formatMillis(a.reactionMs),         "RB" + formatMillis(b.reactionMs),
        "PA" + formatMillis(a.sixtyFtMs),          "PB" + formatMillis(b.sixtyFtMs),
        "LA" + formatMillis(a.split1Ms),           "LB" + formatMillis(b.split1Ms),
        "VBA" + formatTenths(a.split1SpeedTenths), "VBB" + formatTenths(b.split1SpeedTenths),
        "CA" + formatMillis(a.split2Ms),           "CB" + formatMillis(b.split2Ms),
        "VCA" + formatTenths(a.split2SpeedTenths), "VCB" + formatTenths(b.split2SpeedTenths),
        "TA" + formatMillis(a.trapEntryMs),        "TB" + formatMillis(b.trapEntryMs),
        "AJ" + formatMillis(a.trackMs),            "BJ" + formatMillis(b.trackMs),
        "V2AA" + formatTenths(a.trapSpeedTenths),  "VAB" + formatTenths(b.trapSpeedTenths),
        "FA" + formatMillis(a.totalMs()),          "FB" + formatMillis(b.totalMs()),
    };
}

} // namespace treesim
