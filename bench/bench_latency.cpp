// The time from the controller's last byte of a time line to the new text of its label on the
// real console window (offscreen): the serial read, framing, decoding, state and display.
// The controller is the far end of a pseudo-terminal; the database is the private server.
#include "app/ConsoleApp.h"
#include "common/ProgramFolder.h"
#include "data/DataModule.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"
#include "support/FreePorts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
TestDatabase *g_db = nullptr;

void prepare(TestDatabase &db)
{
    db.exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA', 'N')");
    db.exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
    db.exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M) VALUES ('E', 'E', '100M', '201M')");
    db.exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, DT_CONEX_SITE, COD_EVENTO_ABERTO) "
            "VALUES (1, 'ORGANIZADOR', '2026-03-05', 5)");
}

void BM_LineToLabel(benchmark::State &bench)
{
    QTemporaryDir programDir;
    ProgramFolder::setPath(programDir.path());
    VirtualClock clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
    ClockScope scope{clock};
    RaceConnection conn;
    conn.setSettings(g_db->settings());
    conn.open();
    ScriptedDialogs dialogs;
    TDM dm(conn, dialogs);
    dm.qryConfiguracao->open();
    dm.qryEvento->setParam("codigo", 5);
    dm.qryEvento->open();
    dm.qryCampeonato->setParam("codigo", 1);
    dm.qryCampeonato->open();
    ConsoleApp console(conn, dm, dialogs, freeTcpPort());
    console.loadRaceContext();
    TfrmPrincipal &window = console.window();
    window.resize(1366, 768);
    window.show();

    const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
        bench.SkipWithError("no pseudo-terminal");
        return;
    }
    window.serialCombo()->setCurrentText(QString::fromLatin1(ptsname(controller)));
    window.findChild<QAbstractButton *>(QStringLiteral("btnConetaCom"))->click();
    if (!console.treeLink().isOpen()) {
        bench.SkipWithError("the console did not open the controller's port");
        return;
    }
    auto *label = window.findChild<QLabel *>(QStringLiteral("lblRA"));
    char drain[512];
    int n = 0;
    for (auto _ : bench) {
        const QString expected = QStringLiteral("0.%1").arg(100 + n++ % 900);
        const QByteArray line = "RA" + expected.toLatin1() + '\n';
        QElapsedTimer timer;
        timer.start();
        if (::write(controller, line.constData(), size_t(line.size())) != line.size()) {
            bench.SkipWithError("write to the pseudo-terminal failed");
            break;
        }
        while (label->text() != expected && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        bench.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (label->text() != expected) {
            bench.SkipWithError("the label never showed the time");
            break;
        }
        while (::read(controller, drain, sizeof drain) > 0) {
        }
    }
    ::close(controller);
}
BENCHMARK(BM_LineToLabel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(QStringLiteral("benchlatency"));
    if (!db.isReady()) {
        std::fprintf(stderr, "bench_latency: no database (%s); start scripts/dev-db\n", qPrintable(db.error()));
        return 1;
    }
    prepare(db);
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
