#pragma once

#include "live/LiveBoard.h"
#include "live/LiveServer.h"

#include <QObject>
#include <QString>

class ConsoleDisplay;
struct ConsoleState;

// The live results page as the console runs it: the board fed by the console's labels and
// the server that shows it, in the console's language.
class LiveResults : public QObject
{
    Q_OBJECT
public:
    LiveResults(const ConsoleState &state, const ConsoleDisplay &display, QObject *parent = nullptr);

    // Serves on the port; false with the reason in *error when the port cannot be taken.
    bool start(quint16 port, QString *error = nullptr);
    void stop() { m_server.stop(); }
    bool isRunning() const { return m_server.isListening(); }
    quint16 port() const { return m_server.port(); }
    // The page's address at a host; empty without a host.
    QString address(const QString &host) const;
    // The address phones on the network use: this PC's own LAN address (the page is served
    // here even on a client station); empty while the page is off or the PC has no address.
    QString pageAddress() const;

    // The operator's line when the page starts or cannot.
    QString startedText() const;
    static QString failedText(quint16 port, const QString &error);

    LiveServer &server() { return m_server; }
    LiveBoard &board() { return m_board; }

private:
    const ConsoleState &m_state;
    LiveBoard m_board;
    LiveServer m_server;
};
