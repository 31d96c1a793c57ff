#include "PartnerRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace partnersim {

namespace {

// Integer in [lo, hi] from the raw engine output: the engine's sequence is fixed by the
// standard, unlike the library distributions.
int uniformInt(std::mt19937 &rng, int lo, int hi)
{
    const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
    return lo + static_cast<int>(rng() % span);
}

LaneRun generateLane(std::mt19937 &rng)
{
    LaneRun lane;
    // About one start in thirteen is a red light.
    lane.reactionMs = uniformInt(rng, -50, 600);
    lane.finishMs = uniformInt(rng, 6000, 12000);
    const int t = lane.finishMs;
    // A drag car's usual share of the elapsed time at each beam.
    lane.feet60Ms = t * 17 / 100 + uniformInt(rng, 0, 30);
    lane.feet330Ms = t * 47 / 100 + uniformInt(rng, 0, 30);
    lane.feet660Ms = t * 71 / 100 + uniformInt(rng, 0, 30);
    lane.feet990Ms = t * 87 / 100 + uniformInt(rng, 0, 30);
    // Quicker cars are faster: 6 s -> 300 km/h, 12 s -> 150 km/h.
    lane.speedFinal = std::clamp(300 - (t - 6000) * 150 / 6000 + uniformInt(rng, -5, 5), 100, 350);
    lane.speed660 = lane.speedFinal * 82 / 100;
    return lane;
}

} // namespace

char Run::winner() const
{
    if (a.redLight() != b.redLight())
        return a.redLight() ? 'D' : 'E';
    return a.totalMs() <= b.totalMs() ? 'E' : 'D';
}

Run generateRun(std::mt19937 &rng)
{
    Run run;
    run.a = generateLane(rng);
    run.b = generateLane(rng);
    return run;
}

std::string fiveDigits(int ms)
{
    char buf[16];
    ms = std::abs(ms);
    std::snprintf(buf, sizeof buf, "%02d%03d", (ms / 1000) % 100, ms % 1000);
    return buf;
}

std::string withComma(int ms)
{
    const std::string d = fiveDigits(ms);
    return d.substr(0, 2) + "," + d.substr(2);
}

std::string speedText(int kmh)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", std::clamp(kmh, 0, 999));
    return buf;
}

} // namespace partnersim
