#pragma once

#include "partner/PartnerContext.h"
#include "partner/PartnerLane.h"
#include "partner/PartnerReplies.h"

// Applies a status poll's reply to the lanes, the console and the partner panel.
class PartnerReplyApply
{
public:
    explicit PartnerReplyApply(PartnerContext &context) : m(context) {}

    // A status or a time reply; any other frame changes nothing. A time field that is not
    // a number throws RaceError.
    void apply(const QByteArray &frame);
    void applyStatus(const PartnerReplies::Status &status);
    void applyTime(const PartnerReplies::Time &time);
    // The 60 ft marks of both lanes' records.
    void applyMarks(const PartnerReplies::Time &time);

private:
    void blueLamp(std::optional<quint8> bits);
    void consoleLamps(PartnerLane lane, quint8 bits);
    void panelTreeB(quint8 bits);
    void copySecondLamps();
    void record(PartnerLane lane, const PartnerReplies::Record &r, const PartnerReplies::Time &t);
    void reaction(PartnerLane lane, const PartnerReplies::Record &r);
    void finish(PartnerLane lane, const PartnerReplies::Record &r, const PartnerReplies::Time &t);
    void winner(PartnerLane lane, char declared);
    void marks60(PartnerLane lane, const PartnerReplies::Record &r);
    void setTime(PartnerLane lane, const char *label, double &field, const QString &text, const char *key);

    PartnerContext &m;
};
