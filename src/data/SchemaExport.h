#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class RaceConnection;

// The maintenance dump of the database structure: DB|, DATE|, then per table TABLE|,
// COL| and IDX| lines, each table closed by "---".
namespace SchemaExport {

QStringList lines(const RaceConnection &connection, const QDateTime &now);
QString fileName(const QString &folder, const QDateTime &now);
// Writes the dump into the folder and returns the file's path; throws on failure.
QString write(const RaceConnection &connection, const QString &folder, const QDateTime &now);

} // namespace SchemaExport
