/*
 * Ties the scoreboard to its HTTP server. The server's three content callbacks are called at each
 * request: they read the board's snapshot or render the page in the console's current language.
 * The board's ready SSE messages reach every open stream through a queued connection.
 */
#include "live/LiveResults.h"

#include "live/LivePage.h"
#include "net/StationAddress.h"
#include "race/ConsoleState.h"

#include <QJsonDocument>

LiveResults::LiveResults(const ConsoleState &state, const ConsoleDisplay &display, QObject *parent)
    : QObject(parent), m_state(state), m_board(state, display), m_server(this)
{
    // Evaluated per request, so a change of the console's language shows on the next page load.
    m_server.page = [this] { return LivePage::html(m_state.language); };
    m_server.stateJson = [this] { return QJsonDocument(m_board.snapshot()).toJson(QJsonDocument::Compact); };
    m_server.snapshotEvent = [this] { return LiveBoard::sseEvent("snapshot", m_board.snapshot()); };
    // Queued: two hundred pages are written once the controller's line is through the
    // console, not in the middle of it.
    connect(&m_board, &LiveBoard::event, &m_server, &LiveServer::broadcast, Qt::QueuedConnection);
}

bool LiveResults::start(quint16 port, QString *error)
{
    // LiveServer::start returns true while it is already listening, whatever the port, so a new
    // port needs the old listener closed first. Asking for the same port keeps the running server
    // and its streams.
    if (m_server.isListening() && m_server.port() != port)
        m_server.stop();
    m_server.setPort(port);
    return m_server.start(error);
}

QString LiveResults::address(const QString &host) const
{
    if (host.isEmpty())
        return QString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(m_server.port());
}

QString LiveResults::pageAddress() const
{
    return isRunning() ? address(StationAddress::forClients(QString())) : QString();
}

QString LiveResults::startedText() const
{
    return QStringLiteral("Resultados ao vivo na porta %1.").arg(m_server.port());
}

QString LiveResults::failedText(quint16 port, const QString &error)
{
    return QStringLiteral("Resultados ao vivo não ativados na porta %1: %2").arg(port).arg(error);
}
