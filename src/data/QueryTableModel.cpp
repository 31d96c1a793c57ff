/*
 * Shows a NamedQuery's rows as a flat table, keeping its own copy of them taken through rowAt at
 * construction and at every reset. Opening or closing the query always resets the model. A
 * scrolled signal resets it only when the copied rows differ from the query's rows, so a bare move
 * of the cursor leaves attached views and their selection alone. A post or delete that changes the
 * rows still resets them. Columns are matched to fields by name, ignoring case.
 */
#include "data/QueryTableModel.h"

#include "data/NamedQuery.h"

#include <QDate>

namespace {
// Copies every row by index, giving the model a list that stays fixed until the next reset.
QList<QSqlRecord> rowsOf(const NamedQuery &q)
{
    QList<QSqlRecord> rows;
    for (int i = 0; i < q.rowCount(); ++i)
        rows.append(q.rowAt(i));
    return rows;
}
} // namespace

QueryTableModel::QueryTableModel(NamedQuery &query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_query(query), m_columns(std::move(columns)), m_rows(rowsOf(query))
{
    connect(&m_query, &NamedQuery::opened, this, &QueryTableModel::reload);
    connect(&m_query, &NamedQuery::closed, this, &QueryTableModel::reload);
    // A move of the query's cursor keeps the rows: only a refresh, post or delete resets.
    connect(&m_query, &NamedQuery::scrolled, this, &QueryTableModel::reloadWhenRowsChanged);
}

int QueryTableModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The reset brackets the swap, so attached views drop their indexes before the new rows appear.
void QueryTableModel::reload()
{
    beginResetModel();
    m_rows = rowsOf(m_query);
    endResetModel();
}

// Compares whole records. An edited value or a deleted row makes the lists differ and forces a
// reset; a move over unchanged rows does not.
void QueryTableModel::reloadWhenRowsChanged()
{
    if (rowsOf(m_query) != m_rows)
        reload();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A field that is missing from the record gives an invalid value, which shows as an empty
    // cell.
    const QVariant v = m_rows.at(index.row()).value(m_columns.at(index.column()).field);
    // Dates read as the operator writes them, whatever the system's language.
    if (role == Qt::DisplayRole && v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns.at(section).caption) : QVariant();
    // Rows are numbered from 1 in the vertical header: section 0 shows 1.
    return section + 1;
}
