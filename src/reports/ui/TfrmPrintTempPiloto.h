#pragma once

#include <functional>

class OperatorDialogs;
class RaceConnection;
class ReportSink;

// "Tempos do Piloto": the driver is picked first with the vehicle search; without one the
// operator is told "Piloto nao encontrado" and no preview opens.
class TfrmPrintTempPiloto
{
public:
    // chooseVehicle shows the vehicle search and returns a CODIGO, or 0. Throws RaceError.
    static void preview(const RaceConnection &db, int codEvento, const std::function<int()> &chooseVehicle,
                        ReportSink &sink, OperatorDialogs &dialogs);
};
