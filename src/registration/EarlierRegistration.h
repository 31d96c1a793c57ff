#pragma once

#include <QSqlRecord>
#include <QString>

#include <optional>

class RaceConnection;

// The newest vehicle of any championship whose phone or CPF, punctuation removed, equals
// the digits of the given text. A text without digits never matches: it would find
// whoever has an empty phone or CPF. The parameter not asked for stays NULL.
std::optional<QSqlRecord> findEarlierRegistration(const RaceConnection &connection, const QString &phone,
                                                  const QString &cpf);
