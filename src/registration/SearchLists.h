#pragma once

#include "data/NamedQuery.h"

#include <QString>

class RaceConnection;

// The list behind the category search ("Localizar Categoria"): the categories of the
// current championship whose SIGLA contains the typed text.
class CategorySearch
{
public:
    CategorySearch(RaceConnection &db, int codCampeonato);

    NamedQuery &list() { return m_list; }
    // Every category of the championship, by SIGLA.
    void activate();
    // The categories whose SIGLA contains the text, in any case; the text is a parameter,
    // so a quote or a percent sign matches itself.
    void search(const QString &typed);
    // CODIGO of the row under the cursor; 0 when there is none.
    int chosen() const;

    static QString allStatement();
    static QString searchStatement();

private:
    NamedQuery m_list;
    int m_campeonato;
};

// The list behind the vehicle and driver search ("SELECIONE O VEICULO/PILOTO"): the
// championship's vehicles whose number, driver or nickname contains the typed text.
class VehicleSearch
{
public:
    VehicleSearch(RaceConnection &db, int codCampeonato);

    NamedQuery &list() { return m_list; }
    // Nothing is listed until the operator types.
    void activate();
    void search(const QString &typed);
    int chosen() const;

    static QString searchStatement();

private:
    NamedQuery m_list;
    int m_campeonato;
};
