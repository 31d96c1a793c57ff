#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// bd.ini past its first two lines (the start-up's server flag and version): key=value lines,
// keys lower-cased and values trimmed; comments ('#', ';') and lines without a key skipped.
namespace IniEntries {

QStringList readLines(const QString &path); // a missing file has none
QList<std::pair<QString, QString>> entries(const QStringList &lines);
bool yes(const QString &value); // S, sim, 1 or true, in any case
std::optional<quint16> port(const QString &text);

} // namespace IniEntries
