#pragma once

#include "adjustments/RunAdjustments.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QTableView;
class QueryTableModel;

// "Ajuste de Piloto": the runs of one vehicle in the current event, with the buttons that
// validate, disqualify, move or re-send a run and rebuild a lost track time.
class TfrmCadDesclassica : public QDialog
{
    Q_OBJECT
public:
    TfrmCadDesclassica(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                       QWidget *parent = nullptr);

    RunAdjustments &logic() { return m_logic; }

    // The search dialogs; tests answer them directly. Each returns a CODIGO, 0 for none.
    std::function<int()> chooseVehicle;
    std::function<int()> chooseCategory;
    std::function<void(const QString &)> reportError;

    void btnSelecionarVeiculoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildRuns();
    QWidget *buildDetail();
    QWidget *buildButtons();
    void guarded(const std::function<void()> &action);
    void showVehicle();
    void showRun();
    void selectCurrentRow();

    RunAdjustments m_logic;
    QueryTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QHash<QString, QLabel *> m_values;
    bool m_opened = false;
};
