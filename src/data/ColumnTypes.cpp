/*
 * Reads a table's column names and types from the server's schema catalog and sorts each type name
 * into a broad kind.
 */
#include "data/ColumnTypes.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>

ColumnType::Kind ColumnTypes::kindOf(const QString &dataType)
{
    const QString t = dataType.toLower();
    // The match ignores case and relies on suffixes, so tinytext and longtext count as Text,
    // tinyint and bigint as Integer, and mediumblob as Blob.
    if (t == QLatin1String("varchar") || t == QLatin1String("char") || t.endsWith(QLatin1String("text")))
        return ColumnType::Kind::Text;
    if (t.endsWith(QLatin1String("int")))
        return ColumnType::Kind::Integer;
    if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("decimal"))
        return ColumnType::Kind::Decimal;
    if (t == QLatin1String("date"))
        return ColumnType::Kind::Date;
    if (t == QLatin1String("time"))
        return ColumnType::Kind::Time;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return ColumnType::Kind::DateTime;
    if (t.endsWith(QLatin1String("blob")))
        return ColumnType::Kind::Blob;
    return ColumnType::Kind::Other;
}

QHash<QString, ColumnType> ColumnTypes::read(const RaceConnection &connection, const QString &table)
{
    // DATABASE() restricts the query to the connection's current schema, and the table name is
    // lowercased for the comparison.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :tb"),
        {{QStringLiteral("tb"), table.toLower()}});
    QHash<QString, ColumnType> out;
    while (q.next()) {
        ColumnType c;
        c.kind = kindOf(q.value(1).toString());
        // Only text columns keep a length; a missing length converts to 0.
        c.maxLength = c.kind == ColumnType::Kind::Text ? q.value(2).toInt() : 0;
        // Keys are uppercased, so lookups must use uppercase column names.
        out.insert(q.value(0).toString().toUpper(), c);
    }
    if (out.isEmpty())
        throw DbError(QStringLiteral("Tabela %1 não encontrada no banco de dados").arg(table));
    return out;
}
