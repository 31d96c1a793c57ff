// The save of a pairing ("Finalizar (F4)") with 100 000 runs already stored in the event
// and the category: checks, rows, commit, the positions of both cars and the run log. The
// virtual clock skips the mandated pauses, so the figure is the work alone. Runs against a
// fresh database on the private server (RACE_DB_PORT, as the tests use).
#include "common/ProgramFolder.h"
#include "common/RaceFormats.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "race/StateDisplay.h"
#include "results/RunSaver.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// These runs are stored before timing starts, so each save works against a full event and
// category.
constexpr int kStoredRuns = 100000;
constexpr int kCars = 2000; // 50 heats each: BATERIA holds two digits
// Category code 2 matches the categoria row that generate() inserts.
constexpr int kCategory = 2;

void generate(TestDatabase &db)
{
    db.exec("insert into organizador (CODIGO, ORGANIZADOR) values (1, 'ORG')");
    db.exec("insert into categoria (CODIGO, COD_CAMPEONATO, MATA_MATA, LISTA) values (2, 1, 'N', 'N')");
    QStringList cars;
    for (int car = 1; car <= kCars; ++car)
        cars << QStringLiteral("(%1, '%1', 'PILOTO %1', 'N')").arg(car);
    db.exec("insert into veiculo (CODIGO, PLACA, PILOTO, NOSHARK) values " + cars.join(','));
    // The fixed seed gives the same runs on every execution: reactions from 0.050 to 0.449 s and
    // track times from 6.000 to 7.999 s.
    QRandomGenerator random(2025);
    QStringList runs;
    for (int run = 1; run <= kStoredRuns; ++run) {
        const double reaction = 0.05 + random.bounded(400) / 1000.0;
        const double track = 6.0 + random.bounded(2000) / 1000.0;
        runs << QStringLiteral("(%1, 1, %2, %3, '%4', 'Valido', 'Esquerda', '10:00:00', %5, %6, %7)")
                    .arg(run)
                    .arg(1 + run % kCars)
                    .arg(kCategory)
                    .arg(1 + (run - 1) / kCars)
                    .arg(reaction)
                    .arg(track)
                    .arg(reaction + track);
        // Rows are sent 2000 at a time, with the remainder at the last run, so the 100000 runs
        // take 50 inserts.
        if (runs.size() == 2000 || run == kStoredRuns) {
            db.exec("insert into resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, STATUS, "
                    "LADO_PISTA, HORA, REACAO, TPISTA, TFINAL) values "
                    + runs.join(','));
            runs.clear();
        }
    }
}

// The pointer is set by main() only after generate(), and the benchmark reads its settings.
TestDatabase *g_db = nullptr;

void lane(ConsoleState &state, ConsoleDisplay &display, QChar l, int vehicle, double reaction, double track)
{
    LaneState &s = state.lane(l);
    s.CodVeiculo = vehicle;
    s.CodCateg = kCategory;
    s.Reacao = reaction;
    s.Pista = track;
    s.Total = reaction + track;
    // The heat goes through StateDisplay so that the state and the display agree, as on the
    // console.
    StateDisplay::setHeat(state, display, l, QStringLiteral("1"));
}

void BM_SavePairing(benchmark::State &bench)
{
    RaceConnection conn(QStringLiteral("bench-save"));
    conn.setSettings(g_db->settings());
    conn.open();
    // A virtual clock with a fixed start is installed for the whole benchmark.
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
    ClockScope scope{clock};
    QTemporaryDir dir;
    // The program folder is a temporary directory, so any files the save writes go there.
    ProgramFolder::setPath(dir.path());
    ConsoleState state;
    ConsoleDisplay display;
    RecordingCompanionSender companion;
    RecordingTextPort controller;
    ScriptedDialogs dialogs;
    LogList runLog;
    int errors = 0;
    SaveContext ctx{state, display, companion, dialogs, conn, runLog, nullptr, {}, {}, {}, {}, {}, {}, {}, {}};
    ctx.reportError = [&](const QString &) { ++errors; };
    ctx.trackSide = [] { return QStringLiteral("E"); };
    // The driver entered for a lane is the field value unchanged.
    ctx.enteredDriver = [](QChar, const QString &field) { return QVariant(field); };
    ctx.controller = &controller;
    RunSaver saver(std::move(ctx));
    state.codEvento = 1;
    state.codCampeonato = 1;
    int stored = 0;
    int car = 0;
    for (auto _ : bench) {
        // Cars advance two per iteration: iteration 1 uses cars 1 and 2, iteration 1000 uses 1999
        // and 2000, and then the cycle wraps to car 1.
        lane(state, display, QLatin1Char('A'), 1 + car++ % kCars, 0.210, 6.950);
        lane(state, display, QLatin1Char('B'), 1 + car++ % kCars, 0.180, 7.020);
        // Generated plates equal the vehicle codes, so the codes serve as the entered plates.
        display.setText(QStringLiteral("edtPlacaA"), QString::number(state.laneA.CodVeiculo));
        display.setText(QStringLiteral("edtPlacaB"), QString::number(state.laneB.CodVeiculo));
        stored += saver.btnSalvarClick() ? 1 : 0;
        // The recorders and the run log are emptied so that they do not grow across iterations.
        companion.messages.clear();
        controller.writes.clear();
        runLog.clear();
    }
    // A save that is refused or reports an error marks the whole benchmark as skipped.
    if (stored != bench.iterations() || errors > 0)
        bench.SkipWithError("a save was refused or failed");
    state.codEvento = 0;
    bench.counters["stored_runs"] = double(kStoredRuns);
}
BENCHMARK(BM_SavePairing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RaceFormats::setDecimalSeparator(QLatin1Char(','));
    // A missing database ends the program with status 1 before any benchmark runs; the stored runs
    // are generated once, before the pointer is published.
    TestDatabase db(QStringLiteral("benchsave"));
    if (!db.isReady()) {
        std::fprintf(stderr, "bench_save: no database (%s); start scripts/dev-db\n", qPrintable(db.error()));
        return 1;
    }
    generate(db);
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
