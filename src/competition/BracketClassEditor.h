#pragma once

#include "data/NamedQuery.h"
#include "registration/EditSession.h"

class OperatorDialogs;
class RaceConnection;

// "ZAK Mata-Mata Classificacao final" without its widgets: the bracket categories with their
// parent's name, the chosen one's places in the event and the cars that may be placed.
// A place needs a car and a place from 1 to the bracket's size, a car is placed once, and a
// delete asks first.
class BracketClassEditor
{
public:
    BracketClassEditor(RaceConnection &connection, OperatorDialogs &dialogs, int championship, int event);

    EditSession &session() { return m_session; }
    NamedQuery &categories() { return m_categories; }
    NamedQuery &list() { return m_list; }
    NamedQuery &drivers() { return m_drivers; }

    // Opens the categories; the first one is chosen.
    void open();
    // qryCategoriasAfterScroll: the chosen category's places and drivers.
    void chooseCategory(int row);
    int category() const;
    int event() const { return m_event; }
    // Places offered: 1 to the bracket's size (its drawn tree, else its quantity).
    int places() const;

    static QString categoriesStatement();
    static QString listStatement();
    static QString driversStatement();
    QString checkSave() const;

private:
    RaceConnection &m_connection;
    int m_event;
    NamedQuery m_categories;
    NamedQuery m_list;
    NamedQuery m_drivers;
    EditSession m_session;
};
