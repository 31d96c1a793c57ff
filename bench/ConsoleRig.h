#pragma once

// The real console window offscreen with its controller on a pseudo-terminal and the private
// database, and the measure of one time line from the controller's last byte to its label.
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
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace bench {

// The program's database, made fresh in run().
inline TestDatabase *g_db = nullptr;

inline void prepare(TestDatabase &db)
{
    db.exec("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'COPA', 'N')");
    db.exec("INSERT INTO evento (CODIGO, EVENTO, LOCAL, COD_CAMPEONATO) VALUES (5, 'ETAPA 1', 'AUTODROMO', 1)");
    db.exec("INSERT INTO configuracao (EQUIPAMENTO, LADO_PISTA, S_50M, S_100M) VALUES ('E', 'E', '100M', '201M')");
    db.exec("INSERT INTO organizador (CODIGO, ORGANIZADOR, DT_CONEX_SITE, COD_EVENTO_ABERTO) "
            "VALUES (1, 'ORGANIZADOR', '2026-03-05', 5)");
}

// Runs the program's benchmarks against a fresh database of the given name.
inline int run(int argc, char **argv, const char *program, const QString &database)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(database);
    if (!db.isReady()) {
        std::fprintf(stderr, "%s: no database (%s); start scripts/dev-db\n", program, qPrintable(db.error()));
        return 1;
    }
    prepare(db);
    g_db = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The console as the operator runs it, its controller's far end kept here.
class ConsoleRig
{
public:
    explicit ConsoleRig(TestDatabase &db = *g_db)
    {
        ProgramFolder::setPath(m_programDir.path());
        m_conn.setSettings(db.settings());
        m_conn.open();
        m_dm.emplace(m_conn, m_dialogs);
        m_dm->qryConfiguracao->open();
        m_dm->qryEvento->setParam("codigo", 5);
        m_dm->qryEvento->open();
        m_dm->qryCampeonato->setParam("codigo", 1);
        m_dm->qryCampeonato->open();
        m_console.emplace(m_conn, *m_dm, m_dialogs, freeTcpPort());
        m_console->loadRaceContext();
        m_console->httpListener().setPort(freeTcpPort());
        m_console->window().resize(1366, 768);
        m_console->window().show();
    }
    ~ConsoleRig()
    {
        if (m_controller >= 0)
            ::close(m_controller);
    }
    ConsoleRig(const ConsoleRig &) = delete;
    ConsoleRig &operator=(const ConsoleRig &) = delete;

    ConsoleApp &console() { return *m_console; }

    // The connect button on a fresh pseudo-terminal; an error text when the port did not open.
    QString connectController()
    {
        m_controller = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_controller < 0 || grantpt(m_controller) != 0 || unlockpt(m_controller) != 0)
            return QStringLiteral("no pseudo-terminal");
        TfrmPrincipal &window = m_console->window();
        window.serialCombo()->setCurrentText(QString::fromLatin1(ptsname(m_controller)));
        window.findChild<QAbstractButton *>(QStringLiteral("btnConetaCom"))->click();
        return m_console->treeLink().isOpen() ? QString() : QStringLiteral("the console did not open the controller's port");
    }

    // Each iteration: one "RA" line written, the event loop run until lblRA shows it. The
    // slowest and the 99th percentile go with the mean, against the 16 ms of one frame.
    // gapMs of event loop, untimed, between lines: a controller's time lines come tens of
    // milliseconds apart, so what one line set going is out of the way of the next.
    void measureLineToLabel(benchmark::State &bench, int gapMs = 0)
    {
        auto *label = m_console->window().findChild<QLabel *>(QStringLiteral("lblRA"));
        std::vector<double> ms;
        char drain[512];
        for (auto _ : bench) {
            const QString expected = QStringLiteral("0.%1").arg(100 + m_lines++ % 900);
            const QByteArray line = "RA" + expected.toLatin1() + '\n';
            QElapsedTimer timer;
            timer.start();
            if (::write(m_controller, line.constData(), size_t(line.size())) != line.size()) {
                bench.SkipWithError("write to the pseudo-terminal failed");
                break;
            }
            while (label->text() != expected && timer.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            bench.SetIterationTime(seconds);
            ms.push_back(seconds * 1000);
            if (label->text() != expected) {
                bench.SkipWithError("the label never showed the time");
                break;
            }
            while (::read(m_controller, drain, sizeof drain) > 0) {
            }
            if (gapMs > 0) {
                QEventLoop idle;
                QTimer::singleShot(gapMs, &idle, &QEventLoop::quit);
                idle.exec();
            }
        }
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        bench.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        bench.counters["max_ms"] = ms.back();
    }

private:
    QTemporaryDir m_programDir;
    VirtualClock m_clock{QDateTime(QDate(2026, 3, 5), QTime(15, 4, 5))};
    ClockScope m_scope{m_clock};
    RaceConnection m_conn;
    ScriptedDialogs m_dialogs;
    std::optional<TDM> m_dm;
    std::optional<ConsoleApp> m_console;
    int m_controller = -1;
    int m_lines = 0;
};

} // namespace bench
