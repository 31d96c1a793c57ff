#pragma once

#include <QChar>
#include <QString>

// Number and text formats shared by the console, the lane displays and the companions.
// The controller sends '.' as decimal point; the console formats with the system's decimal
// separator, decided here and only here.
namespace RaceFormats {

// The system's decimal separator (QLocale::system() unless overridden).
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
// Back to the system locale's separator.
void resetDecimalSeparator();

// Exchanges every '.' for ',' and every ',' for '.'.
QString TrocaPontoVirgula(const QString &text);
// Only the characters '0'-'9' of a text.
QString SoNumeros(const QString &text);

// Fixed decimals with the system separator. Rounds half away from zero on the value's
// 15 significant digits, so 1.5 x 1.005 (1.5075) gives "1,508" as the operator expects.
QString formatFloat(double value, int decimals);
// "0.000" with '.' as decimal point whatever the locale (the separator exchange).
QString formatTime(double seconds);
// "0.0" and "0.00", system separator.
QString formatSpeed(double kmh);
QString formatSpeed2(double kmh);
// Totals of a minute or more as m + ":" + "00.000" of the rest; system separator.
QString formatTotal(double seconds);
// Always with the minutes: 67.75 -> "1:07,750", 59.5 -> "0:59,500" (the jeep sums).
QString formatMinutes(double seconds);
// Position in the category: "3º".
QString formatPosition(int position);

// A value as received (either '.' or ',' as decimal point, blanks around ignored).
// Throws RaceError naming the text when it is not a number.
double parseValue(const QString &text);

} // namespace RaceFormats
