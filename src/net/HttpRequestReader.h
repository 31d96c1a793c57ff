#pragma once

#include <QByteArray>

// Reads one HTTP/1.x request from the bytes of a connection as they arrive: the request
// line, the header lines up to the blank line, then a body of Content-Length bytes. Pure:
// bytes in, state out. More than maxBytes in all makes it TooLarge.
class HttpRequestReader
{
public:
    enum class State { Reading, Complete, Malformed, TooLarge };

    explicit HttpRequestReader(qint64 maxBytes);

    // Once the state is not Reading, further bytes change nothing.
    State feed(const QByteArray &bytes);
    State state() const { return m_state; }
    const QByteArray &method() const { return m_method; }
    const QByteArray &target() const { return m_target; }

private:
    State parseHead(qsizetype headEnd);

    qint64 m_maxBytes;
    QByteArray m_buffer;
    State m_state = State::Reading;
    qsizetype m_bodyStart = -1;
    qint64 m_bodyLength = 0;
    QByteArray m_method;
    QByteArray m_target;
};
