#pragma once

#include <QString>

// Qt's own texts (the standard buttons "Yes"/"No"/"Cancel", the file dialog) in the
// operator's language, from the translations installed with Qt.
namespace QtLanguage {
// The language in use until the interface language is chosen.
inline QString defaultLocale() { return QStringLiteral("pt_BR"); }
// Replaces the previous language; false when no translation of Qt is installed for it
// (Qt's texts then stay in English).
bool use(const QString &locale);
} // namespace QtLanguage
