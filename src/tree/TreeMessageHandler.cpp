/*
 * Routes each framed event: a line is logged, then decoded and applied; a word is decoded and
 * applied; CR empties the debug log.
 */
#include "tree/TreeMessageHandler.h"

#include "platform/Clock.h"
#include "tree/TreeMessageDecoder.h"

// m_context is declared first, so both appliers bind to this object's own copy of the context,
// which is why the handler cannot be copied.
TreeMessageHandler::TreeMessageHandler(const TreeMessageContext &context)
    : m_context(context), m_lines(m_context), m_words(m_context)
{
}

void TreeMessageHandler::handle(const RxEvent &event)
{
    switch (event.kind) {
    case RxEvent::Kind::Line:
        // Logging comes first, so a line whose applying throws is still on record.
        logLine(event.text);
        // A line that matches no code is only logged.
        if (const auto line = TreeMessageDecoder::decodeLine(event.text))
            m_lines.apply(*line);
        break;
    case RxEvent::Kind::Word:
        if (const auto word = TreeMessageDecoder::decodeWord(event.text, event.value))
            m_words.apply(*word);
        break;
    case RxEvent::Kind::ClearLog:
        m_context.debugLog.clear();
        break;
    }
}

void TreeMessageHandler::logLine(const QString &line)
{
    const QString stamped = Clock::stamp() + QLatin1Char('#') + line;
    m_context.runLog.append(stamped);
    m_context.rxDebugLog.append(stamped);
    m_context.display.setText(QStringLiteral("lblSerial"), line);
}
