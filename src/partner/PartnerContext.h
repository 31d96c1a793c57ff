#pragma once

#include "common/CompanionSender.h"
#include "partner/PartnerLane.h"
#include "partner/PartnerLink.h"
#include "partner/PartnerPanel.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "race/TvDisplay.h"

#include <functional>

class OperatorDialogs;

// A lane's last reading as the partner panel shows it; rules read these, never the labels.
struct PartnerReading
{
    QString reactionSign; // "+" clean, "-" red light, "_" none yet
    QString reaction;     // the reaction time as received
    QString redLightMark; // "Q" when the controller marked a red light
};

// What the partner controller's commands and time reading act on.
struct PartnerContext
{
    ConsoleState &state;
    ConsoleDisplay &display;
    CompanionSender &companion;
    PartnerLink &link;
    PartnerPanel &panel;
    OperatorDialogs &dialogs;
    TvDisplay *tv = nullptr;
    // LimpaDados: both lanes cleared, run by the align command.
    std::function<void()> limpaDados;

    PartnerReading readingA;
    PartnerReading readingB;
    PartnerReading &reading(PartnerLane lane) { return lane.isA ? readingA : readingB; }
    bool reactionCounts(PartnerLane lane) { return reading(lane).reactionSign == QLatin1String("+"); }
    bool markedRedLight(PartnerLane lane) { return reading(lane).redLightMark == QLatin1String("Q"); }
    void setReactionSign(PartnerLane lane, const QString &sign)
    {
        reading(lane).reactionSign = sign;
        display.setText(lane.p("Lb_Reac_N"), sign);
    }
    void setReaction(PartnerLane lane, const QString &text)
    {
        reading(lane).reaction = text;
        display.setText(lane.p("Lb_Reacao"), text);
    }
    void setRedLightMark(PartnerLane lane, const QString &mark)
    {
        reading(lane).redLightMark = mark;
        display.setText(lane.p("LB_Queim"), mark);
    }

    // The first panel of the status bar.
    static QString statusPanel() { return QStringLiteral("StatusBar1Panel0"); }
    void status(const QString &text) { display.setText(statusPanel(), text); }
    void send(const QString &key, const QString &value = QString()) { companion.send(key, value); }
    void toTv(const QString &label, const QString &text)
    {
        if (tv && state.tvOn)
            tv->setText(label, text);
    }
};

// Colours the partner routines paint with.
namespace PartnerColors {
inline const QColor silver{192, 192, 192};
inline const QColor grey{128, 128, 128};
inline const QColor brightGreen{0, 255, 0};
inline const QColor green{0, 128, 0};
inline const QColor red{255, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor orange{255, 128, 0};
inline const QColor white{255, 255, 255};
inline const QColor blue{0, 0, 255};
} // namespace PartnerColors
