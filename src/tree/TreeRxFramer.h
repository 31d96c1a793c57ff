#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One thing the controller's byte stream produced.
struct RxEvent
{
    enum class Kind {
        Line,     // LF: text is the line
        Word,     // text is the word; for the prefix words "versao:" and "ATSA", value is the rest
        ClearLog, // CR: the debug log is emptied
    };
    Kind kind = Kind::Line;
    QString text;
    QString value;

    bool operator==(const RxEvent &) const = default;
};

// Frames the tree controller's bytes. Words are recognised the moment their last byte
// arrives, and only as the whole pending buffer; lines end at LF. The buffer lives in the
// console state so it persists across reads.
class TreeRxFramer
{
public:
    explicit TreeRxFramer(QString &buffer) : m_buffer(buffer) {}

    // At most one event per byte, so the caller can stop mid-read when handling fails.
    std::optional<RxEvent> push(char byte);

    static const QStringList &words();
    static const QStringList &prefixWords();

private:
    QString &m_buffer;
};
