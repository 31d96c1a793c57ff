#pragma once

#include "net/CompanionClient.h"
#include "net/CompanionHub.h"

#include <QObject>

class LogList;

// The hub and the console's own client together, started the way the console window
// needs them at each activation.
class CompanionLink : public QObject
{
    Q_OBJECT
public:
    explicit CompanionLink(LogList &memo1, quint16 port = CompanionHub::kDefaultPort,
                           QObject *parent = nullptr);

    // Hub listening if it is not, then the client connected if it is not. With the hub
    // down the client still tries the port, reaching whatever listens there.
    void activate();

    CompanionHub &hub() { return m_hub; }
    CompanionClient &client() { return m_client; }
    CompanionSender &sender() { return m_client; }

private:
    CompanionClient m_client; // before the hub, which sends its greeting through it
    CompanionHub m_hub;
};
