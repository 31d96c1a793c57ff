/*
 * Records and checks save marks in the pairing_saves table. prepare creates the table when it is
 * missing. write inserts a fresh random token with the save time through the caller's open
 * transaction. committed later looks that token up, and the row is there only if that
 * transaction's commit reached the server.
 */
#include "results/SaveMark.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>
#include <QUuid>

bool SaveMark::prepare(const RaceConnection &db)
{
    try {
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pairing_saves (\n"
                               "  TOKEN CHAR(36) NOT NULL PRIMARY KEY,\n"
                               "  SAVED_AT DATETIME NOT NULL\n"
                               ") ENGINE=InnoDB"));
        return true;
    } catch (const RaceError &) {
        return false;
    }
}

QString SaveMark::write(const RaceConnection &db, const QDateTime &when)
{
    // The braceless UUID text is 36 characters, which matches the CHAR(36) key.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    db.exec(QStringLiteral("INSERT INTO pairing_saves (TOKEN, SAVED_AT) VALUES (:token, :saved_at)"),
            {{QStringLiteral("token"), token}, {QStringLiteral("saved_at"), when}});
    return token;
}

bool SaveMark::committed(const RaceConnection &db, const QString &token)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 1 FROM pairing_saves WHERE TOKEN = :token"),
                          {{QStringLiteral("token"), token}});
    return q.next();
}
