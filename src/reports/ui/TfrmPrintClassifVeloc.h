#pragma once

class OperatorDialogs;
class RaceConnection;
class ReportSink;

// "Classificação por Velocidade": every car of the event by its highest final speed,
// straight into the preview.
class TfrmPrintClassifVeloc
{
public:
    // Throws RaceError.
    static void preview(const RaceConnection &db, int codEvento, ReportSink &sink, OperatorDialogs &dialogs);
};
