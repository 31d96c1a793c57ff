#pragma once

#include <QString>

namespace Text {
// A text written in the source (UTF-8), for tables of names and words.
inline QString lit(const char *text) { return QString::fromUtf8(text); }
} // namespace Text
