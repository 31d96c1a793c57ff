/*
 * Runs a bounded HTTP endpoint that answers every request with a fixed status and never acts on
 * it. acceptPending gives each connection a request reader, a single-shot timeout timer and an
 * opening time. readyRead feeds the reader until it reaches a final state, and answer writes the
 * response once and then closes the connection. m_open lists live sockets in arrival order, and
 * evictOldest frees its head when every place is taken.
 */
#include "net/HttpPushListener.h"

#include "common/ConsoleLog.h"
#include "net/HttpRequestReader.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Per-socket flags: whether an answer has gone out, and when the connection was accepted on the
// program clock.
const char *kAnsweredProperty = "httpAnswered";
const char *kOpenedAtProperty = "httpOpenedAt";

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    default: return "Error";
    }
}

QByteArray response(int status)
{
    // The body is the reason phrase plus a newline, so a 200 answer carries Content-Length 3.
    const QByteArray body = reason(status) + '\n';
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status)
           + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

int statusFor(HttpRequestReader::State state)
{
    switch (state) {
    case HttpRequestReader::State::Complete: return 200;
    case HttpRequestReader::State::Malformed: return 400;
    case HttpRequestReader::State::TooLarge: return 413;
    case HttpRequestReader::State::Reading: break;
    }
    // Reading maps to 0, which the read handler treats as "no answer yet".
    return 0;
}

} // namespace

HttpPushListener::HttpPushListener(QObject *parent) : QObject(parent), m_server(this)
{
    m_server.setObjectName(QStringLiteral("IdHTTPServer1"));
    m_server.setMaxPendingConnections(kMaxConnections);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpPushListener::acceptPending);
}

HttpPushListener::~HttpPushListener()
{
    // The sockets die with the server; none may call back into a listener going away.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool HttpPushListener::start(QString *error)
{
    if (m_server.isListening())
        return true;
    if (m_server.listen(QHostAddress::Any, m_port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

QString HttpPushListener::startedText() const
{
    return QStringLiteral("Servidor HTTP ON na porta %1 (endpoint /push).").arg(m_port);
}

QString HttpPushListener::failedText(const QString &error)
{
    return QStringLiteral("Erro ao ligar servidor: ") + error;
}

void HttpPushListener::startLogged(LogList &memo1)
{
    QString error;
    const QString text = start(&error) ? startedText() : failedText(error);
    ConsoleLog::log(memo1, text, Clock::current().now());
}

void HttpPushListener::acceptPending()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // When all places are full and even the oldest is too young to evict, the new connection
        // is aborted instead.
        if (m_open.size() >= kMaxConnections && !evictOldest()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_open.append(socket);
        socket->setProperty(kOpenedAtProperty, Clock::current().elapsedMs());
        // Keeps m_open in step with sockets deleted after they close.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_open.removeOne(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Qt buffers one byte more than the reader allows, which is just enough for the reader to
        // see that the request is over the limit.
        socket->setReadBufferSize(kMaxRequestBytes + 1);
        auto reader = std::make_shared<HttpRequestReader>(kMaxRequestBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] {
            // After an answer, incoming bytes are drained and thrown away while the socket
            // lingers, so they do not pile up.
            if (socket->property(kAnsweredProperty).toBool()) {
                socket->readAll(); // the answer is out; the rest is not read
                return;
            }
            if (const int status = statusFor(reader->feed(socket->readAll())))
                answer(socket, status);
        });
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        // The timer is a child of the socket and dies with it; answer and evictOldest find it
        // through findChildren to stop it.
        connect(timer, &QTimer::timeout, this, [this, socket] { answer(socket, 408); });
        timer->start(m_timeoutMs);
    }
}

bool HttpPushListener::evictOldest()
{
    QTcpSocket *oldest = m_open.first();
    // Only the head of m_open is tested: it is in arrival order, so if the oldest connection is
    // too young, every other one is too.
    if (Clock::current().elapsedMs() - oldest->property(kOpenedAtProperty).toLongLong() < kEvictableAfterMs)
        return false;
    m_open.removeFirst();
    // Disconnecting from the listener also removes the destroyed handler, which is why the socket
    // is removed from m_open by hand above.
    oldest->disconnect(this);
    for (QTimer *timer : oldest->findChildren<QTimer *>())
        timer->stop();
    oldest->abort();
    oldest->deleteLater();
    return true;
}

void HttpPushListener::answer(QTcpSocket *socket, int status)
{
    // Only the first status counts, so a late timeout after a reader result is ignored.
    if (socket->property(kAnsweredProperty).toBool())
        return;
    socket->setProperty(kAnsweredProperty, true);
    for (QTimer *timer : socket->findChildren<QTimer *>())
        timer->stop();
    socket->write(response(status));
    emit answered(status);
    if (status == 200) {
        socket->disconnectFromHost();
    } else {
        // Closing on unread input resets the connection and the client may lose the answer:
        // keep discarding for a moment, then close.
        QTimer::singleShot(std::min(m_timeoutMs, kLingerMs), socket, [socket] { socket->disconnectFromHost(); });
    }
    // A peer that takes nothing cannot keep the socket either.
    QTimer::singleShot(m_timeoutMs + kLingerMs, socket, [socket] { socket->abort(); });
}
