#pragma once

#include "tree/TreeMessageHandler.h"
#include "tree/TreeRxFramer.h"

#include <QByteArray>

// The tree controller's receive path: everything read at once goes through the framer,
// and each event is applied before the next byte is looked at.
class TreeReceiver
{
public:
    explicit TreeReceiver(TreeMessageHandler &handler)
        : m_framer(handler.context().state.BufferRx), m_handler(handler)
    {
    }

    // Throws RaceError from a handler; the rest of that read is dropped, the partial
    // buffer stays as it was, and the next read carries on from there.
    void onBytes(const QByteArray &read);

private:
    TreeRxFramer m_framer;
    TreeMessageHandler &m_handler;
};
