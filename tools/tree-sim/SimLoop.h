#pragma once

#include "AutoController.h"
#include "Instruction.h"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace treesim {

// The poll() loop: console texts from the pty master, instructions from stdin,
// and the timed writes of the script and of the automatic controller.
class SimLoop
{
public:
    // wakeFd becomes readable when the loop must stop (signal self-pipe).
    SimLoop(int masterFd, int inputFd, int wakeFd, std::optional<AutoController> controller);
    // Returns the exit code; interrupted() tells a signal from the end of the input.
    int run();
    bool interrupted() const { return stop_; }

private:
    using Clock = std::chrono::steady_clock;

    int pollTimeoutMs() const;
    bool finished() const;
    void readConsole();
    void readInput();
    void runScript();
    void runAuto();
    void schedule(Reply reply);
    void send(const std::string &bytes);
    void flushOut();

    int master_;
    int input_;
    int wake_;
    std::optional<AutoController> controller_;
    bool inputOpen_ = true;
    bool stop_ = false;
    std::string inputBuf_;
    std::string out_;
    std::deque<Instruction> script_;
    Clock::time_point scriptResumeAt_ {};
    std::multimap<Clock::time_point, Emission> autoQueue_;
};

void printLog(const char *tag, const std::string &text);

} // namespace treesim
