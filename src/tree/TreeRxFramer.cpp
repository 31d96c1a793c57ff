/*
 * Turns the controller's bytes into line, word and CR events one byte at a time, checking the
 * pending buffer against the decoder's word list after every byte.
 */
#include "tree/TreeRxFramer.h"

#include "tree/TreeMessageDecoder.h"

#include <QSet>

namespace {
const QSet<QString> &wordSet()
{
    static const QSet<QString> set(TreeRxFramer::words().cbegin(), TreeRxFramer::words().cend());
    return set;
}

// Once the buffer is longer than every word, the set lookup is skipped.
int longestWord()
{
    static const int longest = [] {
        qsizetype n = 0;
        for (const QString &w : TreeRxFramer::words())
            n = qMax(n, w.size());
        return int(n);
    }();
    return longest;
}

// Only these two words empty the buffer; any other word stays in it and becomes part of the next
// line's text.
bool emptiesBuffer(const QString &word)
{
    return word == QLatin1String("fim") || word == QLatin1String("Alinhar");
}
} // namespace

const QStringList &TreeRxFramer::words() { return TreeMessageDecoder::words(); }

const QStringList &TreeRxFramer::prefixWords()
{
    static const QStringList list{QStringLiteral("versao:"), QStringLiteral("ATSA")};
    return list;
}

std::optional<RxEvent> TreeRxFramer::push(char byte)
{
    if (byte == '\n') {
        RxEvent line{RxEvent::Kind::Line, m_buffer, {}};
        m_buffer.clear();
        return line;
    }
    if (byte == '\r')
        return RxEvent{RxEvent::Kind::ClearLog, {}, {}};

    m_buffer += QChar::fromLatin1(byte);
    if (m_buffer.size() <= longestWord() && wordSet().contains(m_buffer)) {
        RxEvent word{RxEvent::Kind::Word, m_buffer, {}};
        if (emptiesBuffer(m_buffer))
            m_buffer.clear();
        return word;
    }
    // A prefix word fires again on every later byte: "ATSA" gives value "", then "ATSA3" gives
    // "3", until LF empties the buffer.
    for (const QString &prefix : prefixWords())
        if (m_buffer.startsWith(prefix))
            return RxEvent{RxEvent::Kind::Word, prefix, m_buffer.mid(prefix.size())};
    return std::nullopt;
}
