// The time from the controller's last byte of a time line to the new text of its label on the
// real console window (offscreen): the serial read, framing, decoding, state and display.
// The controller is the far end of a pseudo-terminal; the database is the private server.
#include "ConsoleRig.h"

namespace {

void BM_LineToLabel(benchmark::State &bench)
{
    bench::ConsoleRig rig;
    if (const QString error = rig.connectController(); !error.isEmpty()) {
        bench.SkipWithError(qPrintable(error));
        return;
    }
    rig.measureLineToLabel(bench);
}
BENCHMARK(BM_LineToLabel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv, "bench_latency", QStringLiteral("benchlatency"));
}
