#pragma once

#include "competition/BracketRecord.h"
#include "competition/BracketStore.h"
#include "results/SaveChecks.h"
#include "results/SaveContext.h"

#include <optional>

// "Finalizar (F4)": checks both lanes, stores the pairing's rows in one transaction, shows
// the outcome, announces the positions and opens the next pairing. A database error
// stores nothing and leaves the pairing open with its times, so it can be saved again.
class RunSaver
{
public:
    explicit RunSaver(SaveContext ctx) : m_ctx(std::move(ctx)) {}

    SaveContext &context() { return m_ctx; }

    // Returns true when the pairing was stored.
    bool btnSalvarClick();

    static QString targetText(double difference);

private:
    // What the transaction stored, for the texts shown after it.
    struct Stored
    {
        std::optional<double> sumA, sumB;
        QStringList bracketMessages;
    };
    // The bracket race the pairing decides, settled with the operator before anything is stored.
    struct BracketPlan
    {
        int category = 0;
        BracketStore::StoredRace race;
        BracketRecord::Decision decision;
        bool write = false;
    };

    // A save whose commit went unanswered: the same pairing pressed again is finished from
    // it when its mark shows the server stored it.
    struct Unanswered
    {
        QString mark;
        SavePlan plan;
        Stored stored;
        QList<double> lanes; // both lanes' cars and times at the press
    };

    QList<double> pairingKey() const;
    bool finishEarlierSave();
    void displayTexts();
    void write(const SavePlan &plan, Stored &stored);
    void writeRegular(const SavePlan &plan, Stored &stored);
    void writeJeepSums(const SavePlan &plan, Stored &stored);
    std::optional<BracketPlan> planBracket(const SavePlan &plan);
    void writeBracket(Stored &stored);
    void afterCommit(const SavePlan &plan, const Stored &stored);
    void showLane(const LaneRun &run);
    void showSum(QChar lane, const std::optional<double> &sum);
    void positions();
    void writeRunLog();

    SaveContext m_ctx;
    QDateTime m_when;
    std::optional<BracketPlan> m_bracket;
    std::optional<bool> m_marked; // whether saves carry a mark; known at the first save
    std::optional<Unanswered> m_unanswered;
};
