#pragma once

#include <QString>
#include <QVariant>

// Value texts of the printed reports. Reports print '.' as decimal point whatever the
// station's locale, and a NULL column prints blank.
namespace ReportFormats {

// FormataTempo: under a minute "00.000"; otherwise minutes ":" "00.000". Rounded to the
// millisecond before the split, so 59.9996 prints "1:00.000".
QString FormataTempo(double seconds);
// Minutes always shown, "0:09.876" (Jeep sums); blank when NULL.
QString minutesSeconds(const QVariant &seconds);
// "####0.000"
QString time(const QVariant &seconds);
// A run's total with FormataTempo; blank when NULL.
QString total(const QVariant &seconds);
// "##0.0"
QString speed(const QVariant &kmh);
// "000.0": the ranking value of flying-start championships.
QString paddedSpeed(double kmh);
// "00.000": differences to the leader and to the previous car.
QString difference(double seconds);
// "1°"
QString place(int place);

} // namespace ReportFormats
