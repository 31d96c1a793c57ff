#pragma once

#include <QString>
#include <QStringList>

// The console window's control names, declared once. Logic writes to the display model by
// these names and the window must have a widget for each (its binder refuses any other).
namespace Controls {

// Lane controls carry the lane letter: lane("lblR", 'B') is "lblRB".
inline QString lane(const char *base, QChar which) { return QLatin1String(base) + which; }

inline QString btnAlinhar() { return QStringLiteral("btnAlinhar"); }
inline QString btnLargada() { return QStringLiteral("btnLargada"); }
inline QString btnNova() { return QStringLiteral("btnNova"); }
inline QString btnSalvar() { return QStringLiteral("btnSalvar"); }
inline QString btnCancelar() { return QStringLiteral("btnCancelar"); }
inline QString statusPanel(int index) { return QStringLiteral("StatusBar1Panel%1").arg(index); }
// The status bar's own text beside its panels (the program's version).
inline QString statusText() { return QStringLiteral("StatusBar1SimpleText"); }
// Lane A's auxiliary trap speed ("VFA"), shown small on lane B's side.
inline QString labelVfa() { return QStringLiteral("Label12"); }
inline QString lblStatus(QChar which) { return lane("lblStatus", which); }
inline QString cbBateria(QChar which) { return lane("cbBateria", which); }
inline QString edtPlaca(QChar which) { return lane("edtPlaca", which); }
inline QString imgStatus(QChar which, char kind) { return lane("imgStatus", which) + QLatin1Char(kind); }

// Every name the console's logic writes to or reads from: widgets, and the menu items
// whose state follows the championship.
QStringList all();

} // namespace Controls
