// bench_latency's line-to-label measure while the console's network side is flooded by peers
// on a thread of their own, as peers on the LAN would load its event loop: fifty hub
// companions (one never reading, one pouring out garbage), a hundred slow HTTP clients, two
// hundred pages on the live results stream. Each peer that is let go comes back.
#include "ConsoleRig.h"

#include "live/LiveResults.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <utility>

namespace {

enum class Role { Reader, Stalled, Pourer, SlowRequest, Stream };

std::atomic<int> g_comebacks{0};

class Peer : public QObject
{
public:
    Peer(quint16 port, Role role) : m_port(port), m_role(role)
    {
        if (role == Role::Stalled)
            m_socket.setReadBufferSize(4096); // and never read: the system's buffers fill up
        else
            connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_socket.readAll(); });
        if (role == Role::Pourer) {
            m_garbage.resize(64 * 1024);
            QRandomGenerator(20261213).fillRange(reinterpret_cast<quint32 *>(m_garbage.data()), m_garbage.size() / 4);
            connect(&m_socket, &QTcpSocket::bytesWritten, this, &Peer::pour);
        }
        connect(&m_socket, &QTcpSocket::connected, this, &Peer::begin);
        connect(&m_socket, &QTcpSocket::disconnected, this, &Peer::comeBack);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                comeBack();
        });
        // A slow client keeps its request open a line at a time.
        m_trickle.setInterval(1000);
        connect(&m_trickle, &QTimer::timeout, this, [this] { m_socket.write("X-Wait: 1\r\n"); });
        m_socket.connectToHost(QHostAddress::LocalHost, m_port);
    }

private:
    void begin()
    {
        switch (m_role) {
        case Role::Pourer: pour(); break;
        case Role::SlowRequest:
            m_socket.write("GET /push HTTP/1.1\r\nHost: pc\r\n");
            m_trickle.start();
            break;
        case Role::Stream: m_socket.write("GET /events HTTP/1.1\r\nHost: pc\r\nAccept: text/event-stream\r\n\r\n"); break;
        case Role::Reader:
        case Role::Stalled: break;
        }
    }
    void pour()
    {
        while (m_socket.state() == QAbstractSocket::ConnectedState && m_socket.bytesToWrite() < 256 * 1024)
            m_socket.write(m_garbage);
    }
    void comeBack()
    {
        if (m_leaving)
            return; // disconnected and the error both report one loss
        m_leaving = true;
        m_trickle.stop();
        ++g_comebacks;
        QTimer::singleShot(100, this, [this] {
            m_leaving = false;
            m_socket.abort();
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        });
    }

    QTcpSocket m_socket{this};
    QTimer m_trickle{this};
    QByteArray m_garbage;
    quint16 m_port;
    Role m_role;
    bool m_leaving = false;
};

// The crowd lives and dies on its own thread, with its own event loop.
class Crowd : public QThread
{
public:
    void add(quint16 port, Role role, int count) { m_members.push_back({port, role, count}); }
    ~Crowd() override
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        std::vector<std::unique_ptr<Peer>> peers;
        for (const Member &m : m_members)
            for (int i = 0; i < m.count; ++i)
                peers.push_back(std::make_unique<Peer>(m.port, m.role));
        exec();
    }

private:
    struct Member
    {
        quint16 port;
        Role role;
        int count;
    };
    std::vector<Member> m_members;
};

// Runs the console's event loop until the crowd is in (five seconds at most), then a moment
// more for the floods to reach their pace.
template<typename Ready> void settle(Ready ready)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const qint64 in = timer.elapsed();
    while (timer.elapsed() < in + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

template<typename Setup> void measureUnder(benchmark::State &bench, Setup setup)
{
    bench::ConsoleRig rig;
    if (const QString error = rig.connectController(); !error.isEmpty()) {
        bench.SkipWithError(qPrintable(error));
        return;
    }
    Crowd crowd;
    setup(rig.console(), crowd);
    const int comebacksBefore = g_comebacks;
    rig.measureLineToLabel(bench, int(bench.range(0)));
    bench.counters["comebacks"] = g_comebacks - comebacksBefore;
}

void BM_LineToLabel_Idle(benchmark::State &bench)
{
    measureUnder(bench, [](ConsoleApp &, Crowd &) {});
}

void BM_LineToLabel_HubFlood(benchmark::State &bench)
{
    measureUnder(bench, [&bench](ConsoleApp &console, Crowd &crowd) {
        CompanionHub &hub = console.companions().hub();
        console.companions().activate();
        crowd.add(hub.serverPort(), Role::Reader, 48);
        crowd.add(hub.serverPort(), Role::Stalled, 1);
        crowd.add(hub.serverPort(), Role::Pourer, 1);
        crowd.start();
        settle([&] { return hub.connectionCount() >= 49; });
        bench.counters["hub_peers"] = hub.connectionCount();
    });
}

void BM_LineToLabel_SlowHttp(benchmark::State &bench)
{
    measureUnder(bench, [&bench](ConsoleApp &console, Crowd &crowd) {
        HttpPushListener &http = console.httpListener();
        if (!http.isListening()) {
            bench.SkipWithError("the HTTP listener did not start");
            return;
        }
        crowd.add(http.serverPort(), Role::SlowRequest, 100);
        crowd.start();
        settle([&] { return http.connectionCount() >= HttpPushListener::kMaxConnections; });
        bench.counters["http_open"] = http.connectionCount();
    });
}

void BM_LineToLabel_LiveStreams(benchmark::State &bench)
{
    measureUnder(bench, [&bench](ConsoleApp &console, Crowd &crowd) {
        LiveResults &live = console.liveResults();
        if (!live.start(freeTcpPort())) {
            bench.SkipWithError("the live page did not start");
            return;
        }
        crowd.add(live.server().serverPort(), Role::Stream, 200);
        crowd.start();
        settle([&] { return live.server().streamCount() >= 200; });
        bench.counters["streams"] = live.server().streamCount();
    });
}

BENCHMARK(BM_LineToLabel_Idle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500)->ArgName("gap_ms")->Arg(0)->Arg(20);
BENCHMARK(BM_LineToLabel_HubFlood)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500)->ArgName("gap_ms")->Arg(0)->Arg(20);
BENCHMARK(BM_LineToLabel_SlowHttp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500)->ArgName("gap_ms")->Arg(0)->Arg(20);
BENCHMARK(BM_LineToLabel_LiveStreams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500)->ArgName("gap_ms")->Arg(0)->Arg(20);

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv, "bench_flood", QStringLiteral("benchflood"));
}
