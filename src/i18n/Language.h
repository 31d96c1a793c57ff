#pragma once

#include <QString>

#include <optional>

// The console's interface languages, as configuracao.IDIOMA stores them.
enum class Language { Portuguese, Spanish, English };

namespace Languages {
// "PORT", "ESP" or "EN"; anything else (empty, NULL, unknown) is no language and changes nothing.
std::optional<Language> fromSetting(const QString &code);
QString setting(Language language);
// The locale of Qt's own translations for the language (its dialogs' buttons).
QString qtLocale(Language language);
} // namespace Languages
