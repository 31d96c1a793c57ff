/*
 * Turns stored runs into races and derives what each race's strip shows. pair drops runs of no
 * lane, sorts the rest by moment and key, then lets each unplaced run open a race and take the
 * first unplaced run of the other lane inside the window. badges compares the two lanes' statuses
 * and totals. baseName builds the strip's file name from the race moment and each lane's number
 * and category. The helpers above the namespace hold the ordering, the status tests and the
 * file-name part they share.
 */
#include "images/RunPairing.h"

#include "common/ProgramFolder.h"

#include <QSet>

#include <algorithm>

namespace {
// Equal moments fall back to CODIGO, so the sort gives the same order on every call whatever order
// the query returned.
bool earlier(const StoredRun &x, const StoredRun &y)
{
    return x.at != y.at ? x.at < y.at : x.codigo < y.codigo;
}

// A run's part of the file name, with nothing that could leave the folder.
QString part(const StoredRun &run)
{
    return QLatin1Char('#') + ProgramFolder::safeFileName(run.placa) + QStringLiteral(" - ")
           + ProgramFolder::safeFileName(run.sigla);
}

// Only a red light or a disqualification loses outright; a run of Other status neither loses nor
// counts as valid.
bool lost(const std::optional<StoredRun> &run)
{
    return run && (run->status == StoredRun::Status::RedLight || run->status == StoredRun::Status::Disqualified);
}

bool valid(const std::optional<StoredRun> &run) { return run && run->status == StoredRun::Status::Valid; }

Badge ownBadge(const std::optional<StoredRun> &run)
{
    if (!run)
        return Badge::None;
    if (run->status == StoredRun::Status::RedLight)
        return Badge::RedLight;
    if (run->status == StoredRun::Status::Disqualified)
        return Badge::Disqualified;
    return Badge::None;
}
} // namespace

namespace RunPairing {

QList<Pairing> pair(QList<StoredRun> runs)
{
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const StoredRun &r) { return r.lane == StoredRun::Lane::None; }),
               runs.end());
    std::sort(runs.begin(), runs.end(), earlier);
    QList<Pairing> pairings;
    // placed[k] marks a run already put in some race; it is indexed like runs after the sort.
    std::vector<bool> placed(size_t(runs.size()), false);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (placed[size_t(i)])
            continue;
        placed[size_t(i)] = true;
        const StoredRun &opener = runs.at(i);
        Pairing p;
        p.at = opener.at;
        p.anchor = opener.codigo;
        (opener.lane == StoredRun::Lane::A ? p.laneA : p.laneB) = opener;
        // Runs before the opener are all placed already, so only later ones can join it.
        for (qsizetype j = i + 1; j < runs.size() && opener.at.secsTo(runs.at(j).at) < kWindowSeconds; ++j) {
            const StoredRun &other = runs.at(j);
            // A same-lane run inside the window is skipped and later opens its own race: A at 0 s,
            // A at 3 s, B at 5 s gives (A0, B5) and A3 alone. The break keeps each race to one
            // partner.
            if (!placed[size_t(j)] && other.lane != opener.lane) {
                placed[size_t(j)] = true;
                (other.lane == StoredRun::Lane::A ? p.laneA : p.laneB) = other;
                break;
            }
        }
        pairings.append(p);
    }
    return pairings;
}

PairingBadges badges(const Pairing &pairing)
{
    PairingBadges b{ownBadge(pairing.laneA), ownBadge(pairing.laneB)};
    const auto &a = pairing.laneA;
    const auto &bRun = pairing.laneB;
    if (valid(a) && valid(bRun)) {
        // A total with no value is compared as 0. Worked: ta 6.9 and tb 7.1 give tb > ta, so lane
        // A wins; equal totals leave both badges as they were.
        const double ta = a->times.total.value_or(0);
        const double tb = bRun->times.total.value_or(0);
        if (tb > ta)
            b.laneA = Badge::Winner;
        else if (tb < ta)
            b.laneB = Badge::Winner;
    } else if (valid(a) && lost(bRun)) {
        b.laneA = Badge::Winner;
    } else if (valid(bRun) && lost(a)) {
        b.laneB = Badge::Winner;
    }
    return b;
}

QString baseName(const Pairing &pairing)
{
    // A fixed form, not the desktop's date format: names that sort and never collide by locale.
    QString name = pairing.at.toString(QStringLiteral("ddMMyyyy-HHmmss"));
    // A race with one lane gets only that lane's part, e.g. lane B alone gives the moment followed
    // by " x #7 - ABC".
    if (pairing.laneA)
        name += QLatin1Char(' ') + part(*pairing.laneA);
    if (pairing.laneB)
        name += QStringLiteral(" x ") + part(*pairing.laneB);
    return name;
}

} // namespace RunPairing
