#pragma once

#include "common/LogList.h"
#include "common/RaceFormats.h"
#include "partner/PartnerCommands.h"
#include "partner/PartnerContext.h"
#include "partner/PartnerFrame.h"
#include "partner/PartnerLink.h"
#include "partner/PartnerPanel.h"
#include "partner/PartnerTimeReading.h"
#include "platform/Clock.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "support/Recorders.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

// The controller's side of the wire: records each frame and answers it, the answer
// arriving while the console waits (as bytes from a serial port would).
class AnsweringPort : public TextPort
{
public:
    explicit AnsweringPort(PartnerLink *&link) : m_link(link) {}

    bool isOpen() const override { return true; }
    void write(const QByteArray &bytes) override
    {
        frames.append(bytes);
        // ESC ESC ESC, payload, checksum, EOT.
        const QByteArray payload = bytes.mid(3, bytes.size() - 5);
        payloads.append(payload);
        const QByteArray wire = answer ? answer(payload) : QByteArray();
        if (wire.isEmpty())
            return;
        QTimer::singleShot(0, [this, wire] { m_link->onReceived(wire); });
    }
    // Payload -> bytes on the wire; empty for no answer.
    std::function<QByteArray(const QByteArray &payload)> answer;
    QByteArrayList frames;
    QByteArrayList payloads;

private:
    PartnerLink *&m_link;
};

inline QByteArray frameOf(const QByteArray &payload) { return PartnerFrame::wrap(payload).mid(2); }

// A time reply payload: lane A and B records (ten bytes each), index 25 and the winner.
inline QByteArray timeReply(const QByteArray &a, const QByteArray &b, char flag25 = ' ', char winner = ' ')
{
    QByteArray p = QByteArray("\x22x\x27%", 4) + a + b;
    p += flag25;
    p += ' ';
    p += winner;
    p += QByteArray("\x80 \x80\x80\x80", 5);
    return p;
}
inline const QByteArray kNoRecord = QByteArray(10, '\x20');

// The partner routines on a virtual clock, answering like the controller by default.
struct PartnerFixture
{
    PartnerFixture()
    {
        RaceFormats::setDecimalSeparator(QLatin1Char(','));
        linkPtr = &link;
        link.PortaConectada = true;
        port.answer = [this](const QByteArray &p) -> QByteArray {
            if (p.size() >= 3 && p.at(1) == 'x' && (p.at(2) == '!' || p.at(2) == '$' || p.at(2) == '%'))
                return frameOf(QByteArray("\x22\x06", 2) + ackStatus);
            if (p.startsWith(QByteArray("\x22x)", 3)))
                return pollReply.isEmpty() ? QByteArray() : frameOf(pollReply);
            return manual.value(p.right(1));
        };
    }

    VirtualClock clock;
    ClockScope scope{clock};
    ConsoleState state;
    ConsoleDisplay display;
    RecordingCompanionSender companion;
    RecordingTvDisplay tv;
    ScriptedDialogs dialogs;
    LogList txLog;
    LogList rxLog;
    PartnerLink *linkPtr = nullptr;
    AnsweringPort port{linkPtr};
    PartnerLink link{port, txLog, rxLog};
    PartnerPanel panel;
    int limpaDadosRuns = 0;
    PartnerContext context{state, display, companion, link, panel, dialogs, &tv, [this] { ++limpaDadosRuns; }};
    PartnerTimeReading reading{context};
    PartnerCommands commands{context, reading};

    char ackStatus = '\x80';
    QByteArray pollReply;
    // Last request byte -> wire bytes of the manual read answers.
    QHash<QByteArray, QByteArray> manual;

    QString status() const { return display.text(PartnerContext::statusPanel()); }
    QString text(const char *name) const { return display.text(QString::fromLatin1(name)); }
};
