#pragma once

#include <QChar>
#include <QString>

// A lane's result as the console decides it. The texts exist only where a row or a wire
// message is made; captions come from the same texts until the interface speaks other languages.
enum class LaneStatus {
    None,     // nothing decided yet
    Valid,    // a clean run
    RedLight, // red light or launch speed limit broken
    NoTotal,  // no total arrived for a lane with a driver
    Disqualified, // below the category's minimum time
};

namespace LaneStatusText {
// The text stored in STATUS and sent to the companions: "Valido", "Queimou", "ErroFA"/"ErroFB", "Desclass".
inline QString stored(LaneStatus status, QChar lane)
{
    switch (status) {
    case LaneStatus::Valid: return QStringLiteral("Valido");
    case LaneStatus::RedLight: return QStringLiteral("Queimou");
    case LaneStatus::NoTotal: return QStringLiteral("ErroF") + lane;
    case LaneStatus::Disqualified: return QStringLiteral("Desclass");
    case LaneStatus::None: break;
    }
    return QString();
}
} // namespace LaneStatusText
