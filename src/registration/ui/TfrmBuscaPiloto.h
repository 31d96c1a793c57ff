#pragma once

#include "registration/SearchLists.h"
#include "registration/ui/SearchDialog.h"

class RaceConnection;

// "SELECIONE O VEICULO/PILOTO": picks a vehicle of the current championship by number,
// driver or nickname.
class TfrmBuscaPiloto : public SearchDialog
{
    Q_OBJECT
public:
    TfrmBuscaPiloto(RaceConnection &db, int codCampeonato, QWidget *parent = nullptr);

    // Shows the dialog modally and returns the chosen vehicle's CODIGO, or 0.
    static int choose(RaceConnection &db, int codCampeonato, QWidget *parent = nullptr);

    VehicleSearch &logic() { return m_search; }

protected:
    void activate() override { m_search.activate(); }
    void search(const QString &typed) override { m_search.search(typed); }
    int chosen() const override { return m_search.chosen(); }

private:
    VehicleSearch m_search;
};
