// Start-up to a usable console without the discovery wait, as `nivorax --demo` starts: the
// splash, the database connected, the login, the most recent event loaded, the console
// window shown (offscreen) and painted. The first start-up of the process also pays for the
// fonts, styles and plugins; its counters add the time before main and the application
// object's construction, so from_exec_ms is the time from the program's start.
#include "app/ConsoleApp.h"
#include "app/DemoDialogs.h"
#include "app/EntrySequence.h"
#include "common/ProgramFolder.h"
#include "support/SelfTestStart.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace {
TestDatabase *g_db = nullptr;
double g_beforeMainMs = 0;
double g_applicationMs = 0;
bool g_failed = false;

// How long the process ran before main: its start time in /proc/self/stat against the
// uptime, both in clock ticks (10 ms grain).
double msBeforeMain()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray statLine = stat.readAll();
    // Fields after the command name, which may hold spaces; the start time is field 22.
    const QList<QByteArray> fields = statLine.mid(statLine.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return (upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// One start-up, timed from the entry sequence's construction to the painted console window;
// its milliseconds, or a negative number when it did not reach a usable console.
double startUp(benchmark::State &bench)
{
    QTemporaryDir programDir;
    ProgramFolder::setPath(programDir.path());
    const EntrySequence::Options options = selfTestStart(g_db->settings(), programDir.path());
    DemoDialogs dialogs;
    QElapsedTimer timer;
    timer.start();
    EntrySequence entry(dialogs);
    if (entry.run(options) != EntrySequence::Outcome::Run || !entry.console()->window().isVisible()
        || entry.console()->state().codEvento <= 0) {
        const QString reason = QStringLiteral("no usable console: ") + dialogs.shown().join(QLatin1String("; "));
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(reason));
        g_failed = true;
        bench.SkipWithError(qPrintable(reason));
        return -1;
    }
    // The window's first paint, as the operator's first sight of it.
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    bench.SetIterationTime(ms / 1e3);
    return ms;
}

// Registered first: the process's first start-up.
void BM_FirstStartUp(benchmark::State &bench)
{
    double ms = 0;
    for (auto _ : bench)
        if ((ms = startUp(bench)) < 0)
            return;
    bench.counters["before_main_ms"] = g_beforeMainMs;
    bench.counters["qapp_ms"] = g_applicationMs;
    bench.counters["from_exec_ms"] = g_beforeMainMs + g_applicationMs + ms;
}
BENCHMARK(BM_FirstStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartUp(benchmark::State &bench)
{
    for (auto _ : bench)
        if (startUp(bench) < 0)
            return;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char **argv)
{
    g_beforeMainMs = msBeforeMain();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer application;
    application.start();
    QApplication app(argc, argv);
    g_applicationMs = double(application.nsecsElapsed()) / 1e6;
    TestDatabase db(QStringLiteral("benchstartup"));
    if (!db.isReady()) {
        std::fprintf(stderr, "bench_startup: no database (%s); start scripts/dev-db\n", qPrintable(db.error()));
        return 1;
    }
    db.loadFile(TestDatabase::sourcePath(QStringLiteral("db/demo.sql")));
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
