#pragma once

#include "adjustments/TimeSeparation.h"
#include "data/NamedQuery.h"

#include <QDialog>

#include <functional>

class OperatorDialogs;
class QButtonGroup;
class QPlainTextEdit;
class RaceConnection;

// "Classif Pilotos": separation of the championship's drivers into categories by time.
class TfrmClassifPilotos : public QDialog
{
    Q_OBJECT
public:
    TfrmClassifPilotos(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                       QWidget *parent = nullptr);

    std::function<void(const QString &)> reportError;

    // "Filtrar": asks first, then separates and appends the memo lines.
    void btnFiltrarClick();
    QStringList memoLines() const;

private:
    RaceConnection &m_db;
    OperatorDialogs &m_dialogs;
    int m_codCampeonato;
    int m_codEvento;
    NamedQuery m_vehicles;
    QButtonGroup *m_separate;
    QButtonGroup *m_time;
    QPlainTextEdit *m_memo;
};
