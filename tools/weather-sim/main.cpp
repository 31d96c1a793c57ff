// weather-sim: the weather station on a pseudo-terminal, for tests and demos.
#include "PseudoTerminal.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] = R"(Usage: weather-sim [--link PATH] [--seed N] [--period MS] [--eol crlf|cr|lf] [--quiet]

Simulates the weather station on a pseudo-terminal. Every period it sends one set,
  tempAmb:<C>  umidAmb:<%>  pressAtm:<hPa>  altitude:<m>  fimEst
each line ended as --eol says, the values a seeded random walk within plausible ranges.

  --link PATH    make PATH a symlink to the terminal (removed on exit)
  --seed N       start of the random walk (default 1)
  --period MS    time between sets (default 2000)
  --eol E        line end: crlf (default), cr or lf
  --quiet        send nothing by itself: only what stdin asks; end when stdin ends
  --help         show this text

Commands on stdin, one a line:
  set NAME TEXT  send TEXT as NAME's value from now on (NAME: tempAmb, umidAmb, pressAtm, altitude)
  omit NAME      leave NAME's line (or fimEst) out of the sets
  keep NAME      back to the walk for NAME; fimEst or a line left out is sent again
  emit           send one set now
  line TEXT      send TEXT followed by the line end
  hex HH ..      send these bytes as they are
  flood N        send N characters 'x' with no line end
  pause          stop the periodic sets;  resume  start them again
  eol E          change the line end
  wait MS        read the next command after MS ms

Output (stdout, one line each, flushed): "PTY <path>" first, then "TX <text>" for each
line or byte run sent. It ends on SIGTERM or SIGINT, or with --quiet when stdin ends.
)";

// Set only by the signal handler and checked once per round of Loop::run.
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

using SteadyClock = std::chrono::steady_clock;

struct Options
{
    std::string link;
    long period = 2000;
    unsigned seed = 1;
    std::string eol = "\r\n";
    bool quiet = false;
};

// Accepts the whole text as a non-negative decimal long: "12" passes, while "", "12a" and "-3"
// fail.
bool number(const std::string &text, long &out)
{
    char *end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && out >= 0;
}

// Maps a line-end name to its bytes; an unknown name leaves out unchanged and returns false.
bool lineEnd(const std::string &name, std::string &out)
{
    static const std::map<std::string, std::string> ends{{"crlf", "\r\n"}, {"cr", "\r"}, {"lf", "\n"}};
    const auto it = ends.find(name);
    if (it == ends.end())
        return false;
    out = it->second;
    return true;
}

// Returns -1 to go on, 0 after --help and 2 on a bad option. Every option except --help and
// --quiet consumes the next argument, even an unknown option, which is then reported with it.
// --period must be above zero, and --seed is converted to unsigned.
int parse(int argc, char **argv, Options &opt)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--quiet") {
            opt.quiet = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "weather-sim: %s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        const std::string next = argv[++i];
        long value = 0;
        bool ok = true;
        if (arg == "--link")
            opt.link = next;
        else if (arg == "--period" && (ok = number(next, value) && value > 0))
            opt.period = value;
        else if (arg == "--seed" && (ok = number(next, value)))
            opt.seed = unsigned(value);
        else if (arg == "--eol")
            ok = lineEnd(next, opt.eol);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "weather-sim: bad option %s %s\n%s", arg.c_str(), next.c_str(), kUsage);
            return 2;
        }
    }
    return -1;
}

// The station's readings: a random walk kept within plausible ranges.
struct Reading
{
    const char *name;
    // value is the walk's current position, step the largest move per set, min and max its bounds,
    // and decimals the digits printed.
    double value, step, min, max;
    int decimals;
    std::string fixed; // a value set from stdin, sent as it is
    // An omitted reading keeps walking; only its line is left out.
    bool omitted = false;
};

class Station
{
public:
    Station(int fd, const Options &opt) : fd_(fd), eol_(opt.eol), random_(opt.seed) {}

    // Every reading moves by up to plus or minus step and is clamped before omitted or fixed is
    // looked at, so set and omit never shift the random sequence. For example, tempAmb at 24.0
    // with step 0.2 moves to between 23.8 and 24.2 and is sent with one decimal. The first failed
    // write returns false and the rest of the set is skipped; fimEst ends the set unless it is
    // omitted.
    bool sendSet()
    {
        std::uniform_real_distribution<double> drift(-1.0, 1.0);
        for (Reading &r : readings_) {
            r.value = std::clamp(r.value + drift(random_) * r.step, r.min, r.max);
            if (r.omitted)
                continue;
            if (!sendLine(std::string(r.name) + ":" + (r.fixed.empty() ? text(r) : r.fixed)))
                return false;
        }
        return endOmitted_ || sendLine("fimEst");
    }
    bool sendLine(const std::string &line) { return sendBytes(line + eol_, line); }
    // Anything short of a complete write counts as failure. Because the master is nonblocking, a
    // console that stops reading eventually makes this fail, and the loop then ends with code 1.
    // Only data that was written is logged, using shown, so the line end never appears.
    bool sendBytes(const std::string &bytes, const std::string &shown)
    {
        if (::write(fd_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return false;
        std::printf("TX %s\n", shown.c_str());
        std::fflush(stdout);
        return true;
    }
    // Returns the reading with exactly that name, or nullptr for any other name.
    Reading *reading(const std::string &name)
    {
        for (Reading &r : readings_)
            if (name == r.name)
                return &r;
        return nullptr;
    }
    // omit / keep; false for an unknown name.
    bool include(const std::string &name, bool on)
    {
        // fimEst is not a reading; only the end marker is switched.
        if (name == "fimEst") {
            endOmitted_ = !on;
            return true;
        }
        Reading *r = reading(name);
        if (!r)
            return false;
        r->omitted = !on;
        // keep also drops a value fixed by set, so the walk is sent again; omit leaves the fixed
        // value in place.
        if (on)
            r->fixed.clear();
        return true;
    }
    void setEol(const std::string &eol) { eol_ = eol; }

private:
    // For example, pressAtm at 950.0 prints as "950.00" and altitude at 812.0 as "812".
    static std::string text(const Reading &r)
    {
        char out[64];
        std::snprintf(out, sizeof out, "%.*f", r.decimals, r.value);
        return out;
    }

    int fd_;
    std::string eol_;
    std::mt19937 random_;
    bool endOmitted_ = false;
    // Each entry gives the name, start value, step, min, max and decimals.
    std::vector<Reading> readings_{{"tempAmb", 24.0, 0.2, -10.0, 50.0, 1, {}},
                                   {"umidAmb", 60.0, 1.0, 5.0, 100.0, 1, {}},
                                   {"pressAtm", 950.0, 0.2, 850.0, 1050.0, 2, {}},
                                   {"altitude", 812.0, 0.5, 0.0, 3000.0, 0, {}}};
};

struct Loop
{
    // --quiet starts paused. nextSet and readAgain start at now, so without --quiet the first set
    // goes out at once.
    Loop(Station &s, const Options &o) : station(s), opt(o), running(!o.quiet) {}

    Station &station;
    const Options &opt;
    bool running;
    SteadyClock::time_point nextSet = SteadyClock::now();
    SteadyClock::time_point readAgain = SteadyClock::now();
    std::string input;
    bool inputOpen = true;

    // One stdin command; false when the terminal write failed.
    bool command(const std::string &line)
    {
        std::istringstream in(line);
        std::string verb, name;
        in >> verb;
        // rest skips the blanks after the last word read and returns the remainder of the line, so
        // "line   hi" sends "hi".
        auto rest = [&] {
            std::string text;
            std::getline(in >> std::ws, text);
            return text;
        };
        // emit and line return the write result, so a failed write ends the loop.
        if (verb == "emit")
            return station.sendSet();
        if (verb == "line")
            return station.sendLine(rest());
        // set with an empty text leaves fixed empty, so the walk value is sent. A set, omit, keep
        // or eol whose name or value is rejected falls through to the unknown-command message.
        if (verb == "set" && (in >> name) && station.reading(name)) {
            station.reading(name)->fixed = rest();
            station.reading(name)->omitted = false;
        } else if ((verb == "omit" || verb == "keep") && (in >> name) && station.include(name, verb == "keep")) {
        } else if (verb == "hex") {
            std::string bytes, shown, hh;
            while (in >> hh) {
                // Each token is read by strtol in base 16 and cut to a char: "hex 41 0d" sends A
                // and CR and logs "TX hex 41 0d".
                bytes += char(std::strtol(hh.c_str(), nullptr, 16));
                shown += (shown.empty() ? "" : " ") + hh;
            }
            return station.sendBytes(bytes, "hex " + shown);
        } else if (verb == "flood") {
            long n = 0;
            if ((in >> name) && number(name, n))
                return station.sendBytes(std::string(std::size_t(n), 'x'), "flood " + name);
            std::fprintf(stderr, "weather-sim: flood needs a count\n");
        } else if (verb == "pause") {
            running = false;
        } else if (verb == "resume") {
            running = true;
            // Restarting the schedule from now sends one set at once, rather than catching up on
            // the sets missed while paused.
            nextSet = SteadyClock::now();
        } else if (verb == "eol" && (in >> name) && lineEnd(name, name)) {
            station.setEol(name);
        } else if (verb == "wait") {
            long ms = 0;
            if ((in >> name) && number(name, ms))
                readAgain = SteadyClock::now() + std::chrono::milliseconds(ms);
        } else if (!verb.empty()) {
            std::fprintf(stderr, "weather-sim: unknown command: %s\n", line.c_str());
        }
        return true;
    }

    // Runs the commands read so far, up to a wait.
    bool runInput()
    {
        std::size_t end;
        // Runs complete lines only, in order, until a wait moves readAgain ahead; a partial line
        // stays in input.
        while (SteadyClock::now() >= readAgain && (end = input.find('\n')) != std::string::npos) {
            const std::string line = input.substr(0, end);
            input.erase(0, end + 1);
            if (!command(line))
                return false;
        }
        return true;
    }

    int timeout() const
    {
        // next is the coming set if running, and readAgain only when a complete line is waiting
        // behind it. With neither, -1 lets poll wait on stdin alone, and rounding up keeps the
        // wake-up from coming early.
        auto next = SteadyClock::time_point::max();
        if (running)
            next = nextSet;
        if (readAgain > SteadyClock::now() && input.find('\n') != std::string::npos)
            next = std::min(next, readAgain);
        if (next == SteadyClock::time_point::max())
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - SteadyClock::now()).count();
        return int(std::max<decltype(left)>(left, 0));
    }

    int run()
    {
        while (!stopping) {
            if (!runInput())
                return 1;
            if (running && SteadyClock::now() >= nextSet) {
                if (!station.sendSet())
                    return 1;
                // Adding the period to the previous due time, not to now, keeps sets on a fixed
                // grid. If the loop fell behind, continue sends the missed sets back to back.
                nextSet += std::chrono::milliseconds(opt.period);
                continue;
            }
            // Quiet, with stdin ended and every command run: done.
            if (opt.quiet && !inputOpen && SteadyClock::now() >= readAgain)
                return 0;
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            // Once stdin is closed, poll gets no descriptor and only sleeps until the timeout. A
            // poll error or interruption just starts the next round, where stopping is checked.
            const int n = ::poll(&fd, inputOpen ? 1 : 0, timeout());
            if (n > 0) {
                char buffer[4096];
                const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (got > 0)
                    input.append(buffer, std::size_t(got));
                else {
                    // On end of input or a read error, a last line without LF gets one so runInput
                    // still runs it.
                    inputOpen = false;
                    if (!input.empty() && input.back() != '\n')
                        input += '\n';
                }
            }
        }
        return 0;
    }
};

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    // parse returns -1 to go on, so any code of 0 or more ends the program at once.
    if (const int code = parse(argc, argv, opt); code >= 0)
        return code;
    treesim::PseudoTerminal pty;
    if (const std::string error = pty.open(); !error.empty()) {
        std::fprintf(stderr, "weather-sim: %s\n", error.c_str());
        return 1;
    }
    treesim::SlaveLink link;
    if (!opt.link.empty())
        if (const std::string error = link.create(opt.link, pty.slavePath()); !error.empty()) {
            std::fprintf(stderr, "weather-sim: %s\n", error.c_str());
            return 1;
        }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);
    // The PTY line is printed only after the link exists, so a reader that sees it can open either
    // path.
    std::printf("PTY %s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    Station station(pty.masterFd(), opt);
    Loop loop(station, opt);
    const int code = loop.run();
    // After the loop ends, by a signal or otherwise, this gives the console up to 2 s to read what
    // was last written before the pty closes.
    pty.waitUntilRead(2000);
    return code;
}
