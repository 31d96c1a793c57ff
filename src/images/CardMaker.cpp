/*
 * Builds one category's time cards. plan() reads the category's cars and best runs and pairs each
 * car with its best run and file name; content() fills a CardContent from the event, car,
 * category, photo and captions; makeAll() draws and writes each card as a JPEG. The maker holds
 * only a reference to the connection, so the RaceConnection must outlive it, while the event,
 * captions and root are held as its own members.
 */
#include "images/CardMaker.h"

#include "images/ImageFiles.h"
#include "images/JpegFile.h"

#include <QDir>

CardMaker::CardMaker(const RaceConnection &db, const ImageQueries::Event &event, const TimeCaptions &captions,
                     const QString &root)
    : m_db(db), m_event(event), m_captions(captions), m_root(root)
{
}

// Cards follow the order of the cars, and names.at(i) assumes cardNames returns one name per car
// in that order. A car with no entry in best gets an empty best rather than being dropped.
QList<CardMaker::Card> CardMaker::plan(const ImageQueries::Category &category) const
{
    const QList<ImageQueries::Car> cars = ImageQueries::cars(m_db, category.codigo, m_event.codigo);
    const QHash<int, StoredRun> best = ImageQueries::bestRuns(m_db, category.codigo, m_event.codigo);
    const QStringList names = ImageFiles::cardNames(cars);
    QList<Card> cards;
    for (qsizetype i = 0; i < cars.size(); ++i) {
        const auto run = best.constFind(cars.at(i).codigo);
        cards.append({cars.at(i), run == best.constEnd() ? std::nullopt : std::optional<RunTimes>(run->times),
                      names.at(i)});
    }
    return cards;
}

CardContent CardMaker::content(const Card &card, const ImageQueries::Category &category) const
{
    CardContent c;
    c.championship = m_event.championshipName;
    c.event = m_event.name;
    // The date is formatted as two-digit day, two-digit month and four-digit year, separated by
    // slashes.
    c.eventDate = m_event.date.toString(QStringLiteral("dd/MM/yyyy"));
    c.driver = card.car.piloto;
    c.number = card.car.placa;
    c.vehicle = card.car.veiculo;
    c.sigla = category.sigla;
    c.categoryName = category.name;
    c.best = card.best;
    // The photo is read from the event's championship folder by car code and scaled to the time
    // card's photo box.
    c.photo = JpegFile::readScaled(ImageFiles::photoPath(m_root, m_event.championship, card.car.codigo),
                                   TimeCard::kPhotoBox.size());
    c.captions = m_captions;
    return c;
}

QString CardMaker::defaultFolder(const ImageQueries::Category &category) const
{
    return ImageFiles::cardFolder(m_root, m_event.championship, m_event.codigo, category.sigla);
}

QStringList CardMaker::makeAll(const ImageQueries::Category &category, const QString &folder,
                               const Progress &progress) const
{
    // The folder is created only when there is at least one card, so an empty category creates no
    // folder and returns an empty list.
    const QList<Card> cards = plan(category);
    if (!cards.isEmpty())
        ImageFiles::makeFolder(folder);
    QStringList written;
    for (const Card &card : cards) {
        // Progress is reported after each write with the count so far; for example, the third of
        // five cards calls progress(3, 5, file).
        const QString file = QDir(folder).filePath(card.fileName);
        JpegFile::write(file, TimeCard::draw(content(card, category)), kQuality);
        written << file;
        if (progress)
            progress(int(written.size()), int(cards.size()), file);
    }
    return written;
}
