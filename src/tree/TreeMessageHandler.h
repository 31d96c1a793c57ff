#pragma once

#include "tree/TreeLineMessages.h"
#include "tree/TreeMessageContext.h"
#include "tree/TreeRxFramer.h"
#include "tree/TreeWordMessages.h"

// Applies what the framer found: logs every complete line (run log, hidden debug list,
// lblSerial), decodes lines and words and hands them to their appliers, and empties the
// debug log on CR.
class TreeMessageHandler
{
public:
    explicit TreeMessageHandler(const TreeMessageContext &context);
    TreeMessageHandler(const TreeMessageHandler &) = delete;
    TreeMessageHandler &operator=(const TreeMessageHandler &) = delete;

    // Throws RaceError when a value does not parse or a controller write fails.
    void handle(const RxEvent &event);

    TreeMessageContext &context() { return m_context; }
    TreeWordMessages &words() { return m_words; }

private:
    void logLine(const QString &line);

    TreeMessageContext m_context;
    TreeLineMessages m_lines;
    TreeWordMessages m_words;
};
