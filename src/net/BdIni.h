#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// bd.ini in the current folder: line 1 says whether a main computer answered and which
// address is in use, line 2 the version; lines 3 and later (the database settings) stay
// as found, byte for byte: a file written on Windows holds Windows-1252 text, which a
// round trip through Unicode would spoil. A missing or one-line file is created or
// completed rather than stopping the start-up: the console never reads the two lines back.
namespace BdIni {

QList<QByteArray> headerLines(bool serverFound, const QString &address);
// The file's lines with the first two replaced (added when missing).
QList<QByteArray> rewritten(const QList<QByteArray> &lines, bool serverFound, const QString &address);
// Throws RaceError with the file's error.
void rewrite(const QString &path, bool serverFound, const QString &address);

} // namespace BdIni
