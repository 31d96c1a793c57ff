/*
 * Registers the report font files with Qt's font database and names the families that reports ask
 * for. The registration has to succeed before text is measured or painted, and body(), arial() and
 * digital() return family names that must match the families inside those files.
 */
#include "reports/ReportFonts.h"

#include "common/RaceError.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
const char *const kFiles[] = {
    "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf",
};
bool g_registered = false;
} // namespace

// g_registered is set only after every file loaded. A call that throws therefore tries all files
// again next time. Every file is attempted before throwing, so the message lists all missing files
// at once.
void ReportFonts::ensureRegistered()
{
    if (g_registered)
        return;
    QStringList missing;
    for (const char *file : kFiles)
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            missing << QString::fromLatin1(file);
    if (!missing.isEmpty())
        throw RaceError(QStringLiteral("Fonte dos relatórios não encontrada: %1 (pacotes fonts-open-sans, fonts-liberation2 e fonts-dseg)")
                            .arg(missing.join(QStringLiteral(", "))));
    g_registered = true;
}

QString ReportFonts::body() { return QStringLiteral("Open Sans"); }
QString ReportFonts::arial() { return QStringLiteral("Liberation Sans"); }
QString ReportFonts::digital() { return QStringLiteral("DSEG7 Classic"); }
