#pragma once

#include "PartnerController.h"
#include "SimFrame.h"

#include <string>

namespace partnersim {

// The poll() loop: frames from the pty master in, replies out, each logged on stdout.
class SimLoop
{
public:
    // wakeFd becomes readable when the loop must stop (signal self-pipe).
    SimLoop(int masterFd, int wakeFd, PartnerController controller);
    int run();

private:
    void readConsole();
    void send(const std::string &bytes);
    void flushOut();

    int master_;
    int wake_;
    PartnerController controller_;
    FrameReader reader_;
    std::string out_;
};

void printLog(const char *tag, const std::string &text);

} // namespace partnersim
