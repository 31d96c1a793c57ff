#pragma once

#include <QDateTime>
#include <QString>

class RaceConnection;

// A mark stored in a save's own transaction. When the link drops after the server took the
// commit but before its answer came back, the console cannot tell a stored pairing from a
// lost one; the mark tells, so pressing "Finalizar" again never stores the runs twice.
namespace SaveMark {

// Creates the marks' table of a database that predates it. False when the server refuses
// (an account without the right): saves then go unmarked, as before.
bool prepare(const RaceConnection &db);
// Inside the transaction; returns the mark's token.
QString write(const RaceConnection &db, const QDateTime &when);
// Whether the transaction that wrote the token was committed.
bool committed(const RaceConnection &db, const QString &token);

} // namespace SaveMark
