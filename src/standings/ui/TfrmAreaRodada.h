#pragma once

#include "standings/ListRounds.h"

#include <QDialog>
#include <QHash>

#include <functional>

class OperatorDialogs;
class QComboBox;
class QLabel;
class QGridLayout;
class RaceConnection;

// "ZAK - Gerenciamento de Rodada das Listas": the event's list-round sheet, one page per
// ranking, with the round-1 pairing categories created by "Button1".
class TfrmAreaRodada : public QDialog
{
    Q_OBJECT
public:
    TfrmAreaRodada(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                   QWidget *parent = nullptr);

    ListRounds &logic() { return m_rounds; }
    std::function<void(const QString &)> reportError;
    // After "Button1": the console's category lists read the new pairings.
    std::function<void()> categoriesChanged;

    // Chooses a vehicle for a position, as the operator does in either box.
    void choose(ListRounds::Page page, int position, int vehicle);
    void Button1Click();
    void ganhou(int round, int position);
    void perdeuWo(int round, int position);

    static QString refusedMessage(int position)
    {
        return QStringLiteral("Veiculo ja esta na posição %1º desta lista !").arg(position);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot
    {
        QComboBox *plate = nullptr;
        QComboBox *driver = nullptr;
        QLabel *mark = nullptr;
    };
    QWidget *buildPage(ListRounds::Page page);
    QWidget *buildRankingPage(ListRounds::Page page);
    QWidget *buildRoundPage(int round);
    void addSlot(QGridLayout *grid, int row, int column, ListRounds::Page page, int position, bool markAfter);
    void loadVehicles();
    void showPosition(ListRounds::Page page, int position);
    void showMarks(int round);
    void guarded(const std::function<void()> &action);

    RaceConnection &m_db;
    OperatorDialogs &m_dialogs;
    int m_codCampeonato;
    ListRounds m_rounds;
    QList<QPair<int, QString>> m_byPlate;  // code, plate
    QList<QPair<int, QString>> m_byDriver; // code, driver
    QHash<QString, Slot> m_slots;          // by column name
};
