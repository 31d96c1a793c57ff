// A whole event's classification as PDF files: 40 categories of 32 cars with 8 runs each,
// generated into a fresh database on the private server (RACE_DB_PORT, as the tests use).
#include "common/ProgramFolder.h"
#include "data/RaceConnection.h"
#include "reports/ClassificationPrint.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPages.h"
#include "support/TestDatabase.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// Totals: 40 × 32 = 1280 cars and 1280 × 8 = 10240 result rows, which is the runs counter of
// BM_WholeEventAsPdfs.
constexpr int kCategories = 40;
constexpr int kCarsPerCategory = 32;
constexpr int kRunsPerCar = 8;

// Fills the fresh database with one championship, with event 1 as the open event in organizador,
// and with the categories, cars and runs, each table written as multi-row insert statements.
void generate(TestDatabase &db)
{
    db.exec("insert into campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) values (1, 'CAMPEONATO DE CARGA', 'N')");
    db.exec("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) "
            "values (1, 'ETAPA DE CARGA', '2024-03-15', 'AUTÓDROMO', 1, 201)");
    db.exec("insert into organizador (CODIGO, ORGANIZADOR, COD_EVENTO_ABERTO) values (1, 'EQUIPE', 1)");
    db.exec("insert into configuracao (CODIGO, S_50M, S_100M, EQUIPAMENTO) values (1, '60M', '100M', 'E')");
    // A fixed seed gives the same times on every run, so the results stay comparable between
    // benchmark runs.
    QRandomGenerator random(2024);
    QStringList categories, vehicles, runs;
    int run = 0;
    for (int c = 1; c <= kCategories; ++c) {
        categories << QStringLiteral("(%1, 'C%1', 'CATEGORIA %1', 1, %1)").arg(c);
        for (int k = 0; k < kCarsPerCategory; ++k) {
            // Car codes run on across categories: the first car of category 2 (k = 0) is (2 − 1) ×
            // 32 + 0 + 1 = 33.
            const int car = (c - 1) * kCarsPerCategory + k + 1;
            vehicles << QStringLiteral("(%1, '%1', 'PILOTO NUMERO %1', 'VEICULO %1', 'CIDADE', 'EQUIPE', 1)").arg(car);
            for (int r = 1; r <= kRunsPerCar; ++r) {
                // Reaction falls in 0.050–0.449 s. Track time is 6.0 + c × 0.1 plus 0–1.999 s, so
                // each category is slower than the one before it on average.
                const double reaction = 0.05 + random.bounded(400) / 1000.0;
                const double track = 6.0 + c * 0.1 + random.bounded(2000) / 1000.0;
                // About one run in twenty is a red light, with status "Queimou" and a final time
                // of 99.999 instead of reaction plus track.
                const bool red = random.bounded(20) == 0;
                runs << QStringLiteral("(%1, 1, %2, %3, '%4', '%5', 'Esquerda', '10:00:00', %6, 1.5, 3.0, 4.5, %7, %8, 180.5)")
                            .arg(++run)
                            .arg(car)
                            .arg(c)
                            .arg(r)
                            .arg(red ? "Queimou" : "Valido")
                            .arg(reaction)
                            .arg(track)
                            .arg(red ? 99.999 : reaction + track);
            }
        }
    }
    db.exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, ORDEM_LARGADA) values " + categories.join(','));
    db.exec("insert into veiculo (CODIGO, PLACA, PILOTO, VEICULO, CIDADE, EQUIPE, COD_CAMPEONATO) values "
            + vehicles.join(','));
    // The 10240 runs go in slices of 2000 rows, six statements in all, which keeps each statement
    // bounded in size.
    for (qsizetype i = 0; i < runs.size(); i += 2000)
        db.exec("insert into resultados (CODIGO, COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, STATUS, LADO_PISTA, "
                "HORA, REACAO, TPES, T50, T100, TPISTA, TFINAL, VEL_FINAL) values "
                + runs.mid(i, 2000).join(','));
}

TestDatabase *g_db = nullptr;

void BM_WholeEventAsPdfs(benchmark::State &state)
{
    RaceConnection conn(QStringLiteral("bench"));
    conn.setSettings(g_db->settings());
    conn.open();
    QTemporaryDir out;
    // One timestamp for all iterations keeps the printed pages identical each time.
    const QDateTime now = QDateTime::currentDateTime();
    qsizetype files = 0;
    for (auto _ : state) {
        ClassificationPrint print(conn, EventInfo::load(conn, 1), now);
        // Criterion 0, as in the rankings benchmark. files keeps the count from the last
        // iteration, and every iteration writes into the same temporary folder.
        files = print.writeAll(0, out.path()).size();
    }
    state.counters["pdfs"] = double(files);
    state.counters["runs"] = double(kCategories * kCarsPerCategory * kRunsPerCar);
}
// Only three iterations, because each one writes every category's PDF.
BENCHMARK(BM_WholeEventAsPdfs)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statements and the row model alone, to tell the database's share from the paper's.
void BM_WholeEventRankings(benchmark::State &state)
{
    RaceConnection conn(QStringLiteral("bench-rank"));
    conn.setSettings(g_db->settings());
    conn.open();
    const EventInfo event = EventInfo::load(conn, 1);
    const ClassificationReport report(event, 0, QDateTime::currentDateTime());
    qsizetype pages = 0;
    for (auto _ : state) {
        // pages is reset in each iteration so the counter shows one pass over the event, not the
        // sum of all passes.
        pages = 0;
        for (const ReportCategory &c : ClassificationReport::categories(conn, 1)) {
            const QList<RankedCar> cars = report.rank(conn, c);
            // Pagination alone gives the page count from the layout and the rows, without any file
            // being written.
            pages += Report::paginate(report.layout(c, false), report.data(c, cars, false)).pages.size();
        }
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_WholeEventRankings)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    // Offscreen is used only when no platform is chosen, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fonts are registered once, before any benchmark lays out a page.
    ReportFonts::ensureRegistered();
    TestDatabase db(QStringLiteral("bench"));
    if (!db.isReady()) {
        std::fprintf(stderr, "bench_classification: no database (%s); start scripts/dev-db\n", qPrintable(db.error()));
        return 1;
    }
    // The data is generated once, ahead of every benchmark, and shared with them through g_db.
    generate(db);
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
