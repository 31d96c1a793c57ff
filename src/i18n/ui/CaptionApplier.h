#pragma once

#include "i18n/Language.h"

#include <QStringList>

class QWidget;

// Sets the caption table's fixed texts on a window: its title, labels, buttons, check boxes,
// group boxes, menus and menu items, found by object name. Live displays are not in the table
// and are never touched.
namespace CaptionApplier {

void apply(QWidget &window, Language language);

// Rows of the table for which the window has no control or menu of that name.
QStringList missingTargets(const QWidget &window);

} // namespace CaptionApplier
