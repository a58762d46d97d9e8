#include "features/tactics/data/repository/tactic_repository.h"

#include <QDebug>
#include <QString>

#include "core/database/tables/all_tables.h"
#include "core/geometry/camera_limits.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json_read.h"
#include "core/sync/aggregate_store.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "features/tactics/domain/library/tactic_catalog.h"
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
using geometry::OrbitCameraState;
using geometry::Point2;

/// The library filter on a tactic row: the workspace's, live and not archived.
db::Expr inLibrary(const std::string& workspaceId) {
    return TacticsTable::workspaceId.equals(workspaceId) && TacticsTable::deletedAt.isNull() &&
           TacticsTable::status.notEquals("archived");
}

/// The condition "the row's tactic is in the library", for child tables (an inner join on tactic_id).
template <typename Table>
db::Expr ofLibraryTactic(const std::string& workspaceId) {
    return {Table::tacticId.qualified() +
                " IN (SELECT id FROM tactics WHERE workspace_id = ? AND deleted_at IS NULL AND status <> 'archived')",
            {db::SqlValue(workspaceId)}};
}

std::optional<OrbitCameraState> clampedCamera(const std::optional<OrbitCameraState>& camera) {
    return camera ? std::optional(camera->clamped(geometry::CameraLimits{})) : std::nullopt;
}

/// Whether a stored camera text already says what `camera` would store.
bool sameCamera(const std::optional<std::string>& storedText, const std::optional<OrbitCameraState>& camera) {
    const auto stored = OrbitCameraState::tryDecode(storedText);
    const auto wanted = clampedCamera(camera);
    if (stored && wanted) {
        return *stored == *wanted;
    }
    return !stored && !wanted && storedText == TacticRepository::encodeCamera(camera);
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    return std::string(text.substr(first, last - first + 1));
}

/// The category to store for the workspace's sport (a missing workspace counts as football).
std::string normalizedCategory(db::DatabaseSession& session, const std::string& workspaceId,
                               const std::string& category) {
    const auto workspace =
        session.selectOptional(Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(workspaceId)));
    return TacticCatalog::normalizeFootballCategory(category, workspace ? workspace->sportId : "football");
}

}  // namespace

std::shared_ptr<TacticRepository> TacticRepository::create(Options options) {
    return std::shared_ptr<TacticRepository>(new TacticRepository(std::move(options)));
}

TacticRepository::TacticRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(&newUuidV7))
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared())
    , _queue(options.queue ? std::move(options.queue) : std::make_shared<TacticEditQueue>()) {}

SyncRoot TacticRepository::rootOf(const std::string& tacticId) const { return {SyncRootTable::tactics, tacticId}; }

template <typename F>
auto TacticRepository::writeBoard(const std::string& tacticId, F body) {
    // The body may run again when the database was locked; it reads what it decides on itself.
    return _writer->write(rootOf(tacticId),
                          [body = std::move(body), newId = _newId, clock = _clock](db::DatabaseSession& session) {
                              TacticBoardStore store(session, newId, clock->now());
                              return body(store);
                          });
}

namespace {

/// A write body that decided to change nothing.
struct NothingToWrite : std::exception {
    const char* what() const noexcept override { return "Nothing to write."; }
};

}  // namespace

template <typename F>
QFuture<bool> TacticRepository::writeBoardIf(const std::string& tacticId, F body) {
    return writeBoard(tacticId,
                      [body = std::move(body)](TacticBoardStore& store) {
                          if (!body(store)) {
                              throw NothingToWrite();
                          }
                          return true;
                      })
        .onFailed([](const NothingToWrite&) { return false; });
}

template <typename T>
QFuture<T> TacticRepository::queued(const std::string& tacticId, std::function<QFuture<T>()> edit) {
    return _queue->run<T>(tacticId, std::move(edit));
}

// Stream reads.

Stream<std::optional<db::Tactic>> TacticRepository::watchById(const std::string& tacticId) const {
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

Stream<std::vector<db::Tactic>> TacticRepository::watchLibrary(const std::string& workspaceId) const {
    return _database->watchRows(Query<TacticsTable>().where(inLibrary(workspaceId)).orderBy(TacticsTable::updatedAt.desc()));
}

Stream<std::vector<db::TacticPlacement>> TacticRepository::watchPlacements(const std::string& tacticId) const {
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

namespace {

template <typename Table>
Stream<RowsByTactic<typename Table::Row>> watchLibraryRows(AppDatabase& database, const std::string& workspaceId) {
    auto query = Query<Table>().where(ofLibraryTactic<Table>(workspaceId));
    return database.watch(db::tablesOf<Table, TacticsTable>(), [query](db::DatabaseSession& session) {
        return TacticRepository::groupByTactic(session.select(query));
    });
}

}  // namespace

Stream<RowsByTactic<db::TacticPlacement>> TacticRepository::watchLibraryPlacements(const std::string& workspaceId) const {
    return watchLibraryRows<TacticPlacementsTable>(*_database, workspaceId);
}

Stream<RowsByTactic<db::TacticNote>> TacticRepository::watchLibraryNotes(const std::string& workspaceId) const {
    return watchLibraryRows<TacticNotesTable>(*_database, workspaceId);
}

Stream<RowsByTactic<db::TacticAction>> TacticRepository::watchLibraryArrows(const std::string& workspaceId) const {
    return watchLibraryRows<TacticActionsTable>(*_database, workspaceId);
}

Stream<std::map<std::string, std::int64_t>> TacticRepository::watchMatchUsage(const std::string& workspaceId) const {
    return _database
        ->watchCustom("SELECT t.source_tactic_id AS id, COUNT(DISTINCT t.match_id) AS usage "
                      "FROM match_tactics t INNER JOIN matches m ON m.id = t.match_id "
                      "WHERE t.deleted_at IS NULL AND t.source_tactic_id IS NOT NULL "
                      "AND m.deleted_at IS NULL AND m.workspace_id = ? GROUP BY t.source_tactic_id",
                      {db::SqlValue(workspaceId)}, db::tablesOf<db::MatchTacticsTable, db::MatchesTable>())
        .map([](const std::vector<db::ResultRow>& rows) {
            std::map<std::string, std::int64_t> usage;
            for (const auto& row : rows) {
                const db::SqlValue* count = row.find("usage");
                const bool whole = count != nullptr && std::holds_alternative<std::int64_t>(*count);
                usage[row.text("id")] = whole ? std::get<std::int64_t>(*count) : 0;
            }
            return usage;
        });
}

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
    return _database->watch(
        db::tablesOf<TacticsTable, db::FieldViewsTable, db::TeamsTable, db::WorkspacesTable, db::AppSettingsTable>(),
        [tacticId](db::DatabaseSession& session) {
            std::string workspaceSport = "football";
            if (const auto active = AppDatabase::setting(session, "active_workspace_id")) {
                const auto workspace = session.selectOptional(
                    Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(*active)));
                if (workspace) {
                    workspaceSport = workspace->sportId;
                }
            }
            const auto tactic = session.selectOptional(
                Query<TacticsTable>().where(TacticsTable::id.equals(tacticId) && TacticsTable::deletedAt.isNull()));
            if (!tactic) {
                return workspaceSport;
            }
            std::optional<std::string> viewSport;
            if (tactic->preferredFieldViewId) {
                const auto view = session.selectOptional(
                    Query<db::FieldViewsTable>().where(db::FieldViewsTable::id.equals(*tactic->preferredFieldViewId)));
                if (view) {
                    viewSport = trimmed(view->sportId);
                }
            }
            std::optional<std::string> teamSport;
            if (tactic->teamId) {
                const auto team =
                    session.selectOptional(Query<db::TeamsTable>().where(db::TeamsTable::id.equals(*tactic->teamId)));
                if (team) {
                    teamSport = trimmed(team->sportId);
                }
            }
            return resolveTacticSport(teamSport ? std::optional<std::string_view>(*teamSport) : std::nullopt,
                                      workspaceSport,
                                      viewSport ? std::optional<std::string_view>(*viewSport) : std::nullopt);
        });
}

// One-shot reads.

QFuture<db::Tactic> TacticRepository::getById(const std::string& tacticId) const {
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).tactic(tacticId);
    });
}

QFuture<std::vector<db::TacticPlacement>> TacticRepository::livePlacements(const std::string& tacticId) const {
    return _database->run([tacticId](db::DatabaseSession& session) {
        return TacticBoardStore(session, {}, {}).placements(tacticId);
    });
}

QFuture<std::vector<db::TacticFrame>> TacticRepository::liveFrames(const std::string& tacticId) const {
    return _database->run(
        [tacticId](db::DatabaseSession& session) { return TacticBoardStore(session, {}, {}).frames(tacticId); });
}

QFuture<std::vector<db::TacticFramePose>> TacticRepository::livePoses(const std::string& tacticId) const {
    return _database->run(
        [tacticId](db::DatabaseSession& session) { return TacticBoardStore(session, {}, {}).poses(tacticId); });
}

QFuture<std::string> TacticRepository::tacticIdForFrame(const std::string& frameId) const {
    return _database->run(
        [frameId](db::DatabaseSession& session) { return TacticBoardStore(session, {}, {}).tacticIdForFrame(frameId); });
}

QFuture<TacticBoardSnapshot> TacticRepository::boardSnapshot(const std::string& tacticId) const {
    return _database->run(
        [tacticId](db::DatabaseSession& session) { return TacticBoardStore(session, {}, {}).snapshot(tacticId); });
}

// Placements and poses.

QFuture<db::TacticPlacement> TacticRepository::addSlot(Point2 point, std::string tacticId,
                                                       std::optional<std::string> roleCode, std::string side) {
    auto self = shared_from_this();
    return queued<db::TacticPlacement>(tacticId, [self, point, tacticId, roleCode, side]() {
        // The slot, then its poses frame by frame: each its own write, as a drop from the catalog
        // has always been stored.
        return self->writeBoard(tacticId,
                                [point, tacticId, roleCode, side](TacticBoardStore& store) {
                                    return store.insertSlot(point, tacticId, roleCode, side);
                                })
            .then(QtFuture::Launch::Sync, [self, tacticId](db::TacticPlacement placement) {
                return self->liveFrames(tacticId).then(
                    QtFuture::Launch::Sync, [self, placement](std::vector<db::TacticFrame> frames) {
                        QFuture<void> chain = QtFuture::makeReadyFuture();
                        for (const auto& frame : frames) {
                            chain = chain.then(QtFuture::Launch::Sync, [self, placement, frame] {
                                return self->writeBoard(placement.tacticId, [placement, frame](TacticBoardStore& store) {
                                    store.insertPose({placement.canonicalX, placement.canonicalY}, frame.id,
                                                     placement.id, placement.rotationDegrees);
                                });
                            }).unwrap();
                        }
                        return chain.then(QtFuture::Launch::Sync, [placement] { return placement; });
                    }).unwrap();
            })
            .unwrap();
    });
}

QFuture<std::vector<db::TacticPlacement>> TacticRepository::pastePlayers(PlayerClipboard clipboard,
                                                                         std::string tacticId, double step) {
    if (clipboard.empty()) {
        return QtFuture::makeReadyFuture(std::vector<db::TacticPlacement>{});
    }
    auto self = shared_from_this();
    return queued<std::vector<db::TacticPlacement>>(tacticId, [self, clipboard, tacticId, step]() {
        return self->writeBoard(tacticId, [clipboard, tacticId, step](TacticBoardStore& store) {
            return store.pastePlayers(clipboard, tacticId, step);
        });
    });
}

QFuture<void> TacticRepository::removePlacement(db::TacticPlacement placement) {
    auto self = shared_from_this();
    const std::string tacticId = placement.tacticId;
    return queued<void>(tacticId, [self, placement]() {
        return self->writeBoard(placement.tacticId,
                                [placement](TacticBoardStore& store) { store.removePlacement(placement); });
    });
}

QFuture<void> TacticRepository::removePlayers(std::vector<db::TacticPlacement> placements) {
    if (placements.empty()) {
        return QtFuture::makeReadyFuture();
    }
    auto self = shared_from_this();
    const std::string tacticId = placements.front().tacticId;
    return queued<void>(tacticId, [self, placements, tacticId]() {
        return self->writeBoard(tacticId, [placements](TacticBoardStore& store) { store.removePlayers(placements); });
    });
}

QFuture<void> TacticRepository::movePlacement(db::TacticPlacement placement, Point2 target, bool followBall) {
    auto self = shared_from_this();
    const std::string tacticId = placement.tacticId;
    return queued<void>(tacticId, [self, placement, target, followBall]() {
        return self
            ->writeBoardIf(placement.tacticId,
                           [placement, target, followBall](TacticBoardStore& store) {
                               return store.movePlacement(placement, target, followBall);
                           })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::moveOnFrame(Point2 target, std::optional<db::TacticFrame> frame,
                                            db::TacticPlacement placement, bool followBall) {
    auto self = shared_from_this();
    const std::string tacticId = placement.tacticId;
    return queued<void>(tacticId, [self, target, frame, placement, followBall]() {
        return self
            ->writeBoardIf(placement.tacticId,
                           [target, frame, placement, followBall](TacticBoardStore& store) {
                               return store.moveOnFrame(target, frame, placement, followBall);
                           })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::movePlayersOnFrame(Point2 offset, std::optional<db::TacticFrame> frame,
                                                   std::vector<db::TacticPlacement> placements) {
    if (placements.empty()) {
        return QtFuture::makeReadyFuture();
    }
    auto self = shared_from_this();
    const std::string tacticId = placements.front().tacticId;
    return queued<void>(tacticId, [self, offset, frame, placements, tacticId]() {
        return self->writeBoard(tacticId, [offset, frame, placements](TacticBoardStore& store) {
            store.movePlayersOnFrame(offset, frame, placements);
        });
    });
}

QFuture<void> TacticRepository::updatePose(db::TacticFramePose pose, Point2 target) {
    auto self = shared_from_this();
    return tacticIdForFrame(pose.frameId)
        .then(QtFuture::Launch::Sync,
              [self, pose, target](std::string tacticId) {
                  return self->queued<void>(tacticId, [self, pose, target, tacticId]() {
                      return self->writeBoard(tacticId,
                                              [pose, target](TacticBoardStore& store) { store.updatePose(pose, target); });
                  });
              })
        .unwrap();
}

// Notes.

QFuture<db::TacticNote> TacticRepository::addNote(std::string tacticId, Point2 point, BoardNoteStyle style) {
    auto self = shared_from_this();
    return queued<db::TacticNote>(tacticId, [self, tacticId, point, style]() {
        return self->writeBoard(tacticId, [tacticId, point, style](TacticBoardStore& store) {
            return store.addNote(tacticId, point, style);
        });
    });
}

QFuture<void> TacticRepository::moveNote(db::TacticNote note, Point2 point) {
    auto self = shared_from_this();
    const std::string tacticId = note.tacticId;
    return queued<void>(tacticId, [self, note, point]() {
        return self
            ->writeBoardIf(note.tacticId, [note, point](TacticBoardStore& store) { return store.moveNote(note, point); })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::updateNoteStyle(db::TacticNote note, BoardNoteStyle style) {
    auto self = shared_from_this();
    const std::string tacticId = note.tacticId;
    return queued<void>(tacticId, [self, note, style]() {
        return self
            ->writeBoardIf(note.tacticId,
                           [note, style](TacticBoardStore& store) { return store.updateNoteStyle(note, style); })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::removeNote(db::TacticNote note) {
    auto self = shared_from_this();
    const std::string tacticId = note.tacticId;
    return queued<void>(tacticId, [self, note]() {
        return self->writeBoard(note.tacticId, [note](TacticBoardStore& store) { store.removeNote(note); });
    });
}

// Frames and cameras.

QFuture<std::vector<db::TacticFrame>> TacticRepository::addFrame(std::string tacticId,
                                                                std::optional<db::TacticFrame> after,
                                                                std::optional<OrbitCameraState> camera,
                                                                std::string sportId) {
    auto self = shared_from_this();
    const auto cameraText = encodeCamera(camera);
    return queued<std::vector<db::TacticFrame>>(tacticId, [self, tacticId, after, cameraText, sportId]() {
        return self->writeBoard(tacticId, [tacticId, after, cameraText, sportId](TacticBoardStore& store) {
            return store.addFrame(tacticId, after, cameraText, sportId);
        });
    });
}

QFuture<CompiledTacticGraph> TacticRepository::syncCanonicalFrames(std::string tacticId, bool commitToDatabase) {
    return _database->run([tacticId, commitToDatabase, newId = _newId, now = _clock->now()](db::DatabaseSession& session) {
        return TacticBoardStore(session, newId, now).syncCanonicalFrames(tacticId, commitToDatabase);
    });
}

QFuture<void> TacticRepository::deleteFrame(db::TacticFrame frame) {
    auto self = shared_from_this();
    const std::string tacticId = frame.tacticId;
    return queued<void>(tacticId, [self, frame]() {
        return self
            ->writeBoardIf(frame.tacticId,
                           [frame](TacticBoardStore& store) {
                               // Read again inside the write: another edit may have moved or removed it.
                               const auto stored = store.frame(frame.id);
                               if (stored) {
                                   store.deleteFrame(*stored);
                               }
                               return stored.has_value();
                           })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::updateFrameDuration(db::TacticFrame frame, std::int64_t durationMs) {
    if (std::max(durationMs, kMinFrameDurationMs) == frame.durationMs) {
        return QtFuture::makeReadyFuture();
    }
    auto self = shared_from_this();
    const std::string tacticId = frame.tacticId;
    return queued<void>(tacticId, [self, frame, durationMs]() {
        return self->writeBoard(frame.tacticId, [frame, durationMs](TacticBoardStore& store) {
            store.updateFrameDuration(frame, durationMs);
        });
    });
}

std::optional<std::string> TacticRepository::encodeCamera(const std::optional<OrbitCameraState>& camera) {
    if (!camera) {
        return std::nullopt;
    }
    return json::compact(camera->clamped(geometry::CameraLimits{}).toJson());
}

QFuture<void> TacticRepository::updateFrameCamera(db::TacticFrame frame, std::optional<OrbitCameraState> camera,
                                                  std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    const std::string tacticId = frame.tacticId;
    return queued<void>(tacticId, [self, frame, camera, fieldViewId]() {
        QFuture<void> written = QtFuture::makeReadyFuture();
        if (!sameCamera(frame.cameraConfig, camera)) {
            const auto text = encodeCamera(camera);
            const Timestamp now = self->_clock->now();
            written = self->writeBoard(frame.tacticId, [frame, text, now](TacticBoardStore& store) {
                store.session().update(db::TacticFramesCompanion{.cameraConfig = text, .updatedAt = now},
                                       TacticFramesTable::id.equals(frame.id));
            });
        }
        if (frame.frameIndex != 0) {
            return written;
        }
        // The tactic's own camera follows frame 0.
        return written
            .then(QtFuture::Launch::Sync,
                  [self, frame, camera, fieldViewId] { return self->updateCameraNow(frame.tacticId, camera, fieldViewId); })
            .unwrap();
    });
}

QFuture<void> TacticRepository::updateCamera(std::string tacticId, std::optional<OrbitCameraState> camera,
                                             std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    return queued<void>(tacticId, [self, tacticId, camera, fieldViewId]() {
        return self->updateCameraNow(tacticId, camera, fieldViewId);
    });
}

QFuture<void> TacticRepository::updateCameraNow(std::string tacticId, std::optional<OrbitCameraState> camera,
                                                std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    const auto clamped = clampedCamera(camera);
    return getById(tacticId)
        .then(QtFuture::Launch::Sync,
              [self, tacticId, camera, clamped, fieldViewId](db::Tactic tactic) {
                  const bool same = tactic.preferredFieldViewId == fieldViewId &&
                                    clampedCamera(OrbitCameraState::tryDecode(tactic.cameraConfig)) == clamped;
                  QFuture<void> written = QtFuture::makeReadyFuture();
                  if (!same) {
                      // Straight to the row: the camera reaches the outbox with the tactic's next write.
                      written = self->_database->update(
                          db::TacticsCompanion{.preferredFieldViewId = fieldViewId,
                                               .cameraConfig = encodeCamera(camera),
                                               .hasUnsavedDraft = true},
                          TacticsTable::id.equals(tacticId))
                                    .then(QtFuture::Launch::Sync, [](std::int64_t) {});
                  }
                  return written
                      .then(QtFuture::Launch::Sync,
                            [self, tacticId, clamped] { return self->syncFrameZeroCamera(tacticId, clamped); })
                      .unwrap();
              })
        .unwrap();
}

QFuture<void> TacticRepository::syncFrameZeroCamera(std::string tacticId, std::optional<OrbitCameraState> camera) {
    auto self = shared_from_this();
    return liveFrames(tacticId)
        .then(QtFuture::Launch::Sync,
              [self, tacticId, camera](std::vector<db::TacticFrame> frames) -> QFuture<void> {
                  const auto zero = std::find_if(frames.begin(), frames.end(),
                                                 [](const db::TacticFrame& f) { return f.frameIndex == 0; });
                  if (zero == frames.end() || sameCamera(zero->cameraConfig, camera)) {
                      return QtFuture::makeReadyFuture();
                  }
                  const std::string frameId = zero->id;
                  const auto text = encodeCamera(camera);
                  const Timestamp now = self->_clock->now();
                  return self->writeBoard(tacticId, [frameId, text, now](TacticBoardStore& store) {
                      store.session().update(db::TacticFramesCompanion{.cameraConfig = text, .updatedAt = now},
                                             TacticFramesTable::id.equals(frameId));
                  });
              })
        .unwrap();
}

// Arrows.

QFuture<std::optional<db::TacticAction>> TacticRepository::addArrow(NewArrow request) {
    auto self = shared_from_this();
    const std::string tacticId = request.tacticId;
    return queued<std::optional<db::TacticAction>>(tacticId, [self, request]() {
        auto stored = std::make_shared<std::optional<db::TacticAction>>();
        return self
            ->writeBoardIf(request.tacticId,
                           [request, stored](TacticBoardStore& store) {
                               *stored = store.addArrow(request);
                               return stored->has_value();
                           })
            .then(QtFuture::Launch::Sync, [stored](bool) { return *stored; });
    });
}

QFuture<bool> TacticRepository::moveArrow(db::TacticAction arrow, StrokePath path, std::optional<ArrowLift> lift,
                                          std::optional<FootHit> lockStart, std::optional<FootHit> lockEnd) {
    auto self = shared_from_this();
    const std::string tacticId = arrow.tacticId;
    return queued<bool>(tacticId, [self, arrow, path, lift, lockStart, lockEnd]() {
        return self->writeBoardIf(arrow.tacticId, [arrow, path, lift, lockStart, lockEnd](TacticBoardStore& store) {
            return store.moveArrow(arrow, path, lift, lockStart, lockEnd);
        });
    });
}

QFuture<void> TacticRepository::updateArrowStyle(db::TacticAction arrow, LineStyle wanted) {
    auto self = shared_from_this();
    const std::string tacticId = arrow.tacticId;
    return queued<void>(tacticId, [self, arrow, wanted]() {
        return self
            ->writeBoardIf(arrow.tacticId,
                           [arrow, wanted](TacticBoardStore& store) { return store.updateArrowStyle(arrow, wanted); })
            .then(QtFuture::Launch::Sync, [](bool) {});
    });
}

QFuture<void> TacticRepository::removeArrow(db::TacticAction arrow) {
    auto self = shared_from_this();
    const std::string tacticId = arrow.tacticId;
    return queued<void>(tacticId, [self, arrow]() {
        return self->writeBoard(arrow.tacticId, [arrow](TacticBoardStore& store) { store.removeArrow(arrow); });
    });
}

QFuture<void> TacticRepository::updateArrowStepT(db::TacticAction arrow, double t) {
    auto self = shared_from_this();
    const std::string tacticId = arrow.tacticId;
    return queued<void>(tacticId, [self, arrow, t]() -> QFuture<void> {
        return self->_database
            ->run([id = arrow.id](db::DatabaseSession& session) { return TacticBoardStore(session, {}, {}).isLiveArrow(id); })
            .then(QtFuture::Launch::Sync,
                  [self, arrow, t](bool live) -> QFuture<void> {
                      if (!live) {
                          return QtFuture::makeReadyFuture();
                      }
                      const double stepT = std::clamp(t, 0.08, 0.92);
                      return self->writeBoard(arrow.tacticId, [arrow, stepT](TacticBoardStore& store) {
                          store.session().update(db::TacticActionsCompanion{.stepT = stepT, .updatedAt = store.now()},
                                                 TacticActionsTable::id.equals(arrow.id));
                          store.markDraft(arrow.tacticId);
                      });
                  })
            .unwrap();
    });
}

QFuture<void> TacticRepository::updateArrowShowInMatches(db::TacticAction arrow, bool shown) {
    auto self = shared_from_this();
    const std::string tacticId = arrow.tacticId;
    return queued<void>(tacticId, [self, arrow, shown]() {
        return self->writeBoard(arrow.tacticId, [arrow, shown](TacticBoardStore& store) {
            if (!store.isLiveArrow(arrow.id)) {
                return;
            }
            const db::Tactic tactic = store.tactic(arrow.tacticId);
            const BoardLayerVisibility before = BoardLayerVisibility::decode(tactic.layerVisibility);
            BoardLayerVisibility after = before;
            if (shown) {
                after.hiddenMatchArrowIds.erase(arrow.id);
                after.shownMatchArrowIds.insert(arrow.id);
            } else {
                after.shownMatchArrowIds.erase(arrow.id);
                after.hiddenMatchArrowIds.insert(arrow.id);
            }
            if (after == before) {
                return;
            }
            store.session().update(db::TacticsCompanion{.layerVisibility = std::optional(after.encode()),
                                                        .updatedAt = store.now(),
                                                        .isDirty = true},
                                   TacticsTable::id.equals(arrow.tacticId));
        });
    });
}

// Board deltas.

QFuture<void> TacticRepository::applyBoardDelta(std::string tacticId, BoardDelta delta) {
    if (delta.isEmpty()) {
        return QtFuture::makeReadyFuture();
    }
    auto self = shared_from_this();
    return queued<void>(tacticId, [self, tacticId, delta]() {
        return self
            ->writeBoard(tacticId,
                         [tacticId, delta](TacticBoardStore& store) { return store.applyBoardDelta(tacticId, delta); })
            .then(QtFuture::Launch::Sync, [](std::vector<std::string> skipped) {
                for (const auto& line : skipped) {
                    qWarning().noquote() << QString::fromStdString(line);
                }
            });
    });
}

// The tactic root.

QFuture<db::Tactic> TacticRepository::create(std::optional<models::MarkerAppearance> markerAppearance,
                                             std::optional<std::string> layerVisibility, std::string name,
                                             std::string playType, std::string workspaceId) {
    const std::string id = _newId();
    const Timestamp now = _clock->now();
    const std::string appearance = markerAppearance.value_or(models::MarkerAppearance{}).encode();
    const std::string layers = layerVisibility.value_or(BoardLayerVisibility{}.encode());
    return _writer->write(rootOf(id), [=](db::DatabaseSession& session) {
        db::TacticsCompanion row{.id = id,
                                 .workspaceId = workspaceId,
                                 .teamId = std::optional<std::string>(),
                                 .name = trimmed(name),
                                 .category = normalizedCategory(session, workspaceId, "open_play"),
                                 .playType = TacticCatalog::normalizeType(playType),
                                 .phaseSide = std::string("centre"),
                                 .style = std::string("mixed"),
                                 .status = std::string("draft"),
                                 .preferredFieldViewId = std::optional<std::string>(),
                                 .markerAppearance = std::optional(appearance),
                                 .layerVisibility = std::optional(layers),
                                 .createdAt = now,
                                 .updatedAt = now,
                                 .isDirty = true,
                                 .hasUnsavedDraft = true};
        session.insert(row);
        return TacticBoardStore(session, {}, now).tactic(id);
    });
}

QFuture<db::Tactic> TacticRepository::clone(db::Tactic source, std::string name) {
    const std::string id = _newId();
    const Timestamp now = _clock->now();
    auto self = shared_from_this();
    return _database
        ->run([sourceId = source.id](db::DatabaseSession& session) {
            return TacticBoardCodec::serialize(session, sourceId);
        })
        .then(QtFuture::Launch::Sync,
              [self, source, name, id, now](OrderedJson board) {
                  OrderedJson copy = TacticBoardCodec::remapIds(board, self->_newId);
                  if (auto placements = copy.find("placements"); placements != copy.end() && placements->is_array()) {
                      for (auto& placement : *placements) {
                          if (placement.is_object()) {
                              placement.erase("pid");
                          }
                      }
                  }
                  return self->_writer->write(self->rootOf(id), [source, name, id, now, copy](db::DatabaseSession& session) {
                      db::TacticsCompanion row{.id = id,
                                               .workspaceId = source.workspaceId,
                                               .teamId = std::optional<std::string>(),
                                               .name = name,
                                               .notes = source.notes,
                                               .category = normalizedCategory(session, source.workspaceId, source.category),
                                               .playType = source.playType,
                                               .phaseSide = source.phaseSide,
                                               .style = source.style,
                                               .rating = source.rating,
                                               .tags = source.tags,
                                               .status = std::string("draft"),
                                               .preferredFieldViewId = source.preferredFieldViewId,
                                               .clonedFromTacticId = std::optional(source.id),
                                               .cameraConfig = source.cameraConfig,
                                               .markerAppearance = source.markerAppearance,
                                               .layerVisibility = source.layerVisibility,
                                               .createdAt = now,
                                               .updatedAt = now,
                                               .isDirty = true,
                                               .hasUnsavedDraft = true};
                      session.insert(row);
                      const ExplodeResult exploded = TacticBoardCodec::explode(session, id, &copy, now);
                      if (!exploded) {
                          throw StateError("The board of tactic " + source.id + " could not be copied: " +
                                           exploded.error());
                      }
                      return TacticBoardStore(session, {}, now).tactic(id);
                  });
              })
        .unwrap();
}

QFuture<bool> TacticRepository::saveDocument(std::string documentHash, TacticDocument document, std::string tacticId) {
    auto self = shared_from_this();
    return queued<bool>(tacticId, [self, documentHash, document, tacticId]() {
        return self->saveDocumentNow(documentHash, document, tacticId);
    });
}

QFuture<bool> TacticRepository::saveDocumentNow(std::string documentHash, TacticDocument document,
                                                std::string tacticId) {
    auto self = shared_from_this();
    return _database
        ->selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)))
        .then(QtFuture::Launch::Sync,
              [self, documentHash, document, tacticId](std::optional<db::Tactic> row) -> QFuture<bool> {
                  if (!row || row->deletedAt || row->documentHash == documentHash) {
                      return QtFuture::makeReadyFuture(false);
                  }
                  const std::string text = json::compact(document.toJson());
                  const Timestamp now = self->_clock->now();
                  return self->_writer
                      ->write(self->rootOf(tacticId),
                              [tacticId, text, documentHash, now](db::DatabaseSession& session) {
                                  session.update(db::TacticsCompanion{.updatedAt = now,
                                                                      .documentJson = std::optional(text),
                                                                      .documentHash = std::optional(documentHash),
                                                                      .isDirty = true},
                                                 TacticsTable::id.equals(tacticId));
                              })
                      .then(QtFuture::Launch::Sync, [] { return true; });
              })
        .unwrap();
}

QFuture<void> TacticRepository::saveRevision(db::Tactic tactic) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tactic.id), [id = tactic.id, now](db::DatabaseSession& session) {
        session.update(db::TacticsCompanion{.status = std::string("active"),
                                            .updatedAt = now,
                                            .isDirty = true,
                                            .hasUnsavedDraft = false},
                       TacticsTable::id.equals(id));
    });
}

QFuture<void> TacticRepository::updateCatalog(std::string tacticId, std::string tags, TacticCatalogFields fields) {
    auto self = shared_from_this();
    return queued<void>(tacticId, [self, tacticId, tags, fields]() { return self->updateCatalogNow(tacticId, tags, fields); });
}

QFuture<void> TacticRepository::updateCatalogNow(std::string tacticId, std::string tags, TacticCatalogFields fields) {
    auto self = shared_from_this();
    return getById(tacticId)
        .then(QtFuture::Launch::Sync,
              [self, tacticId, tags, fields](db::Tactic stored) {
                  std::string name = fields.name ? trimmed(*fields.name) : std::string();
                  if (name.empty()) {
                      name = stored.name;
                  }
                  const std::string category = fields.category.value_or(stored.category);
                  const std::string playType = TacticCatalog::normalizeType(fields.playType.value_or(stored.playType));
                  const std::string phaseSide = fields.phaseSide.value_or(stored.phaseSide);
                  const std::string style = fields.style.value_or(stored.style);
                  const std::int64_t rating = fields.rating.value_or(stored.rating);
                  const std::string workspaceId = stored.workspaceId;
                  return self->_database
                      ->run([workspaceId, category](db::DatabaseSession& session) {
                          return normalizedCategory(session, workspaceId, category);
                      })
                      .then(QtFuture::Launch::Sync,
                            [self, tacticId, tags, name, playType, phaseSide, style, rating](std::string normalized) {
                                const Timestamp now = self->_clock->now();
                                return self->_writer->write(
                                    self->rootOf(tacticId),
                                    [=](db::DatabaseSession& session) {
                                        session.update(db::TacticsCompanion{.name = name,
                                                                            .category = normalized,
                                                                            .playType = playType,
                                                                            .phaseSide = phaseSide,
                                                                            .style = style,
                                                                            .rating = rating,
                                                                            .tags = tags,
                                                                            .updatedAt = now,
                                                                            .isDirty = true},
                                                       TacticsTable::id.equals(tacticId));
                                    });
                            })
                      .unwrap();
              })
        .unwrap();
}

QFuture<void> TacticRepository::updateBoardPrefs(std::string tacticId, TacticBoardPrefs prefs) {
    auto self = shared_from_this();
    return queued<void>(tacticId, [self, tacticId, prefs]() { return self->updateBoardPrefsNow(tacticId, prefs); });
}

QFuture<void> TacticRepository::updateBoardPrefsNow(std::string tacticId, TacticBoardPrefs prefs) {
    auto self = shared_from_this();
    return getById(tacticId)
        .then(QtFuture::Launch::Sync,
              [self, tacticId, prefs](db::Tactic stored) -> QFuture<void> {
                  const auto storedAppearance = models::MarkerAppearance::decode(stored.markerAppearance);
                  const auto storedLayers = BoardLayerVisibility::decode(stored.layerVisibility);
                  const auto appearance = prefs.appearance.value_or(storedAppearance);
                  const auto layers = prefs.layers.value_or(storedLayers);
                  if (appearance == storedAppearance && layers == storedLayers) {
                      return QtFuture::makeReadyFuture();
                  }
                  const std::string appearanceText = appearance.encode();
                  const std::string layersText = layers.encode();
                  const Timestamp now = self->_clock->now();
                  return self->_writer->write(
                      self->rootOf(tacticId), [tacticId, appearanceText, layersText, now](db::DatabaseSession& session) {
                          session.update(db::TacticsCompanion{.markerAppearance = std::optional(appearanceText),
                                                              .layerVisibility = std::optional(layersText),
                                                              .updatedAt = now,
                                                              .isDirty = true},
                                         TacticsTable::id.equals(tacticId));
                      });
              })
        .unwrap();
}

namespace {

/// `step(id)` for each id in order, each after the previous completed; a failure stops the rest.
QFuture<void> oneAfterAnother(std::vector<std::string> ids, std::function<QFuture<void>(const std::string&)> step) {
    QFuture<void> chain = QtFuture::makeReadyFuture();
    for (const auto& id : ids) {
        chain = chain.then(QtFuture::Launch::Sync, [step, id] { return step(id); }).unwrap();
    }
    return chain;
}

}  // namespace

QFuture<void> TacticRepository::addTagToMany(std::vector<std::string> tacticIds, TacticTag tag) {
    auto self = shared_from_this();
    return oneAfterAnother(std::move(tacticIds), [self, tag](const std::string& id) {
        return self->queued<void>(id, [self, tag, id]() {
            return self->getById(id)
                .then(QtFuture::Launch::Sync,
                      [self, tag, id](db::Tactic tactic) {
                          std::vector<TacticTag> tags{tag};
                          for (auto& existing : TacticTags::decode(tactic.tags)) {
                              tags.push_back(std::move(existing));
                          }
                          return self->updateCatalogNow(id, TacticTags::encode(TacticTags::normalize(tags)), {});
                      })
                .unwrap();
        });
    });
}

QFuture<void> TacticRepository::remove(std::string tacticId) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tacticId), [tacticId, now](db::DatabaseSession& session) {
        session.update(db::TacticsCompanion{.updatedAt = now, .deletedAt = std::optional(now), .isDirty = true},
                       TacticsTable::id.equals(tacticId));
    });
}

QFuture<void> TacticRepository::removeMany(std::vector<std::string> tacticIds) {
    auto self = shared_from_this();
    return oneAfterAnother(std::move(tacticIds), [self](const std::string& id) { return self->remove(id); });
}

QFuture<void> TacticRepository::archive(std::string tacticId) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tacticId), [tacticId, now](db::DatabaseSession& session) {
        session.update(db::TacticsCompanion{.status = std::string("archived"), .updatedAt = now, .isDirty = true},
                       TacticsTable::id.equals(tacticId));
    });
}

QFuture<void> TacticRepository::archiveMany(std::vector<std::string> tacticIds) {
    auto self = shared_from_this();
    return oneAfterAnother(std::move(tacticIds), [self](const std::string& id) { return self->archive(id); });
}

}  // namespace corvane::tactics
