/*
 * Runs DbKeepAlive against a private database server that the dev-db script starts on a free port,
 * so the server can be stopped and restarted in the middle of a test. A single test calls the ping
 * slot by hand through four phases: server up, server lost, still lost, and back. Errors go to a
 * collected list, and the log is checked by its last line.
 */
#include "common/LogList.h"
#include "data/DbKeepAlive.h"
#include "data/RaceConnection.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The keep-alive against a server of its own, so stopping it leaves other suites alone.
class TestReconnect : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    int port = 0;

    // Runs dev-db with the given action, pointing it at a data folder inside the temporary dir and
    // at this suite's port. It is true only when the script exits 0 within 60 seconds.
    bool devDb(const QString &action)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RACE_DB_DIR", dir.path() + "/mariadb");
        env.insert("RACE_DB_PORT", QString::number(port));
        p.setProcessEnvironment(env);
        p.start(TestDatabase::sourcePath("scripts/dev-db"), {action});
        return p.waitForFinished(60000) && p.exitCode() == 0;
    }

    // Listening on port 0 makes the system pick a free port; the listener closes as s goes out of
    // scope.
    static int freePort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

private slots:
    void initTestCase()
    {
        port = freePort();
        QVERIFY2(devDb("start"), "could not start a private server");
    }
    void cleanupTestCase() { devDb("stop"); }

    void connectionComesBackAfterTheServerReturns()
    {
        // Environment settings are applied first, then host, port and database are replaced so the
        // connection targets the private server.
        RaceConnection conn("keepalive");
        DbSettings s;
        s.applyEnvironment();
        s.host = "127.0.0.1";
        s.port = port;
        s.database = "zak";
        conn.setSettings(s);
        conn.open();

        LogList log;
        QStringList errors;
        DbKeepAlive keepAlive(conn, log, [&](const QString &m) { errors << m; });
        // The interval is fixed at 30 s; the test calls the slot directly instead of waiting for
        // it.
        QCOMPARE(keepAlive.tmrPingMysql()->interval(), 30000);

        // With the server up, a ping logs 'PingBD' and reports no error.
        keepAlive.tmrPingMysqlTimer();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(';')));
        QVERIFY(log.lines().last().endsWith(" : PingBD"));

        // Once the server stops, the next ping reports exactly one error, logs the loss and leaves
        // the connection closed.
        QVERIFY(devDb("stop"));
        keepAlive.tmrPingMysqlTimer();
        QCOMPARE(errors.size(), 1);
        QVERIFY(log.lines().last().endsWith(" : Conexão com o banco de dados perdida"));
        QVERIFY(!conn.isOpen());

        // A second failed ping adds no log line and no error, so a loss is reported once.
        const int lines = log.lines().size();
        keepAlive.tmrPingMysqlTimer(); // still down: nothing new to say
        QCOMPARE(log.lines().size(), lines);
        QCOMPARE(errors.size(), 1);

        // After the restart, one ping reopens the connection and logs it.
        QVERIFY(devDb("start"));
        keepAlive.tmrPingMysqlTimer();
        QVERIFY(log.lines().last().endsWith(" : Conexão com o banco de dados restabelecida"));
        QVERIFY(conn.isOpen());
        // A bound query proves the reopened connection works: 41 + 1 gives 42.
        QSqlQuery q = conn.exec("select :x + 1", {{"x", 41}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
    }
};

QTEST_GUILESS_MAIN(TestReconnect)
#include "tst_reconnect.moc"
