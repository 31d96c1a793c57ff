#pragma once

#include <QString>

// The look the edit windows share: the console's dark colours, complete in itself so a
// window reads the same over the console or on its own.
class QPalette;

namespace EditStyle {
QString sheet();
// Colours for what the style draws itself (check marks, radio dots, focus frames).
QPalette palette();
}
