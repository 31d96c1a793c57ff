#pragma once

#include "registration/ChampionshipEditor.h"
#include "registration/ui/EditWindow.h"

// "Cadastro de Campeonatos": every championship, newest first, with its modes and limit.
class TfrmCadCampeonatos : public EditWindow
{
    Q_OBJECT
public:
    TfrmCadCampeonatos(RaceConnection &connection, OperatorDialogs &dialogs, int currentChampionship,
                       QWidget *parent = nullptr);
    ~TfrmCadCampeonatos() override;

    ChampionshipEditor &editor() { return m_editor; }

protected:
    void activated() override { m_editor.activated(); }

private:
    ChampionshipEditor m_editor;
};
