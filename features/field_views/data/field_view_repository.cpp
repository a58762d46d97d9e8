/*
 * Reads field views and their reference points as streams or one-shot futures, and writes drafts,
 * calibrations, camera edits and deletions. Row changes are prepared in memory and then run as one
 * lambda, on the write path or, for a view that is not custom, in a plain transaction. Matrices,
 * polygons and cameras are stored as compact JSON text, which mappingFor turns back into a
 * mapping, the camera taking precedence over the matrices. A photo view goes through createDraft
 * and then savePoints, and duplicate chains the two. The coroutines hold the repository by shared
 * pointer while they wait.
 */
#include "features/field_views/data/field_view_repository.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/coroutines/future_task.h"
#include "core/database/sqlite_connection.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/ids/uuid_v7.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/mapping/camera_from_calibration.h"
#include "core/mapping/field_view_coverage.h"
#include "core/mapping/grass_mapping.h"
#include "core/mapping/visible_polygon.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "core/sync/image/synced_image.h"
#include "core/text/utf16.h"
#include "features/field_views/domain/field_view_photo.h"

namespace corvane::field_views {

namespace {

using db::FieldViewReferencePointsCompanion;
using db::FieldViewReferencePointsTable;
using db::FieldViewsCompanion;
using db::FieldViewsTable;
using db::Query;
using geometry::OrbitCameraState;

const std::string kCustomSource = "custom";
// Both written as a status and used as the filter of watchSelectable. savePoints takes its status
// text from mapping::name instead, so that name for a validated result has to stay equal to this
// one.
const std::string kValidated = "validated";
constexpr double kMaxCalibrationRms = 0.02;
// The camera a procedural view falls back to when its stored camera cannot be read.
constexpr OrbitCameraState kFallbackDuplicateCamera{0, 55, 80, 34, 52.5, 40};

SyncRoot fieldViewRoot(const std::string& viewId) {
    return {SyncRootTable::fieldViews, viewId};
}

// Absent, empty and whitespace-only text all count as blank, so a user or workspace id of spaces
// is treated like none.
bool isBlank(const std::optional<std::string>& text) {
    return !text || text::trim(*text).empty();
}

// Each point becomes an inner pair, so two points give text of the form [[x1,y1],[x2,y2]] and no
// points give an empty array. mappingFor reads this column back through decodePolygon, so both
// sides must keep the same shape.
std::string polygonText(const std::vector<geometry::Point2>& polygon) {
    OrderedJson pairs = OrderedJson::array();
    for (const geometry::Point2& p : polygon) {
        pairs.push_back({p.x, p.y});
    }
    return json::compact(pairs);
}

// Used for views saved from a camera: they store the polygon of full coverage, whatever part of
// the pitch the camera sees.
std::string fullSquareText() {
    return polygonText(mapping::coverage::visiblePolygonOf(mapping::FieldViewCoverage::full));
}

// Absent text, text that does not parse and JSON that is no matrix all end as an empty result, so
// a caller needs just one check.
std::optional<mapping::Matrix3x3> storedMatrix(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto parsed = json::parseOrdered(*text);
    if (!parsed) {
        return std::nullopt;
    }
    const auto matrix = mapping::Matrix3x3::fromJson(*parsed);
    // The finite check covers every entry, because a single infinity or NaN would spread through
    // each point projected with the matrix.
    if (!matrix || !std::all_of(matrix->values().begin(), matrix->values().end(),
                                [](double v) { return std::isfinite(v); })) {
        return std::nullopt;
    }
    return *matrix;
}

// The common filter of the list streams. A retired view fails both of its first two conditions,
// since deleteView sets the deletion time and clears the active flag together.
Query<FieldViewsTable> liveViewsOf(const std::string& sportId) {
    Query<FieldViewsTable> query;
    query.where(FieldViewsTable::deletedAt.isNull() && FieldViewsTable::isActive.equals(true) &&
                FieldViewsTable::sportId.equals(sportId));
    return query;
}

/// A failure of the database itself reaches the coach as a worded error, not as SQLite's message;
/// the original stays the cause.
template <typename T>
QFuture<T> worded(QFuture<T> future) {
    // Handles SqliteException alone; another exception type passes through unchanged. The handler
    // runs while the original is being handled, which is what lets current_exception capture it.
    return future.onFailed([](const db::SqliteException&) -> T {
        throw AppException("The field views saved on this device could not be read.", "local_data_unavailable",
                           std::current_exception());
    });
}

// Reads the row back in the session that inserted it, so the result also carries the columns that
// the companion left to the database.
db::FieldView viewRow(db::DatabaseSession& session, const std::string& viewId) {
    return session.selectSingle(Query<FieldViewsTable>().where(FieldViewsTable::id.equals(viewId)));
}

}  // namespace

// Equal sets of ids give equal keys whatever their order: {"b", "a", "b", " "} becomes "a,b". An
// id must not contain a comma, or fieldViewIdsFrom would split it in two.
std::string fieldViewIdsKey(const std::vector<std::string>& ids) {
    std::set<std::string> unique;
    for (const std::string& id : ids) {
        if (!text::trim(id).empty()) {
            unique.insert(id);
        }
    }
    std::string key;
    for (const std::string& id : unique) {
        // The key is empty only before the first id, because blank ids were dropped above; that is
        // why this test is enough to place the commas.
        key += key.empty() ? id : "," + id;
    }
    return key;
}

std::vector<std::string> fieldViewIdsFrom(const std::string& key) {
    std::vector<std::string> ids;
    // Without this return the loop would yield one empty id for an empty key.
    if (key.empty()) {
        return ids;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = key.find(',', start);
        // For "a,b" the first pass finds the comma at 1 and takes one character from 0; the second
        // starts at 2, finds none and takes the rest.
        ids.push_back(key.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return ids;
        }
        start = comma + 1;
    }
}

// The constructor is private, so make_shared cannot reach it. Ownership by a shared pointer is
// required, since the coroutines below call shared_from_this.
std::shared_ptr<FieldViewRepository> FieldViewRepository::create(Options options) {
    return std::shared_ptr<FieldViewRepository>(new FieldViewRepository(std::move(options)));
}

FieldViewRepository::FieldViewRepository(Options options)
    : _database(std::move(options.database))
    , _writer(std::move(options.writer))
    , _userId(std::move(options.userId))
    , _workspaceId(std::move(options.workspaceId))
    , _sportId(std::move(options.sportId))
    , _newId(options.newId ? std::move(options.newId) : std::function<std::string()>(newUuidV7))
    , _clock(std::move(options.clock)) {}

// Reads.

Stream<std::vector<db::FieldView>> FieldViewRepository::watchAll() const {
    return _database->watchRows(liveViewsOf(_sportId).orderBy(FieldViewsTable::name.asc()));
}

Stream<std::vector<db::FieldView>> FieldViewRepository::watchSelectable() const {
    // Adds one condition to the filter of watchAll, so drafts and failed calibrations stay out of
    // the list until a save validates them.
    return _database->watchRows(liveViewsOf(_sportId)
                                    .where(FieldViewsTable::calibrationStatus.equals(kValidated))
                                    .orderBy(FieldViewsTable::name.asc()));
}

Stream<std::optional<db::FieldView>> FieldViewRepository::watchById(const std::string& viewId) const {
    return _database->watchOptional(Query<FieldViewsTable>().where(FieldViewsTable::id.equals(viewId)));
}

Stream<std::vector<db::FieldView>> FieldViewRepository::watchByIds(
    const std::vector<std::string>& viewIds) const {
    // Repeated ids may stay in the list, because a row matches the IN condition once however often
    // its id is named.
    std::vector<std::string> ids;
    for (const std::string& id : viewIds) {
        if (!text::trim(id).empty()) {
            ids.push_back(id);
        }
    }
    // Answers without a query, as there is nothing to watch when no id is left.
    if (ids.empty()) {
        return Stream<std::vector<db::FieldView>>::value({});
    }
    return _database->watchRows(
        Query<FieldViewsTable>().where(FieldViewsTable::id.isIn(ids)).orderBy(FieldViewsTable::name.asc()));
}

QFuture<db::FieldView> FieldViewRepository::getById(const std::string& viewId) const {
    return _database->selectSingle(Query<FieldViewsTable>().where(FieldViewsTable::id.equals(viewId)));
}

QFuture<std::vector<db::FieldViewReferencePoint>> FieldViewRepository::pointsFor(
    const std::string& viewId) const {
    return worded(_database->select(Query<FieldViewReferencePointsTable>()
                                        .where(FieldViewReferencePointsTable::fieldViewId.equals(viewId))
                                        .orderBy(FieldViewReferencePointsTable::displayOrder.asc())));
}

bool FieldViewRepository::isProcedural(const db::FieldView& view) {
    return view.cameraConfig && !view.cameraConfig->empty();
}

std::optional<mapping::FieldMapping> FieldViewRepository::mappingFor(const db::FieldView& view) {
    // A readable camera wins even when matrices are stored too, as they are after a validated
    // calibration with a fitted camera. The sport comes from the view, not from the repository,
    // because watchById and watchByIds can deliver views of another sport.
    if (const auto camera = OrbitCameraState::tryDecode(view.cameraConfig)) {
        return mapping::mappingFromGrass(sports::cameraForSport(*camera, view.sportId));
    }
    // Reached for a view without a camera and also for one whose camera text cannot be decoded, so
    // the stored matrices serve as the second source.
    const auto homography = storedMatrix(view.transformMatrix);
    const auto inverse = storedMatrix(view.inverseTransformMatrix);
    if (!homography || !inverse) {
        return std::nullopt;
    }
    auto polygon = mapping::decodePolygon(view.visiblePolygon);
    if (!polygon) {
        return std::nullopt;
    }
    return mapping::FieldMapping(*homography, *inverse, std::move(polygon).value(), view.orientation);
}

// Writes.

OrbitCameraState FieldViewRepository::clampedToPitch(const OrbitCameraState& camera) const {
    // The limits follow the pitch of the repository's sport, so the same camera can be clamped
    // differently in a workspace of another sport.
    const sports::PitchSpec& pitch = sports::SportRegistry::require(_sportId).pitch();
    return camera.clamped(geometry::CameraLimits::forSurface(pitch.lengthM, pitch.widthM));
}

std::optional<mapping::FieldMapping> FieldViewRepository::grassMappingOf(
    const OrbitCameraState& camera) const {
    return mapping::mappingFromGrass(sports::cameraForSport(camera, _sportId));
}

QFuture<void> FieldViewRepository::writeView(const db::FieldView& view,
                                             std::function<void(db::DatabaseSession&)> change) {
    // The choice rests on the source type of the row passed in. Both branches take the same
    // lambda, so a change must do all its work through the session it is given.
    if (view.sourceType == kCustomSource) {
        return _writer->write(fieldViewRoot(view.id), std::move(change));
    }
    return _database->transaction(std::move(change));
}

QFuture<db::FieldView> FieldViewRepository::createDraft(std::string name, std::string localImagePath,
                                                        std::int64_t imageWidth, std::int64_t imageHeight,
                                                        std::string orientation) {
    // Keeps the repository alive across the waits: a provider may drop it when the user or
    // workspace changes while the write is running. The parameters are taken by value for the same
    // reason, since a caller's references could be gone after the first suspension.
    auto self = shared_from_this();
    if (isBlank(_userId) || isBlank(_workspaceId)) {
        throw AuthException("Sign in to create a field view.");
    }
    if (imageWidth <= 0 || imageHeight <= 0) {
        throw ValidationException("The photo needs a width and a height above zero.", "out_of_range");
    }
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    // The sizes are known to be positive here, so the ratio has no zero divisor. The casts avoid
    // integer division: 4000 by 3000 gives about 1.33 instead of 1.
    FieldViewsCompanion row{.id = id,
                            .workspaceId = _workspaceId,
                            .sportId = _sportId,
                            .name = text::trim(name),
                            .imageWidth = imageWidth,
                            .imageHeight = imageHeight,
                            .calibrationStatus = std::string("draft"),
                            .aspectRatio = static_cast<double>(imageWidth) / static_cast<double>(imageHeight),
                            .orientation = orientation,
                            .createdAt = now,
                            .updatedAt = now,
                            .localImagePath = std::optional(localImagePath),
                            .isDirty = true};
    QFuture<db::FieldView> written =
        _writer->write(fieldViewRoot(id), [row, id](db::DatabaseSession& session) {
            session.insert(row);
            return viewRow(session, id);
        });
    const db::FieldView draft = co_await awaitFuture(std::move(written));
    // Queued after the row is written, because the payload needs the asset version that the stored
    // row carries and names the view by its id.
    QFuture<void> queued = enqueueAssetUpload(draft);
    co_await awaitFuture(std::move(queued));
    co_return draft;
}

QFuture<void> FieldViewRepository::enqueueAssetUpload(db::FieldView view) {
    const std::string localPath = text::trim(view.localImagePath.value_or(""));
    const std::string workspaceId = text::trim(view.workspaceId.value_or(""));
    // Without a file or a workspace there is nothing to queue, and the caller gets a finished
    // future rather than an error.
    if (localPath.empty() || workspaceId.empty()) {
        return QtFuture::makeReadyFuture();
    }
    // The stored path itself goes into the payload; only the test for one is trimmed.
    return _writer->enqueueUpload(
        SyncedImage::fieldViewUploadPayload(view.assetVersion + 1, *view.localImagePath, view.id,
                                            *view.workspaceId),
        fieldViewRoot(view.id));
}

QFuture<mapping::CalibrationResult> FieldViewRepository::savePoints(
    std::vector<mapping::ReferencePoint> points, db::FieldView view) {
    auto self = shared_from_this();
    std::optional<mapping::PhotoPixels> pixels;
    // Pixel sizes are passed on only when both are positive; otherwise the calibration runs
    // without them.
    if (view.imageWidth > 0 && view.imageHeight > 0) {
        pixels = mapping::PhotoPixels{view.imageWidth, view.imageHeight};
    }
    mapping::CalibrationResult result = mapping::CalibrationService::calibrate(
        {.points = std::move(points), .maxRmsError = kMaxCalibrationRms, .photoPixels = pixels});
    // From here on the points come from the result, not from the parameter, which has been moved
    // away. The coverage is inferred from where the landmarks lie on the pitch, not from the
    // photo.
    std::vector<geometry::Point2> canonicals;
    for (const mapping::ReferencePoint& point : result.points) {
        canonicals.push_back(point.canonical);
    }
    const mapping::FieldViewCoverage coverage = mapping::coverage::infer({.landmarkCanonicals = canonicals});
    // Prefers the stored ratio, then the pixel sizes, then 16:9. A view with ratio 0 and a photo
    // of 1600 by 1200 gives about 1.33; one with ratio 0 and height 0 takes 16:9, which avoids a
    // division by zero.
    const double aspect = view.aspectRatio > 0 ? view.aspectRatio
                          : view.imageHeight != 0
                              ? static_cast<double>(view.imageWidth) / static_cast<double>(view.imageHeight)
                              : 16.0 / 9.0;
    // Stays empty unless the calibration is validated and the fit succeeds. mappingFor then uses
    // the stored matrices, as it tries the camera first.
    std::optional<OrbitCameraState> camera;
    if (result.status == mapping::CalibrationStatus::validated) {
        camera = mapping::CameraFromCalibration::fit(result.points, view.sportId, aspect);
    }
    const Timestamp now = _clock->now();

    // Each save replaces all point rows, so every row gets a new id and creation time, even for a
    // landmark that was stored before.
    std::vector<FieldViewReferencePointsCompanion> rows;
    for (const mapping::ReferencePoint& point : result.points) {
        rows.push_back({.id = _newId(),
                        .fieldViewId = view.id,
                        .landmarkCode = point.landmarkCode,
                        .canonicalX = point.canonical.x,
                        .canonicalY = point.canonical.y,
                        .imageU = point.image.x,
                        .imageV = point.image.y,
                        .residualError = point.residualError,
                        .displayOrder = std::int64_t{point.order},
                        .createdAt = now,
                        .updatedAt = now});
    }
    // Both matrices come from the same homography or are both absent, which suits mappingFor, as
    // it needs the pair.
    const auto matrixText = [&](bool inverse) -> std::optional<std::string> {
        if (!result.homography) {
            return std::nullopt;
        }
        return json::compact((inverse ? result.homography->inverse : result.homography->matrix).toJson());
    };
    // The camera, the matrices and the error are assigned even when empty, so that a calibration
    // without a homography clears the values of an earlier one instead of leaving them beside the
    // new status. The version is counted from the row passed in: a view at 3 is stored as 4.
    const FieldViewsCompanion update{
        .calibrationVersion = view.calibrationVersion + 1,
        .calibrationStatus = std::string(mapping::name(result.status)),
        .orientation = std::string(mapping::coverage::orientationOf(coverage)),
        .cameraConfig =
            camera ? std::optional(json::compact(camera->toJson())) : std::optional<std::string>(),
        .transformMatrix = matrixText(false),
        .inverseTransformMatrix = matrixText(true),
        .reprojectionError =
            result.homography ? std::optional(result.homography->rmsError) : std::optional<double>(),
        .visiblePolygon = polygonText(mapping::coverage::visiblePolygonOf(coverage)),
        .updatedAt = now,
        .isDirty = true};
    const std::string viewId = view.id;
    // Futures that carry a lambda are made before the co_await: GCC 12 frees a lambda temporary of
    // a co_await expression twice.
    QFuture<void> written = writeView(view, [rows, update, viewId](db::DatabaseSession& session) {
        session.deleteWhere<FieldViewReferencePointsTable>(
            FieldViewReferencePointsTable::fieldViewId.equals(viewId));
        session.insertAll(rows);
        session.update(update, FieldViewsTable::id.equals(viewId));
    });
    co_await awaitFuture(std::move(written));
    co_return result;
}

QFuture<void> FieldViewRepository::updateCamera(OrbitCameraState camera, std::string viewId,
                                                std::optional<std::string> name) {
    auto self = shared_from_this();
    // Read first because the source type of the row decides how writeView stores the change; an
    // unknown id fails here, before any write.
    const db::FieldView view = co_await awaitFuture(getById(viewId));
    // Clamped before the mapping is built, so that the stored camera and the stored matrices
    // describe the same viewpoint.
    const OrbitCameraState clamped = clampedToPitch(camera);
    const std::optional<mapping::FieldMapping> mapping = grassMappingOf(clamped);
    if (!mapping) {
        throw ValidationException("Camera is not valid for a field view.", "invalid_camera");
    }
    std::optional<std::string> trimmedName;
    // No name keeps the present one, while a name of spaces only is refused. " North end " is
    // stored as "North end".
    if (name) {
        trimmedName = text::trim(*name);
        if (trimmedName->empty()) {
            throw ValidationException("Give the view a name.", "empty_name");
        }
    }
    // The calibration version, the reprojection error and the reference points are not touched by
    // a camera edit.
    FieldViewsCompanion update{
        .orientation = mapping->orientation(),
        .cameraConfig = std::optional(json::compact(clamped.toJson())),
        .transformMatrix = std::optional(json::compact(mapping->homography().toJson())),
        .inverseTransformMatrix = std::optional(json::compact(mapping->inverse().toJson())),
        .visiblePolygon = fullSquareText(),
        .updatedAt = _clock->now(),
        .isDirty = true};
    update.calibrationStatus = kValidated;
    if (trimmedName) {
        update.name = *trimmedName;
    }
    const std::string id = view.id;
    QFuture<void> written = writeView(view, [update, id](db::DatabaseSession& session) {
        session.update(update, FieldViewsTable::id.equals(id));
    });
    co_await awaitFuture(std::move(written));
}

QFuture<db::FieldView> FieldViewRepository::saveCameraPreset(OrbitCameraState camera, std::string name) {
    auto self = shared_from_this();
    if (isBlank(_userId) || isBlank(_workspaceId)) {
        throw AuthException("Sign in to save a camera preset.");
    }
    const std::optional<mapping::FieldMapping> mapping = grassMappingOf(camera);
    if (!mapping) {
        throw ValidationException("Camera is not valid for a field view.", "invalid_camera");
    }
    const Timestamp now = _clock->now();
    const std::string id = _newId();
    // A preset has no photo, so image sizes and a local path are left out, and no upload is queued
    // after the insert. Being validated from the start, it can appear in watchSelectable without a
    // calibration.
    const FieldViewsCompanion row{
        .id = id,
        .workspaceId = _workspaceId,
        .sportId = _sportId,
        .name = text::trim(name),
        .calibrationStatus = kValidated,
        .orientation = mapping->orientation(),
        .cameraConfig = std::optional(json::compact(clampedToPitch(camera).toJson())),
        .transformMatrix = std::optional(json::compact(mapping->homography().toJson())),
        .inverseTransformMatrix = std::optional(json::compact(mapping->inverse().toJson())),
        .visiblePolygon = fullSquareText(),
        .createdAt = now,
        .updatedAt = now,
        .isDirty = true};
    QFuture<db::FieldView> written =
        _writer->write(fieldViewRoot(id), [row, id](db::DatabaseSession& session) {
            session.insert(row);
            return viewRow(session, id);
        });
    co_return co_await awaitFuture(std::move(written));
}

QFuture<db::FieldView> FieldViewRepository::duplicate(db::FieldView view, std::string name) {
    auto self = shared_from_this();
    // A calibrated photo also stores its fitted camera: it is still duplicated as a photo, or the
    // copy would lose the photo and its calibration.
    if (isProcedural(view) && !FieldViewPhoto::hasPhoto(view)) {
        const OrbitCameraState camera =
            OrbitCameraState::tryDecode(view.cameraConfig).value_or(kFallbackDuplicateCamera);
        co_return co_await awaitFuture(saveCameraPreset(camera, name));
    }
    // A photo kept only as a stored object has no file here to upload again, and a draft without a
    // photo could never be calibrated.
    if (isBlank(view.localImagePath)) {
        throw ValidationException("This view has nothing to duplicate.", "nothing_to_duplicate");
    }
    // The copy gets its own id and its own photo upload, under the current user's workspace rather
    // than that of the source.
    const db::FieldView draft = co_await awaitFuture(
        createDraft(name, *view.localImagePath, view.imageWidth, view.imageHeight, view.orientation));
    const std::vector<db::FieldViewReferencePoint> stored = co_await awaitFuture(pointsFor(view.id));
    // An uncalibrated source has no points to carry over, so the plain draft is already the full
    // copy.
    if (stored.empty()) {
        co_return draft;
    }
    std::vector<mapping::ReferencePoint> points;
    for (const db::FieldViewReferencePoint& row : stored) {
        // Reverses the column layout that savePoints writes. The residual and the order travel
        // along, but savePoints calibrates again and stores what that result holds.
        points.push_back({row.landmarkCode,
                          {row.canonicalX, row.canonicalY},
                          {row.imageU, row.imageV},
                          row.residualError,
                          static_cast<int>(row.displayOrder)});
    }
    co_await awaitFuture(savePoints(std::move(points), draft));
    // Read again because the draft in hand dates from before the calibration and still shows the
    // draft status and no matrices.
    co_return co_await awaitFuture(getById(draft.id));
}

// The row stays in the table, so watchById and getById still find it, and its reference points are
// kept. Only the list streams drop it.
QFuture<void> FieldViewRepository::deleteView(std::string viewId) {
    const Timestamp now = _clock->now();
    return _writer->write(fieldViewRoot(viewId), [viewId, now](db::DatabaseSession& session) {
        session.update(
            FieldViewsCompanion{
                .isActive = false, .updatedAt = now, .deletedAt = std::optional(now), .isDirty = true},
            FieldViewsTable::id.equals(viewId));
    });
}

}  // namespace corvane::field_views
