/*
 * Runs the start-up steps that need no window, on a TDM data module. Order matters here.
 * chooseNetworkRole sets ServidorLocal, which databaseHost reads inside connectToServer.
 * reopenVehicles reads CODIGO from qryCampeonato's current row, so that query must already be
 * open, as openBaseRows leaves it.
 */
#include "data/StartupSequence.h"

#include "data/DataModule.h"
#include "platform/OperatorDialogs.h"

QString Startup::mainComputerQuestion() { return QStringLiteral("Computador Principal ??"); }
QString Startup::mainComputerTitle() { return QStringLiteral("Ativar Servidor"); }
QString Startup::loginFailedText() { return QStringLiteral("Login/Senha incorreto !"); }

Startup::NetworkRole Startup::chooseNetworkRole(TDM &dm, OperatorDialogs &dialogs)
{
    // Starts from "N", so both a server already found and a declined question leave this PC as a
    // client.
    dm.ServidorLocal = QStringLiteral("N");
    if (dm.ServidorEncontrado == QLatin1String("S"))
        return NetworkRole::Client;
    if (!dialogs.askYesNo(mainComputerQuestion(), mainComputerTitle(), true))
        return NetworkRole::Undecided;
    dm.ServidorLocal = QStringLiteral("S");
    return NetworkRole::Server;
}

QString Startup::databaseHost(const TDM &dm, const QString &localHost)
{
    // Any value other than "N", empty included, selects the local host.
    return dm.ServidorLocal != QLatin1String("N") ? localHost : dm.IPServidor;
}

void Startup::connectToServer(TDM &dm, const QString &splashAddress, const QString &localHost)
{
    dm.IPServidor = splashAddress;
    RaceConnection &c = dm.connection();
    // Closes first, so the new host takes effect on a fresh open.
    c.close();
    c.setHost(databaseHost(dm, localHost));
    c.open();
}

void Startup::openBaseRows(TDM &dm)
{
    // The first query that throws stops the loop, leaving the queries after it closed.
    for (NamedQuery *q : {dm.qryOrganizador, dm.qryConfiguracao, dm.qryCampeonato, dm.qryResultados,
                          dm.qryResult_Treinos, dm.qryInscricao, dm.qryCategoria, dm.qryEvento,
                          dm.qryDesclassificados})
        q->open();
}

bool Startup::checkLogin(TDM &dm, const QString &user, const QString &password)
{
    // Close, then set the parameters, then open, so the rows read belong to this user and
    // password.
    dm.qryLogin->close();
    dm.qryLogin->setParam(QStringLiteral("usuario"), user.toUpper());
    dm.qryLogin->setParam(QStringLiteral("senha"), password);
    dm.qryLogin->open();
    // A match is at least one row.
    return !dm.qryLogin->isEmpty();
}

void Startup::reopenVehicles(TDM &dm)
{
    dm.qryVeiculo->close();
    dm.qryVeiculo->setParam(QStringLiteral("cod_camp"), dm.qryCampeonato->value(QStringLiteral("CODIGO")));
    dm.qryVeiculo->open();
}
