#pragma once

// The one data-access object for field views and their calibration reference points. Every change
// of a custom view goes through the write path under the view's sync root; built-in views belong to
// no workspace and are changed on this device only (their camera directly, their calibration in a
// plain transaction). The repository keeps no rows of its own. Operations are started on the UI
// thread and complete there.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/database/tables/field_view_reference_points_table.h"
#include "core/database/tables/field_views_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/mapping/calibration_service.h"
#include "core/mapping/field_mapping.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"

namespace corvane::field_views {

/// The key of a set of view ids: the ids with non-blank text, each once, sorted by text and joined
/// with ","; the ids themselves stay untrimmed.
std::string fieldViewIdsKey(const std::vector<std::string>& ids);
/// The ids of a key; none for an empty key.
std::vector<std::string> fieldViewIdsFrom(const std::string& key);

class FieldViewRepository : public std::enable_shared_from_this<FieldViewRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// The signed-in user; none signed out.
        std::optional<std::string> userId{};
        /// The active workspace; none without one.
        std::optional<std::string> workspaceId{};
        /// The active workspace's sport.
        std::string sportId = "football";
        /// New row ids (UUID v7 text by default).
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    static std::shared_ptr<FieldViewRepository> create(Options options);

    const std::string& sportId() const { return _sportId; }

    // Stream reads: the full result at once and again after every commit that changed the table.

    /// Live, active views of the repository's sport, by name.
    Stream<std::vector<db::FieldView>> watchAll() const;
    /// `watchAll`, validated views only.
    Stream<std::vector<db::FieldView>> watchSelectable() const;
    /// The row with the id, deleted or not.
    Stream<std::optional<db::FieldView>> watchById(const std::string& viewId) const;
    /// The rows among the non-blank ids, by name, whatever their state or sport; no id left gives
    /// one empty list.
    Stream<std::vector<db::FieldView>> watchByIds(const std::vector<std::string>& viewIds) const;

    // One-shot reads.

    /// Fails when no row has the id.
    QFuture<db::FieldView> getById(const std::string& viewId) const;
    /// The view's reference points by display order.
    QFuture<std::vector<db::FieldViewReferencePoint>> pointsFor(const std::string& viewId) const;

    /// A view with a non-empty camera configuration is drawn from its camera.
    static bool isProcedural(const db::FieldView& view);
    /// A procedural view's mapping from what its camera sees of its own sport's grass; else the stored
    /// matrices with the stored polygon and orientation. Nothing, never a throw, when neither is
    /// usable: no camera and not both matrices, a matrix that is not nine finite numbers, or a
    /// damaged polygon. Callers then fall back to an identity mapping.
    static std::optional<mapping::FieldMapping> mappingFor(const db::FieldView& view);

    // Writes.

    /// A photo draft of the active workspace, then the upload of its photo queued (asset version 2).
    /// Fails with `AuthException` without a user or workspace, and with a `ValidationException`
    /// `out_of_range` for a width or height ≤ 0, before anything is written.
    QFuture<db::FieldView> createDraft(std::string name, std::string localImagePath, std::int64_t imageWidth,
                                       std::int64_t imageHeight,
                                       std::string orientation = "goal_a_to_goal_b");
    /// Calibrates the points (limit 0.02), fits a camera when validated, and stores the points, the
    /// status, a raised calibration version, the matrices, the camera, the error, the orientation and
    /// the polygon of the points' coverage: every one of them on every save. Returns the calibration.
    QFuture<mapping::CalibrationResult> savePoints(std::vector<mapping::ReferencePoint> points,
                                                   db::FieldView view);
    /// The camera clamped to the pitch with its grass mapping, the view validated, and the name when
    /// one is given. Fails with `invalid_camera` or `empty_name` before writing.
    QFuture<void> updateCamera(geometry::OrbitCameraState camera, std::string viewId,
                               std::optional<std::string> name = std::nullopt);
    /// A new validated procedural view of the active workspace.
    QFuture<db::FieldView> saveCameraPreset(geometry::OrbitCameraState camera, std::string name);
    /// A procedural view becomes a new camera preset; a view with a photo (calibrated ones carry a
    /// fitted camera too) a new draft of the same local photo, calibrated again from the source's
    /// points. A photo view without a local file fails with `nothing_to_duplicate`.
    QFuture<db::FieldView> duplicate(db::FieldView view, std::string name);
    /// Retires the view (inactive, with a deletion time) so that the deletion synchronises.
    QFuture<void> deleteView(std::string viewId);

private:
    explicit FieldViewRepository(Options options);

    geometry::OrbitCameraState clampedToPitch(const geometry::OrbitCameraState& camera) const;
    std::optional<mapping::FieldMapping> grassMappingOf(const geometry::OrbitCameraState& camera) const;
    QFuture<void> enqueueAssetUpload(db::FieldView view);
    /// Runs a change of the view: through the write path for a custom view, else as it is.
    QFuture<void> writeView(const db::FieldView& view, std::function<void(db::DatabaseSession&)> change);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::optional<std::string> _userId;
    std::optional<std::string> _workspaceId;
    std::string _sportId;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane::field_views
