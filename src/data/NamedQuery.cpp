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

void NamedQuery::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void NamedQuery::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.toLower(), value);
}

QVariant NamedQuery::param(const QString &name) const { return m_params.value(name.toLower()); }

void NamedQuery::addLookupField(const QString &field, Lookup lookup)
{
    m_lookups.append({field, std::move(lookup)});
}

QSqlRecord NamedQuery::withLookups(QSqlRecord record) const
{
    for (const auto &[field, lookup] : m_lookups) {
        if (record.indexOf(field) < 0)
            record.append(QSqlField(field, QMetaType(QMetaType::QString)));
        record.setValue(field, lookup(record));
    }
    return record;
}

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
    while (q.next())
        m_rows.append(withLookups(q.record()));
}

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

void NamedQuery::close()
{
    if (!isOpen())
        return;
    m_state = State::Closed;
    m_rows.clear();
    m_current = -1;
    m_buffer = QSqlRecord();
    emit closed();
}

void NamedQuery::refresh()
{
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

bool NamedQuery::moveTo(int row)
{
    if (!isOpen() || row < 0 || row >= m_rows.size())
        return false;
    if (m_state != State::Browse)
        post();
    if (row != m_current) {
        m_current = row;
        emit scrolled();
    }
    return true;
}

bool NamedQuery::first() { return moveTo(0); }
bool NamedQuery::next() { return moveTo(m_current + 1); }
bool NamedQuery::prior() { return moveTo(m_current - 1); }
bool NamedQuery::last() { return moveTo(m_rows.size() - 1); }

bool NamedQuery::locate(const QString &field, const QVariant &value)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(field) == value)
            return moveTo(i);
    return false;
}

QVariant NamedQuery::value(const QString &field) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(field);
    if (m_current < 0)
        return QVariant();
    return m_rows.at(m_current).value(field);
}

QSqlRecord NamedQuery::record() const
{
    if (m_state == State::Edit || m_state == State::Insert)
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

void NamedQuery::edit()
{
    requireOpen();
    if (m_state != State::Browse)
        return;
    if (m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows.at(m_current);
    m_state = State::Edit;
}

void NamedQuery::append()
{
    requireOpen();
    if (m_state != State::Browse)
        post();
    m_buffer = m_columns;
    m_buffer.clearValues();
    m_state = State::Insert;
}

void NamedQuery::setValue(const QString &field, const QVariant &value)
{
    if (m_state == State::Browse)
        edit();
    if (m_state == State::Closed)
        requireOpen();
    if (m_buffer.indexOf(field) < 0)
        m_buffer.append(QSqlField(field, value.metaType()));
    m_buffer.setValue(field, value);
}

void NamedQuery::post()
{
    if (m_state == State::Insert) {
        QSqlRecord row = m_buffer;
        const QVariant key = writer().insert(m_connection, row);
        if (row.indexOf(writer().keyColumn()) >= 0 && key.isValid())
            row.setValue(writer().keyColumn(), key);
        m_rows.append(withLookups(row));
        m_current = m_rows.size() - 1;
    } else if (m_state == State::Edit) {
        const QVariant oldKey = m_rows.at(m_current).value(writer().keyColumn());
        if (writer().update(m_connection, m_buffer, oldKey) == 0)
            throw DbError(m_name + QStringLiteral(": o registro não existe mais no banco de dados"));
        m_rows[m_current] = withLookups(m_buffer);
    } else {
        return;
    }
    m_state = State::Browse;
    m_buffer = QSqlRecord();
    emit scrolled();
}

void NamedQuery::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer = QSqlRecord();
    }
}

bool NamedQuery::remove()
{
    requireOpen();
    cancel();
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
