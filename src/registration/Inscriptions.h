#pragma once

#include <QString>

class OperatorDialogs;
class RaceConnection;

// Inscriptions of vehicles in the categories of an event: one row per event, category and
// vehicle, never a row with a missing code.
class Inscriptions
{
public:
    Inscriptions(RaceConnection &connection, OperatorDialogs &dialogs);

    enum class Validity { ByEvent, Valid };
    enum class Result { Added, AlreadyThere, Refused };

    // The event's APROVA_AUTO decides VALIDO ('S' only when it is 'S') unless the caller
    // makes it valid. A code that is not positive is named to the operator and nothing is
    // written.
    Result add(int event, int category, int vehicle, Validity validity);
    // The same without messages (the import and the practice button check the codes first).
    Result addQuietly(int event, int category, int vehicle);
    bool exists(int event, int category, int vehicle) const;

    // The championship's practice category: the lowest CODIGO marked TREINO, 0 when none.
    int practiceCategory(int championship) const;
    // Puts the championship's vehicles registered in the last two days (server time) into
    // the practice category of the event; returns how many were added.
    int addRecentToPractice(int championship, int event, int practice);

    static QString duplicateMessage() { return QStringLiteral("Veiculo ja inscrito nessa Categoria !"); }
    static QString noPracticeMessage() { return QStringLiteral("Evento sem categoria de Treino."); }
    static QString practiceDoneMessage() { return QStringLiteral("Treinos inseridos."); }
    static QString recentStatement();

private:
    void insert(int event, int category, int vehicle, const QString &valid);
    QString validByEvent(int event) const;

    RaceConnection &m_connection;
    OperatorDialogs &m_dialogs;
};
