#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The console's drawn pictures: no picture files to install or lose.
namespace ConsolePictures {

// A dragster seen from the side, facing right, in the lane's colour.
QPixmap car(const QColor &color, int width);
// The centre panel's picture: a chequered band over a title.
QPixmap centre(const QString &title, const QString &subtitle, const QColor &accent, int width);

} // namespace ConsolePictures
