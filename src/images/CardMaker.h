#pragma once

#include "images/ImageQueries.h"
#include "images/TimeCard.h"
#include "images/TimeCaptions.h"

#include <functional>

class RaceConnection;

// The time cards of a category: one JPEG per car with a valid inscription, with the times
// of the car's best run. The window and the command line both make them through here.
class CardMaker
{
public:
    static constexpr int kQuality = 90;
    using Progress = std::function<void(int done, int total, const QString &file)>;

    struct Card
    {
        ImageQueries::Car car;
        std::optional<RunTimes> best;
        QString fileName;
    };

    // root: the program folder, where the photos are read and the cards go by default.
    CardMaker(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
              const QString &root);

    // The category's cars, their best runs and file names.
    QList<Card> plan(const ImageQueries::Category &category) const;
    CardContent content(const Card &card, const ImageQueries::Category &category) const;
    QString defaultFolder(const ImageQueries::Category &category) const;

    // Writes every card into folder (created whole when missing); returns the files written.
    QStringList makeAll(const ImageQueries::Category &category, const QString &folder,
                        const Progress &progress = {}) const;

private:
    const RaceConnection &m_db;
    ImageQueries::Event m_event;
    TimeCaptions m_captions;
    QString m_root;
};
