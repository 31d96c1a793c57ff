#pragma once

#include "competition/BracketRecord.h"
#include "competition/BracketTree.h"

#include <QList>
#include <QString>

#include <optional>

class RaceConnection;

// A bracket's rows in mata_mata and mata_mata_class: seeding, advancement and places.
// Every refresh is one transaction; the save step's recording runs inside its own.
class BracketStore
{
public:
    BracketStore(const RaceConnection &db, int event, int category);

    // The unique race key of mata_mata, for databases made before it: duplicates of a race
    // are removed first, keeping its decided row, else its first. Data definition commits,
    // so this runs outside any transaction.
    static void ensureUniqueRaces(const RaceConnection &db);

    struct Settings
    {
        int parent = 0;   // CATEG_PAI
        int quant = 0;    // MATA_MATA_QUANT
        bool valid() const { return parent > 0 && quant >= 2 && quant <= BracketTree::kMaxEntrants; }
    };
    Settings settings() const;

    struct StoredRace
    {
        BracketTree::Race race;
        int codigo = 0;
        bool recorded = false; // decided at a save (DATA set), not drawn as a bye
    };
    QList<StoredRace> load() const;
    // The race of a round holding the vehicle.
    std::optional<StoredRace> raceOf(int round, int vehicle) const;

    // The parent's qualifying entrants, best first, at most quant.
    QList<int> entrants(const Settings &s) const;
    // Once a race was recorded or a run carries a round of the bracket, seeding stays as it is.
    bool frozen() const;

    enum class Mode { Refresh, Reseed };
    struct Result
    {
        int entrants = 0; // found at seeding; -1 when the bracket was frozen
        bool frozen = false;
        QList<BracketTree::Race> races;
    };
    // One transaction: seeds round 1 unless frozen (Reseed clears every outcome first) and
    // carries winners forward; places are never written here. Throws RaceError; the
    // caller's connection must not be inside a transaction.
    Result refresh(RaceConnection &connection, Mode mode) const;
    // One transaction: places 1 and 2 of a decided final when neither finalist is placed.
    void classify(RaceConnection &connection) const;

    // Carries every decided winner forward (inside the caller's transaction).
    QList<BracketTree::Race> propagate() const;
    // Places 1 and 2 from a decided final: always (after recording the final), or only when
    // neither finalist is placed yet (a refresh keeps a hand correction).
    enum class Places { Overwrite, WhenMissing };
    void writePlaces(const QList<BracketTree::Race> &resolved, Places how) const;

    // Whether the race the winner of this one goes to was already decided on the track.
    bool nextRecorded(const StoredRace &race) const;
    // The save step's recording: the outcome columns, then the winners carried forward and,
    // after the final, its places (inside the caller's transaction).
    void record(const StoredRace &race, const BracketRecord::Columns &columns, const QDateTime &when) const;

private:
    void lockCategory() const;
    void sync(const QList<BracketTree::Race> &desired, const QList<StoredRace> &stored) const;
    void insert(const BracketTree::Race &race) const;
    void update(int codigo, const BracketTree::Race &race, bool resetOutcome) const;
    void inscribe(const QList<int> &vehicles) const;
    QVariantMap key() const;

    const RaceConnection &m_db;
    int m_event;
    int m_category;
};
