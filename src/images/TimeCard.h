#pragma once

#include "images/StoredRun.h"
#include "images/TimeCaptions.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

// What one car's card shows.
struct CardContent
{
    QString championship;
    QString event;
    QString eventDate;
    QString driver;
    QString number;
    QString vehicle;
    QString sigla;
    QString categoryName;
    std::optional<RunTimes> best; // none: the time fields stay empty
    QImage photo;                 // any size; scaled into the photo box
    TimeCaptions captions;
};

// The time card, 1053x600, drawn off screen over the fixed background.
namespace TimeCard {

constexpr QSize kSize{1053, 600};
// Where the photo goes, scaled proportionally and centred.
constexpr QRect kPhotoBox{509, 128, 509, 379};

QImage draw(const CardContent &card);

} // namespace TimeCard
