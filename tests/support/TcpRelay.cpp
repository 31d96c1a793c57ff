/*
 * Runs the relay on its own thread: the constructor starts the thread, moves a context object onto
 * it and blocks until accept has opened a listener on a free local port, so port() is set once the
 * constructor returns. Each accepted client is paired with a fresh connection to the real server
 * in a Link that the lambdas of both sockets share. arm sets a one-shot fault under the mutex, and
 * fromClient checks it on every client packet.
 */
#include "support/TcpRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// stalled and cut belong to one connection, so a fault stops only the connection whose packet held
// the word.
struct TcpRelay::Link
{
    QTcpSocket *client = nullptr;
    QTcpSocket *server = nullptr;
    bool stalled = false;
    bool cut = false;
};

TcpRelay::TcpRelay(quint16 serverPort) : m_serverPort(serverPort)
{
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(m_context, [this] { accept(); }, Qt::BlockingQueuedConnection);
}

TcpRelay::~TcpRelay()
{
    // Deleting the context on its own thread also deletes the listener and the sockets parented to
    // it, before the thread is stopped.
    QMetaObject::invokeMethod(m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void TcpRelay::arm(Fault fault, const QByteArray &word)
{
    QMutexLocker lock(&m_mutex);
    m_fault = fault;
    m_word = word;
    m_fired = false;
}

void TcpRelay::accept()
{
    auto *listener = new QTcpServer(m_context);
    listener->listen(QHostAddress::LocalHost, 0);
    m_port = listener->serverPort();
    QObject::connect(listener, &QTcpServer::newConnection, m_context, [this, listener] {
        while (QTcpSocket *client = listener->nextPendingConnection()) {
            auto link = std::make_shared<Link>();
            link->client = client;
            link->server = new QTcpSocket(m_context);
            // Reparented so the accepted socket is deleted along with the context.
            client->setParent(m_context);
            QObject::connect(client, &QTcpSocket::readyRead, m_context, [this, link] { fromClient(*link); });
            QObject::connect(link->server, &QTcpSocket::readyRead, m_context, [this, link] { fromServer(*link); });
            // Either side gone ends the other, so the server sees its client leave.
            QObject::connect(client, &QTcpSocket::disconnected, m_context, [link] { link->server->abort(); });
            QObject::connect(link->server, &QTcpSocket::disconnected, m_context, [link] { link->client->abort(); });
            link->server->connectToHost(QHostAddress::LocalHost, m_serverPort);
        }
    });
}

void TcpRelay::fromClient(Link &link)
{
    const QByteArray data = link.client->readAll();
    if (link.stalled || link.cut)
        return;
    QMutexLocker lock(&m_mutex);
    const bool fires = !m_word.isEmpty() && data.contains(m_word);
    if (fires) {
        // Clearing the word makes the fault fire once; later packets, and later connections, pass
        // untouched.
        m_word.clear();
        m_fired = true;
    }
    // Drop aborts before writing, so the server never receives the packet.
    if (fires && m_fault == Fault::Drop) {
        link.client->abort();
        link.server->abort();
        return;
    }
    link.server->write(data);
    if (!fires)
        return;
    if (m_fault == Fault::Stall) {
        link.stalled = true;
    } else {
        link.cut = true;
    }
}

void TcpRelay::fromServer(Link &link)
{
    const QByteArray data = link.server->readAll();
    if (link.cut) {
        // The server has answered the packet: it was carried out; the answer never arrives.
        link.client->abort();
        link.server->abort();
        return;
    }
    // A stalled link swallows the server's answers as well.
    if (!link.stalled)
        link.client->write(data);
}
