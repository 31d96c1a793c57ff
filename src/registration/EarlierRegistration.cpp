/*
 * Finds the newest veiculo row whose stored phone or CPF, with punctuation removed on the server,
 * equals the digits the operator typed. At most one record comes back.
 */
#include "registration/EarlierRegistration.h"

#include "common/RaceFormats.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>

namespace {
// A stored phone or CPF with its usual punctuation removed, as the server compares it.
QString cleaned(const char *column)
{
    // Removes parentheses, hyphens, spaces and dots from the column inside SQL, so a phone stored
    // with punctuation compares equal to the same digits typed without it.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(%1, '(', ''), ')', ''), '-', ''), ' ', ''), '.', '')")
        .arg(QLatin1String(column));
}

QVariant digitsOrNull(const QString &typed)
{
    const QString digits = RaceFormats::SoNumeros(typed);
    // A null QString variant binds as SQL NULL. A comparison with NULL is never true, so a value
    // that was not given matches no row.
    return digits.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(digits);
}
} // namespace

std::optional<QSqlRecord> findEarlierRegistration(const RaceConnection &connection, const QString &phone,
                                                  const QString &cpf)
{
    const QVariant phoneDigits = digitsOrNull(phone);
    const QVariant cpfDigits = digitsOrNull(cpf);
    // With neither value given there is nothing to match, so no query is run.
    if (phoneDigits.isNull() && cpfDigits.isNull())
        return std::nullopt;
    QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM veiculo\nWHERE (\n%1 = :CELULAR\nOR\n%2 = :cpf\n)\n"
                                                 "ORDER BY codigo DESC\nLIMIT 1")
                                      .arg(cleaned("CELULAR"), cleaned("cpf")),
                                  {{QStringLiteral("CELULAR"), phoneDigits}, {QStringLiteral("cpf"), cpfDigits}});
    if (!q.next())
        return std::nullopt;
    return q.record();
}
