#pragma once

#include <QDate>
#include <QString>

#include <optional>

class RaceConnection;

// The record of each ordinary category of a championship: the best track time of a valid
// run ever stored in it or in its bracket children, its holder and date, and the record it
// replaced ("Atualizar" of "NIVORAX - Recordes").
class CategoryRecords
{
public:
    struct Run
    {
        double tpista = 0;
        QString placa;
        QString piloto;
        QDate data;

        QString holder() const;
    };

    CategoryRecords(RaceConnection &db, int codCampeonato);

    // Every category of the list, in list order, in one transaction: a pass that fails
    // half-way leaves every record as it was. Returns the categories whose record changed.
    int update();

    // The best valid run of the category and its children (track time above 1 s, no training
    // heat); equal times in whole milliseconds go to the earliest run.
    std::optional<Run> bestRun(int codCategoria) const;

    static QString listStatement();
    static QString bestRunStatement();
    // Times as records compare them: whole milliseconds.
    static qint64 millis(double seconds);

private:
    bool updateCategory(int codigo);

    RaceConnection &m_db;
    int m_codCampeonato;
};
