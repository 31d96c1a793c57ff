#pragma once

#include "data/NamedQuery.h"

#include <QChar>
#include <QObject>

#include <algorithm>

class RaceConnection;

// One lane's data sources at driver entry: the entered vehicle, the lane's category row,
// its driver list, the vehicle's earlier runs and the bracket rounds of the category.
class LaneSources : public QObject
{
    Q_OBJECT
public:
    LaneSources(QChar lane, RaceConnection &db, QObject *parent = nullptr);

    QChar lane() const { return m_lane; }

    NamedQuery *qryPiloto;        // rebuilt for each entry mode
    NamedQuery *qryCat;           // the category row last read for the lane
    NamedQuery *qryPilotosCateg;  // the driver list
    NamedQuery *qryResultPiloto;  // the vehicle's runs in the lane's category
    NamedQuery *qryRound;         // bracket rounds of the category

    // A column of the lane's category row (invalid when none was read).
    QVariant cat(const char *field) const { return qryCat->value(QString::fromLatin1(field)); }
    QString catText(const char *field) const { return cat(field).toString(); }

    void openCategory(int codCateg);
    void openResults(int codEvento, int codCateg, int codVeiculo);
    void closeResults() { qryResultPiloto->close(); }
    // The heat that comes next for the entered vehicle. resultados.BATERIA holds two
    // characters: from its 99th run on a vehicle stays in heat 99, where a longer number
    // would fail the save.
    static constexpr int kLastHeat = 99;
    int nextHeat() const { return std::min(qryResultPiloto->rowCount() + 1, kLastHeat); }
    void openRounds(int codEvento, int codCateg);

private:
    QChar m_lane;
};
