/*
 * Declares the records dialog. Tests and callers can reach its category query and toolbar
 * handlers, and errors from toolbar actions are reported through a settable callback.
 */
#pragma once

#include "data/NamedQuery.h"

#include <QDialog>

#include <functional>

class OperatorDialogs;
class QStandardItemModel;
class RaceConnection;
class ReportSink;

// "NIVORAX - Recordes": the records of the championship's ordinary categories, recomputed
// from the stored runs ("Atualizar") and printed ("Imprimir").
class TfrmPrintRecord : public QDialog
{
    Q_OBJECT
public:
    TfrmPrintRecord(RaceConnection &db, OperatorDialogs &dialogs, ReportSink &sink, int codCampeonato, int codEvento,
                    QWidget *parent = nullptr);

    // Receives the message of any RaceError raised by a toolbar action. When it is unset, those
    // errors go unreported.
    std::function<void(const QString &)> reportError;

    NamedQuery &categories() { return m_categories; }
    void btnAtualizarClick();
    void btnImprimirClick();

    // The text the operator is told after "Atualizar" finishes.
    static QString updatedMessage() { return QStringLiteral("Atualizado"); }

private:
    void guarded(const std::function<void()> &action);
    void showHistory();

    RaceConnection &m_db;
    OperatorDialogs &m_dialogs;
    ReportSink &m_sink;
    int m_codCampeonato;
    int m_codEvento;
    NamedQuery m_categories;
    QStandardItemModel *m_history;
};
