#include "reports/ClassificationCriteria.h"

#include "reports/EventInfo.h"

namespace ClassificationCriteria {

namespace {
const QString kValid = QStringLiteral("r.STATUS = 'Valido'");
}

QStringList captions(const EventInfo &event)
{
    const QString length = QString::number(event.trackLength);
    return {QStringLiteral("TEMPO TOTAL (R+P): ") + length + QStringLiteral(" m"),
            QStringLiteral("TEMPO DE PISTA: ") + length + QStringLiteral(" m"),
            QStringLiteral("TEMPO TOTAL (R+P): ") + event.s100,
            QStringLiteral("TEMPO DE PISTA: ") + event.s100,
            QStringLiteral("REAÇÃO"),
            QStringLiteral("TEMPO DE PISTA: ") + event.s50,
            QStringLiteral("ONTARGET")};
}

int normalized(int index) { return index < 0 || index >= kCount ? Total : index; }

RankingStatement::Order ranking(int index, bool launchedStart)
{
    using Order = RankingStatement::Order;
    if (launchedStart)
        return Order{QStringLiteral("r.VEL_FINAL"), QStringLiteral("r.TPISTA > 0 AND ") + kValid, true};
    switch (normalized(index)) {
    case Track:
        // A valid run without a track time would otherwise lead the list with 0.000.
        return Order{QStringLiteral("r.TPISTA"), QStringLiteral("r.TFINAL > 0 AND r.TPISTA > 0 AND ") + kValid};
    case TotalToSplit:
        // Reaction plus the track time to the second split, of runs that reached it.
        return Order{QStringLiteral("r.REACAO + r.T100"), QStringLiteral("r.TFINAL > 0 AND r.T100 > 0 AND ") + kValid};
    case TrackToSplit:
        return Order{QStringLiteral("r.T100"), QStringLiteral("r.TFINAL > 2 AND r.T100 > 2 AND ") + kValid};
    case Reaction:
        return Order{QStringLiteral("r.REACAO"),
                    QStringLiteral("r.TFINAL > 0 AND r.REACAO > 0 AND IFNULL(r.SHARKTANK, 'N') <> 'S' AND ") + kValid,
                    false, false, 10};
    case TrackToFirstSplit:
        return Order{QStringLiteral("r.T50"), QStringLiteral("r.TFINAL > 0 AND r.T50 > 2 AND ") + kValid};
    case OnTarget:
        // A run exactly on its target (deviation 0.000) is the best one there is.
        return Order{QStringLiteral("r.NA_MOSCA"), QStringLiteral("r.TFINAL > 0 AND r.NA_MOSCA >= 0 AND ") + kValid};
    default:
        return RankingStatement::bestTotal();
    }
}

bool wholeEvent(int index, bool launchedStart) { return !launchedStart && normalized(index) == Reaction; }

QString title(int index, const EventInfo &event)
{
    // The list is by speed whatever was chosen; the title says so.
    if (event.launchedStart)
        return QStringLiteral("CLASSIFICAÇÃO POR VELOCIDADE FINAL");
    if (wholeEvent(index, event.launchedStart))
        return QStringLiteral("CLASSIFICAÇÃO: MELHOR REAÇÃO");
    return QStringLiteral("CLASSIFICAÇÃO POR ") + captions(event).at(normalized(index));
}

} // namespace ClassificationCriteria
