/*
 * Reads tactics and their boards from the database, as streams and as one-shot futures, and
 * carries board edits into it. An edit waits its turn in the tactic's queue, then runs as one
 * write under the tactic's sync root, where its body works on a board store tied to that write's
 * session and answers whether it changed anything. Stream reads hand a query, or a function that
 * runs several, to the database with the tables they depend on. One-shot reads go through the same
 * board store as the edits, but without the means to create rows.
 */
#include "features/tactics/data/repository/tactic_repository.h"

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/ids/uuid_v7.h"
#include "core/sync/agreed_rows.h"
#include "core/text/utf16.h"
#include "features/tactics/data/repository/tactic_repository_detail.h"
#include "features/tactics/domain/playback/tactic_clip.h"

namespace corvane::tactics {

namespace {

using db::Query;
using db::TacticActionsTable;
using db::TacticFramePosesTable;
using db::TacticFramesTable;
using db::TacticNotesTable;
using db::TacticPlacementsTable;
using db::TacticsTable;

/// The library filter on a tactic row: the workspace's, live and not archived.
db::Expr inLibrary(const std::string& workspaceId) {
    // Both library streams select through this condition, so a change here alters the compact rows
    // and the whole rows alike.
    return TacticsTable::workspaceId.equals(workspaceId) && TacticsTable::deletedAt.isNull() &&
           TacticsTable::status.notEquals("archived");
}

}  // namespace

// The constructor is private, which rules out `std::make_shared`. The object must be owned by a
// shared pointer because `editBoard` calls `shared_from_this()`, which throws on an object that
// has no such owner.
std::shared_ptr<TacticRepository> TacticRepository::create(Options options) {
    return std::shared_ptr<TacticRepository>(new TacticRepository(std::move(options)));
}

// A null clock, id maker or queue falls back to a default; the database and the writer are taken
// as given. Edits are ordered only within one queue, so two repositories that each got a fresh one
// do not wait for each other's edits of the same tactic.
TacticRepository::TacticRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(&newUuidV7))
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared())
    , _queue(options.queue ? std::move(options.queue) : std::make_shared<TacticEditQueue>()) {}

SyncRoot TacticRepository::rootOf(const std::string& tacticId) const {
    return {SyncRootTable::tactics, tacticId};
}

namespace {

/// A write body that decided to change nothing.
struct NothingToWrite : std::exception {
    const char* what() const noexcept override { return "Nothing to write."; }
};

}  // namespace

// The write captures copies of the id maker and the clock rather than `this`, so it does not need
// the repository to stay alive. It does not queue either: the caller must already hold the
// tactic's turn, or an edit in the queue could interleave with it.
QFuture<bool> TacticRepository::writeBoard(std::string tacticId, BoardBody body, Unchanged unchanged) {
    // The body may run again when the database was locked; it reads what it decides on itself.
    return _writer
        ->write(rootOf(tacticId),
                [tacticId, body = std::move(body), unchanged, newId = _newId,
                 clock = _clock](db::DatabaseSession& session) {
                    // Store, time and the `changed` flag are made afresh on each run, so a
                    // repeated run carries nothing over from the one that was abandoned.
                    TacticBoardStore store(session, newId, clock->now());
                    bool changed = false;
                    // The body runs inside `noteEdited`, and its answer comes out through the
                    // captured flag, which is read right after the call.
                    AgreedRows::noteEdited(session, tacticId, [&] { changed = body(store); });
                    // A body that answers false under `rollsBack` leaves by exception, which
                    // abandons the write; under `commits` the same false is returned and the write
                    // still commits. A body that answers true commits in both modes.
                    if (!changed && unchanged == Unchanged::rollsBack) {
                        throw NothingToWrite();
                    }
                    return changed;
                })
        .onFailed([](const NothingToWrite&) { return false; });
}

QFuture<bool> TacticRepository::editBoard(std::string tacticId, BoardBody body, Unchanged unchanged) {
    // The queued function holds the repository, so an edit still waiting for its turn survives the
    // release of the caller's last reference.
    auto self = shared_from_this();
    // An edit that already has this tactic's turn must call `writeBoard` instead: waiting here for
    // a second turn would mean waiting for itself.
    return queued<bool>(tacticId, [self, tacticId, body = std::move(body), unchanged]() {
        return self->writeBoard(tacticId, body, unchanged);
    });
}

// Stream reads.

Stream<std::optional<db::Tactic>> TacticRepository::watchById(const std::string& tacticId) const {
    // Deleted rows are dropped after the query, so a missing tactic and a deleted one both give an
    // empty value. `watchPresence` tells the two apart.
    return _database->watchRows(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)))
        .map([](const std::vector<db::Tactic>& rows) -> std::optional<db::Tactic> {
            for (const auto& row : rows) {
                if (!row.deletedAt) {
                    return row;
                }
            }
            return std::nullopt;
        });
}

namespace {

/// The library's tactics without what no list shows: the stored document can be far larger than
/// the rest of the row.
db::Query<TacticsTable> libraryQuery(const std::string& workspaceId) {
    // In these rows a null `documentJson` means that it was not loaded, not that the tactic has no
    // document. Tactics with the same update time come in no fixed order.
    return Query<TacticsTable>()
        .where(inLibrary(workspaceId))
        .orderBy(TacticsTable::updatedAt.desc())
        .leaving(TacticsTable::documentJson);
}

}  // namespace

Stream<SharedRows<TacticLibraryRow>> TacticRepository::watchLibrary(const std::string& workspaceId) const {
    // The columns only a card's picture or the editor reads stay in the database.
    auto query = libraryQuery(workspaceId)
                     .leaving(TacticsTable::notes)
                     .leaving(TacticsTable::teamId)
                     .leaving(TacticsTable::clonedFromTacticId)
                     .leaving(TacticsTable::cameraConfig)
                     .leaving(TacticsTable::markerAppearance)
                     .leaving(TacticsTable::layerVisibility)
                     .leaving(TacticsTable::documentHash);
    return _database->watch(db::tablesOf<TacticsTable>(), [query](db::DatabaseSession& session) {
        // Row by row, so the whole rows of a large library are never held at once.
        std::vector<TacticLibraryRow> rows;
        session.selectEach(query, [&rows](const db::Tactic& tactic) { rows.emplace_back(tactic); });
        return SharedRows<TacticLibraryRow>(std::move(rows));
    });
}

Stream<SharedRows<db::Tactic>> TacticRepository::watchWorkspaceTactics(const std::string& workspaceId) const {
    auto query = libraryQuery(workspaceId);
    return _database->watch(db::tablesOf<TacticsTable>(), [query](db::DatabaseSession& session) {
        return SharedRows<db::Tactic>(session.select(query));
    });
}

// Archived tactics get a picture too, since only deletion is checked.
Stream<std::optional<TacticLibraryBoard>> TacticRepository::watchLibraryBoard(const std::string& tacticId) const {
    auto tactic = Query<TacticsTable>()
                      .where(TacticsTable::id.equals(tacticId) && TacticsTable::deletedAt.isNull())
                      .leaving(TacticsTable::documentJson)
                      .leaving(TacticsTable::notes);
    auto placements = Query<TacticPlacementsTable>()
                          .where(TacticPlacementsTable::tacticId.equals(tacticId))
                          .orderBy(TacticPlacementsTable::displayOrder.asc());
    return _database->watch(
        db::tablesOf<TacticsTable, TacticPlacementsTable>(),
        [tactic, placements](db::DatabaseSession& session) -> std::optional<TacticLibraryBoard> {
            std::optional<db::Tactic> row = session.selectOptional(tactic);
            // Without a live tactic the placements are not queried at all.
            if (!row) {
                return std::nullopt;
            }
            return TacticLibraryBoard{.cameraConfig = std::move(row->cameraConfig),
                                      .markerAppearance = std::move(row->markerAppearance),
                                      .placements = session.select(placements)};
        });
}

// Only the tactic id is matched here, and likewise for frames, arrows and notes: a soft-deleted
// tactic does not by itself empty these streams.
Stream<std::vector<db::TacticPlacement>> TacticRepository::watchPlacements(
    const std::string& tacticId) const {
    return _database->watchRows(Query<TacticPlacementsTable>()
                                    .where(TacticPlacementsTable::tacticId.equals(tacticId))
                                    .orderBy(TacticPlacementsTable::displayOrder.asc()));
}

Stream<std::vector<db::TacticFrame>> TacticRepository::watchFrames(const std::string& tacticId) const {
    return _database->watchRows(Query<TacticFramesTable>()
                                    .where(TacticFramesTable::tacticId.equals(tacticId))
                                    .orderBy(TacticFramesTable::frameIndex.asc()));
}

Stream<std::vector<db::TacticFramePose>> TacticRepository::watchPoses(const std::string& tacticId) const {
    auto query = Query<TacticFramePosesTable>().where(TacticBoardStore::posesOfTactic(tacticId));
    // Frames are watched as well because they decide which poses belong to the tactic.
    return _database->watch(db::tablesOf<TacticFramePosesTable, TacticFramesTable>(),
                            [query](db::DatabaseSession& session) { return session.select(query); });
}

Stream<std::vector<db::TacticAction>> TacticRepository::watchArrows(const std::string& tacticId) const {
    return _database->watchRows(Query<TacticActionsTable>()
                                    .where(TacticActionsTable::tacticId.equals(tacticId))
                                    .orderBy(TacticActionsTable::displayOrder.asc()));
}

Stream<std::vector<db::TacticNote>> TacticRepository::watchNotes(const std::string& tacticId) const {
    return _database->watchRows(Query<TacticNotesTable>()
                                    .where(TacticNotesTable::tacticId.equals(tacticId))
                                    .orderBy(TacticNotesTable::displayOrder.asc()));
}

Stream<std::map<std::string, std::int64_t>> TacticRepository::watchMatchUsage(
    const std::string& workspaceId) const {
    // `DISTINCT` counts matches, not copies: a tactic copied twice into one match and once into
    // another has a usage of 2. The tables are listed by hand and must be kept in step with the
    // SQL, or a commit to an unlisted one would not refresh the counts.
    return _database
        ->watchCustom(
            "SELECT t.source_tactic_id AS id, COUNT(DISTINCT t.match_id) AS usage "
            "FROM match_tactics t INNER JOIN matches m ON m.id = t.match_id "
            "WHERE t.deleted_at IS NULL AND t.source_tactic_id IS NOT NULL "
            "AND m.deleted_at IS NULL AND m.workspace_id = ? GROUP BY t.source_tactic_id",
            {db::SqlValue(workspaceId)}, db::tablesOf<db::MatchTacticsTable, db::MatchesTable>())
        .map([](const std::vector<db::ResultRow>& rows) {
            std::map<std::string, std::int64_t> usage;
            for (const auto& row : rows) {
                const db::SqlValue* count = row.find("usage");
                // A count that is absent or not an integer is stored as 0. A tactic that no match
                // uses has no entry at all, so a lookup must allow for a missing key.
                const bool whole = count != nullptr && std::holds_alternative<std::int64_t>(*count);
                usage[row.text("id")] = whole ? std::get<std::int64_t>(*count) : 0;
            }
            return usage;
        });
}

// An archived tactic counts as present, as the status is not looked at.
Stream<ContentPresence> TacticRepository::watchPresence(const std::string& tacticId) const {
    return _database->watchOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)))
        .map([](const std::optional<db::Tactic>& row) {
            if (!row) {
                return ContentPresence::missing;
            }
            return row->deletedAt ? ContentPresence::deleted : ContentPresence::present;
        });
}

Stream<std::string> TacticRepository::watchSportId(const std::string& tacticId) const {
    // The answer can come from any of these five tables, so a commit to each has to run the lookup
    // again, even one that only switches the active workspace.
    return _database->watch(
        db::tablesOf<TacticsTable, db::FieldViewsTable, db::TeamsTable, db::WorkspacesTable,
                     db::AppSettingsTable>(),
        [tacticId](db::DatabaseSession& session) {
            std::string workspaceSport = "football";
            // This is the workspace active on the device, not the one stored on the tactic. With
            // no setting, or one that names an unknown workspace, "football" stands.
            if (const auto active = AppDatabase::setting(session, setting_keys::kActiveWorkspaceId)) {
                const auto workspace = session.selectOptional(
                    Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(*active)));
                if (workspace) {
                    workspaceSport = workspace->sportId;
                }
            }
            const auto tactic = session.selectOptional(Query<TacticsTable>().where(
                TacticsTable::id.equals(tacticId) && TacticsTable::deletedAt.isNull()));
            // A missing or deleted tactic still yields a sport, so listeners always have a usable
            // value.
            if (!tactic) {
                return workspaceSport;
            }
            // A view or team whose row cannot be found leaves its value empty, just as if the
            // tactic named none. Trimming turns an id of spaces into an empty text, which the
            // resolver counts as none.
            std::optional<std::string> viewSport;
            if (tactic->preferredFieldViewId) {
                const auto view = session.selectOptional(Query<db::FieldViewsTable>().where(
                    db::FieldViewsTable::id.equals(*tactic->preferredFieldViewId)));
                if (view) {
                    viewSport = text::trim(view->sportId);
                }
            }
            std::optional<std::string> teamSport;
            if (tactic->teamId) {
                const auto team = session.selectOptional(
                    Query<db::TeamsTable>().where(db::TeamsTable::id.equals(*tactic->teamId)));
                if (team) {
                    teamSport = text::trim(team->sportId);
                }
            }
            // The views passed here borrow from the local strings above, which live until the
            // result has been built.
            return resolveTacticSport(teamSport ? std::optional<std::string_view>(*teamSport) : std::nullopt,
                                      workspaceSport,
                                      viewSport ? std::optional<std::string_view>(*viewSport) : std::nullopt);
        });
}

// One-shot reads.

QFuture<db::Tactic> TacticRepository::getById(const std::string& tacticId) const {
    // Reads need neither new ids nor a time, so the store gets empty ones. An operation that
    // creates or stamps rows must not use a store built this way; it belongs in `writeBoard`.
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).tactic(tacticId);
    });
}

QFuture<std::vector<db::TacticPlacement>> TacticRepository::livePlacements(
    const std::string& tacticId) const {
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).placements(tacticId);
    });
}

QFuture<std::vector<db::TacticFrame>> TacticRepository::liveFrames(const std::string& tacticId) const {
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).frames(tacticId);
    });
}

QFuture<std::vector<db::TacticFramePose>> TacticRepository::livePoses(const std::string& tacticId) const {
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).poses(tacticId);
    });
}

QFuture<std::string> TacticRepository::tacticIdForFrame(const std::string& frameId) const {
    return _database->run([frameId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).tacticIdForFrame(frameId);
    });
}

QFuture<TacticBoardSnapshot> TacticRepository::boardSnapshot(const std::string& tacticId) const {
    // The whole board is read in one job. Collecting it from the separate reads above could mix
    // states, since an edit may commit between two of them.
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).snapshot(tacticId);
    });
}

}  // namespace corvane::tactics
