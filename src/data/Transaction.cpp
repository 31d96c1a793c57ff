/*
 * Begins a transaction when built, commits on commit(), and otherwise rolls it back when
 * destroyed.
 */
#include "data/Transaction.h"

#include "data/DbError.h"
#include "data/RaceConnection.h"

#include <QSqlDatabase>
#include <QSqlError>

Transaction::Transaction(RaceConnection &connection) : m_connection(connection)
{
    QSqlDatabase db = m_connection.database();
    if (!db.transaction())
        throw DbError(db.lastError().text());
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.database().rollback();
}

void Transaction::commit()
{
    QSqlDatabase db = m_connection.database();
    if (!db.commit())
        throw DbError(db.lastError().text());
    // Set only after the server commits, so a refused commit still rolls back.
    m_done = true;
}
