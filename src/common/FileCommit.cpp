#include "common/FileCommit.h"

#include <QSaveFile>

bool FileCommit::commit(QSaveFile &file, QString *reason)
{
    const bool flushed = file.flush();
    const QString flushError = file.errorString();
    if (!flushed)
        file.cancelWriting(); // the commit below then drops the temporary file
    if (file.commit())
        return true;
    if (reason)
        *reason = flushed ? file.errorString() : flushError;
    return false;
}
