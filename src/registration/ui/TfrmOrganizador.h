#pragma once

#include "registration/OrganizerEditor.h"
#include "registration/ui/EditWindow.h"

// "Dados Equipamento": the organizing team printed on the reports, on the data module's
// organizer row.
class TfrmOrganizador : public EditWindow
{
    Q_OBJECT
public:
    TfrmOrganizador(TDM &dm, OperatorDialogs &dialogs, QWidget *parent = nullptr);
    ~TfrmOrganizador() override;

    OrganizerEditor &editor() { return m_editor; }

private:
    OrganizerEditor m_editor;
};
