#pragma once

#include <QByteArray>

// Where command and display texts are written: the tree controller's port or the lane
// display panel's port. Tests record the writes.
class TextPort
{
public:
    virtual ~TextPort() = default;
    virtual bool isOpen() const = 0;
    // Throws RaceError when the port is closed or the write fails.
    virtual void write(const QByteArray &bytes) = 0;
};
