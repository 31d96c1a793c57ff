#pragma once

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

class RaceConnection;

// The row-change statements of a table: an INSERT and an UPDATE (selected by ":OLD_CODIGO")
// of the given columns, one parameter per column, and a DELETE selected the same way.
// Columns left out keep their value, or take the column default in a new row.
class TableWriter
{
public:
    // With no column list, the table's columns are read from the server at first use.
    explicit TableWriter(QString table, QStringList columns = {}, QString key = QStringLiteral("CODIGO"));

    const QString &table() const { return m_table; }
    const QString &keyColumn() const { return m_key; }
    QStringList columns(const RaceConnection &connection) const;
    // The table's own spelling of a column, empty when the table has no such column.
    QString column(const RaceConnection &connection, const QString &name) const;

    QString insertSql(const RaceConnection &connection, const QStringList &names) const;
    // Only the named columns that the table has; the others are left out.
    QString updateSql(const RaceConnection &connection, const QStringList &changed) const;
    QString deleteSql() const;

    // Each throws DbError. insert returns the key the server assigned.
    QVariant insert(const RaceConnection &connection, const QVariantMap &values) const;
    // Writes the given columns of one row; returns the number of rows matched. With nothing
    // to write it only counts the row, so a vanished row is still noticed.
    int update(const RaceConnection &connection, const QVariantMap &values, const QVariant &oldKey) const;
    int remove(const RaceConnection &connection, const QVariant &oldKey) const;
    // The named columns of one row (empty when the row is gone).
    QSqlRecord select(const RaceConnection &connection, const QStringList &names, const QVariant &key) const;

private:
    QString m_table;
    mutable QStringList m_columns;
    QString m_key;
};
