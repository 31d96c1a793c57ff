#pragma once

#include "data/NamedQuery.h"
#include "registration/EditSession.h"

class OperatorDialogs;
class RaceConnection;

// "Cadastro de Campeonatos" without its widgets: its own list of championships, newest
// first, read again at each activation; the new-row defaults, the name check and the
// delete guard (never the championship in use, never one with events).
class ChampionshipEditor
{
public:
    ChampionshipEditor(RaceConnection &connection, OperatorDialogs &dialogs, int currentChampionship);

    EditSession &session() { return m_session; }
    NamedQuery &list() { return m_list; }

    // Activation re-reads the list, unless the operator is half-way through an edit.
    void activated();

    static QString listStatement();
    QString checkSave() const;
    QString refuseDelete() const;

private:
    RaceConnection &m_connection;
    NamedQuery m_list;
    EditSession m_session;
    int m_current;
};
