#include "AutoController.h"

namespace treesim {

namespace {

// Sensor states reported by "check@": every photocell clear. The finish beams come last; a
// clear finish beam is what lets the console stage ("Alinhar").
constexpr const char *kSensorWords[] = {
    "e_AC-LOW", "e_AD-LOW", "e_AE-LOW", "e_AF-LOW", "e_AG-LOW", "e_AI-LOW", "e_AJ-LOW",
    "e_BC-LOW", "e_BD-LOW", "e_BE-LOW", "e_BF-LOW", "e_BG-LOW", "e_BI-LOW", "e_BJ-LOW",
};

std::string line(std::string_view text)
{
    return std::string(text) + "\n";
}

} // namespace

AutoController::AutoController(std::uint32_t seed, std::optional<int> runMs)
    : rng_(seed), runMs_(runMs)
{
}

Reply AutoController::onText(std::string_view text)
{
    Reply r = reply(text);
    if (!greeted_) {
        // The version goes out with the first answer, when someone surely reads the port.
        greeted_ = true;
        r.emissions.insert(r.emissions.begin(), Emission{0, line(std::string("versao:") + version())});
    }
    return r;
}

void AutoController::runFinished()
{
    lastRunLines_ = std::move(runningLines_);
    runningLines_.clear();
}

Reply AutoController::reply(std::string_view command)
{
    Reply r;
    if (command == "check@") {
        for (const char *word : kSensorWords)
            r.emissions.push_back({0, line(word)});
        r.emissions.push_back({0, line("SysOK")});
    } else if (command == "alinhar@") {
        r.emissions.push_back({0, "Alinhar"});
    } else if (command == "start@") {
        r = startRun();
    } else if (command == "stop@") {
        r.cancelPending = true;
        runningLines_.clear();
        r.emissions.push_back({0, line("stop")});
        r.emissions.push_back({0, line("recebeu_stop")});
    } else if (command == "fechapista@") {
        trackClosed_ = !trackClosed_;
        r.emissions.push_back({0, line(trackClosed_ ? "PistaFechadaON" : "PistaFechadaOFF")});
    } else if (command == "reler@") {
        for (const std::string &l : lastRunLines_)
            r.emissions.push_back({0, line(l)});
    }
    return r;
}

Reply AutoController::startRun()
{
    Reply r;
    r.cancelPending = true;
    const Run run = generateRun(rng_);
    runningLines_ = runLines(run);
    r.emissions.push_back({0, line("Largada")});
    // Spread the lines and the final "fim" evenly over the run's duration.
    const int duration = runMs_.value_or(run.durationMs);
    const int steps = static_cast<int>(runningLines_.size()) + 1;
    int sent = 0;
    for (int i = 1; i <= steps; ++i) {
        const int at = duration * i / steps;
        const bool last = i == steps;
        r.emissions.push_back({at - sent, last ? std::string("fim") : line(runningLines_[i - 1]), last});
        sent = at;
    }
    return r;
}

} // namespace treesim
