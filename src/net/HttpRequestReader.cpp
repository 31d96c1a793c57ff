/*
 * Parses one HTTP/1.x request as its bytes arrive. feed appends bytes under the size limit and
 * finds the blank line that ends the head. parseHead then checks the request line and picks up
 * Content-Length. The request becomes Complete once that many body bytes have arrived, and every
 * final state is sticky.
 */
#include "net/HttpRequestReader.h"

#include <QByteArrayList>

namespace {

// The end of the head: the blank line, with CR LF or bare LF line ends.
qsizetype findHeadEnd(const QByteArray &buffer, qsizetype *bodyStart)
{
    const qsizetype crlf = buffer.indexOf("\r\n\r\n");
    const qsizetype lf = buffer.indexOf("\n\n");
    // Whichever blank-line form comes first ends the head. For "GET / HTTP/1.1\r\n\r\n", crlf is
    // 14 and the body starts at 18.
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        *bodyStart = crlf + 4;
        return crlf;
    }
    if (lf >= 0) {
        *bodyStart = lf + 2;
        return lf;
    }
    return -1;
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c <= ' ' || c >= 127)
            return false;
    return true;
}

} // namespace

HttpRequestReader::HttpRequestReader(qint64 maxBytes) : m_maxBytes(maxBytes) {}

HttpRequestReader::State HttpRequestReader::feed(const QByteArray &bytes)
{
    if (m_state != State::Reading)
        return m_state;
    if (m_buffer.size() + bytes.size() > m_maxBytes)
        return m_state = State::TooLarge;
    m_buffer.append(bytes);
    if (m_bodyStart < 0) {
        qsizetype bodyStart = -1;
        const qsizetype headEnd = findHeadEnd(m_buffer, &bodyStart);
        if (headEnd < 0)
            return m_state;
        m_bodyStart = bodyStart;
        m_state = parseHead(headEnd);
        if (m_state != State::Reading)
            return m_state;
        if (m_bodyLength > m_maxBytes - m_bodyStart) // a huge length must not overflow
            return m_state = State::TooLarge;
    }
    // With no Content-Length the body length is 0, so the request is Complete as soon as the head
    // ends.
    if (m_buffer.size() - m_bodyStart >= m_bodyLength)
        m_state = State::Complete;
    return m_state;
}

HttpRequestReader::State HttpRequestReader::parseHead(qsizetype headEnd)
{
    QByteArrayList lines = m_buffer.left(headEnd).split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QByteArrayList request = lines.takeFirst().split(' ');
    if (request.size() != 3 || !isToken(request[0]) || !isToken(request[1]) || !request[2].startsWith("HTTP/1."))
        return State::Malformed;
    m_method = request[0];
    m_target = request[1];
    for (const QByteArray &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(':');
        // A header line with no colon, or one that starts with a colon, makes the whole request
        // Malformed.
        if (colon <= 0)
            return State::Malformed;
        if (line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray value = line.mid(colon + 1).trimmed();
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // A leading '+' is refused explicitly. If there are several Content-Length lines, the last
        // one wins.
        if (!ok || length < 0 || value.startsWith('+'))
            return State::Malformed;
        m_bodyLength = length;
    }
    return State::Reading;
}
