#pragma once

#include "competition/BracketClassEditor.h"
#include "registration/ui/EditWindow.h"

#include <functional>

class ReportSink;

// "ZAK Mata-Mata Classificacao final": the places of a bracket, entered or corrected by
// hand, and the printed classification of every bracket of the championship.
class TfrmMataMata_class : public EditWindow
{
    Q_OBJECT
public:
    TfrmMataMata_class(RaceConnection &connection, OperatorDialogs &dialogs, ReportSink &sink, int championship,
                       int event, QWidget *parent = nullptr);
    ~TfrmMataMata_class() override;

    BracketClassEditor &editor() { return m_editor; }
    // "Imprimir": built from its own statements; the list and a pending edit stay as they are.
    void btnImprimirClick();
    // Picks a bracket category as the list does.
    void chooseCategory(int row);

private:
    void fillPlaces();

    RaceConnection &m_connection;
    ReportSink &m_sink;
    int m_championship;
    BracketClassEditor m_editor;
    QComboBox *m_categoryList = nullptr;
    QComboBox *m_places = nullptr;
    QComboBox *m_drivers = nullptr;
    QLabel *m_parent = nullptr;
};
