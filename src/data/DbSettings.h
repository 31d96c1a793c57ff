#pragma once

#include <QString>

// Where the race database is. Defaults are the station's; bd.ini lines 3 and later may
// override them as key=value lines (host, port, database, user, password), and the
// environment (RACE_DB_HOST, RACE_DB_PORT, RACE_DB_NAME, RACE_DB_USER, RACE_DB_PASSWORD)
// overrides both, for scripts and tests.
struct DbSettings
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString database = QStringLiteral("zak");
    QString user = QStringLiteral("zak");
    QString password = defaultPassword();
    // TLS: with a CA file, or required, the link must come up encrypted or it is refused.
    QString sslCa;
    QString sslCert;
    QString sslKey;
    bool requireTls = false;
    // Seconds a statement may wait for the server's answer before the link counts as lost.
    int answerTimeout = 30;

    static QString defaultPassword();
    // Reads bd.ini (missing file: defaults), then the environment.
    static DbSettings load(const QString &iniPath = QStringLiteral("bd.ini"));
    // The online registration service's database: bd.ini keys glr_host, glr_port,
    // glr_database, glr_user, glr_password, glr_tls (S/N), glr_ssl_ca, glr_ssl_cert,
    // glr_ssl_key; environment GLR_DB_HOST, GLR_DB_PORT, GLR_DB_NAME, GLR_DB_USER,
    // GLR_DB_PASSWORD, GLR_DB_TLS, GLR_DB_SSL_CA. No host and no password by default: the
    // service's account is configured at the station.
    static DbSettings online();
    static DbSettings loadOnline(const QString &iniPath = QStringLiteral("bd.ini"));
    bool tlsWanted() const { return requireTls || !sslCa.isEmpty(); }

    // Keys with this prefix ("" for the race database, "glr_" for the online one).
    void applyIniLines(const QStringList &lines, const QString &prefix = QString());
    void applyEnvironment(const char *prefix = "RACE_DB_");
};
