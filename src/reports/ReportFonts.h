#pragma once

#include <QString>

// The report fonts, registered from the files of their Debian packages so a report looks
// the same on every station whatever fonts the desktop has. Open Sans stands in for
// Verdana, Liberation Sans for Arial and DSEG7 for the digital figures.
namespace ReportFonts {

// Registers them once (needs the GUI application object). Throws RaceError naming a
// missing file: a report in a fallback font would overflow its cells.
void ensureRegistered();

QString body();    // Open Sans
QString arial();   // Liberation Sans
QString digital(); // DSEG7 Classic

} // namespace ReportFonts
