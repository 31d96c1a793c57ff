#pragma once

#include "i18n/Language.h"

#include <QByteArray>

// The scoreboard page, one self-contained HTML file, with its captions in the language.
namespace LivePage {
QByteArray html(Language language);
} // namespace LivePage
