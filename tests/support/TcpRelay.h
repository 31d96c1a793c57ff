#pragma once

#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <atomic>

class QObject;

// A TCP relay between the program and its database server, on a thread of its own (the
// database calls block the test's thread). It passes bytes both ways until a fault it was
// armed with fires on the next client packet that holds a word.
class TcpRelay
{
public:
    enum class Fault {
        Stall, // the packet reaches the server, then nothing more either way (a dead switch)
        Cut,   // the packet reaches the server; the link is cut when its answer comes, which is dropped
        Drop,  // the link is cut with the packet still on its way
    };

    explicit TcpRelay(quint16 serverPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    quint16 port() const { return m_port; }
    void arm(Fault fault, const QByteArray &word);
    bool fired() const { return m_fired; }

private:
    struct Link;
    void accept();
    void fromClient(Link &link);
    void fromServer(Link &link);

    quint16 m_serverPort;
    quint16 m_port = 0;
    QThread m_thread;
    QObject *m_context = nullptr; // lives in m_thread
    QMutex m_mutex;
    QByteArray m_word;
    Fault m_fault = Fault::Stall;
    std::atomic<bool> m_fired{false};
};
