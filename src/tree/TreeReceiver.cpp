/*
 * Frames each byte read and handles each event before the next byte.
 */
#include "tree/TreeReceiver.h"

void TreeReceiver::onBytes(const QByteArray &read)
{
    for (const char byte : read)
        if (const std::optional<RxEvent> event = m_framer.push(byte))
            m_handler.handle(*event);
}
