/*
 * Writes rows of one table by its key column: insert, update by old key, delete by old key, and
 * select chosen columns of one row. Column names from callers are matched to the table's own
 * spelling, ignoring case. That spelling is read once from the driver's record for the table and
 * kept. Unknown names are dropped by insert and update, while select throws. The update and delete
 * statements take the old key as OLD_CODIGO.
 */
#include "data/TableWriter.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>

TableWriter::TableWriter(QString table, QStringList columns, QString key)
    : m_table(std::move(table)), m_columns(std::move(columns)), m_key(std::move(key))
{
}

// A column list given to the constructor is used as it is. An empty list is filled from the
// driver's record for the lower-cased table name on the first call and kept; a table with no
// columns throws.
QStringList TableWriter::columns(const RaceConnection &connection) const
{
    if (m_columns.isEmpty()) {
        const QSqlRecord rec = connection.database().record(m_table.toLower());
        for (int i = 0; i < rec.count(); ++i)
            m_columns.append(rec.fieldName(i));
        if (m_columns.isEmpty())
            throw DbError(QStringLiteral("Tabela %1 não encontrada no banco de dados").arg(m_table));
    }
    return m_columns;
}

// Returns the catalogue's spelling, or an empty string when the table has no such column.
QString TableWriter::column(const RaceConnection &connection, const QString &name) const
{
    for (const QString &c : columns(connection))
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

QString TableWriter::insertSql(const RaceConnection &connection, const QStringList &names) const
{
    QStringList cols;
    // Unknown names are skipped and duplicates kept once: "nome" and "NOME" give a single column.
    for (const QString &name : names) {
        const QString c = column(connection, name);
        if (!c.isEmpty() && !cols.contains(c))
            cols.append(c);
    }
    QStringList params;
    for (const QString &c : cols)
        params.append(QLatin1Char(':') + c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString TableWriter::updateSql(const RaceConnection &connection, const QStringList &changed) const
{
    // Column names come from the server's catalogue, never from the caller's text.
    QStringList sets;
    for (const QString &name : changed) {
        const QString c = column(connection, name);
        // The key column is never set: changing CODIGO and NOME gives "SET NOME = :NOME".
        if (!c.isEmpty() && c.compare(m_key, Qt::CaseInsensitive) != 0)
            sets.append(c + QStringLiteral(" = :") + c);
    }
    if (sets.isEmpty())
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_CODIGO")
        .arg(m_table, sets.join(QStringLiteral(", ")), m_key);
}

QString TableWriter::deleteSql() const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_CODIGO").arg(m_table, m_key);
}

QVariant TableWriter::insert(const RaceConnection &connection, const QVariantMap &values) const
{
    QVariantMap params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString c = column(connection, it.key());
        if (!c.isEmpty())
            params.insert(c, it.value());
    }
    // Parameters are keyed by the catalogue spelling, the same names insertSql placed after each
    // colon.
    return connection.exec(insertSql(connection, values.keys()), params).lastInsertId();
}

int TableWriter::update(const RaceConnection &connection, const QVariantMap &values, const QVariant &oldKey) const
{
    const QString sql = updateSql(connection, values.keys());
    // With nothing to set, the row is counted by key instead, so an existing row reports 1, like
    // an unchanged post, and a vanished row reports 0.
    if (sql.isEmpty()) {
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :OLD_CODIGO").arg(m_table, m_key),
            {{QStringLiteral("OLD_CODIGO"), oldKey}});
        return q.next() ? q.value(0).toInt() : 0;
    }
    QVariantMap params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString c = column(connection, it.key());
        if (!c.isEmpty())
            params.insert(c, it.value());
    }
    params.insert(QStringLiteral("OLD_CODIGO"), oldKey);
    // With found rows enabled on the connection, a matching row counts as 1 even when its values
    // are unchanged.
    return connection.exec(sql, params).numRowsAffected();
}

int TableWriter::remove(const RaceConnection &connection, const QVariant &oldKey) const
{
    return connection
        .exec(deleteSql(), {{QStringLiteral("OLD_CODIGO"), oldKey}})
        .numRowsAffected();
}

QSqlRecord TableWriter::select(const RaceConnection &connection, const QStringList &names, const QVariant &key) const
{
    QStringList cols;
    for (const QString &name : names) {
        const QString c = column(connection, name);
        // Unlike insert and update, select throws on an unknown column instead of skipping it.
        if (c.isEmpty())
            throw DbError(QStringLiteral("Coluna %1 não existe em %2").arg(name, m_table));
        cols.append(c);
    }
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :codigo").arg(cols.join(QStringLiteral(", ")), m_table, m_key),
        {{QStringLiteral("codigo"), key}});
    // An empty record means that no row has that key.
    return q.next() ? q.record() : QSqlRecord();
}
