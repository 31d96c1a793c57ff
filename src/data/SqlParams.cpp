/*
 * Finds the named parameters in a statement in a single pass over its characters, and binds them
 * from a map whose keys ignore case. bind binds only the names this scan returns, so a colon
 * inside quoted text is never bound. containsPattern escapes LIKE wildcards in typed text.
 */
#include "data/SqlParams.h"

#include <QSqlQuery>

QStringList SqlParams::names(const QString &sql)
{
    QStringList out;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes, characters are skipped until the same quote returns. A doubled quote such
        // as 'it''s' closes and reopens, which has the same effect.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char(':') || i + 1 >= sql.size())
            continue;
        // "::" and ":=" are not parameters.
        if (i > 0 && sql.at(i - 1) == QLatin1Char(':'))
            continue;
        // The name runs over letters, digits and underscores: ":cod_evento," gives "cod_evento",
        // while a ":" followed by a space gives no name.
        int j = i + 1;
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
            ++j;
        if (j > i + 1) {
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            for (const QString &n : out)
                seen = seen || n.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                out.append(name);
            // Jumps past the name so its characters are not scanned again.
            i = j - 1;
        }
    }
    return out;
}

void SqlParams::bind(QSqlQuery &query, const QString &sql, const QVariantMap &params)
{
    QVariantMap lower;
    // If two keys differ only by case, the one that sorts later in the map wins.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    for (const QString &name : names(sql))
        query.bindValue(QLatin1Char(':') + name, lower.value(name.toLower()));
}

QString SqlParams::containsPattern(const QString &typed)
{
    QString escaped;
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // For example, "50%" becomes %50\%%, which matches the literal text 50% anywhere.
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
