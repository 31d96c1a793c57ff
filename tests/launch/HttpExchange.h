#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// A raw HTTP client on loopback for the push endpoint's tests. Everything runs on the test's
// thread, so waits spin the event loop for the server to answer.
namespace HttpExchange {

inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// True once the bytes hold a whole answer: the head and Content-Length bytes of body.
inline bool isWholeAnswer(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    static const QRegularExpression length(QStringLiteral("Content-Length: *(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = length.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() && bytes.size() - (end + 4) >= m.captured(1).toLongLong();
}

// Reads until a whole answer arrived, the peer closed or the time is up.
inline QByteArray readAnswer(QTcpSocket &socket, int timeoutMs = 5000)
{
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        got += socket.readAll();
        if (isWholeAnswer(got) || socket.state() == QAbstractSocket::UnconnectedState)
            break;
        QTest::qWait(5);
    }
    return got + socket.readAll();
}

inline bool connectTo(QTcpSocket &socket, quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    QElapsedTimer timer;
    timer.start();
    while (socket.state() != QAbstractSocket::ConnectedState && timer.elapsed() < 5000)
        QTest::qWait(5);
    return socket.state() == QAbstractSocket::ConnectedState;
}

inline QByteArray request(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    if (!connectTo(socket, port))
        return {};
    socket.write(bytes);
    return readAnswer(socket);
}

inline int status(const QByteArray &answer)
{
    // "HTTP/1.1 200 OK"
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

} // namespace HttpExchange
