/*
 * Converts between Language, the IDIOMA codes and Qt locale names. An unrecognised code yields no
 * language, and the writers fall back to Portuguese for any value outside the enum.
 */
#include "i18n/Language.h"

namespace Languages {

// Only surrounding blanks are forgiven: " ESP " gives Spanish, but "esp" or "Esp" gives nullopt.
std::optional<Language> fromSetting(const QString &code)
{
    // A CHAR-padded or hand-typed value still names its language; case is part of the code.
    const QString c = code.trimmed();
    if (c == QLatin1String("PORT"))
        return Language::Portuguese;
    if (c == QLatin1String("ESP"))
        return Language::Spanish;
    if (c == QLatin1String("EN"))
        return Language::English;
    return std::nullopt;
}

// For the three languages this is the inverse of fromSetting, so passing its result back to
// fromSetting returns the same language.
QString setting(Language language)
{
    switch (language) {
    case Language::Spanish: return QStringLiteral("ESP");
    case Language::English: return QStringLiteral("EN");
    case Language::Portuguese: break;
    }
    return QStringLiteral("PORT");
}

QString qtLocale(Language language)
{
    switch (language) {
    case Language::Spanish: return QStringLiteral("es");
    case Language::English: return QStringLiteral("en");
    case Language::Portuguese: break;
    }
    return QStringLiteral("pt_BR");
}

} // namespace Languages
