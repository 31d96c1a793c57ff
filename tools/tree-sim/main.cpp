// tree-sim: the type E tree controller on a pseudo-terminal, for tests and demos.
#include "AutoController.h"
#include "PseudoTerminal.h"
#include "SimLoop.h"

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

const char kUsage[] = R"(Usage: tree-sim [--link PATH] [--auto] [--seed N] [--run-ms MS]

Simulates the type E tree controller on a pseudo-terminal.

  --link PATH  make PATH a symlink to the terminal (an existing symlink is
               replaced; the link is removed on exit)
  --auto       answer the console's commands as the controller does
  --seed N     start the run generator at N (default 1); the same N gives
               the same runs in the same order
  --run-ms MS  spread every run over MS milliseconds (0 to 60000) instead
               of 1 to 2 s, e.g. for long series of runs; the times sent
               stay those of the seed
  --help       show this text

Output (stdout, one line each, flushed):
  PTY <path>   first line: the terminal to open as the serial port
  RX <text>    a text from the console, split after every '@'; a text
               without '@' is shown as it arrives
  TX <text>    a text sent to the console; the LF ending a line is not
               shown, other control bytes show as \r, \n or \xHH
  ERR <reason> an instruction that could not be run

Instructions (stdin, one a line):
  line TEXT    send TEXT and LF
  word TEXT    send TEXT alone
  cr           send CR
  hex HH ...   send raw bytes, e.g. hex 41 0d 0a
  wait MS      hold the following instructions for MS milliseconds
               (console texts and --auto replies go on meanwhile)
  # ...        comment; blank lines are ignored

With --auto:
  first text   "versao:4.5" + LF goes out before the answer to the first
               console text (not at start-up, when nobody may be reading)
  check@       e_AC-LOW ... e_AJ-LOW, e_BC-LOW ... e_BJ-LOW, SysOK
  alinhar@     Alinhar (no LF)
  start@       Largada, then over 1 to 2 s (or --run-ms) the lines RA RB
               PA PB LA LB VBA VBB CA CB VCA VCB TA TB AJ BJ V2AA VAB FA FB
               (FA = RA + AJ, FB = RB + BJ), then fim (no LF)
  stop@        stop, recebeu_stop; a run in progress is called off
  fechapista@  PistaFechadaON, the next time PistaFechadaOFF
  reler@       the lines of the last finished run again (none before)
  Every other word is followed by LF; other texts are only shown as RX.

Runs until its input ends and every queued instruction and reply is sent,
or until SIGINT/SIGTERM.
)";

// Write end of the self-pipe. installSignals sets it before either handler is installed, and the
// handler uses nothing else.
int wakeWrite = -1;

// The handler only calls write(), which may be used inside a signal handler. The pipe is
// nonblocking, so a pipe filled by many signals cannot stall the handler, and the result is
// ignored.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &c, 1);
}

// Defaults: no link, no controller, seed 1, and each run keeps its own generated duration.
struct Options {
    std::string link;
    bool autoMode = false;
    std::uint32_t seed = 1;
    std::optional<int> runMs;
};

// The whole of text as a number in [lo, hi].
template <typename Number>
std::optional<Number> parseNumber(const std::string &text, Number lo, Number hi)
{
    // from_chars accepts no leading blanks or '+', and no '-' for unsigned types: "12x", a seed of
    // "-1" or a --run-ms of "70000" all give nothing.
    Number value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> parseOptions(int argc, char **argv, Options &opt)
{
    // A value option in last place, such as a trailing --seed, matches no branch and is reported
    // as a bad argument. A repeated option overwrites the earlier value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            // --help prints the usage and ends with 0; every error below ends with 2.
            return 0;
        }
        if (arg == "--auto") {
            opt.autoMode = true;
        } else if (arg == "--link" && i + 1 < argc) {
            opt.link = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            const std::string v = argv[++i];
            const auto seed = parseNumber<std::uint32_t>(v, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) {
                std::fprintf(stderr, "tree-sim: bad --seed '%s'\n%s", v.c_str(), kUsage);
                return 2;
            }
            opt.seed = *seed;
        } else if (arg == "--run-ms" && i + 1 < argc) {
            const std::string v = argv[++i];
            // Number is deduced as int from the bounds 0 and 60000.
            opt.runMs = parseNumber(v, 0, 60000);
            if (!opt.runMs) {
                std::fprintf(stderr, "tree-sim: bad --run-ms '%s'\n%s", v.c_str(), kUsage);
                return 2;
            }
        } else {
            std::fprintf(stderr, "tree-sim: bad argument '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

bool installSignals(int fds[2])
{
    // Both pipe ends are close-on-exec and nonblocking. sa_flags stays 0, so calls interrupted by
    // the handler are not restarted, and SimLoop::run treats the resulting EINTR from poll as a
    // normal round.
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
    // A signal caught before the loop starts leaves its byte in the pipe, so the loop stops on its
    // first poll.
    if (const auto code = parseOptions(argc, argv, opt))
        return *code;
    int wake[2];
    if (!installSignals(wake)) {
        std::perror("tree-sim: pipe");
        return 1;
    }
    treesim::PseudoTerminal pty;
    if (const std::string err = pty.open(); !err.empty()) {
        std::fprintf(stderr, "tree-sim: %s\n", err.c_str());
        return 1;
    }
    treesim::SlaveLink link;
    // Without --link the console must open the path printed on the PTY line.
    if (!opt.link.empty()) {
        if (const std::string err = link.create(opt.link, pty.slavePath()); !err.empty()) {
            std::fprintf(stderr, "tree-sim: %s\n", err.c_str());
            return 1;
        }
    }
    // The PTY line is printed only after the link exists, so a reader that sees it can open either
    // path.
    treesim::printLog("PTY", pty.slavePath());
    std::optional<treesim::AutoController> controller;
    // Without --auto the loop only logs console texts and runs the stdin script.
    if (opt.autoMode)
        controller.emplace(opt.seed, opt.runMs);
    treesim::SimLoop loop(pty.masterFd(), STDIN_FILENO, wake[0], std::move(controller));
    const int code = loop.run();
    if (!loop.interrupted())
        pty.waitUntilRead(1000); // a piped script's last line must still reach the console
    // Returning destroys link before pty, so the symlink is removed before the terminal closes.
    return code;
}
