/*
 * Loads the event, builds the speed classification stamped with the clock's current time and
 * previews it. An empty document only informs the operator and opens no preview.
 */
#include "reports/ui/TfrmPrintClassifVeloc.h"

#include "platform/Clock.h"
#include "platform/OperatorDialogs.h"
#include "reports/ReportSink.h"
#include "reports/SpeedClassification.h"

void TfrmPrintClassifVeloc::preview(const RaceConnection &db, int codEvento, ReportSink &sink, OperatorDialogs &dialogs)
{
    const EventInfo event = EventInfo::load(db, codEvento);
    const Report::Document doc = SpeedClassification::document(db, event, Clock::current().now());
    if (doc.isEmpty()) {
        dialogs.inform(QStringLiteral("Nenhum resultado válido no evento para classificar"));
        return;
    }
    sink.preview(doc);
}
