#pragma once

#include <QFuture>
#include <memory>
#include <string>

#include "core/database/app_database.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/providers/provider_container.h"
#include "core/sync/mutation_writer.h"
#include "features/tactics/domain/photo_import/photo_scene.h"

namespace corvane::tactics {

/// What the coach chose on the review.
struct TacticPhotoImportRequest {
    /// The reviewed camera, framed again around what is imported.
    geometry::OrbitCameraState camera;
    bool includeAnnotations = true;
    bool includeBall = true;
    std::string name;
    /// "a" or "b".
    std::string ownTeam;
    /// "attack" or "defense".
    std::string playType;
    std::string workspaceId;
};

/// Creates a tactic from a reviewed scene in one write of the write path: the tactic, its
/// placements, ball, actions and notes, dirty and queued; after any failure nothing of it exists.
class TacticPhotoImporter {
public:
    TacticPhotoImporter(std::shared_ptr<AppDatabase> database, std::shared_ptr<MutationWriter> writer)
        : _database(std::move(database)), _writer(std::move(writer)) {}

    /// The new tactic's id. Fails with a `CodedError` ("invalid_analysis", "workspace_denied",
    /// "sport_mismatch", "calibration_required", "team_required", "outside_pitch"), the homography
    /// fit's `ValidationException`, the write path's `AppException` or the database's error. The
    /// request and the scene are copied at the call and never changed.
    QFuture<std::string> create(const TacticPhotoImportRequest& request, const PhotoScene& scene) const;

    const std::shared_ptr<AppDatabase>& database() const { return _database; }
    const std::shared_ptr<MutationWriter>& writer() const { return _writer; }

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
};

/// The importer over the container's database and write path.
extern const Provider<TacticPhotoImporter> tacticPhotoImporterProvider;

}  // namespace corvane::tactics
