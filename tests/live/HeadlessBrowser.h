/*
 * Starts chromium headless and drives it through its DevTools protocol over two pipes, sending
 * each command as compact JSON ended by a NUL byte and waiting for the reply that carries the same
 * id. start must succeed before anything else is called. open attaches a session that evaluate and
 * screenshotPng then send their commands in. While command waits, it keeps the Qt event loop
 * turning. The destructor asks a running browser to close, kills it after five seconds and closes
 * the two pipe ends the parent kept.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// Debian's chromium driven over its DevTools pipe (fds 3 and 4, NUL-ended JSON): one page,
// its script evaluated, its picture taken. The Qt event loop keeps running while it waits,
// so a server on this thread goes on answering the page.
class HeadlessBrowser
{
public:
    static QString executable() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

    bool start(const QSize &window)
    {
        // m_toBrowser[0] is what the browser reads and m_fromBrowser[1] is what it writes. If
        // either pipe fails, nothing is started and false is returned.
        if (::pipe(m_toBrowser) != 0 || ::pipe(m_fromBrowser) != 0)
            return false;
        const int in = m_toBrowser[0], out = m_fromBrowser[1];
        // The modifier runs in the child between fork and exec. It puts the browser's ends on fds
        // 3 and 4, where --remote-debugging-pipe expects them.
        m_process.setChildProcessModifier([in, out] {
            ::dup2(in, 3);
            ::dup2(out, 4);
        });
        // After the start the parent closes the child's two ends. Without that, the reading end
        // would never see end of file when the browser exits, and command would wait out its whole
        // deadline.
        m_process.start(executable(), QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                       "--remote-debugging-pipe", "--user-data-dir=" + m_profile.path(),
                                       QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                                       "about:blank"});
        ::close(in);
        ::close(out);
        ::fcntl(m_fromBrowser[0], F_SETFL, O_NONBLOCK);
        // Fails if chromium could not be launched, for example when executable() found nothing.
        return m_process.waitForStarted();
    }

    ~HeadlessBrowser()
    {
        // Only a running browser gets Browser.close. The wait then gives it five seconds before a
        // kill, and the last waitForFinished reaps the process either way.
        if (m_process.state() != QProcess::NotRunning) {
            command("Browser.close");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished();
        }
        ::close(m_toBrowser[1]);
        ::close(m_fromBrowser[0]);
    }

    // Opens the address in a page of its own; false when the browser does not answer.
    bool open(const QString &url)
    {
        // command returns an empty object when no reply comes, so an unanswered browser shows up
        // here as an empty targetId.
        const QJsonObject created = command("Target.createTarget", {{"url", url}});
        const QString target = created["targetId"].toString();
        if (target.isEmpty())
            return false;
        // With flatten, the page's messages share the same pipe and are told apart by sessionId,
        // which command adds when a session is given.
        m_session = command("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"].toString();
        return !m_session.isEmpty();
    }

    // The value of a script expression in the page.
    QJsonValue evaluate(const QString &expression)
    {
        // returnByValue makes the reply carry the expression's JSON value itself. A failed command
        // gives an undefined value.
        return command("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, m_session)["result"]
            .toObject()["value"];
    }

    QByteArray screenshotPng()
    {
        // The image comes back base64 encoded in "data". With no reply, the result is an empty
        // array.
        return QByteArray::fromBase64(command("Page.captureScreenshot", {{"format", "png"}, {"captureBeyondViewport", true}}, m_session)["data"]
                                          .toString()
                                          .toLatin1());
    }

    // Drains what chromium has written to standard error so far; a second call returns only newer
    // output.
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QJsonObject command(const QString &method, const QJsonObject &params = {}, const QString &session = {})
    {
        // Ids count up from 1. Only the reply whose id equals m_lastId ends the wait: events and
        // replies to earlier commands that timed out are read and thrown away.
        QJsonObject message{{"id", ++m_lastId}, {"method", method}, {"params", params}};
        if (!session.isEmpty())
            message.insert("sessionId", session);
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        // A short or failed write gives an empty object, as a timeout does.
        if (::write(m_toBrowser[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            return {};
        // One minute per command, counted from the write.
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // Handles every complete NUL-ended message already buffered. A partial message stays
            // in m_pending until the rest arrives.
            for (qsizetype end; (end = m_pending.indexOf('\0')) >= 0;) {
                const QJsonObject reply = QJsonDocument::fromJson(m_pending.left(end)).object();
                m_pending.remove(0, end + 1);
                if (reply["id"].toInt() == m_lastId)
                    return reply["result"].toObject();
            }
            // Lets servers on this thread answer the page's requests while the browser's reply is
            // awaited.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            pollfd p{m_fromBrowser[0], POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char buffer[65536];
                // A read of 0 means the browser closed its end, so no reply can come. A negative
                // result, such as a nonblocking read with nothing ready, is ignored and the loop
                // polls again.
                const ssize_t n = ::read(m_fromBrowser[0], buffer, sizeof buffer);
                if (n > 0)
                    m_pending.append(buffer, n);
                else if (n == 0)
                    return {};
            }
        }
        return {};
    }

    QProcess m_process;
    // A fresh profile directory for each browser, removed with this object.
    QTemporaryDir m_profile;
    // Index 0 is the read end and 1 the write end; -1 until start has made the pipe.
    int m_toBrowser[2] = {-1, -1};
    int m_fromBrowser[2] = {-1, -1};
    int m_lastId = 0;
    // Bytes read from the browser that do not yet end in a NUL byte.
    QByteArray m_pending;
    // Empty until open succeeds; evaluate and screenshotPng send it with every command.
    QString m_session;
};
