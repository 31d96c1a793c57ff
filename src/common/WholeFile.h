#pragma once

#include <QSaveFile>
#include <QString>

// A file saved beside its target and put in place only when every byte reached the disk.
// QSaveFile alone misses a failing flush of the bytes it still holds, and a write the disk
// took only part of (after which a writer such as QPdfWriter stops without a word); either
// way it would put the short file in place as if whole.
class WholeFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // False when the file could not be written whole (or cancelWriting() was called): the
    // target is left as it was, the temporary file is gone and reason (when given) says why.
    bool commitWhole(QString *reason = nullptr);

    // The file at path holding exactly bytes, or false with the reason and the file from
    // before left as it was.
    static bool save(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    QString m_failure; // the first write that failed, in the system's words
};
