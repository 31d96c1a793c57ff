/*
 * Asks for a vehicle through the supplied callback, then previews that vehicle's times document. A
 * missing callback or a code of 0 or below only informs the operator.
 */
#include "reports/ui/TfrmPrintTempPiloto.h"

#include "platform/OperatorDialogs.h"
#include "reports/DriverTimes.h"
#include "reports/ReportSink.h"
#include "reports/ui/ListPreviews.h"

void TfrmPrintTempPiloto::preview(const RaceConnection &db, int codEvento, const std::function<int()> &chooseVehicle,
                                  ReportSink &sink, OperatorDialogs &dialogs)
{
    const int vehicle = chooseVehicle ? chooseVehicle() : 0;
    if (vehicle <= 0) {
        dialogs.inform(QStringLiteral("Piloto nao encontrado"));
        return;
    }
    sink.preview(DriverTimes::document(ListPreviews::context(db, codEvento), vehicle));
}
