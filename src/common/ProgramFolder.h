#pragma once

#include <QString>

// The folder that holds logs, images, PDFs and photos. A setting: RACE_PROGRAM_DIR, else
// the executable's folder when writable and not a system folder (an installed /usr/bin is
// writable for root), else the per-user data folder.
namespace ProgramFolder {

QString path();
QString choose(const QString &fromEnvironment, const QString &executableDir, bool executableDirWritable,
               const QString &userDataDir);
void setPath(const QString &path);
// The named sub-folder ("log2", "PDF"...), created when missing.
QString subFolder(const QString &name);
// A file name made from data (driver names, plates) with nothing that could leave its folder.
QString safeFileName(const QString &name);

} // namespace ProgramFolder
