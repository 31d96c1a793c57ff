/*
 * Creates one lane's five queries, each named with the lane letter appended (qryCatA, qryCatB and
 * so on), and reopens them with fresh parameters on request.
 */
#include "entry/LaneSources.h"

#include "entry/EntryStatements.h"

LaneSources::LaneSources(QChar lane, RaceConnection &db, QObject *parent) : QObject(parent), m_lane(lane)
{
    const QString L(lane);
    // qryPiloto and qryPilotosCateg start with no SQL; DriverLists::reopen takes that empty text
    // to mean the list has never been opened.
    qryPiloto = new NamedQuery(QStringLiteral("qryPiloto") + L, db, QString(), this);
    qryCat = new NamedQuery(QStringLiteral("qryCat") + L, db, EntryStatements::categoryRow(), this);
    qryPilotosCateg = new NamedQuery(QStringLiteral("qryPilotosCateg") + L, db, QString(), this);
    qryResultPiloto = new NamedQuery(QStringLiteral("qryResultPiloto") + L, db, EntryStatements::resultList(), this);
    qryRound = new NamedQuery(QStringLiteral("qryRound") + L, db, EntryStatements::rounds(), this);
}

void LaneSources::openCategory(int codCateg)
{
    // Each open method closes first and then sets its parameters, so every call runs the statement
    // again with the new values.
    qryCat->close();
    qryCat->setParam(QStringLiteral("cod_categoria"), codCateg);
    qryCat->open();
}

void LaneSources::openResults(int codEvento, int codCateg, int codVeiculo)
{
    qryResultPiloto->close();
    qryResultPiloto->setParam(QStringLiteral("COD_EVENTO"), codEvento);
    qryResultPiloto->setParam(QStringLiteral("cod_categ"), codCateg);
    qryResultPiloto->setParam(QStringLiteral("cod_veiculo"), codVeiculo);
    qryResultPiloto->open();
}

void LaneSources::openRounds(int codEvento, int codCateg)
{
    qryRound->close();
    qryRound->setParam(QStringLiteral("CD_EVENTO"), codEvento);
    qryRound->setParam(QStringLiteral("CD_Categoria"), codCateg);
    qryRound->open();
}
