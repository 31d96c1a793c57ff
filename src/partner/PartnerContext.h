#pragma once

#include "common/CompanionSender.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "partner/PartnerLink.h"
#include "partner/PartnerPanel.h"
#include "race/TvDisplay.h"

#include <functional>

class OperatorDialogs;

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

    // The first panel of the status bar.
    static QString statusPanel() { return QStringLiteral("StatusBar1Panel0"); }
    void status(const QString &text) { display.setText(statusPanel(), text); }
    void send(const QString &key, const QString &value = QString()) { companion.send(key, value); }
    void toTv(const QString &label, const QString &text)
    {
        if (tv && state.tvInUse())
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
