// The tactic root of the tactic repository: creating, copying, documents, the catalogue, board
// preferences, removal and archiving.
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "core/sync/aggregate_store.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/text/utf16.h"
#include "features/tactics/data/repository/tactic_repository_detail.h"
#include "features/tactics/domain/library/tactic_catalog.h"

namespace corvane::tactics {

namespace {

using db::Query;
using db::TacticsTable;

/// The category to store for the workspace's sport (a missing workspace counts as football).
std::string normalizedCategory(db::DatabaseSession& session, const std::string& workspaceId,
                               const std::string& category) {
    // Looked up with the caller's session, so a write can call this without starting a second
    // database job.
    const auto workspace = session.selectOptional(
        Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(workspaceId)));
    return TacticCatalog::normalizeFootballCategory(category, workspace ? workspace->sportId : "football");
}

}  // namespace

// The tactic root.

QFuture<db::Tactic> TacticRepository::create(std::optional<models::MarkerAppearance> markerAppearance,
                                             std::optional<std::string> layerVisibility, std::string name,
                                             std::string playType, std::string workspaceId) {
    const std::string id = _newId();
    // Read once, so that the creation time and the update time of the new row are equal.
    const Timestamp now = _clock->now();
    // Missing preferences are stored as encoded defaults and not as null, so a new tactic has both
    // texts from the start.
    const std::string appearance = markerAppearance.value_or(models::MarkerAppearance{}).encode();
    const std::string layers = layerVisibility.value_or(BoardLayerVisibility{}.encode());
    // Written without the edit queue: the id is new, so there are no earlier edits to wait for.
    return _writer->write(rootOf(id), [=](db::DatabaseSession& session) {
        db::TacticsCompanion row{.id = id,
                                 .workspaceId = workspaceId,
                                 .teamId = std::optional<std::string>(),
                                 .name = text::trim(name),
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
        // The row is read back instead of being built from the values above, so the caller also
        // gets the columns that the insert left to the database. Reading needs no id source.
        return TacticBoardStore(session, {}, now).tactic(id);
    });
}

// Copies a tactic in two parts: the board is read from the database by the source's id, while the
// root columns come from the source value passed in. A caller with an outdated value gets its old
// name fields and tags together with the current board.
QFuture<db::Tactic> TacticRepository::clone(db::Tactic source, std::string name) {
    auto self = shared_from_this();
    const std::string id = _newId();
    const Timestamp now = _clock->now();
    QFuture<OrderedJson> read = _database->run([sourceId = source.id](db::DatabaseSession& session) {
        return TacticBoardCodec::serialize(session, sourceId);
    });
    // The copied rows need ids of their own, since they are stored beside those of the source.
    OrderedJson copy = TacticBoardCodec::remapIds(co_await awaitFuture(std::move(read)), _newId);
    // A missing section or an entry of another kind is passed over here, and it is left to explode
    // to accept or refuse it.
    if (auto placements = copy.find("placements"); placements != copy.end() && placements->is_array()) {
        for (auto& placement : *placements) {
            if (placement.is_object()) {
                // The copy's placements do not carry over the source's pid.
                placement.erase("pid");
            }
        }
    }
    // The root row and its board are stored in one write, so the new tactic and its content belong
    // together.
    QFuture<db::Tactic> written = _writer->write(rootOf(id), [source, name, id, now,
                                                              copy](db::DatabaseSession& session) {
        // The copy starts as a draft without a team, whatever the source had, and remembers the
        // source's id. The category is normalized again for the workspace; most other columns are
        // taken as they are.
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
        // The root goes in first, because the board is then unpacked under its id.
        session.insert(row);
        const ExplodeResult exploded = TacticBoardCodec::explode(session, id, &copy, now);
        if (!exploded) {
            // explode reports failure as a value. Throwing turns it into a failure of the whole
            // write; simply returning would pass off a tactic without its board as a finished
            // copy.
            throw StateError("The board of tactic " + source.id +
                             " could not be copied: " + exploded.error());
        }
        return TacticBoardStore(session, {}, now).tactic(id);
    });
    co_return co_await awaitFuture(std::move(written));
}

QFuture<bool> TacticRepository::saveDocument(std::string documentHash, TacticDocument document,
                                             std::string tacticId) {
    auto self = shared_from_this();
    // The hash check and the write share one turn, so two saves of the same tactic do not overlap.
    return queued<bool>(tacticId, [self, documentHash, document, tacticId]() {
        return self->saveDocumentNow(documentHash, document, tacticId);
    });
}

QFuture<bool> TacticRepository::saveDocumentNow(std::string documentHash, TacticDocument document,
                                                std::string tacticId) {
    auto self = shared_from_this();
    // Read as optional, because a missing tactic is an ordinary false here and not an error.
    QFuture<std::optional<db::Tactic>> read =
        _database->selectOptional(Query<TacticsTable>().where(TacticsTable::id.equals(tacticId)));
    const std::optional<db::Tactic> row = co_await awaitFuture(std::move(read));
    // Nothing is stored for a missing or deleted tactic, or when the stored hash already equals
    // the new one. The hash is taken from the caller and not computed here, so it has to change
    // whenever the document does.
    if (!row || row->deletedAt || row->documentHash == documentHash) {
        co_return false;
    }
    const std::string text = json::compact(document.toJson());
    // The document is a local cache of the board and never synced: storing it is no change of the
    // tactic, so it leaves the update time, the dirty flag and the outbox alone. Marking it dirty
    // made merely opening a pulled tactic queue its board over newer cloud content.
    QFuture<std::int64_t> written = _database->update(
        db::TacticsCompanion{.documentJson = std::optional(text), .documentHash = std::optional(documentHash)},
        TacticsTable::id.equals(tacticId));
    co_await awaitFuture(std::move(written));
    co_return true;
}

QFuture<void> TacticRepository::saveRevision(db::Tactic tactic) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tactic.id), [id = tactic.id, now](db::DatabaseSession& session) {
        // Ends the draft state that create and clone begin and that a camera change sets again.
        // The status is set without looking at the old one, so an archived tactic becomes active
        // too.
        session.update(
            db::TacticsCompanion{
                .status = std::string("active"), .updatedAt = now, .isDirty = true, .hasUnsavedDraft = false},
            TacticsTable::id.equals(id));
    });
}

QFuture<void> TacticRepository::updateCatalog(std::string tacticId, std::string tags,
                                              TacticCatalogFields fields) {
    auto self = shared_from_this();
    // The update fills gaps from the stored row and writes all catalogue columns back, so the read
    // and the write must share a turn. Otherwise an edit in between would be overwritten with
    // older values.
    return queued<void>(tacticId, [self, tacticId, tags, fields]() {
        return self->updateCatalogNow(tacticId, tags, fields);
    });
}

// Fields that are not given keep their stored value, while the tags have no such fallback and are
// replaced as a whole. Callers must already hold the tactic's turn, as addTagNow does.
QFuture<void> TacticRepository::updateCatalogNow(std::string tacticId, std::string tags,
                                                 TacticCatalogFields fields) {
    auto self = shared_from_this();
    QFuture<db::Tactic> read = getById(tacticId);
    const db::Tactic stored = co_await awaitFuture(std::move(read));
    std::string name = fields.name ? text::trim(*fields.name) : std::string();
    // A name that is missing or consists of blanks keeps the stored one: three spaces are trimmed
    // to an empty text and so change nothing.
    if (name.empty()) {
        name = stored.name;
    }
    const std::string category = fields.category.value_or(stored.category);
    // The stored play type is normalized as well, so an update that only touches the tags can
    // still bring an older value into line.
    const std::string playType = TacticCatalog::normalizeType(fields.playType.value_or(stored.playType));
    const std::string phaseSide = fields.phaseSide.value_or(stored.phaseSide);
    const std::string style = fields.style.value_or(stored.style);
    const std::int64_t rating = fields.rating.value_or(stored.rating);
    // Finding the sport takes a database read, so the category is settled before the write is
    // built.
    QFuture<std::string> normalizing =
        _database->run([workspaceId = stored.workspaceId, category](db::DatabaseSession& session) {
            return normalizedCategory(session, workspaceId, category);
        });
    const std::string normalized = co_await awaitFuture(std::move(normalizing));
    const Timestamp now = _clock->now();
    // The closure copies the finished values, so the write itself has nothing left to look up or
    // decide.
    QFuture<void> written = _writer->write(rootOf(tacticId), [=](db::DatabaseSession& session) {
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
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateBoardPrefs(std::string tacticId, TacticBoardPrefs prefs) {
    auto self = shared_from_this();
    // Queued because a change to one preference writes both columns, the other one with the value
    // just read.
    return queued<void>(tacticId,
                        [self, tacticId, prefs]() { return self->updateBoardPrefsNow(tacticId, prefs); });
}

QFuture<void> TacticRepository::updateBoardPrefsNow(std::string tacticId, TacticBoardPrefs prefs) {
    auto self = shared_from_this();
    QFuture<db::Tactic> read = getById(tacticId);
    const db::Tactic stored = co_await awaitFuture(std::move(read));
    const auto storedAppearance = models::MarkerAppearance::decode(stored.markerAppearance);
    const auto storedLayers = BoardLayerVisibility::decode(stored.layerVisibility);
    const auto appearance = prefs.appearance.value_or(storedAppearance);
    // Given layers replace the stored ones completely, including the arrow settings that
    // updateArrowShowInMatches keeps in the same column. A caller who wants to keep those should
    // start from the stored layers.
    const auto layers = prefs.layers.value_or(storedLayers);
    // Decoded values are compared, so equal preferences leave the row, its update time and its
    // dirty flag alone.
    if (appearance == storedAppearance && layers == storedLayers) {
        co_return;
    }
    const std::string appearanceText = appearance.encode();
    const std::string layersText = layers.encode();
    const Timestamp now = _clock->now();
    QFuture<void> written = _writer->write(
        rootOf(tacticId), [tacticId, appearanceText, layersText, now](db::DatabaseSession& session) {
            session.update(db::TacticsCompanion{.markerAppearance = std::optional(appearanceText),
                                                .layerVisibility = std::optional(layersText),
                                                .updatedAt = now,
                                                .isDirty = true},
                           TacticsTable::id.equals(tacticId));
        });
    co_await awaitFuture(std::move(written));
}

namespace {

/// `step(id)` for each id in order, each after the previous completed; a failure stops the rest.
QFuture<void> oneAfterAnother(std::vector<std::string> ids,
                              std::function<QFuture<void>(const std::string&)> step) {
    // Both parameters are taken by value and live as long as the coroutine, so the id passed by
    // reference stays valid while a step is awaited. If the second of three ids fails, the first
    // stays done and the third is not started. An empty list completes at once.
    for (const auto& id : ids) {
        QFuture<void> done = step(id);
        co_await awaitFuture(std::move(done));
    }
}

}  // namespace

QFuture<void> TacticRepository::addTagToMany(std::vector<std::string> tacticIds, TacticTag tag) {
    auto self = shared_from_this();
    return oneAfterAnother(std::move(tacticIds), [self, tag](const std::string& id) {
        // Each tactic's tag is added in that tactic's own queue turn, so the batch does not block
        // the others while one is being edited. The id is copied because the queued function may
        // outlive the reference.
        return self->queued<void>(id, [self, tag, id]() { return self->addTagNow(id, tag); });
    });
}

QFuture<void> TacticRepository::addTagNow(std::string tacticId, TacticTag tag) {
    auto self = shared_from_this();
    QFuture<db::Tactic> read = getById(tacticId);
    const db::Tactic tactic = co_await awaitFuture(std::move(read));
    // The new tag is put in front before the list is normalized: adding C to A and B passes on C,
    // A, B.
    std::vector<TacticTag> tags{tag};
    for (auto& existing : TacticTags::decode(tactic.tags)) {
        tags.push_back(std::move(existing));
    }
    // The empty fields keep name, category and the rest as stored. The unqueued variant is needed
    // because addTagToMany has already taken the turn.
    QFuture<void> written = updateCatalogNow(tacticId, TacticTags::encode(TacticTags::normalize(tags)), {});
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::remove(std::string tacticId) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tacticId), [tacticId, now](db::DatabaseSession& session) {
        // The row is kept and only marked with the time of deletion, and the dirty flag records it
        // as a change. The board's rows are not touched here. saveDocumentNow refuses a tactic
        // marked this way.
        session.update(
            db::TacticsCompanion{.updatedAt = now, .deletedAt = std::optional(now), .isDirty = true},
            TacticsTable::id.equals(tacticId));
    });
}

QFuture<void> TacticRepository::removeMany(std::vector<std::string> tacticIds) {
    auto self = shared_from_this();
    // Each removal is a separate write, so the tactics removed before a failure stay removed.
    return oneAfterAnother(std::move(tacticIds), [self](const std::string& id) { return self->remove(id); });
}

QFuture<void> TacticRepository::archive(std::string tacticId) {
    const Timestamp now = _clock->now();
    return _writer->write(rootOf(tacticId), [tacticId, now](db::DatabaseSession& session) {
        // Only the status tells an archived tactic apart: it is not marked as deleted, and its
        // draft flag stays as it was. saveRevision would set the status back to active.
        session.update(
            db::TacticsCompanion{.status = std::string("archived"), .updatedAt = now, .isDirty = true},
            TacticsTable::id.equals(tacticId));
    });
}

QFuture<void> TacticRepository::archiveMany(std::vector<std::string> tacticIds) {
    auto self = shared_from_this();
    // Works like removeMany, one tactic at a time in the given order.
    return oneAfterAnother(std::move(tacticIds), [self](const std::string& id) { return self->archive(id); });
}

}  // namespace corvane::tactics
