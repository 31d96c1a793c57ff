#pragma once

#include <QString>

// Live status for companion programs: each message is key + value + "@" in one write
// on the console's own hub client. Dropped when the client is not connected.
class CompanionSender
{
public:
    virtual ~CompanionSender() = default;
    virtual void send(const QString &key, const QString &value = QString()) = 0;
};
