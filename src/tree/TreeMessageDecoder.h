#pragma once

#include "tree/TreeMessage.h"

#include <QStringList>

#include <optional>

// Turns what the framer found into typed messages. Pure: no state, no output.
namespace TreeMessageDecoder {

// A line is matched by its code's prefix, in table order ("QA"/"QB" only as the whole
// line); the value is the rest. Nothing for a line no code matches.
std::optional<TreeLine> decodeLine(const QString &line);

// A framed word; value is the text after the prefix words "versao:" and "ATSA".
// Nothing for an unknown word.
std::optional<TreeWord> decodeWord(const QString &word, const QString &value = QString());

// The line codes in the order they are tested.
QStringList lineCodes();

// Every whole word the controller sends (the prefix words aside).
const QStringList &words();

} // namespace TreeMessageDecoder
