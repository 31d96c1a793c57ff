#pragma once

#include "data/NamedQuery.h"
#include "data/RaceConnection.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class OperatorDialogs;

// The shared holder of the race database connection and of the named queries, with the
// rules that keep dependent lists in step with the current championship, event and vehicle.
class TDM : public QObject
{
    Q_OBJECT
public:
    TDM(RaceConnection &connection, OperatorDialogs &dialogs, QObject *parent = nullptr);
    ~TDM() override;

    RaceConnection &connection() { return m_connection; }

    NamedQuery *qryCampeonato;
    NamedQuery *qryOrganizador;
    NamedQuery *qryEvento;
    NamedQuery *qryVeiculo;
    NamedQuery *qryCategoria;
    NamedQuery *qryInscricao;
    NamedQuery *qryResultados;
    NamedQuery *qryResult_Treinos;
    NamedQuery *qryDesclassificados;
    NamedQuery *qryRESULT_JEEP;
    NamedQuery *qryDelResult;
    NamedQuery *qryConfiguracao;
    NamedQuery *qryVerShark;
    NamedQuery *qryAREA_RODADA;
    NamedQuery *qryMelhorTempoPista;
    NamedQuery *qryVeicEdt;
    NamedQuery *qryContRace;
    NamedQuery *qryEstacao;
    NamedQuery *qryLogin;
    NamedQuery *qryAux;
    NamedQuery *qryAux2;

    // Start-up state: another PC answered the discovery ("S"/"N"), this PC was made the
    // main computer ("S"/"N"), and the address found.
    QString ServidorEncontrado = QStringLiteral("N");
    QString ServidorLocal = QStringLiteral("N");
    QString IPServidor;

    // The current championship and event keys (0 when none).
    int currentChampionship() const;
    int currentEvent() const;

    // The event's disqualifications with category SIGLA_CATEGORIA and the vehicle's PLACA, PILOTO.
    static QString disqualifiedStatement();

    static QString deleteQuestion() { return QStringLiteral("Deseja EXCLUIR esse registro ??"); }
    static QString deleteTitle() { return QStringLiteral("Confirmação"); }

private:
    NamedQuery *add(const QString &name, const QString &sql, const QString &table = QString());
    void confirmDeletes();
    void keepListsInStep();
    void deleteRunsOfVehicle(const QVariant &vehicle);

    RaceConnection &m_connection;
    OperatorDialogs &m_dialogs;
};
