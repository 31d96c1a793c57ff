#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class LogList;
class QTcpSocket;

// IdHTTPServer1: the HTTP push endpoint the console switches on with the hardware link.
// No request is acted on: each one gets a small fixed answer and the console stays as it
// was. A request is read with a size bound and a time-out, and only a bounded number of
// connections is kept, so no client can hold the console.
class HttpPushListener : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8090;
    static constexpr qint64 kMaxRequestBytes = 64 * 1024;
    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr int kMaxConnections = 32;
    static constexpr int kLingerMs = 1000;
    // When every place is taken, the oldest connection that has held its place this long
    // gives it up to a new one: on a LAN a client that has not sent its request in a second
    // is not going to, and a crowd of such clients must not lock out a real request.
    static constexpr int kEvictableAfterMs = 1000;

    explicit HttpPushListener(QObject *parent = nullptr);
    ~HttpPushListener() override;

    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }

    // Listens on all interfaces; an active server stays as it is. False with the reason in
    // *error when the port cannot be taken.
    bool start(QString *error = nullptr);
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }
    int connectionCount() const { return int(m_open.size()); }

    // The connect button's step: start, then the start line or the error line in Memo1.
    void startLogged(LogList &memo1);
    QString startedText() const;
    static QString failedText(const QString &error);

signals:
    // Each answer given, by status code (for watching the endpoint, not for acting on it).
    void answered(int status);

private:
    void acceptPending();
    // Makes room for a new connection; false when every connection is still too young.
    bool evictOldest();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, int status);

    QTcpServer m_server;
    quint16 m_port = kDefaultPort;
    int m_timeoutMs = kDefaultTimeoutMs;
    QList<QTcpSocket *> m_open; // in the order they came
};
