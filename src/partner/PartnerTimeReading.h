#pragma once

#include "partner/PartnerContext.h"
#include "partner/PartnerLane.h"

// Fetching the times from the partner controller: the status poll (Ler_Tempos_Placar) and
// the manual two-phase reads of one lane (Ler_Tempo_Esq, Ler_Tempo_Dir).
class PartnerTimeReading
{
public:
    explicit PartnerTimeReading(PartnerContext &context) : m(context) {}

    // One poll; a time field that is not a number throws RaceError.
    void Ler_Tempos_Placar();
    void Ler_Tempo_Esq() { readLane(PartnerLane::A()); }
    void Ler_Tempo_Dir() { readLane(PartnerLane::B()); }
    // "Ler Dados(F5)" with equipment 'P': one poll, then both manual reads.
    void lerDados();

    static constexpr int kPollTimeoutMs = 500;
    static constexpr int kAttempts = 3;

private:
    struct Phase
    {
        QByteArray request;
        QString timeoutText;
    };
    void readLane(PartnerLane lane);
    // Up to three attempts; true once apply() took a reply.
    bool runPhase(const Phase &phase, const std::function<bool(const QByteArray &)> &apply);
    bool applySplits(PartnerLane lane, const QByteArray &frame);
    bool applyFinish(PartnerLane lane, const QByteArray &frame);

    PartnerContext &m;
};
