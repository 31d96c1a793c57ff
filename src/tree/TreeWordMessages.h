#pragma once

#include "tree/TreeMessageContext.h"

#include <QHash>
#include <QTimer>

// The controller's word messages: tree states, beam and sensor states, staging, start,
// stop, firmware version and the auto-start countdown.
class TreeWordMessages
{
public:
    explicit TreeWordMessages(TreeMessageContext &context);

    // Applies a word as framed; value is the text after the prefix words "versao:" and
    // "ATSA". False when the word is unknown.
    bool handle(const QString &word, const QString &value = QString());

    // The auto-start countdown's font shrink, one point per 10 ms tick down to 16.
    QTimer &tmrFonte() { return m_tmrFonte; }

private:
    using Action = std::function<void()>;
    void buildTable();
    void beamWords();
    void sensorWords();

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

    TreeMessageContext &m;
    QHash<QString, Action> m_words;
    QTimer m_tmrFonte;
};
