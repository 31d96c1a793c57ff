// partner-sim: the type P partner controller on a pseudo-terminal, for tests and demos.
#include "PartnerController.h"
#include "PseudoTerminal.h"
#include "SimLoop.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Printed on --help to stdout, and after every parse error to stderr.
const char kUsage[] = R"(Usage: partner-sim [--link PATH] [--seed N]

Simulates the type P partner controller on a pseudo-terminal (framed bytes,
ESC ... checksum EOT).

  --link PATH  make PATH a symlink to the terminal (an existing symlink is
               replaced; the link is removed on exit)
  --seed N     start the run generator at N (default 1); the same N gives
               the same runs in the same order
  --help       show this text

Output (stdout, one line each, flushed):
  PTY <path>   first line: the terminal to open as the serial port
  RX <bytes>   a frame from the console, up to its EOT (hex, e.g. 1B 22 78)
  TX <bytes>   a frame sent to the console

Answers:
  22 78 21 / 24 / 25   reset, align, start: acknowledgement 22 06 80
  22 78 29             status poll: lamps of a staging sequence after an
                       align; after a start one record per lane and poll:
                       reaction, 60, 330, 660, 990 ft, then the finish
                       record until the next reset, align or start
  22 78 2D / 2E        lane A splits / finish of the last run
  22 78 2F / 30        lane B splits / finish
  A frame with a bad checksum and the LED frame (22 78 27) get no answer.

Runs until SIGINT/SIGTERM.
)";

// Held at file scope so the signal handler can reach the pipe's write end; stays -1 until
// installSignals runs.
int wakeWrite = -1;

void onSignal(int)
{
    const char c = 1;
    // write is allowed in a signal handler; the byte makes the wake pipe readable, which ends the
    // poll loop.
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &c, 1);
}

struct Options {
    std::string link;
    std::uint32_t seed = 1;
};

// Returns the exit code when main must stop (0 after --help, 2 on bad input) and nothing when it
// should go on.
std::optional<int> parseOptions(int argc, char **argv, Options &opt)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // An option given as the last argument, without its value, falls through to the
        // bad-argument branch.
        if (arg == "--link" && i + 1 < argc) {
            opt.link = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string v = argv[++i];
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), opt.seed);
            // The whole value must parse as an unsigned number: "12x", "-1", an empty string and
            // out-of-range values all exit with 2.
            if (v.empty() || ec != std::errc() || ptr != v.data() + v.size()) {
                std::fprintf(stderr, "partner-sim: bad --seed '%s'\n%s", v.c_str(), kUsage);
                return 2;
            }
        } else {
            std::fprintf(stderr, "partner-sim: bad argument '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

bool installSignals(int fds[2])
{
    // Non-blocking, so the handler never waits on a full pipe; close-on-exec keeps both ends out
    // of child processes.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    wakeWrite = fds[1];
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    ::sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN); // a closed stdout must not skip the link clean-up
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    // --help and bad options return before the pipe or the pty is created.
    if (const auto code = parseOptions(argc, argv, opt))
        return *code;
    int wake[2];
    if (!installSignals(wake)) {
        std::perror("partner-sim: pipe");
        return 1;
    }
    treesim::PseudoTerminal pty;
    if (const std::string err = pty.open(); !err.empty()) {
        std::fprintf(stderr, "partner-sim: %s\n", err.c_str());
        return 1;
    }
    // Declared in main so it lives until main returns.
    treesim::SlaveLink link;
    if (!opt.link.empty()) {
        if (const std::string err = link.create(opt.link, pty.slavePath()); !err.empty()) {
            std::fprintf(stderr, "partner-sim: %s\n", err.c_str());
            return 1;
        }
    }
    // The PTY line goes out only after the symlink exists, so whoever reads it can open either
    // path.
    partnersim::printLog("PTY", pty.slavePath());
    partnersim::SimLoop loop(pty.masterFd(), wake[0], partnersim::PartnerController(opt.seed));
    // The loop returns 0 after SIGINT or SIGTERM and 1 if poll fails.
    return loop.run();
}
