#pragma once

#include "registration/EditSession.h"

class OperatorDialogs;
class TDM;

// "Dados Equipamento" without its widgets: the data module's one organizer row, edited only
// after "Editar " and written only in its own columns (the open event, which the console
// writes, is never overwritten from here).
class OrganizerEditor
{
public:
    OrganizerEditor(TDM &dm, OperatorDialogs &dialogs);
    // Nothing of an unsaved edit stays pending in the data module's row.
    ~OrganizerEditor();

    EditSession &session() { return m_session; }
    void open();

    // "logotipo.bmp" in the program folder, as the reports read it; empty when missing.
    static QString logoPath();
    static QString logoNote() { return QStringLiteral("** O arquivo do logotipo é BMP  com tamanho de 120x120px"); }

private:
    TDM &m_dm;
    EditSession m_session;
};
