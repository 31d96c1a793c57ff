#pragma once

#include "RunGenerator.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace treesim {

// One write to the console, sent delayMs after the previous one of the same reply.
struct Emission {
    int delayMs = 0;
    std::string bytes;
    bool endsRun = false; // the last write of a run; the loop then calls runFinished()
};

struct Reply {
    bool cancelPending = false; // drop what is still scheduled from earlier replies
    std::vector<Emission> emissions;
};

// What the controller answers to each console text (pure: no clock, no I/O).
class AutoController
{
public:
    // runMs: every run spread over this many milliseconds instead of the generated 1 to 2 s;
    // the runs' times stay those of the seed.
    explicit AutoController(std::uint32_t seed, std::optional<int> runMs = std::nullopt);

    // text is one console text as split after '@' (or a text sent without '@').
    Reply onText(std::string_view text);
    void runFinished();

    static const char *version() { return "4.5"; }

private:
    Reply reply(std::string_view command);
    Reply startRun();

    std::mt19937 rng_;
    std::optional<int> runMs_;
    bool greeted_ = false;
    bool trackClosed_ = false;
    std::vector<std::string> runningLines_;
    std::vector<std::string> lastRunLines_;
};

} // namespace treesim
