#pragma once

#include <QString>

// The dark theme's rules for dialogs. A window with a dark style sheet appends them, so a
// message box, input or file dialog opened over it gets a dark background to go with the
// light text it inherits.
namespace Theme {
QString dialogs();
}
