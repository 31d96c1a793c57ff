/*
 * Builds the console's control names once and keeps them in a static list. The list holds the
 * fixed names, status panels 0 to 4, then each lane's names, with all of lane A's before lane B's.
 */
#include "race/ConsoleControls.h"

namespace Controls {

QStringList all()
{
    // A static local is initialised once, even with concurrent first calls. Later calls return the
    // same list.
    static const QStringList names = [] {
        QStringList out{
            QStringLiteral("btnAlinhar"), QStringLiteral("btnLargada"), QStringLiteral("btnNova"),
            QStringLiteral("btnSalvar"), QStringLiteral("btnCancelar"), QStringLiteral("btnTrocaPista"),
            QStringLiteral("btnConetaCom"), QStringLiteral("btnContagem"), QStringLiteral("btnLerDados"),
            QStringLiteral("edtContagem"), QStringLiteral("edtPenalAProsolo"), QStringLiteral("cbTickAuto"),
            QStringLiteral("imgAutoStartOn"), QStringLiteral("imgAutoStartOff"), QStringLiteral("imgPlacarOn"),
            QStringLiteral("imgPlacarOff"), QStringLiteral("imgCatAleOn"), QStringLiteral("imgCatAleOff"),
            QStringLiteral("lblEquip"), QStringLiteral("lblRede"), QStringLiteral("lblSerial"),
            QStringLiteral("lblTreeMode"), QStringLiteral("lblContA"), QStringLiteral("spAzul"),
            QStringLiteral("spMataMata"), QStringLiteral("spEnviaWhats"), QStringLiteral("cbTmrLamp"),
            QStringLiteral("lblReacao"), QStringLiteral("lbl60"), QStringLiteral("lbl50m"), QStringLiteral("lbl100m"),
            QStringLiteral("lblPista"), QStringLiteral("lblVel"), QStringLiteral("lblChegada"), labelVfa(),
            QStringLiteral("lblJeep"), QStringLiteral("lblSomaPistas"), QStringLiteral("lblParcAD"),
            QStringLiteral("lblInterval"), QStringLiteral("imgDemo"), QStringLiteral("imgProSolo"),
            QStringLiteral("Image3"), QStringLiteral("Panel2"), statusText(), QStringLiteral("Classificao1"),
            QStringLiteral("temposJeep1"),
        };
        for (int panel = 0; panel < 5; ++panel)
            out << statusPanel(panel);
        static const char *const laneBases[] = {
            "lblR", "lblP", "lbl50", "lbl100", "lblV", "lblVB", "lblVC", "lblF", "lblPista", "lblStatus",
            "lblPos", "lblMelhorTempo", "lbltmpDial", "lblDial", "lblPiloto", "lblCateg", "lblRace",
            "edtPlaca", "edtPenal", "edtBonus", "edtNext", "cbBateria", "cboxRound", "DBLBoxCat", "ckWO",
            "dbgPilotos", "dbgResult", "imgStatus#V", "imgStatus#Q", "imgStatus#D", "imgPreStage", "imgStage",
            "spVE", "spQ",
        };
        for (const QChar which : {QLatin1Char('A'), QLatin1Char('B')}) {
            for (const char *base : laneBases) {
                // '#' marks where the lane letter goes when it is not at the end.
                QString name = QLatin1String(base);
                // "lblR" gives "lblRB" for lane B. "imgStatus#V" gives "imgStatusBV", which
                // matches Controls::imgStatus('B', 'V').
                out << (name.contains(QLatin1Char('#')) ? name.replace(QLatin1Char('#'), which) : name + which);
            }
            for (int amber = 1; amber <= 3; ++amber)
                out << QStringLiteral("spA") + which + QString::number(amber);
            for (const char *sensor : {"C", "D", "E", "F", "G", "I", "J"})
                out << QStringLiteral("spE_") + which + QLatin1String(sensor);
        }
        return out;
    }();
    return names;
}

} // namespace Controls
