#pragma once

#include <QString>

// Captions of the second split and of the track time, from the station's settings (the
// second sensor's name) and the event's track length, instead of the design's fixed
// "100M" and "201M".
struct TimeCaptions
{
    QString split = QStringLiteral("100M");
    QString track = QStringLiteral("201M");

    // trackLength in metres; 0 (unknown) gives "PISTA".
    static TimeCaptions of(const QString &secondSplit, int trackLength);
    // The card's spelling: "100M" -> "100 m:".
    static QString onCard(const QString &caption);
};
