/*
 * Builds the picture folders and file paths under a root, passing every part taken from the data
 * through ProgramFolder::safeFileName, and turns lists of cars or races into one file name each.
 * Both name lists go through distinct, which counts the bases case-folded and appends the row's
 * code only to the bases that collide.
 */
#include "images/ImageFiles.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"

#include <QDir>
#include <QHash>

namespace {
// Names that differ only in case are one file on some systems: compare them folded.
QString key(const QString &name) { return name.toCaseFolded(); }

QStringList distinct(const QStringList &bases, const QList<int> &codes, const QString &suffix)
{
    // Every folded base is counted first, so the second pass knows for each entry whether any
    // other shares it, and all colliding entries get the suffix, not only the later ones. Example:
    // bases "12", "12", "7" with codes 5, 9, 3 and ".jpg" give "12_5.jpg", "12_9.jpg", "7.jpg".
    QHash<QString, int> uses;
    for (const QString &b : bases)
        ++uses[key(b)];
    QStringList names;
    for (qsizetype i = 0; i < bases.size(); ++i) {
        const QString &b = bases.at(i);
        names << (uses.value(key(b)) > 1 ? b + QLatin1Char('_') + QString::number(codes.at(i)) : b) + suffix;
    }
    return names;
}
} // namespace

namespace ImageFiles {

QString cardFolder(const QString &root, int championship, int event, const QString &sigla)
{
    return root + QStringLiteral("/img/") + QString::number(championship) + QLatin1Char('/') + QString::number(event)
           + QLatin1Char('/') + ProgramFolder::safeFileName(sigla);
}

QString stripFolder(const QString &root, int event, const QString &eventName)
{
    return root + QStringLiteral("/imgTempCcarro/")
           + ProgramFolder::safeFileName(QString::number(event) + QLatin1Char('_') + eventName);
}

QString photoPath(const QString &root, int championship, int vehicle)
{
    return root + QStringLiteral("/fotos/") + QString::number(championship) + QLatin1Char('/')
           + QString::number(vehicle) + QStringLiteral(".jpg");
}

void makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so repeated runs do not throw.
    if (!QDir().mkpath(path))
        throw RaceError(QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(path));
}

QStringList cardNames(const QList<ImageQueries::Car> &cars)
{
    QStringList bases;
    QList<int> codes;
    for (const ImageQueries::Car &car : cars) {
        bases << ProgramFolder::safeFileName(car.placa);
        codes << car.codigo;
    }
    return distinct(bases, codes, QStringLiteral(".jpg"));
}

QStringList stripNames(const QList<Pairing> &pairings)
{
    QStringList bases;
    QList<int> codes;
    for (const Pairing &p : pairings) {
        bases << RunPairing::baseName(p);
        codes << p.anchor;
    }
    return distinct(bases, codes, QStringLiteral(".png"));
}

} // namespace ImageFiles
