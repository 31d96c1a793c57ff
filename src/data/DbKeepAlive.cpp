/*
 * Keeps the race database link alive on a 30 s timer, which start() begins. Each tick either
 * reopens a closed connection or pings an open one. A failed ping closes the connection, logs the
 * loss and passes the error text to the report callback, so reconnecting waits for a later tick.
 */
#include "data/DbKeepAlive.h"

#include "common/LogList.h"
#include "data/RaceConnection.h"
#include "platform/Clock.h"

// The constructor only configures the timer; nothing is pinged until start() is called.
DbKeepAlive::DbKeepAlive(RaceConnection &connection, LogList &messageLog,
                         std::function<void(const QString &)> reportError, QObject *parent)
    : QObject(parent), m_connection(connection), m_messageLog(messageLog), m_reportError(std::move(reportError))
{
    m_timer.setObjectName(QStringLiteral("tmrPingMysql"));
    m_timer.setInterval(30000);
    connect(&m_timer, &QTimer::timeout, this, &DbKeepAlive::tmrPingMysqlTimer);
}

void DbKeepAlive::log(const QString &text)
{
    m_messageLog.append(Clock::stamp() + text);
}

// When the connection was closed, a tick only tries to reopen it. Success is logged, failure is
// silent, and neither is pinged in the same tick.
void DbKeepAlive::tmrPingMysqlTimer()
{
    if (!m_connection.isOpen()) {
        if (m_connection.tryOpen())
            log(QStringLiteral(" : Conexão com o banco de dados restabelecida"));
        return;
    }
    QString error;
    if (m_connection.ping(&error)) {
        log(QStringLiteral(" : PingBD"));
        return;
    }
    // Closing here makes the next tick take the reopen branch instead of pinging again.
    m_connection.close();
    log(QStringLiteral(" : Conexão com o banco de dados perdida"));
    m_reportError(error);
}
