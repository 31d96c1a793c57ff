#pragma once

#include "data/EventList.h"

#include <QDialog>

class NamedQuery;
class QLineEdit;
class QTableWidget;
class TDM;

// "SELECIONE O EVENTO": the events, most recent first, narrowed by the search edit.
// Confirmar, Enter in the search edit and the close box choose the current row;
// "Cancelar" rejects, which ends the program.
class TfrmBuscaEvento : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBuscaEvento(TDM &dm, QWidget *parent = nullptr);

    void done(int result) override;
    // Whether an event was chosen (an empty list chooses nothing).
    bool chosen() const { return m_chosen; }
    NamedQuery &list() { return *m_list; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(EventList::Search kind);
    void fillGrid();

    TDM &m_dm;
    NamedQuery *m_list;
    QLineEdit *m_search;
    QTableWidget *m_grid;
    bool m_listed = false;
    bool m_cancelled = false;
    bool m_chosen = false;
};
