#pragma once

#include <QString>

// Short forms of a driver's full name for labels, brackets and pictures.
namespace DriverNames {

// The text before the first blank, trimmed (the whole text trimmed when there is none).
QString PrimeiroNome(const QString &name);
// The text after the last blank (the whole text when there is none).
QString UltimoNome(const QString &name);
// First and last name; the first alone when both are the same word.
QString NomeCurto(const QString &name);

} // namespace DriverNames
