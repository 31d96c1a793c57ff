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

    static QString defaultPassword();
    // Reads bd.ini (missing file: defaults), then the environment.
    static DbSettings load(const QString &iniPath = QStringLiteral("bd.ini"));
    void applyIniLines(const QStringList &lines);
    void applyEnvironment();
};
