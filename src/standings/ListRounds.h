#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class RaceConnection;

// The list-round sheet of an event (table area_rodada, one row per event): the initial
// ranking, the positions after each of four rounds and the final ranking, up to 20 cars,
// and the winner and loser of each pairing. Every write is one targeted UPDATE of the
// columns it changes, by key; column names come only from the fixed set below.
class ListRounds
{
public:
    // The pages of the sheet, each with its own columns.
    enum class Page { Initial, Round1, Round2, Round3, Round4, Final };
    static constexpr int kPositions = 20;

    struct Pair
    {
        int a = 0; // positions
        int b = 0;
    };

    struct Round1Result
    {
        QStringList created;    // pairing categories created
        QStringList duplicates; // pairing categories found more than once: left alone
    };

    ListRounds(RaceConnection &db, int codCampeonato, int codEvento);

    // Reads the event's row, creating it the first time. Throws DbError.
    void open();
    int codigo() const { return m_codigo; }

    // The vehicle code at a position (0 = none).
    int position(Page page, int position) const;
    // The position of the page that already holds the vehicle, when another one does.
    std::optional<int> holder(Page page, int vehicle, int except) const;
    // Stores the vehicle (0 clears); refuses a car that holds another position of the page
    // and returns false.
    bool setPosition(Page page, int position, int vehicle);

    // "Button1": round 1 takes the initial ranking, and every filled round-1 pairing gets its
    // two-car category with exactly its two cars valid. One transaction.
    Round1Result startRound1();

    // The pairings of a round: 2X3 ... 18X19 in rounds 1 and 3, 1X2 ... 19X20 in rounds 2 and 4.
    static QList<Pair> pairs(int round);
    static std::optional<Pair> pairOf(int round, int position);
    // The winner of the pairing holding the position (0 = none recorded).
    int winner(int round, int position) const;
    // The car at the position won its pairing: its winner and loser columns are written.
    // False when the position is in no pairing or the pairing lacks a car.
    bool recordWinner(int round, int position);
    // The car at the position lost by walkover: the other car wins.
    bool recordWalkoverLoss(int round, int position);
    // The winner mark shows next to a position only for a recorded winner.
    bool showsWinnerMark(int round, int position) const;

    static QString column(Page page, int position);
    static QString pairColumn(const char *kind, int round, const Pair &pair);
    static QString pairingName(int round, const Pair &pair);
    static QString pairingSigla(int round, int k);
    static QString duplicateMessage(const QStringList &names);

private:
    void reload();
    Round1Result writeRound1();
    void writeColumns(const QVariantMap &values);
    int pairingCategory(const QString &name, const Pair &pair, int k, Round1Result &result);
    void inscribeExactly(int category, int carA, int carB);

    RaceConnection &m_db;
    int m_codCampeonato;
    int m_codEvento;
    int m_codigo = 0;
    QVariantMap m_row;
};
