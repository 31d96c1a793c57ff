#include "data/TableWriter.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>

TableWriter::TableWriter(QString table, QStringList columns, QString key)
    : m_table(std::move(table)), m_columns(std::move(columns)), m_key(std::move(key))
{
}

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

QString TableWriter::insertSql(const RaceConnection &connection) const
{
    const QStringList cols = columns(connection);
    QStringList params;
    for (const QString &c : cols)
        params.append(QLatin1Char(':') + c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString TableWriter::updateSql(const RaceConnection &connection) const
{
    QStringList sets;
    for (const QString &c : columns(connection))
        sets.append(c + QStringLiteral(" = :") + c);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_CODIGO")
        .arg(m_table, sets.join(QStringLiteral(", ")), m_key);
}

QString TableWriter::deleteSql() const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_CODIGO").arg(m_table, m_key);
}

QVariantMap TableWriter::paramsFrom(const RaceConnection &connection, const QSqlRecord &values) const
{
    QVariantMap params;
    for (const QString &c : columns(connection)) {
        const int i = values.indexOf(c);
        params.insert(c, i >= 0 ? values.value(i) : QVariant());
    }
    return params;
}

QVariant TableWriter::insert(const RaceConnection &connection, const QSqlRecord &values) const
{
    QVariantMap params = paramsFrom(connection, values);
    QSqlQuery q = connection.exec(insertSql(connection), params);
    return q.lastInsertId();
}

int TableWriter::update(const RaceConnection &connection, const QSqlRecord &values,
                        const QVariant &oldKey) const
{
    QVariantMap params = paramsFrom(connection, values);
    params.insert(QStringLiteral("OLD_CODIGO"), oldKey);
    return connection.exec(updateSql(connection), params).numRowsAffected();
}

int TableWriter::remove(const RaceConnection &connection, const QVariant &oldKey) const
{
    return connection
        .exec(deleteSql(), {{QStringLiteral("OLD_CODIGO"), oldKey}})
        .numRowsAffected();
}
