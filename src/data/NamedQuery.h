#pragma once

#include "data/TableWriter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QSqlRecord>
#include <QVariantMap>

#include <functional>
#include <optional>

class RaceConnection;

// A named, parameterised statement with its rows and a current row, which windows open,
// move through, edit, post and delete. The rows are read whole at open: the lists of a
// race event are small, and a fully read list never holds the connection.
class NamedQuery : public QObject
{
    Q_OBJECT
public:
    enum class State { Closed, Browse, Edit, Insert };
    using Lookup = std::function<QVariant(const QSqlRecord &)>;

    NamedQuery(const QString &name, RaceConnection &connection, const QString &sql = QString(),
               QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql);

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    // Row changes go through this writer; without one the query is read-only.
    void setWriter(std::optional<TableWriter> writer) { m_writer = std::move(writer); }
    const TableWriter *tableWriter() const { return m_writer ? &*m_writer : nullptr; }
    // Asked before a delete; false cancels it without a word.
    void setDeleteConfirmation(std::function<bool()> confirm) { m_confirmDelete = std::move(confirm); }
    // Runs after the confirmation and before the row itself is deleted.
    void setBeforeDelete(std::function<void(const QSqlRecord &)> hook) { m_beforeDelete = std::move(hook); }
    // A read-only column computed from each row (looked-up names).
    void addLookupField(const QString &field, Lookup lookup);

    // Each throws DbError with the server's message. close, setSql and refresh also throw
    // while an edit is pending, which they would otherwise drop.
    void open();
    void close();
    // Re-reads the rows and keeps the current row by key when it still exists.
    void refresh();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Closed; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int rowCount() const { return m_rows.size(); }
    int currentRow() const { return m_current; }

    // Moves refuse while an edit is pending (DbError): the operator saves or cancels first.
    bool first();
    bool next();
    bool prior();
    bool last();
    bool moveTo(int row);
    bool locate(const QString &field, const QVariant &value);

    // The current row (or the row being edited).
    QVariant value(const QString &field) const;
    QSqlRecord record() const;
    QSqlRecord rowAt(int row) const { return m_rows.value(row); }

    // Columns the list statement leaves out (pictures), read by key for the current row only
    // when asked for.
    void setDetailColumns(const QStringList &columns);

    // False when there is no current row to edit: an empty list never grows a row by itself.
    bool edit();
    void append();
    // In Browse it starts an edit of the current row; without one it throws.
    void setValue(const QString &field, const QVariant &value);
    bool hasPendingEdit() const { return m_state == State::Edit || m_state == State::Insert; }
    // The columns set since the edit began.
    QStringList changedColumns() const;
    // Writes only the columns set: an edit by key, so columns the list leaves out and
    // columns another station changed since the list was read stay as they are; a new row
    // takes the column defaults for the others.
    void post();
    void cancel();
    // Writes these columns of the current row at once, by key, apart from a pending edit.
    void writeColumns(const QVariantMap &values);
    // Returns false when the confirmation declined.
    bool remove();

signals:
    void opened();
    void closed();
    // The current row changed (after open, a move, a post or a delete).
    void scrolled();

private:
    void requireOpen() const;
    void requireNoPendingEdit(const char *action) const;
    bool isDetail(const QString &field) const;
    QVariant detail(const QString &field) const;
    QVariant currentKey() const;
    const TableWriter &writer() const;
    QSqlRecord withLookups(QSqlRecord record) const;
    void fetch();

    QString m_name;
    RaceConnection &m_connection;
    QString m_sql;
    QVariantMap m_params;
    std::optional<TableWriter> m_writer;
    std::function<bool()> m_confirmDelete;
    std::function<void(const QSqlRecord &)> m_beforeDelete;
    QList<QPair<QString, Lookup>> m_lookups;

    State m_state = State::Closed;
    QList<QSqlRecord> m_rows;
    QSqlRecord m_columns;
    int m_current = -1;
    QSqlRecord m_buffer;
    QSet<QString> m_touched; // lower-case names set during the pending edit
    QStringList m_detailColumns;
    // Detail values of rows already asked for, by key text; cleared at each read.
    mutable QHash<QString, QSqlRecord> m_details;
};
