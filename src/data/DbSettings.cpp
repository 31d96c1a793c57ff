/*
 * Builds database connection settings in layers: built-in defaults, then bd.ini key=value entries,
 * then environment variables. The race database reads unprefixed keys and RACE_DB_ variables. The
 * online service starts from online(), with host and password cleared, and reads glr_ keys and
 * GLR_DB_ variables.
 */
#include "data/DbSettings.h"

#include "data/IniEntries.h"

using IniEntries::yes;

QString DbSettings::defaultPassword()
{
    // The station's stock password; bd.ini or RACE_DB_PASSWORD replace it.
    return QStringLiteral("hjeyQLM#53d");
}


DbSettings DbSettings::load(const QString &iniPath)
{
    DbSettings s;
    s.applyIniLines(IniEntries::readLines(iniPath));
    s.applyEnvironment();
    return s;
}

DbSettings DbSettings::online()
{
    DbSettings s;
    s.host.clear();
    s.database = QStringLiteral("gridlane");
    s.user = QStringLiteral("gridlane");
    s.password.clear();
    return s;
}

DbSettings DbSettings::loadOnline(const QString &iniPath)
{
    DbSettings s = online();
    s.applyIniLines(IniEntries::readLines(iniPath), QStringLiteral("glr_"));
    s.applyEnvironment("GLR_DB_");
    return s;
}

// An empty prefix skips every glr_ key, so online settings never leak into the race database. A
// non-empty prefix skips every key without it. For example, with prefix "glr_" the line
// "glr_port=3307" becomes key "port" and sets port 3307, while "host=x" is ignored. Unknown keys
// are ignored, and the last of duplicate keys wins.
void DbSettings::applyIniLines(const QStringList &lines, const QString &prefix)
{
    for (auto [key, value] : IniEntries::entries(lines)) {
        // The race database's keys have no prefix; no other section's key may pass for one.
        if (prefix.isEmpty() ? key.startsWith(QLatin1String("glr_")) : !key.startsWith(prefix))
            continue;
        // Strips the prefix so that both sections share the same key names below.
        key = key.mid(prefix.size());
        if (key == QLatin1String("host"))
            host = value;
        else if (key == QLatin1String("port"))
            port = IniEntries::port(value).value_or(port);
        else if (key == QLatin1String("database"))
            database = value;
        else if (key == QLatin1String("user"))
            user = value;
        else if (key == QLatin1String("password"))
            password = value;
        else if (key == QLatin1String("tls"))
            requireTls = yes(value);
        else if (key == QLatin1String("ssl_ca"))
            sslCa = value;
        else if (key == QLatin1String("ssl_cert"))
            sslCert = value;
        else if (key == QLatin1String("ssl_key"))
            sslKey = value;
    }
}

// A variable that is set but empty still overrides, because presence is checked, not content. A
// PORT that is not a valid port keeps the previous value.
void DbSettings::applyEnvironment(const char *prefix)
{
    auto name = [prefix](const char *key) { return QByteArray(prefix) + key; };
    auto env = [&](const char *key, QString &target) {
        if (qEnvironmentVariableIsSet(name(key).constData()))
            target = qEnvironmentVariable(name(key).constData());
    };
    env("HOST", host);
    env("NAME", database);
    env("USER", user);
    env("PASSWORD", password);
    env("SSL_CA", sslCa);
    env("SSL_CERT", sslCert);
    env("SSL_KEY", sslKey);
    if (qEnvironmentVariableIsSet(name("TLS").constData()))
        requireTls = yes(qEnvironmentVariable(name("TLS").constData()));
    if (qEnvironmentVariableIsSet(name("PORT").constData()))
        port = IniEntries::port(qEnvironmentVariable(name("PORT").constData())).value_or(port);
}
