#pragma once

#include <QPixmap>

// The pictures of the "Monitor TV" tab, drawn here so no image file has to ship.
namespace SettingsPictures {
// Option 1: the console alone; option 2: the console and a TV with the scoreboard.
QPixmap monitorOption(int option);
}
