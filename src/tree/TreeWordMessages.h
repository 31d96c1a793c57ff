#pragma once

#include "tree/TreeMessage.h"
#include "tree/TreeMessageContext.h"

#include <QTimer>

// Applies the controller's decoded words: tree states, beam and sensor states, staging,
// start, stop, firmware version and the auto-start countdown.
class TreeWordMessages
{
public:
    explicit TreeWordMessages(TreeMessageContext &context);

    void apply(const TreeWord &word);

    // The auto-start countdown's font shrink, one point per 10 ms tick down to 16.
    QTimer &tmrFonte() { return m_tmrFonte; }

private:
    void treeMode(TreeMode mode);
    void autoStart(bool on);
    void scoreboard(bool on);
    void beam(const TreeWord &word);
    void sensor(const TreeWord &word);
    void lampsOff();
    void systemReady();
    void stagingRefused();

    void fim();
    void versao(const QString &text);
    void autoStartCountdown(const QString &text);
    void fontTick();
    void stop();
    void alinhar();
    void pistaFechada(bool closed);
    void recebeuStop();
    void largada();
    void clearLanesForStart();

    void staging(StagingStep step);
    void hideAllLamps();
    void showOnOff(const QString &on, const QString &off, bool isOn);

    TreeMessageContext &m;
    QTimer m_tmrFonte;
};
