#include "common/WholeFile.h"

#include <cerrno>

namespace {
// A write the disk took only in part fails without a word from Qt ("Unknown error"); the
// system's own reason is in errno, cleared before the call.
QString systemReason(const QString &qtReason) { return errno ? qt_error_string(errno) : qtReason; }
} // namespace

bool WholeFile::commitWhole(QString *reason)
{
    errno = 0;
    if (!flush() && m_failure.isEmpty())
        m_failure = systemReason(errorString());
    if (!m_failure.isEmpty())
        cancelWriting(); // the commit below then drops the temporary file
    if (commit())
        return true;
    if (reason)
        *reason = m_failure.isEmpty() ? errorString() : m_failure;
    return false;
}

bool WholeFile::save(const QString &path, const QByteArray &bytes, QString *reason)
{
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    file.write(bytes); // a failure is kept for the commit
    return file.commitWhole(reason);
}

qint64 WholeFile::writeData(const char *data, qint64 length)
{
    // The rest of a short write is tried again: on a full disk that fails, and the disk's
    // reason is kept for the commit, which then refuses.
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data + done, length - done);
        if (written <= 0) {
            if (m_failure.isEmpty())
                m_failure = systemReason(errorString());
            return done > 0 ? done : -1;
        }
        done += written;
    }
    return done;
}
