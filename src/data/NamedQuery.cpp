/*
 * Holds a query's whole result in memory: fetch reads every row into m_rows, with lookup columns
 * added. A current index moves over the rows, and each move emits scrolled. Edits go into
 * m_buffer, and m_touched records the columns set. post sends only those columns through the
 * TableWriter and then updates the cached row. Detail columns are read on demand for the current
 * key and cached until the row is written or re-read. The state runs from Closed to Browse, then
 * to Edit or Insert and back.
 */
#include "data/NamedQuery.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlField>
#include <QSqlQuery>

NamedQuery::NamedQuery(const QString &name, RaceConnection &connection, const QString &sql,
                       QObject *parent)
    : QObject(parent), m_name(name), m_connection(connection), m_sql(sql)
{
    setObjectName(name);
}

// close throws while an edit is pending, so a statement cannot change under unsaved changes.
void NamedQuery::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void NamedQuery::setParam(const QString &name, const QVariant &value)
{
    // Names are stored lower-cased, so "COD_EVENTO" and "cod_evento" set the same parameter.
    m_params.insert(name.toLower(), value);
}

QVariant NamedQuery::param(const QString &name) const { return m_params.value(name.toLower()); }

void NamedQuery::addLookupField(const QString &field, Lookup lookup)
{
    m_lookups.append({field, std::move(lookup)});
}

void NamedQuery::setDetailColumns(const QStringList &columns)
{
    m_detailColumns = columns;
    m_details.clear();
}

// Lookups run in the order they were added on the same record, so a later lookup sees earlier
// lookups' values. A missing field is added as a string column.
QSqlRecord NamedQuery::withLookups(QSqlRecord record) const
{
    for (const auto &[field, lookup] : m_lookups) {
        if (record.indexOf(field) < 0)
            record.append(QSqlField(field, QMetaType(QMetaType::QString)));
        record.setValue(field, lookup(record));
    }
    return record;
}

// The error is prefixed with the query name, e.g. "qryEvento: <server message>". m_columns keeps
// the column layout, including lookups, for empty lists and append. The state is left to the
// caller.
void NamedQuery::fetch()
{
    QSqlQuery q;
    try {
        q = m_connection.exec(m_sql, m_params);
    } catch (const DbError &e) {
        throw DbError(m_name + QStringLiteral(": ") + e.message());
    }
    m_columns = withLookups(q.record());
    m_rows.clear();
    m_details.clear();
    while (q.next())
        m_rows.append(withLookups(q.record()));
}

// An open query is not re-read here; refresh does that. The scrolled signal after opened is what
// drives dependent lists.
void NamedQuery::open()
{
    if (isOpen())
        return;
    fetch();
    m_state = State::Browse;
    m_current = m_rows.isEmpty() ? -1 : 0;
    emit opened();
    emit scrolled();
}

// Parameters, statement and column layout survive closing; only rows, cache and position are
// dropped.
void NamedQuery::close()
{
    if (!isOpen())
        return;
    requireNoPendingEdit("fechar a lista");
    m_state = State::Closed;
    m_rows.clear();
    m_details.clear();
    m_current = -1;
    m_buffer = QSqlRecord();
    emit closed();
}

// Also works on a closed query, opening it without emitting opened. It keeps the current row by
// its "CODIGO" column, not by the writer's key column. When that key is gone, the first row
// becomes current.
void NamedQuery::refresh()
{
    requireNoPendingEdit("ler a lista de novo");
    const QVariant key = isOpen() ? value(QStringLiteral("CODIGO")) : QVariant();
    if (isOpen()) {
        m_state = State::Closed;
        m_rows.clear();
    }
    fetch();
    m_state = State::Browse;
    m_current = m_rows.isEmpty() ? -1 : 0;
    if (key.isValid() && !key.isNull()) {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).value(QStringLiteral("CODIGO")) == key)
                m_current = i;
    }
    emit scrolled();
}

void NamedQuery::requireNoPendingEdit(const char *action) const
{
    if (hasPendingEdit())
        throw DbError(m_name + QStringLiteral(": salve ou cancele a alteração antes de ") + QString::fromUtf8(action));
}

// An index out of range returns false without moving; next() on the last row is one example.
// Staying on the same row neither checks for a pending edit nor emits.
bool NamedQuery::moveTo(int row)
{
    if (!isOpen() || row < 0 || row >= m_rows.size())
        return false;
    if (row == m_current)
        return true;
    requireNoPendingEdit("mudar de registro");
    m_current = row;
    emit scrolled();
    return true;
}

bool NamedQuery::first() { return moveTo(0); }
bool NamedQuery::next() { return moveTo(m_current + 1); }
bool NamedQuery::prior() { return moveTo(m_current - 1); }
bool NamedQuery::last() { return moveTo(m_rows.size() - 1); }

// Returns the first row whose value equals the given one, compared as QVariant.
bool NamedQuery::locate(const QString &field, const QVariant &value)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(field) == value)
            return moveTo(i);
    return false;
}

bool NamedQuery::isDetail(const QString &field) const
{
    return m_detailColumns.contains(field, Qt::CaseInsensitive);
}

// Null without a writer or a current row, so detail() then reads nothing.
QVariant NamedQuery::currentKey() const
{
    if (m_current < 0 || !m_writer)
        return QVariant();
    return m_rows.at(m_current).value(m_writer->keyColumn());
}

// One writer select fetches every detail column for the key at once; later reads of the same key
// come from m_details.
QVariant NamedQuery::detail(const QString &field) const
{
    const QVariant key = currentKey();
    if (key.isNull())
        return QVariant();
    auto it = m_details.find(key.toString());
    if (it == m_details.end())
        it = m_details.insert(key.toString(), writer().select(m_connection, m_detailColumns, key));
    return it->value(field);
}

// During an edit, a detail column not yet set comes from the current row's detail cache, and from
// nothing on insert. Every other column comes from the buffer.
QVariant NamedQuery::value(const QString &field) const
{
    if (hasPendingEdit()) {
        if (isDetail(field) && m_buffer.indexOf(field) < 0)
            return m_state == State::Insert ? QVariant() : detail(field);
        return m_buffer.value(field);
    }
    if (m_current < 0)
        return QVariant();
    if (isDetail(field))
        return detail(field);
    return m_rows.at(m_current).value(field);
}

// Without a current row, this gives the column layout with empty values.
QSqlRecord NamedQuery::record() const
{
    if (hasPendingEdit())
        return m_buffer;
    return m_current < 0 ? m_columns : m_rows.at(m_current);
}

void NamedQuery::requireOpen() const
{
    if (!isOpen())
        throw DbError(m_name + QStringLiteral(": a consulta não está aberta"));
}

const TableWriter &NamedQuery::writer() const
{
    if (!m_writer)
        throw DbError(m_name + QStringLiteral(": consulta somente leitura"));
    return *m_writer;
}

// A pending edit or insert keeps its buffer and returns true. Only a Browse query with a current
// row starts a fresh copy.
bool NamedQuery::edit()
{
    requireOpen();
    if (m_state != State::Browse)
        return true;
    if (m_current < 0)
        return false;
    m_buffer = m_rows.at(m_current);
    m_touched.clear();
    m_state = State::Edit;
    return true;
}

// The current row stays as it was until post adds the new row at the end.
void NamedQuery::append()
{
    requireOpen();
    requireNoPendingEdit("incluir outro registro");
    m_buffer = m_columns;
    m_buffer.clearValues();
    m_touched.clear();
    m_state = State::Insert;
}

// In Browse this starts an edit on the current row and throws when there is none. A field unknown
// to the buffer is added with the value's type.
void NamedQuery::setValue(const QString &field, const QVariant &value)
{
    requireOpen();
    if (m_state == State::Browse && !edit())
        throw DbError(m_name + QStringLiteral(": não há registro para alterar"));
    if (m_buffer.indexOf(field) < 0)
        m_buffer.append(QSqlField(field, value.metaType()));
    m_buffer.setValue(field, value);
    m_touched.insert(field.toLower());
}

QStringList NamedQuery::changedColumns() const
{
    QStringList out;
    if (!hasPendingEdit())
        return out;
    for (int i = 0; i < m_buffer.count(); ++i)
        if (m_touched.contains(m_buffer.fieldName(i).toLower()))
            out.append(m_buffer.fieldName(i));
    return out;
}

// Insert sends only the touched columns. The key the writer returns is stored when the row has
// that column. The new row goes to the end of the list, whatever the sort order, and becomes
// current. Edit updates by the key as read, so a key changed in the buffer is written under the
// old one. Zero rows updated throws and leaves the edit pending for cancel.
void NamedQuery::post()
{
    QVariantMap changed;
    for (const QString &field : changedColumns())
        changed.insert(field, m_buffer.value(field));
    if (m_state == State::Insert) {
        QSqlRecord row = m_buffer;
        const QVariant key = writer().insert(m_connection, changed);
        if (row.indexOf(writer().keyColumn()) >= 0 && key.isValid())
            row.setValue(writer().keyColumn(), key);
        m_rows.append(withLookups(row));
        m_current = m_rows.size() - 1;
    } else if (m_state == State::Edit) {
        const QVariant oldKey = m_rows.at(m_current).value(writer().keyColumn());
        if (writer().update(m_connection, changed, oldKey) == 0)
            throw DbError(m_name + QStringLiteral(": o registro não existe mais no banco de dados"));
        // The row keeps what was read for the columns this edit left alone.
        QSqlRecord row = m_rows.at(m_current);
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            if (row.indexOf(it.key()) >= 0)
                row.setValue(it.key(), it.value());
        m_rows[m_current] = withLookups(row);
        if (!m_detailColumns.isEmpty())
            m_details.remove(oldKey.toString());
    } else {
        return;
    }
    m_state = State::Browse;
    m_buffer = QSqlRecord();
    m_touched.clear();
    emit scrolled();
}

// Cached rows were never changed by the edit, so dropping the buffer is enough; no signal follows.
void NamedQuery::cancel()
{
    if (hasPendingEdit()) {
        m_state = State::Browse;
        m_buffer = QSqlRecord();
        m_touched.clear();
    }
}

// Writes columns of the current row at once, without starting an edit. The row cache and its
// detail cache are refreshed, and an open edit sees the new values in untouched columns.
void NamedQuery::writeColumns(const QVariantMap &values)
{
    requireOpen();
    const QVariant key = currentKey();
    if (key.isNull())
        throw DbError(m_name + QStringLiteral(": não há registro para alterar"));
    if (writer().update(m_connection, values, key) == 0)
        throw DbError(m_name + QStringLiteral(": o registro não existe mais no banco de dados"));
    QSqlRecord row = m_rows.at(m_current);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (row.indexOf(it.key()) >= 0)
            row.setValue(it.key(), it.value());
        // A pending edit sees the written value unless it changed that column itself.
        if (m_state == State::Edit && m_buffer.indexOf(it.key()) >= 0 && !m_touched.contains(it.key().toLower()))
            m_buffer.setValue(it.key(), it.value());
    }
    m_rows[m_current] = withLookups(row);
    m_details.remove(key.toString());
    emit scrolled();
}

// Order: confirmation, the before-delete hook, the database delete, then the cached row. A refusal
// deletes nothing, and an exception from the hook stops the delete. The index then shows the
// following row, the new last row, or -1 when the list is empty.
bool NamedQuery::remove()
{
    requireOpen();
    requireNoPendingEdit("excluir");
    if (m_current < 0)
        return false;
    if (m_confirmDelete && !m_confirmDelete())
        return false;
    const QSqlRecord row = m_rows.at(m_current);
    if (m_beforeDelete)
        m_beforeDelete(row);
    writer().remove(m_connection, row.value(writer().keyColumn()));
    m_rows.removeAt(m_current);
    if (m_current >= m_rows.size())
        m_current = m_rows.size() - 1;
    emit scrolled();
    return true;
}
