#pragma once

#include "registration/SearchLists.h"
#include "registration/ui/SearchDialog.h"

class RaceConnection;

// "Localizar Categoria": picks a category of the current championship by its SIGLA.
class TfrmBuscaCateg : public SearchDialog
{
    Q_OBJECT
public:
    TfrmBuscaCateg(RaceConnection &db, int codCampeonato, QWidget *parent = nullptr);

    // Shows the dialog modally and returns the chosen category's CODIGO, or 0.
    static int choose(RaceConnection &db, int codCampeonato, QWidget *parent = nullptr);

    CategorySearch &logic() { return m_search; }

protected:
    void activate() override { m_search.activate(); }
    void search(const QString &typed) override { m_search.search(typed); }
    int chosen() const override { return m_search.chosen(); }
    QString shown(const QString &typed) const override { return typed.toUpper(); }

private:
    CategorySearch m_search;
};
