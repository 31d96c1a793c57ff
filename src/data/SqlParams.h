#pragma once

#include <QStringList>
#include <QVariantMap>

class QSqlQuery;

// Named parameters (":cod_evento") in statement texts. Names compare case-insensitively,
// as the statements spell them both ways.
namespace SqlParams {

// The parameter names of a statement, in order of first appearance, skipping quoted text.
QStringList names(const QString &sql);
// Binds every parameter of the statement from the map (missing ones as NULL).
void bind(QSqlQuery &query, const QString &sql, const QVariantMap &params);
// A LIKE pattern that matches the typed text literally anywhere ("%text%").
QString containsPattern(const QString &typed);

} // namespace SqlParams
