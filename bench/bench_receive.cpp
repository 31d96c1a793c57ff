// The tree controller's receive path for the bytes of a whole race: framing, line and word
// messages, lane state, display model and companion messages.
#include "common/CompanionSender.h"
#include "common/LogList.h"
#include "common/RaceFormats.h"
#include "io/TextPort.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeReceiver.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
// These overrides ignore every call, so only the receive path is timed.
class NullSender : public CompanionSender
{
public:
    void send(const QString &, const QString &) override {}
};

class NullPort : public TextPort
{
public:
    bool isOpen() const override { return true; }
    void write(const QByteArray &) override {}
};

// A pairing as the controller reports it, from the beams to the winner.
const QByteArray Race = "APS-HIGH\r\nBPS-HIGH\r\ne_AA-HIGH\r\ne_BA-HIGH\r\nAlinhar\r\nLargada\r\n"
                        "RA0.412\r\nRB0.398\r\nPA1.701\r\nPB1.688\r\nLA4.512\r\nLB4.476\r\nCA6.104\r\n"
                        "CB6.012\r\nVBA150.2\r\nVBB151.8\r\nAJ6.902\r\nTA6.811\r\nV2AA201.4\r\nBJ6.853\r\n"
                        "TB6.733\r\nVAB199.6\r\nFA7.314\r\nFB7.251\r\ne_AJ-HIGH\r\ne_BJ-HIGH\r\nfim\r\n";

void BM_ReceiveRace(benchmark::State &bench)
{
    RaceFormats::setDecimalSeparator(QLatin1Char(','));
    VirtualClock clock;
    // While the scope lives, clock reads in the handler come from the virtual clock instead of the
    // wall clock.
    ClockScope scope(clock);
    ConsoleState state;
    ConsoleDisplay display;
    NullSender companion;
    NullPort controller;
    LogList debugLog, runLog, rxDebugLog;
    // Panel and tv are null, and position always answers 2 whatever lane and car it is asked
    // about.
    TreeMessageHandler handler(TreeMessageContext{
        .state = state,
        .display = display,
        .companion = companion,
        .controller = controller,
        .panel = nullptr,
        .tv = nullptr,
        .debugLog = debugLog,
        .runLog = runLog,
        .rxDebugLog = rxDebugLog,
        .position = [](int, int) { return 2; },
        .startTreeAnimation = {},
    });
    TreeReceiver receiver(handler);

    for (auto _ : bench) {
        // The whole race reaches the receiver in one call on each iteration.
        receiver.onBytes(Race);
        // The save step clears the run log after each pairing.
        runLog.clear();
    }
    const auto bytes = int64_t(bench.iterations()) * Race.size();
    bench.SetBytesProcessed(bytes);
    // kIsRate divides the bytes by the time, and kInvert turns that rate into the time per byte.
    bench.counters["per_byte"] = benchmark::Counter(double(bytes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReceiveRace);

void BM_FrameOnly(benchmark::State &bench)
{
    QString buffer;
    // The framer is fed one byte at a time; each push that completes an event is counted, and
    // DoNotOptimize keeps that count.
    TreeRxFramer framer(buffer);
    int events = 0;
    for (auto _ : bench)
        for (const char b : Race)
            events += framer.push(b).has_value();
    benchmark::DoNotOptimize(events);
    bench.SetBytesProcessed(int64_t(bench.iterations()) * Race.size());
}
BENCHMARK(BM_FrameOnly);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
