// The live results page: switched on by bd.ini, the environment or the settings window.
#include "app/ConsoleApp.h"

#include "live/LiveSettings.h"
#include "live/LiveStandings.h"

void ConsoleApp::wireLiveResults()
{
    const LiveSettings settings = LiveSettings::load(QStringLiteral("bd.ini"));
    m_livePort = settings.port;
    if (settings.enabled)
        switchLiveResults(true);
}

bool ConsoleApp::switchLiveResults(bool on)
{
    if (!on) {
        m_live.stop();
        return false;
    }
    QString error;
    if (!m_live.start(m_livePort, &error)) {
        // The race goes on without the page; the operator is told why.
        m_errors.report(LiveResults::failedText(m_livePort, error));
        return false;
    }
    m_debugLog.append(m_live.startedText());
    refreshLiveStandings();
    return true;
}

void ConsoleApp::refreshLiveStandings()
{
    if (!m_live.isRunning() || !m_state.codEvento)
        return;
    // A failed read leaves the page's last classification and never stops the console.
    guarded([this] { m_live.board().setStandings(LiveStandings::read(m_connection, m_state.codEvento)); });
}
