/*
 * Creates a throwaway MySQL database for one suite in one process, loads db/schema.sql into it and
 * drops it again in the destructor. All statements go through one named Qt SQL connection. exec
 * and scalar throw std::runtime_error carrying the failing SQL, and the constructor catches that
 * into m_error, leaving m_ready false.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

TestDatabase::TestDatabase(const QString &suite, bool loadSchema)
{
    // The suite name and process id keep parallel runs apart: suite "StartupWin" in process 4242
    // gives zak_t_startupwin_4242.
    m_name = QStringLiteral("zak_t_%1_%2").arg(suite.toLower()).arg(QCoreApplication::applicationPid());
    m_connection = QStringLiteral("fixture_") + m_name;
    const DbSettings s = settings();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connection);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
        if (!db.open()) {
            m_error = db.lastError().text();
            return;
        }
        QSqlQuery q(db);
        // Dropping first clears a database left by an earlier run with the same name; USE then
        // makes it the default for every later statement on this connection.
        if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name))
            || !q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(m_name))
            || !q.exec(QStringLiteral("USE `%1`").arg(m_name))) {
            m_error = q.lastError().text();
            return;
        }
    }
    try {
        if (loadSchema)
            loadFile(sourcePath(QStringLiteral("db/schema.sql")));
        m_ready = true;
    } catch (const std::exception &e) {
        m_error = QString::fromStdString(e.what());
    }
}

TestDatabase::~TestDatabase()
{
    {
        // Looked up without opening, so nothing is dropped when the constructor never connected.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
        }
        db.close();
    }
    // Runs after the inner scope so that no QSqlDatabase handle for this connection is still alive
    // when it is removed.
    QSqlDatabase::removeDatabase(m_connection);
}

DbSettings TestDatabase::settings() const
{
    DbSettings s;
    // 3307 holds unless the environment sets another port; the database name is always this
    // suite's own.
    s.port = 3307;
    s.applyEnvironment();
    s.database = m_name;
    return s;
}

void TestDatabase::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(sql))
        throw std::runtime_error((q.lastError().text() + QStringLiteral(" in: ") + sql).toStdString());
}

QVariant TestDatabase::scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Needs at least one row and returns the first column of the first row.
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error((q.lastError().text() + QStringLiteral(" in: ") + sql).toStdString());
    return q.value(0);
}

void TestDatabase::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    for (const QString &stmt : splitStatements(QString::fromUtf8(file.readAll())))
        exec(stmt);
}

QString TestDatabase::sourcePath(const QString &relative)
{
    // The environment variable wins over the path built in at compile time.
    QString root = qEnvironmentVariable("NIVORAX_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(NIVORAX_SOURCE_DIR);
    return root + QLatin1Char('/') + relative;
}

// Example: "insert into t values ('a;b'); -- x;\nselect 1" gives two statements, "insert into t
// values ('a;b')" and "select 1", because the ';' inside quotes is kept and the one in the comment
// is dropped with it.
QStringList TestDatabase::splitStatements(const QString &script)
{
    // Statements end with ';' outside quotes and comments.
    QStringList out;
    QString current;
    QChar quote;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // Only "--" followed by a space starts a line comment; its text is replaced by a single
        // newline.
        if (quote.isNull() && c == QLatin1Char('-') && script.mid(i, 3) == QLatin1String("-- ")) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (quote.isNull() && script.mid(i, 2) == QLatin1String("/*")) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            // A block comment is removed entirely, and an unterminated one runs to the end of the
            // script.
            i = end < 0 ? script.size() : end + 1;
            continue;
        }
        if (!quote.isNull()) {
            // A backslash inside quotes copies the next character as well, so an escaped quote
            // does not end the string.
            if (c == QLatin1Char('\\') && i + 1 < script.size()) {
                current += c;
                current += script.at(++i);
                continue;
            }
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            // Empty statements, such as between ";;", are skipped.
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}
