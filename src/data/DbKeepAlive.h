#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class LogList;
class RaceConnection;

// Pings the race database every 30 s. A failed ping closes the connection and reports the
// error; the next tick reopens it once the server answers again. Nothing that failed is
// retried: only the link itself is restored.
class DbKeepAlive : public QObject
{
    Q_OBJECT
public:
    DbKeepAlive(RaceConnection &connection, LogList &messageLog,
                std::function<void(const QString &)> reportError, QObject *parent = nullptr);

    QTimer *tmrPingMysql() { return &m_timer; }
    void start() { m_timer.start(); }
    void tmrPingMysqlTimer();

private:
    void log(const QString &text);

    RaceConnection &m_connection;
    LogList &m_messageLog;
    std::function<void(const QString &)> m_reportError;
    QTimer m_timer;
};
