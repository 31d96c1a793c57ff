#pragma once

#include "partner/PartnerCommandFrame.h"
#include "partner/PartnerContext.h"

#include <QObject>
#include <QTimer>

class PartnerTimeReading;

// The partner controller's toolbar commands (reset, align, start), the LED display frame and
// the polling timer TmrLer.
class PartnerCommands : public QObject
{
    Q_OBJECT
public:
    PartnerCommands(PartnerContext &context, PartnerTimeReading &reading, QObject *parent = nullptr);

    void SB_ZerarClick() { run(PartnerCommandFrame::Command::Reset); }
    void SB_AlinharClick() { run(PartnerCommandFrame::Command::Align); }
    void SB_LargarClick() { run(PartnerCommandFrame::Command::Start); }
    // Env_Placar with But_Env_Placar: the LED group's nine characters per lane.
    void Env_Placar(char separator = '#');
    // One tick of TmrLer. A poll that throws leaves the timer stopped.
    void TmrLerTimer();

    QTimer &TmrLer() { return m_timer; }
    // Where a failed poll of the timer goes (the program's error handler).
    std::function<void(const QString &)> reportError;

    static QString caption(PartnerCommandFrame::Command command);
    // "Ler E" and "Ler D": whether the timer's ticks poll the controller.
    void setPolling(bool on);

private:
    void run(PartnerCommandFrame::Command command);
    void clearPanelTree();
    void exchange(PartnerCommandFrame::Command command);
    void resetTimeLabels();
    void followUp(PartnerCommandFrame::Command command);

    PartnerContext &m;
    PartnerTimeReading &m_reading;
    QTimer m_timer;
};
