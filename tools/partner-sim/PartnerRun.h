#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace partnersim {

// One lane's run in whole milliseconds (track times from the green, reaction apart) and
// whole km/h, so the texts never depend on floating point.
struct LaneRun {
    int reactionMs = 0; // negative: left before the green (red light)
    int feet60Ms = 0;
    int feet330Ms = 0;
    int feet660Ms = 0;
    int feet990Ms = 0;
    int finishMs = 0; // 1320 ft track time
    int speed660 = 0;
    int speedFinal = 0;

    bool redLight() const { return reactionMs < 0; }
    int totalMs() const { return reactionMs + finishMs; }
};

struct Run {
    LaneRun a;
    LaneRun b;
    // 'E' (left) or 'D' (right): the lane without a red light and with the smaller total.
    char winner() const;
};

Run generateRun(std::mt19937 &rng);

// "SSmmm" and "SS,mmm" of a time, three digits of a speed.
std::string fiveDigits(int ms);
std::string withComma(int ms);
std::string speedText(int kmh);

} // namespace partnersim
