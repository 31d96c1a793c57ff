#pragma once

#include "data/DbSettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class QSqlQuery;

// The one connection to the race database. It never reconnects behind the caller's back:
// the client library's auto-reconnect would silently drop prepared statements and session
// settings, so a lost link is closed and reopened explicitly (see DbKeepAlive).
class RaceConnection
{
public:
    explicit RaceConnection(const QString &connectionName = QStringLiteral("race"));
    ~RaceConnection();
    RaceConnection(const RaceConnection &) = delete;
    RaceConnection &operator=(const RaceConnection &) = delete;

    const DbSettings &settings() const { return m_settings; }
    void setSettings(const DbSettings &settings) { m_settings = settings; }
    void setHost(const QString &host) { m_settings.host = host; }

    // Throws DbError with the client library's message.
    void open();
    bool tryOpen(QString *error = nullptr);
    void close();
    bool isOpen() const;
    // Asks the server whether the link is alive, without reconnecting.
    bool ping(QString *error = nullptr);
    // A link the server dropped (restarted, killed) is opened again; true when it is usable.
    bool reconnectIfLost(QString *error = nullptr);

    QSqlDatabase database() const;
    const QString &name() const { return m_name; }

    // Runs a statement with named parameters; throws DbError on failure.
    QSqlQuery exec(const QString &sql, const QVariantMap &params = {}) const;

private:
    QString m_name;
    DbSettings m_settings;
};
