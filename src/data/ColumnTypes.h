#pragma once

#include <QHash>
#include <QString>

class RaceConnection;

// What the server says a column holds, so an edit window takes its widths and input rules
// from the table instead of repeating them.
struct ColumnType
{
    enum class Kind { Text, Integer, Decimal, Date, Time, DateTime, Blob, Other };
    Kind kind = Kind::Other;
    int maxLength = 0; // characters, for text columns
};

namespace ColumnTypes {

// Every column of the table, keyed by upper-case name. Throws DbError.
QHash<QString, ColumnType> read(const RaceConnection &connection, const QString &table);
ColumnType::Kind kindOf(const QString &dataType);

} // namespace ColumnTypes
