/*
 * Serves the live page over HTTP/1.1 with one request per connection. Each accepted socket gets a
 * request reader, a timeout and a capped read buffer. A complete request is routed to the page,
 * the JSON state or the event stream; any other outcome is a short plain-text answer, after which
 * the socket closes. Stream sockets stay in m_streams and receive each broadcast and a periodic
 * ping through sendTo, which aborts any stream whose unsent bytes pile up too high. m_open counts
 * accepted sockets until they are destroyed.
 */
#include "live/LiveServer.h"

#include "net/HttpRequestReader.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

// Nothing on the page comes from elsewhere, and nothing may be framed or sniffed.
const QByteArray kSecurityHeaders =
    "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src data:\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: DENY\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

// The query string is ignored, so "/state.json?t=1" routes as "/state.json".
QByteArray path(const QByteArray &target)
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

} // namespace

LiveServer::LiveServer(QObject *parent) : QObject(parent), m_server(this)
{
    m_server.setMaxPendingConnections(kMaxConnections);
    // A crowd opening the page at once must not overflow the kernel's queue.
    m_server.setListenBacklogSize(kMaxConnections);
    connect(&m_server, &QTcpServer::newConnection, this, &LiveServer::acceptPending);
    auto *keepAlive = new QTimer(this);
    // A comment line now and then keeps proxies from closing a quiet stream and lets a
    // page that vanished with the Wi-Fi be found and dropped.
    connect(keepAlive, &QTimer::timeout, this, [this] { broadcast(": ping\n\n"); });
    // The ping goes through broadcast and sendTo, so a page that has stopped reading also fills up
    // toward the send limit and gets dropped.
    keepAlive->start(kKeepAliveMs);
}

LiveServer::~LiveServer()
{
    // The sockets are children of m_server, which is destroyed after this body runs. Cutting their
    // connections to this keeps the destroyed handlers from touching m_open or m_streams of a
    // server that is going away.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool LiveServer::start(QString *error)
{
    if (m_server.isListening())
        return true;
    if (m_server.listen(QHostAddress::Any, m_port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

void LiveServer::stop()
{
    // Aborting a socket disconnects it, and its deletion follows later; m_open falls as each
    // socket is destroyed, not here.
    m_server.close();
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->abort();
    m_streams.clear();
}

void LiveServer::acceptPending()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Refused sockets are not counted in m_open and get no reader. The single-shot abort
        // removes one that never reads its 503.
        if (m_open >= kMaxConnections) {
            // Told plainly, so the page's own reconnect tries again later.
            socket->write("HTTP/1.1 503 Service Unavailable\r\nRetry-After: 10\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(m_requestTimeoutMs, socket, [socket] { socket->abort(); });
            emit answered(503);
            continue;
        }
        ++m_open;
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Buffering at most one byte beyond kMaxRequestBytes lets the reader, built with the same
        // limit, see that a request went over it.
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        // Captured by the readyRead handler, so the reader lives as long as that connection.
        auto reader = std::make_shared<HttpRequestReader>(kMaxRequestBytes);
        // Parented to the socket, so the timer is deleted with it and cannot fire for a socket
        // that is gone.
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, socket] { answer(socket, 408); });
        timer->start(m_requestTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader, timer] {
            // Read even after an answer, so further bytes are drained rather than left filling the
            // capped buffer.
            const QByteArray bytes = socket->readAll();
            if (reader->state() != HttpRequestReader::State::Reading)
                return; // answered already; further input is ignored
            switch (reader->feed(bytes)) {
            case HttpRequestReader::State::Reading: return;
            case HttpRequestReader::State::Malformed: timer->stop(); answer(socket, 400); return;
            case HttpRequestReader::State::TooLarge: timer->stop(); answer(socket, 413); return;
            case HttpRequestReader::State::Complete: timer->stop(); route(socket, reader->method(), reader->target());
            }
        });
    }
}

void LiveServer::route(QTcpSocket *socket, const QByteArray &method, const QByteArray &target)
{
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        answer(socket, 405); // no write path at all
        return;
    }
    // HEAD of the page or of the state gets headers only; HEAD of /events, like any unknown path,
    // gets 404.
    const QByteArray p = path(target);
    if (p == "/" || p == "/index.html")
        answer(socket, 200, "text/html; charset=utf-8", page ? page() : QByteArray(), head);
    else if (p == "/state.json")
        answer(socket, 200, "application/json", stateJson ? stateJson() : QByteArray("{}"), head);
    else if (p == "/events" && !head)
        openStream(socket);
    else
        answer(socket, 404);
}

void LiveServer::answer(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body,
                        bool headOnly)
{
    // An error carries its reason phrase as the body; for example, 404 sends "Not Found\n" with a
    // Content-Length of 10. For HEAD the length is still that of the full body.
    const QByteArray text = status == 200 ? body : reason(status) + '\n';
    const QByteArray contentType = status == 200 ? type : QByteArray("text/plain; charset=utf-8");
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\nContent-Type: "
                     + contentType + "\r\nContent-Length: " + QByteArray::number(text.size()) + "\r\n"
                     + (status == 405 ? QByteArray("Allow: GET, HEAD\r\n") : QByteArray()) + kSecurityHeaders
                     + "Connection: close\r\n\r\n";
    if (!headOnly)
        out += text;
    socket->write(out);
    // Closes once the written bytes have gone out; disconnected then deletes the socket.
    socket->disconnectFromHost();
    emit answered(status);
    // A peer that takes nothing cannot keep the socket either.
    QTimer::singleShot(m_requestTimeoutMs, socket, [socket] { socket->abort(); });
}

void LiveServer::openStream(QTcpSocket *socket)
{
    // Sent with no Content-Length, so the response stays open. "retry: 3000" sets the browser's
    // reconnect delay to 3000 ms.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream; charset=utf-8\r\n" + kSecurityHeaders
                  + "Connection: keep-alive\r\n\r\nretry: 3000\n\n");
    emit answered(200);
    m_streams.append(socket);
    // The list holds QPointers, so a destroyed socket leaves a null entry; it is pruned here or
    // after the next broadcast.
    connect(socket, &QObject::destroyed, this, [this] { m_streams.removeAll(nullptr); });
    // The first message carries the whole current state, so a new or reconnected page needs
    // nothing from earlier events.
    if (snapshotEvent)
        sendTo(socket, snapshotEvent());
}

bool LiveServer::sendTo(QTcpSocket *socket, const QByteArray &bytes)
{
    // With the default 256 KiB limit, for example, 250 KiB still queued plus a 10 KiB message goes
    // over, and the page is dropped.
    if (socket->bytesToWrite() + bytes.size() > m_sendLimit) {
        // A page that cannot keep up gets the whole state again when it reconnects.
        m_streams.removeAll(socket);
        socket->abort();
        emit streamDropped();
        return false;
    }
    socket->write(bytes);
    return true;
}

void LiveServer::broadcast(const QByteArray &message)
{
    // Iterates over a copy, because sendTo removes dropped sockets from m_streams during the loop.
    const QList<QPointer<QTcpSocket>> streams = m_streams;
    for (const QPointer<QTcpSocket> &socket : streams)
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            sendTo(socket, message);
    m_streams.removeAll(nullptr);
}
