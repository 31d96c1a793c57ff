// 500 pairings in a row as the self-test runs one: the console brought up by the entry
// sequence, the lanes filled, the tree checked, staged and started through the window's own
// buttons, the tree controller simulator's times arriving on a pseudo-terminal (each run's
// lines over 100 ms), the save.
// The console's mandated pauses run on a virtual clock, a minute apart per pairing. Every
// 50 pairings it prints the wall time, the processor time and the resident memory; the
// counters give the growth from pairing 50 to 500 and the time per pairing of the first and
// last 50.
// Exits non-zero when a pairing fails or the stored runs are not exactly two per pairing
// (1000 at the end).
#include "app/ConsoleApp.h"
#include "app/DemoDialogs.h"
#include "app/DemoRun.h"
#include "app/EntrySequence.h"
#include "common/ProgramFolder.h"
#include "platform/Clock.h"
#include "support/SelfTestStart.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kPairings = 500;
constexpr int kCheckpointEvery = 50;
// Each run's lines over 100 ms rather than the simulator's 1 to 2 s: the time per pairing is
// then the console's own, and a slowdown shows instead of drowning in the runs' spread.
const QStringList kSimulatorOptions{QStringLiteral("--run-ms"), QStringLiteral("100")};

TestDatabase *g_db = nullptr;
bool g_failed = false;

// VmRSS of /proc/self/status, in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Read whole: a /proc file has no size, so QFile sees its end at once.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The pairings' own runs, without the shark tank's copies of them.
int storedRuns()
{
    return g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM resultados WHERE SHARKTANK = 'N'")).toInt();
}

void fail(benchmark::State &bench, const QString &reason)
{
    std::fprintf(stderr, "bench_soak: %s\n", qPrintable(reason));
    g_failed = true;
    bench.SkipWithError(qPrintable(reason));
}

struct Checkpoint
{
    int pairings = 0;
    double wallSeconds = 0;
    double msPerPairing = 0; // over the 50 pairings before it
    double cpuMsPerPairing = 0; // this process's processor time, which other load on the machine hardly moves
    double rssMiB = 0;
};

double cpuMs() { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

void printCheckpoint(const Checkpoint &c)
{
    std::printf("soak: %8d %10.1f %14.1f %18.1f %10.1f\n", c.pairings, c.wallSeconds, c.msPerPairing,
                c.cpuMsPerPairing, c.rssMiB);
    std::fflush(stdout);
}

void BM_SoakPairings(benchmark::State &bench)
{
    QTemporaryDir programDir;
    ProgramFolder::setPath(programDir.path());
    VirtualClock clock{QDateTime(QDate::currentDate(), QTime(8, 0))};
    ClockScope scope{clock};
    DemoDialogs dialogs;
    EntrySequence entry(dialogs);
    if (entry.run(selfTestStart(g_db->settings(), programDir.path())) != EntrySequence::Outcome::Run) {
        fail(bench, QStringLiteral("the console did not start: ") + dialogs.shown().join(QLatin1String("; ")));
        return;
    }
    DemoRun steps(*entry.console(), *entry.connection(), dialogs);
    steps.setNarrated(false);
    QList<DemoRun::Car> cars;
    try {
        steps.checkEquipment();
        cars = steps.chooseCars();
        steps.startSimulator(kSimulatorOptions);
    } catch (const std::exception &e) {
        fail(bench, QString::fromUtf8(e.what()));
        return;
    }
    steps.acceptMessagesSoFar();

    std::printf("soak: %8s %10s %14s %18s %10s\n", "pairings", "wall_s", "ms_per_pairing", "cpu_ms_per_pairing",
                "rss_mib");
    QList<Checkpoint> checkpoints;
    QElapsedTimer wall;
    wall.start();
    double windowMs = 0;
    double windowCpuStart = cpuMs();
    int done = 0;
    for (auto _ : bench) {
        // A pairing a minute: each save has a time of its own.
        clock.advance(60 * 1000);
        clock.clearPauses();
        QElapsedTimer pairing;
        pairing.start();
        try {
            steps.enterPairing(cars);
            steps.race();
            steps.save();
        } catch (const std::exception &e) {
            fail(bench, QStringLiteral("pairing %1: %2").arg(done + 1).arg(QString::fromUtf8(e.what())));
            break;
        }
        const qint64 ns = pairing.nsecsElapsed();
        bench.SetIterationTime(double(ns) / 1e9);
        windowMs += double(ns) / 1e6;
        // Two runs stored by each save, neither lost nor doubled.
        if (const int stored = storedRuns(); stored != 2 * ++done) {
            fail(bench, QStringLiteral("%1 stored runs after %2 pairings").arg(stored).arg(done));
            break;
        }
        if (done % kCheckpointEvery == 0) {
            checkpoints.append({done, double(wall.elapsed()) / 1000.0, windowMs / kCheckpointEvery,
                                (cpuMs() - windowCpuStart) / kCheckpointEvery, residentMiB()});
            printCheckpoint(checkpoints.last());
            windowMs = 0;
            windowCpuStart = cpuMs();
        }
    }
    if (g_failed || checkpoints.size() < 2)
        return;
    bench.counters["rss_mib_50"] = checkpoints.first().rssMiB;
    bench.counters["rss_mib_end"] = checkpoints.last().rssMiB;
    bench.counters["growth_mib"] = checkpoints.last().rssMiB - checkpoints.first().rssMiB;
    bench.counters["ms_first50"] = checkpoints.first().msPerPairing;
    bench.counters["ms_last50"] = checkpoints.last().msPerPairing;
    bench.counters["cpu_ms_first50"] = checkpoints.first().cpuMsPerPairing;
    bench.counters["cpu_ms_last50"] = checkpoints.last().cpuMsPerPairing;
}
BENCHMARK(BM_SoakPairings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPairings);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("RACE_TREE_SIM"))
        qputenv("RACE_TREE_SIM", TREE_SIM_PATH);
    QApplication app(argc, argv);
    TestDatabase db(QStringLiteral("benchsoak"));
    if (!db.isReady()) {
        std::fprintf(stderr, "bench_soak: no database (%s); start scripts/dev-db\n", qPrintable(db.error()));
        return 1;
    }
    db.loadFile(TestDatabase::sourcePath(QStringLiteral("db/demo.sql")));
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
