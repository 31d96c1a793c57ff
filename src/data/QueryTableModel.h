#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QStringList>

class NamedQuery;

// A named query's rows as a table for grids and drop-down lists: the chosen columns, with
// their captions as headers. It follows the query as it opens, closes and changes rows.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
    };

    QueryTableModel(NamedQuery &query, QList<Column> columns, QObject *parent = nullptr);

    NamedQuery &query() const { return m_query; }
    // A row as the model holds it (empty when out of range).
    QSqlRecord record(int row) const { return m_rows.value(row); }
    // The field's column, -1 when not shown.
    int columnOf(const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reload();
    void reloadWhenRowsChanged();

    NamedQuery &m_query;
    QList<Column> m_columns;
    QList<QSqlRecord> m_rows;
};
