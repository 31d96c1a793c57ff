// The time pictures on generated data: an event of 1000 races made into video strips, a
// category of 32 cars (camera-size photos) made into cards, and the steps of each. The whole
// jobs read a race database: RACE_DB_HOST/PORT/USER/PASSWORD (as the console), where a
// database "zak_bench_images" is created and dropped. peak_MB is the process's peak resident
// memory during the job (VmHWM, reset before it).
#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/DbSettings.h"
#include "data/RaceConnection.h"
#include "images/CardMaker.h"
#include "images/ImageFiles.h"
#include "images/JpegFile.h"
#include "images/PngWriter.h"
#include "images/StripMaker.h"
#include "images/TimeCard.h"
#include "images/VideoStrip.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {
constexpr int kRaces = 1000;
constexpr int kCars = 32;
const QString kDatabase = QStringLiteral("zak_bench_images");

// Writing "5" to /proc/self/clear_refs is the Linux way to reset the process's peak resident size
// (VmHWM), so the figure read after each iteration covers that iteration alone.
void resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// Reads whitespace-separated tokens until "VmHWM:", then takes the next token as kilobytes and
// converts to MiB, e.g. 524288 kB gives 512.0; returns 0 when the key never appears or the file
// cannot be read.
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

// A picture like a camera's: 4000x3000 with gradients, so the JPEG is not trivially small.
QImage cameraPhoto(int seed)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, 4000, 3000);
    // Hues come from the seed times 37, wrapped at 360: seed 10 gives 370 % 360 = 10 at the
    // top-left and 130 at the bottom-right, so each car's photo differs.
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 180, 220));
    g.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 60));
    p.fillRect(photo.rect(), g);
    p.setPen(QPen(Qt::white, 40));
    // Thirty thick ellipses, with x from 200 to 200 + 29 * 130 = 3970 and y cycling through 1500
    // to 2300, add edges that a plain gradient would lack.
    for (int i = 0; i < 30; ++i)
        p.drawEllipse(QPoint(200 + i * 130, 1500 + (i % 5) * 200), 300, 200);
    return photo;
}

// The generated event, made once for every benchmark of the run.
class BenchEvent
{
public:
    // The function-local static is built once, on the first call from any benchmark; if the build
    // fails, its error is logged once and every later call returns nullptr, so each benchmark
    // skips instead of rebuilding.
    static BenchEvent *get()
    {
        static std::unique_ptr<BenchEvent> event = [] {
            auto e = std::make_unique<BenchEvent>();
            if (!e->build())
                qWarning("bench_images: %s", qPrintable(e->error));
            return e;
        }();
        return event->ready ? event.get() : nullptr;
    }

    ~BenchEvent()
    {
        // The database is dropped only while the connection is still open; after a failed build
        // the connection may be closed, and then nothing is run.
        if (conn && conn->isOpen()) {
            run(QStringLiteral("drop database if exists ") + kDatabase);
            conn->close();
        }
    }

    // The connection is owned here and is shared by every benchmark through get(); root holds the
    // photos and all generated output and is deleted with the object.
    std::unique_ptr<RaceConnection> conn;
    QTemporaryDir root;
    ImageQueries::Event event;
    TimeCaptions captions;
    // ready becomes true only after every step of build() has succeeded, and get() tests this
    // flag.
    bool ready = false;
    QString error;

private:
    // Set-up statements as plain text: not every one of them may be prepared.
    void run(const QString &sql)
    {
        QSqlQuery q(conn->database());
        // Any failing statement throws RaceError, which build() catches into error; loadSchema()
        // and fill() therefore stop at the first bad statement.
        if (!q.exec(sql))
            throw RaceError(q.lastError().text());
    }

    bool build()
    {
        DbSettings settings = DbSettings::load();
        // The first connection names no database because kDatabase may not exist yet; once it has
        // been dropped and recreated, the connection is reopened with kDatabase selected.
        settings.database.clear();
        conn = std::make_unique<RaceConnection>(QStringLiteral("bench"));
        conn->setSettings(settings);
        try {
            conn->open();
            // Dropping first lets create succeed even when a database of that name is left over
            // from a run that stopped before the destructor ran.
            run(QStringLiteral("drop database if exists ") + kDatabase);
            run(QStringLiteral("create database ") + kDatabase + QStringLiteral(" character set utf8mb4"));
            conn->close();
            settings.database = kDatabase;
            conn->setSettings(settings);
            conn->open();
            loadSchema();
            fill();
            // Event code 1 and its track length of 201 come from the rows inserted by fill(); the
            // captions are built from that length.
            event = ImageQueries::event(*conn, 1);
            captions = TimeCaptions::of(ImageQueries::secondSplitCaption(*conn), event.trackLength);
            // One JPEG at quality 85 is written for each of cars 1 to 32, the inscribed ones, at
            // the path ImageFiles gives for event 1 and that car, with its folder created first.
            for (int v = 1; v <= kCars; ++v) {
                const QString file = ImageFiles::photoPath(root.path(), 1, v);
                ImageFiles::makeFolder(QFileInfo(file).absolutePath());
                JpegFile::write(file, cameraPhoto(v), 85);
            }
            ready = true;
        } catch (const RaceError &e) {
            error = e.message();
        }
        return ready;
    }

    void loadSchema()
    {
        QFile file(QStringLiteral(NIVORAX_SOURCE_DIR "/db/schema.sql"));
        if (!file.open(QIODevice::ReadOnly))
            throw RaceError(QStringLiteral("no db/schema.sql"));
        QString script;
        // Lines whose trimmed text starts with "--" are dropped whole; the rest is split at ";\n",
        // so a semicolon followed by anything else stays inside its statement, and blank pieces
        // are skipped.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                script += line + QLatin1Char('\n');
        for (const QString &statement : script.split(QStringLiteral(";\n")))
            if (!statement.trimmed().isEmpty())
                run(statement);
    }

    void fill()
    {
        run("insert into campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) values (1, 'CAMPEONATO BENCH 2026', 'N')");
        run("insert into evento (CODIGO, EVENTO, DATA, COD_CAMPEONATO, COMPRIMENTO_PISTA) values "
                   "(1, 'ETAPA DE CARGA', '2026-06-01', 1, 201)");
        run("insert into configuracao (CODIGO, EQUIPAMENTO, S_50M, S_100M) values (1, 'E', '60M', '100M')");
        QStringList categories, vehicles, inscriptions, runs;
        for (int c = 1; c <= 10; ++c)
            categories << QStringLiteral("(%1, 'C%1', 'CATEGORIA %1', 1)").arg(c);
        const char *first[] = {"MARCOS", "RENATO", "LUCIANA", "JOSE", "THIAGO", "ANDERSON", "PAULO", "FABIO"};
        const char *last[] = {"FERRAZ", "CAVALCANTE", "MENDES", "BITTENCOURT", "SALES", "MORAIS", "QUEIROZ"};
        // Vehicles 1 to 64 get plates 101 to 164 and names picked by v % 8 and v % 7, e.g. v = 9
        // gives RENATO and MENDES; only the first kCars are inscribed.
        for (int v = 1; v <= 64; ++v) {
            vehicles << QStringLiteral("(%1, '%2', 1, 'VEICULO %1', '%3 DA SILVA %4')")
                            .arg(v)
                            .arg(100 + v)
                            .arg(QLatin1String(first[v % 8]), QLatin1String(last[v % 7]));
            if (v <= kCars)
                inscriptions << QStringLiteral("(1, 1, %1, 'S')").arg(v);
        }
        const QTime start(8, 0);
        for (int i = 0; i < kRaces; ++i) {
            // Each race starts 37 s after the one before it, from 08:00: race 999 starts 36963 s
            // later, at 18:16:03.
            const QString time = start.addSecs(i * 37).toString(QStringLiteral("HH:mm:ss"));
            for (int lane = 0; lane < 2; ++lane) {
                // Two cars per race cycle through vehicles 1 to 64: race 0 uses 1 and 2, race 31
                // uses 63 and 64, and race 32 starts again at 1.
                const int v = (i * 2 + lane) % 64 + 1;
                // Inscribed cars run in category 1; the others get v % 9 + 2, in the range 2 to
                // 10, e.g. v = 40 gives 6.
                const int category = v <= kCars ? 1 : v % 9 + 2;
                // Queimou is tested before Desclass: in race 0 lane 0 is Queimou and lane 1 is
                // Valido; in race 23 lane 0 is Desclass.
                const char *status = i % 17 == lane ? "Queimou" : i % 23 == lane ? "Desclass" : "Valido";
                // The track time spans 9.00 to 10.99, e.g. race 5, lane 1: (35 + 3) % 200 = 38,
                // giving 9.38.
                const double track = 9.0 + ((i * 7 + lane * 3) % 200) / 100.0;
                const double total = QLatin1String(status) == QLatin1String("Queimou") ? 99.999 : track + 0.2;
                // The markers follow the column list used at the final insert, with reaction, two
                // splits and speed fixed; QString::arg on a double formats with '.', so the
                // numbers stay valid SQL.
                runs << QStringLiteral("(1, %1, %2, '%3', '%4', '1', '2026-06-01', '%5', 0.2, 1.8, 6.1, %6, %7, 181.5, %8)")
                            .arg(v)
                            .arg(category)
                            .arg(lane ? QStringLiteral("Direita") : QStringLiteral("Esquerda"), QLatin1String(status), time)
                            .arg(track)
                            .arg(total)
                            .arg(i + 1);
            }
        }
        // Each table is filled by one multi-row insert built from the lists above, rather than
        // 2000 separate result statements.
        run("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO) values " + categories.join(','));
        run("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values " + vehicles.join(','));
        run("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values " + inscriptions.join(','));
        run("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, "
                   "HORA, REACAO, TPES, T100, TPISTA, TFINAL, VEL_FINAL, RACE) values " + runs.join(','));
    }
};

void BM_StripsOfEvent(benchmark::State &st)
{
    BenchEvent *b = BenchEvent::get();
    if (!b) {
        st.SkipWithError("no race database (set RACE_DB_HOST/RACE_DB_PORT)");
        return;
    }
    // The maker is built once, outside the timed loop, and each iteration rewrites every strip of
    // the event into the same strips folder.
    const StripMaker maker(*b->conn, b->event, b->captions, b->root.path());
    double peak = 0;
    qsizetype written = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : st) {
        resetPeakMemory();
        written = maker.makeAll(b->root.filePath(QStringLiteral("strips"))).size();
        peak = std::max(peak, peakMegabytes());
    }
    st.counters["strips"] = double(written);
    // The clock spans all iterations, so e.g. 12000 ms over 3 iterations of 1000 strips gives 4 ms
    // per strip; the max with 1 avoids a division by zero when no strip is written.
    st.counters["ms_per_strip"] = double(clock.elapsed()) / double(st.iterations() * std::max<qsizetype>(written, 1));
    st.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StripsOfEvent)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_CardsOfCategory(benchmark::State &st)
{
    BenchEvent *b = BenchEvent::get();
    if (!b) {
        st.SkipWithError("no race database (set RACE_DB_HOST/RACE_DB_PORT)");
        return;
    }
    const CardMaker maker(*b->conn, b->event, b->captions, b->root.path());
    // Category C1, which fill() gives code 1, holds exactly the 32 inscribed cars that have
    // photos.
    const ImageQueries::Category category = ImageQueries::categoryBySigla(*b->conn, 1, QStringLiteral("C1"));
    double peak = 0;
    qsizetype written = 0;
    for (auto _ : st) {
        resetPeakMemory();
        written = maker.makeAll(category, b->root.filePath(QStringLiteral("cards"))).size();
        peak = std::max(peak, peakMegabytes());
    }
    st.counters["cards"] = double(written);
    st.counters["peak_MB"] = peak;
}
BENCHMARK(BM_CardsOfCategory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

Pairing samplePairing()
{
    Pairing p;
    StoredRun a;
    a.lane = StoredRun::Lane::A;
    a.status = StoredRun::Status::Valid;
    a.at = QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);
    a.times = RunTimes{0.123, 1.9, 6.2, 9.8, 180.5, 9.923};
    a.placa = QStringLiteral("101");
    a.piloto = QStringLiteral("MARCOS ANTONIO FERRAZ");
    a.sigla = QStringLiteral("D12");
    a.categoria = QStringLiteral("DIANTEIRA 12.0");
    // Lane B copies lane A and changes only its lane and its status to RedLight, so one strip
    // draws both a valid lane and a red-light lane.
    StoredRun b = a;
    b.lane = StoredRun::Lane::B;
    b.status = StoredRun::Status::RedLight;
    p.laneA = a;
    p.laneB = b;
    p.at = a.at;
    return p;
}

void BM_DrawStrip(benchmark::State &st)
{
    const Pairing p = samplePairing();
    for (auto _ : st)
        benchmark::DoNotOptimize(VideoStrip::draw(p, TimeCaptions{}).constBits());
}
BENCHMARK(BM_DrawStrip)->Unit(benchmark::kMillisecond);

void BM_EncodeStripPng(benchmark::State &st)
{
    // The strip is drawn once, so only the PNG encoding is timed; a fresh buffer in each iteration
    // makes png_KB the size of one encoding.
    const QImage strip = VideoStrip::draw(samplePairing(), TimeCaptions{});
    qint64 bytes = 0;
    for (auto _ : st) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PngWriter::write(buffer, strip, StripMaker::kTransparent);
        bytes = buffer.size();
    }
    st.counters["png_KB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeStripPng)->Unit(benchmark::kMillisecond);

void BM_DrawCard(benchmark::State &st)
{
    CardContent card;
    card.championship = QStringLiteral("CAMPEONATO BENCH 2026");
    card.driver = QStringLiteral("MARCOS ANTONIO FERRAZ");
    card.best = RunTimes{0.123, 1.9, 6.2, 9.8, 180.5, 9.923};
    // A prefilled 1000x750 photo lets the card draw without reading any file.
    card.photo = QImage(1000, 750, QImage::Format_RGB32);
    card.photo.fill(Qt::darkCyan);
    for (auto _ : st)
        benchmark::DoNotOptimize(TimeCard::draw(card).constBits());
}
BENCHMARK(BM_DrawCard)->Unit(benchmark::kMillisecond);

void BM_EncodeCardJpeg(benchmark::State &st)
{
    CardContent card;
    card.best = RunTimes{0.123, 1.9, 6.2, 9.8, 180.5, 9.923};
    const QImage image = TimeCard::draw(card);
    for (auto _ : st)
        benchmark::DoNotOptimize(JpegFile::encode(image, CardMaker::kQuality).size());
}
BENCHMARK(BM_EncodeCardJpeg)->Unit(benchmark::kMillisecond);

void BM_ReadCameraPhoto(benchmark::State &st)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    // The photo is written once; each iteration decodes it scaled to the card's photo box, which
    // is the read cost of one card.
    JpegFile::write(file, cameraPhoto(1), 85);
    for (auto _ : st)
        benchmark::DoNotOptimize(JpegFile::readScaled(file, TimeCard::kPhotoBox.size()).constBits());
}
BENCHMARK(BM_ReadCameraPhoto)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // An existing QT_QPA_PLATFORM value is kept; otherwise offscreen lets the drawing benchmarks
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
