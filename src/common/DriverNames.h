#pragma once

#include <QString>

// Short forms of a driver's full name for labels, brackets and pictures.
namespace DriverNames {

// Blanks (spaces, tabs, runs of them) count as one.
// The text before the first blank, trimmed (the whole text trimmed when there is none).
QString PrimeiroNome(const QString &name);
// The text after the last blank (the whole text when there is none).
QString UltimoNome(const QString &name);
// First and last name; a one-word name alone.
QString NomeCurto(const QString &name);

} // namespace DriverNames
