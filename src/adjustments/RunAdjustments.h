#pragma once

#include "data/NamedQuery.h"

#include <QString>

class OperatorDialogs;
class RaceConnection;

// The runs of one vehicle in the current event ("Ajuste de Piloto") and the corrections the
// operator makes to them. Each correction writes only the columns it changes, by key, in one
// transaction, so what a companion or another station wrote meanwhile (WHATS_ENVIADO, a
// second correction) stays as it is. Every changed run gets WEB 'A' for the publisher.
class RunAdjustments
{
public:
    RunAdjustments(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento);

    NamedQuery &vehicle() { return m_vehicle; }
    NamedQuery &runs() { return m_runs; }
    int chosenVehicle() const { return m_codVeiculo; }

    // Lists the vehicle's runs of the event and its header; 0 leaves the lists as they are.
    void chooseVehicle(int codVeiculo);

    // The buttons act on the run under the cursor; with no run listed they do nothing and
    // return false.
    bool validate();
    bool disqualify();
    bool resendWhatsApp();
    bool rebuildTrackTime();
    // The transfers re-read the list also when nothing was chosen (0).
    void transferCategory(int codCategoria);
    void transferVehicle(int codVeiculo);
    void transferAll(int codVeiculo);

    static QString vehicleStatement();
    static QString runsStatement();

    static QString noTimeMessage() { return QStringLiteral("Resultado sem tempo: não pode ser validado !"); }
    static QString noPhoneMessage()
    {
        return QStringLiteral("Piloto sem celular cadastrado: a mensagem não pode ser enviada !");
    }
    static QString checkCategoryMessage() { return QStringLiteral("Selecione o Veiculo e CONFIRA a categoria ! "); }

private:
    QVariant currentRun() const;
    void writeRun(QVariantMap values);
    // The run's stored values now, not as listed minutes ago.
    QSqlRecord storedRun(const QVariant &key) const;
    bool proSolo() const;
    void moveRuns(const QList<QVariant> &keys, int codVeiculo);

    RaceConnection &m_db;
    OperatorDialogs &m_dialogs;
    int m_codCampeonato;
    int m_codEvento;
    int m_codVeiculo = 0;
    NamedQuery m_vehicle;
    NamedQuery m_runs;
};
