#pragma once

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

class RaceConnection;

// The three row-change statements of a table: an INSERT naming every column with one
// parameter per column, an UPDATE of every column selected by ":OLD_CODIGO", and a
// DELETE selected the same way.
class TableWriter
{
public:
    // With no column list, the table's columns are read from the server at first use.
    explicit TableWriter(QString table, QStringList columns = {}, QString key = QStringLiteral("CODIGO"));

    const QString &table() const { return m_table; }
    const QString &keyColumn() const { return m_key; }
    QStringList columns(const RaceConnection &connection) const;

    QString insertSql(const RaceConnection &connection) const;
    QString updateSql(const RaceConnection &connection) const;
    QString deleteSql() const;

    // Each throws DbError. insert returns the key the server assigned.
    QVariant insert(const RaceConnection &connection, const QSqlRecord &values) const;
    // Returns the number of rows matched.
    int update(const RaceConnection &connection, const QSqlRecord &values, const QVariant &oldKey) const;
    int remove(const RaceConnection &connection, const QVariant &oldKey) const;

private:
    QVariantMap paramsFrom(const RaceConnection &connection, const QSqlRecord &values) const;

    QString m_table;
    mutable QStringList m_columns;
    QString m_key;
};
