#pragma once

#include "i18n/Language.h"

#include <QString>
#include <QStringList>

#include <span>

// The console window's captions in its three languages, keyed by control name. Only fixed
// captions are here: live displays (times, positions, driver and category) never are.
namespace CaptionTable {

// Where a row's Spanish and English came from: the specified table, or written here because
// it gives only the Portuguese (the window's initial text).
enum class Origin { Given, Written };

struct Caption
{
    const char *target; // a control's object name, or windowTarget() for the window's title
    const char *portuguese;
    const char *spanish;
    const char *english;
    Origin origin;
};

QString windowTarget();
std::span<const Caption> rows();
const Caption *find(const QString &target);
QString text(const Caption &row, Language language);
// The row's text in a language, or an empty string for a target with no row.
QString text(const QString &target, Language language);

// Captions of commands whose text follows the console's state (the staging and start buttons,
// the countdown): rendered from the state through these, so a command reads alike everywhere.
enum class StateCaption { Check, Stage, Abort, Start, CountdownStart, CountdownStop };
QString text(StateCaption caption, Language language);
// Controls whose captions the state renders; the fixed rows above are their initial texts.
QStringList stateTargets();

// Translated targets of the specified table that this console has no control for, and the
// driver and category labels, which show live values and are left out on purpose.
QStringList targetsWithoutControl();
QStringList liveTargetsLeftOut();

} // namespace CaptionTable
