#pragma once

#include "competition/BracketBoard.h"

#include <QDialog>

#include <functional>

class BracketCanvas;
class OperatorDialogs;
class QComboBox;
class QLabel;
class QTableWidget;
class RaceConnection;

// "ZAK Crono Mata-Mata": the bracket of a category drawn for any size, seeded from its
// parent's qualifying times, refreshed on choice and on "Atualizar".
class TfrmMataMata : public QDialog
{
    Q_OBJECT
public:
    TfrmMataMata(RaceConnection &db, OperatorDialogs &dialogs, int championship, int event,
                 QWidget *parent = nullptr);

    // The program-wide error handler; errors stop the step and leave the window usable.
    std::function<void(const QString &)> reportError;

    void qryCategoriasAfterScroll();
    void btnAtualizarClick();
    void btnClassClick();
    void btnRefazerClick();
    // Chooses a bracket category by code (as picking it in the list).
    bool chooseCategory(int codigo);

private:
    QWidget *buildLeftPanel();
    QWidget *buildHeader();
    int category() const;
    void refresh(bool reseed);
    void showBoard();
    void fail(const QString &message);

    RaceConnection &m_db;
    OperatorDialogs &m_dialogs;
    int m_event;
    QList<BracketBoard::Category> m_categories;
    QComboBox *m_list;
    QLabel *m_code;
    QLabel *m_quant;
    QLabel *m_total;
    QLabel *m_classCount;
    QTableWidget *m_grid;
    BracketCanvas *m_canvas;
};
