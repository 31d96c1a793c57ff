#include "common/WholeFile.h"

bool WholeFile::commitWhole(QString *reason)
{
    const bool flushed = flush();
    const QString flushError = errorString();
    if (!flushed)
        cancelWriting(); // the commit below then drops the temporary file
    if (commit())
        return true;
    if (reason)
        *reason = flushed ? errorString() : flushError;
    return false;
}

qint64 WholeFile::writeData(const char *data, qint64 length)
{
    // The rest of a short write is tried again: on a full disk that fails with the reason,
    // which QSaveFile keeps and commit() then refuses.
    qint64 done = 0;
    while (done < length) {
        const qint64 written = QSaveFile::writeData(data + done, length - done);
        if (written <= 0) {
            if (written == 0)
                cancelWriting();
            return done > 0 ? done : -1;
        }
        done += written;
    }
    return done;
}
