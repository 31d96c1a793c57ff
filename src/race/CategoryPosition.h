#pragma once

#include <functional>

class ConsoleState;
class RaceConnection;

// PosicaoNaCategoria: the 1-based place of a vehicle among the valid, non-training runs of
// its category in the event, by best total. 0 when the vehicle has no such run.
namespace CategoryPosition {

int PosicaoNaCategoria(const RaceConnection &db, int codEvento, int codCategoria, int codVeiculo);

// Bound to the console's current event, in the form the tree messages take.
std::function<int(int codCategoria, int codVeiculo)> forConsole(const RaceConnection &db, const ConsoleState &state);

} // namespace CategoryPosition
