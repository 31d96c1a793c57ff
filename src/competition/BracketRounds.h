#pragma once

#include <QChar>
#include <QString>

#include <optional>

struct EntryContext;
class LaneSources;
class NamedQuery;

// The round boxes of bracket categories and the opponent of an entered car in the round.
class BracketRounds
{
public:
    BracketRounds(EntryContext &ctx, LaneSources &a, LaneSources &b, NamedQuery &qryDadosMM);

    // After a lane's category row was read: a bracket category shows its rounds and asks
    // for the round first; any other hides the round box.
    void categoryRowRead(QChar lane);
    // The round chosen in a lane's round box; lane A's round also refreshes lane B's rounds.
    void roundChanged(QChar lane);

    struct Opponent
    {
        QString plate;
        int race = 0;
    };
    // The other car of the vehicle's race in the round; none when the car is not in it.
    std::optional<Opponent> opponent(int codCateg, const QString &round, int codVeiculo);

private:
    EntryContext &m_ctx;
    LaneSources &m_a;
    LaneSources &m_b;
    NamedQuery &m_dadosMM;
};
