#pragma once

#include "tree/TreeMessageContext.h"

#include <QStringList>

// The controller's line messages (ended by LF): times and speeds per lane and red lights.
// A line is matched by its code's prefix, in table order; the value is the rest.
class TreeLineMessages
{
public:
    explicit TreeLineMessages(TreeMessageContext &context) : m(context) {}

    // Applies the line; false when no code matches. Throws RaceError on a value that
    // does not parse.
    bool handle(const QString &line);

    // The codes in the order they are tested.
    static QStringList codes();

private:
    struct Entry;
    static const QList<Entry> &table();

    void burned(QChar lane, const QString &);
    void reactionA(QChar lane, const QString &value);
    void reactionB(QChar lane, const QString &value);
    void sixtyFeetA(QChar lane, const QString &value);
    void sixtyFeetB(QChar lane, const QString &value);
    void extraAF(QChar lane, const QString &value);
    void extraAG(QChar lane, const QString &value);
    void extraAH(QChar lane, const QString &value);
    void firstSplit(QChar lane, const QString &value);
    void secondSplit(QChar lane, const QString &value);
    void trapEntry(QChar lane, const QString &value);
    void trackTime(QChar lane, const QString &value);
    void trapSpeedClampedHigh(QChar lane, const QString &value);
    void trapSpeed(QChar lane, const QString &value);
    void auxiliaryTrapA(QChar lane, const QString &value);
    void firstSplitSpeed(QChar lane, const QString &value);
    void secondSplitSpeed(QChar lane, const QString &value);
    void totalA(QChar lane, const QString &value);
    void totalB(QChar lane, const QString &value);

    void setTrapSpeed(QChar lane, double kmh);
    void launchedSpeed(QChar lane);
    // "UP 3,5%": the factor of one received time, 1 when the option is off.
    double factor(double adjusted) const;
    // The adjusted time as displayed, and the value re-read from that text.
    double showAndReread(const QString &label, double value);
    void relayTime(QChar lane, const QString &key, const QString &label, bool toPanel = true);

    TreeMessageContext &m;
};
