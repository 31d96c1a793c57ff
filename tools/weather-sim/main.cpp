// weather-sim: the weather station on a pseudo-terminal, for tests and demos.
#include "PseudoTerminal.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

const char kUsage[] = R"(Usage: weather-sim [--link PATH] [--interval MS] [--count N] [--seed N]

Simulates the weather station on a pseudo-terminal: every interval it sends one set,
  tempAmb:<C>  umidAmb:<%>  pressAtm:<hPa>  altitude:<m>  fimEst
each line ended by CR LF, with values drifting a little from set to set.

  --link PATH    make PATH a symlink to the terminal (removed on exit)
  --interval MS  time between sets (default 5000)
  --count N      stop after N sets (default 0: until SIGINT/SIGTERM)
  --seed N       start the drift at N (default 1)
  --help         show this text

Output (stdout, one line each, flushed): "PTY <path>" first, then "TX <line>" for each
line sent.
)";

volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

struct Options
{
    std::string link;
    long interval = 5000;
    long count = 0;
    unsigned seed = 1;
};

bool number(const char *text, long &out)
{
    char *end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= 0;
}

int parse(int argc, char **argv, Options &opt)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "weather-sim: %s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        const char *next = argv[++i];
        if (arg == "--link")
            opt.link = next;
        else if ((arg == "--interval" || arg == "--count" || arg == "--seed") && number(next, value)) {
            if (arg == "--interval")
                opt.interval = value;
            else if (arg == "--count")
                opt.count = value;
            else
                opt.seed = unsigned(value);
        } else {
            std::fprintf(stderr, "weather-sim: bad option %s %s\n%s", arg.c_str(), next, kUsage);
            return 2;
        }
    }
    return -1;
}

bool send(int fd, const std::string &line)
{
    const std::string bytes = line + "\r\n";
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        return false;
    std::printf("TX %s\n", line.c_str());
    std::fflush(stdout);
    return true;
}

std::string fixed(const char *key, double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%.*f", key, decimals, value);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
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
    std::printf("PTY %s\n", pty.slavePath().c_str());
    std::fflush(stdout);

    std::mt19937 random(opt.seed);
    std::uniform_real_distribution<double> drift(-0.2, 0.2);
    double temperature = 24.0, humidity = 60.0, pressure = 950.0;
    const double altitude = 812.0;
    for (long sent = 0; !stopping && (opt.count == 0 || sent < opt.count); ++sent) {
        temperature += drift(random);
        humidity += drift(random) * 5;
        pressure += drift(random);
        const int fd = pty.masterFd();
        if (!send(fd, fixed("tempAmb:", temperature, 1)) || !send(fd, fixed("umidAmb:", humidity, 1))
            || !send(fd, fixed("pressAtm:", pressure, 2)) || !send(fd, fixed("altitude:", altitude, 0))
            || !send(fd, "fimEst"))
            return 1;
        for (long waited = 0; !stopping && waited < opt.interval && (opt.count == 0 || sent + 1 < opt.count);
             waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pty.waitUntilRead(2000);
    return 0;
}
