#pragma once

#include "tree/TreeMessage.h"
#include "tree/TreeMessageContext.h"

// Applies the controller's decoded lines: times and speeds per lane and red lights. It
// changes the lane state and relays to the labels, companions, panel and TV; it never
// reads a label back.
class TreeLineMessages
{
public:
    explicit TreeLineMessages(TreeMessageContext &context) : m(context) {}

    // Throws RaceError on a value that does not parse.
    void apply(const TreeLine &line);

private:
    void redLight(QChar lane);
    void reactionA(QChar lane, const QString &value);
    void reactionB(QChar lane, const QString &value);
    void sixtyFeetA(QChar lane, const QString &value);
    void sixtyFeetB(QChar lane, const QString &value);
    void firstSplit(QChar lane, const QString &value);
    void secondSplit(QChar lane, const QString &value);
    void trapEntry(QChar lane, const QString &value);
    void trackTime(QChar lane, const QString &value);
    void trapSpeed(QChar lane, const QString &value, bool clampHigh);
    void auxiliaryTrapA(const QString &value);
    void firstSplitSpeed(QChar lane, const QString &value);
    void secondSplitSpeed(QChar lane, const QString &value);
    void totalA(QChar lane, const QString &value);
    void totalB(QChar lane, const QString &value);

    void showReaction(QChar lane);
    // On a launched start: the launch speed, shown instead of the 60 ft once both the
    // reaction and the launch trap are known.
    void launchedSpeed(QChar lane);
    // "UP 3,5%": the factor of one received time, 1 when the option is off.
    double factor(double adjusted) const;
    // The adjusted time as displayed, and the value re-read from that text.
    double showAndReread(const QString &label, double value, QString *shown = nullptr);
    void relayTime(QChar lane, const QString &key, const QString &label, bool toPanel = true);

    TreeMessageContext &m;
};
