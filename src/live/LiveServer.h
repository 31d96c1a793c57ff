#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// The live results page's server: one read-only page, its state as JSON and a stream of
// Server-Sent Events. Requests are size- and time-bounded, connections capped, and a page
// that does not take its events fast enough is dropped rather than buffered without end.
class LiveServer : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8091;
    static constexpr int kMaxConnections = 200;
    static constexpr qint64 kMaxRequestBytes = 8 * 1024;
    static constexpr int kRequestTimeoutMs = 5000;
    static constexpr qint64 kDefaultSendLimit = 256 * 1024;
    static constexpr int kKeepAliveMs = 15000;

    explicit LiveServer(QObject *parent = nullptr);
    ~LiveServer() override;

    // What the server answers with, asked at each request so a late page sees the present.
    std::function<QByteArray()> page;      // the HTML page
    std::function<QByteArray()> stateJson; // the board's snapshot as JSON
    std::function<QByteArray()> snapshotEvent; // the first SSE message of a stream

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    // Bytes a stream may have waiting to be sent before its page is dropped.
    void setSendLimit(qint64 bytes) { m_sendLimit = bytes; }
    // How long a request may take to arrive, and an answered peer to leave.
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }

    // Listens on all interfaces; false with the reason in *error when the port is taken.
    bool start(QString *error = nullptr);
    void stop();
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }
    int connectionCount() const { return m_open; }
    int streamCount() const { return int(m_streams.size()); }

    // Sends one SSE message to every open stream.
    void broadcast(const QByteArray &message);

signals:
    void answered(int status);
    void streamDropped();

private:
    void acceptPending();
    void route(QTcpSocket *socket, const QByteArray &method, const QByteArray &target);
    void answer(QTcpSocket *socket, int status, const QByteArray &type = QByteArray(),
                const QByteArray &body = QByteArray(), bool headOnly = false);
    void openStream(QTcpSocket *socket);
    bool sendTo(QTcpSocket *socket, const QByteArray &bytes);

    QTcpServer m_server;
    quint16 m_port = kDefaultPort;
    qint64 m_sendLimit = kDefaultSendLimit;
    int m_requestTimeoutMs = kRequestTimeoutMs;
    int m_open = 0;
    QList<QPointer<QTcpSocket>> m_streams;
};
