#pragma once

#include <QString>

class QSaveFile;

// QSaveFile::commit() misses a failing flush of the bytes it still holds (a disk that fills
// up on the last block) and puts the short file in place as if whole.
namespace FileCommit {

// Puts the file in place only when every byte reached the disk; otherwise the target is
// left as it was, the temporary file is gone and reason (when given) says why.
bool commit(QSaveFile &file, QString *reason = nullptr);

} // namespace FileCommit
