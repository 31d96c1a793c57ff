/*
 * Owns one named Qt SQL connection to a MySQL server. Every method finds it in Qt's connection
 * registry by that name instead of keeping a handle, so the registry entry is the state they
 * share. tryOpen closes any earlier link, then applies the current settings and session
 * statements, so it serves both the first open and a reopen; open is the throwing form of it. ping
 * reaches the native client handle beneath the Qt driver, and reconnectIfLost combines ping with
 * tryOpen. exec prepares, binds and runs a statement and throws DbError when any step fails.
 */
#include "data/RaceConnection.h"

#include "data/DbError.h"
#include "data/SqlParams.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <mysql.h>

RaceConnection::RaceConnection(const QString &connectionName) : m_name(connectionName) {}

// Closes the link before the name leaves the registry.
RaceConnection::~RaceConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void RaceConnection::open()
{
    QString error;
    if (!tryOpen(&error))
        throw DbError(error);
}

bool RaceConnection::tryOpen(QString *error)
{
    close();
    // On a reopen the entry already registered is reused without opening it, so the name is
    // registered only once and only the settings below change.
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase("QMYSQL", m_name);
    db.setHostName(m_settings.host);
    db.setPort(m_settings.port);
    db.setDatabaseName(m_settings.database);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    // Found rows: posting an unchanged row still counts as one row updated.
    // Timeouts keep a vanished server from freezing the console.
    QString options = QStringLiteral("CLIENT_FOUND_ROWS=1;MYSQL_OPT_CONNECT_TIMEOUT=5;"
                                     "MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                          .arg(m_settings.answerTimeout);
    // SSL options are added only when set: with only a CA file configured, the string ends in
    // ";SSL_CA=" followed by that path.
    for (const auto &[key, value] : {std::pair{"SSL_CA", m_settings.sslCa}, std::pair{"SSL_CERT", m_settings.sslCert},
                                     std::pair{"SSL_KEY", m_settings.sslKey}})
        if (!value.isEmpty())
            options += QStringLiteral(";%1=%2").arg(QLatin1String(key), value);
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // An empty Ssl_cipher value in column 1 of the status row means the link is plain, so it is
    // closed instead of being used.
    if (m_settings.tlsWanted()) {
        // The client library may fall back to a plain link; a configured TLS link may not.
        if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) || !q.next()
            || q.value(1).toString().isEmpty()) {
            if (error)
                *error = QStringLiteral("O servidor %1 não aceitou uma conexão cifrada (TLS).").arg(m_settings.host);
            db.close();
            return false;
        }
    }
    // These statements run after every open, reopens included. Any failure closes the link, so
    // isOpen never reports a half-configured session.
    for (const char *stmt : {"SET NAMES utf8mb4",
                             "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED",
                             "SET autocommit = 1"}) {
        if (!q.exec(QString::fromLatin1(stmt))) {
            if (error)
                *error = q.lastError().text();
            db.close();
            return false;
        }
    }
    return true;
}

void RaceConnection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
}

bool RaceConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool RaceConnection::ping(QString *error)
{
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("Sem conexão com o banco de dados");
        return false;
    }
    const QVariant handle = database().driver()->handle();
    // The driver registers the handle under the struct's own name.
    const bool isMysql = handle.isValid()
                         && (qstrcmp(handle.typeName(), "MYSQL*") == 0 || qstrcmp(handle.typeName(), "st_mysql*") == 0);
    if (!isMysql) {
        if (error)
            *error = QStringLiteral("Conexão sem manipulador nativo");
        return false;
    }
    // The variant holds a MYSQL pointer and data() points at that pointer, so it is dereferenced
    // twice.
    MYSQL *mysql = *static_cast<MYSQL *const *>(handle.data());
    if (!mysql || mysql_ping(mysql) != 0) {
        if (error)
            *error = mysql ? QString::fromUtf8(mysql_error(mysql)) : QStringLiteral("MYSQL nulo");
        return false;
    }
    return true;
}

// An open link that answers the ping is kept as it is. Otherwise tryOpen closes it and reopens it
// with the session statements. Only tryOpen's failure fills error, because ping is called here
// without it.
bool RaceConnection::reconnectIfLost(QString *error)
{
    if (isOpen() && ping())
        return true;
    return tryOpen(error);
}

QSqlDatabase RaceConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery RaceConnection::exec(const QString &sql, const QVariantMap &params) const
{
    QSqlQuery q(database());
    // Forward-only: callers read the rows once, in order, with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    // Binding comes after prepare and before exec. A name that is missing from params is bound as
    // NULL.
    SqlParams::bind(q, sql, params);
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}
