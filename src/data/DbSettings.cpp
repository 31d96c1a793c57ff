#include "data/DbSettings.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

QString DbSettings::defaultPassword()
{
    // The station's stock password; bd.ini or RACE_DB_PASSWORD replace it.
    return QStringLiteral("hjeyQLM#53d");
}

namespace {
QStringList iniLines(const QString &iniPath)
{
    QStringList lines;
    QFile file(iniPath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd())
            lines.append(in.readLine());
    }
    return lines;
}

bool yes(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("s") || v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("sim");
}
} // namespace

DbSettings DbSettings::load(const QString &iniPath)
{
    DbSettings s;
    s.applyIniLines(iniLines(iniPath));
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
    s.applyIniLines(iniLines(iniPath), QStringLiteral("glr_"));
    s.applyEnvironment("GLR_DB_");
    return s;
}

void DbSettings::applyIniLines(const QStringList &lines, const QString &prefix)
{
    // Lines 1 and 2 belong to the start-up (server flag and version).
    for (int i = 2; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // The race database's keys have no prefix; no other section's key may pass for one.
        if (prefix.isEmpty() ? key.startsWith(QLatin1String("glr_")) : !key.startsWith(prefix))
            continue;
        key = key.mid(prefix.size());
        if (key == QLatin1String("host"))
            host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            const int p = value.toInt(&ok);
            if (ok && p > 0 && p < 65536)
                port = p;
        } else if (key == QLatin1String("database"))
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
    bool ok = false;
    const int p = qEnvironmentVariableIntValue(name("PORT").constData(), &ok);
    if (ok && p > 0 && p < 65536)
        port = p;
}
