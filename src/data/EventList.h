#pragma once

#include <QString>

class NamedQuery;
class TDM;

// The event list of the event selection window and the choice of an event from it.
namespace EventList {

// On activation the list searches event names; after a key release in the search edit it
// searches event and championship names.
enum class Search { OnActivation, OnKeyRelease };

// The typed text is bound as ":texto" (a LIKE pattern), never spliced into the statement.
QString statement(Search kind);
// Runs the search for the typed text (upper-cased; empty lists every event).
void search(NamedQuery &list, Search kind, const QString &typed);
// Makes the list's current row the open championship and event and records it in the
// organiser row. An empty or closed list chooses nothing; returns whether one was chosen.
bool choose(TDM &dm, const NamedQuery &list);

} // namespace EventList
