#pragma once

// The tactic photo screen's state and its three long-running actions: choose a photo (prepared on a
// worker), analyse it into a scene, and create the tactic from the reviewed scene in one write. The
// camera fit runs on a short-lived worker with a copy of the scene; a generation counter keeps only
// the newest fit. Everything lives here until the importer's write: leaving drops it all.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/geometry/orbit_camera_state.h"
#include "features/tactics/data/photo_import/tactic_photo.h"
#include "features/tactics/data/photo_import/tactic_photo_client.h"
#include "features/tactics/data/photo_import/tactic_photo_importer.h"
#include "features/tactics/domain/photo_import/photo_import_review.h"
#include "features/tactics/domain/photo_import/photo_scene.h"
#include "features/tactics/presentation/photo_import/tactic_photo_image_picker.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

/// What the create dialog hands the screen.
struct TacticPhotoScreenInputs {
    std::string workspaceId;
    /// The workspace's sport, "football" when it has none.
    std::string sportId = "football";
    std::string name;
    /// "attack" or "defense".
    std::string playType = "attack";
};

enum class TacticPhotoStage { upload, preview, review };

class TacticPhotoScreenState {
public:
    /// A picked file larger than this is refused before it is read.
    static constexpr std::int64_t kMaxFileBytes = TacticPhotoLimits::kMaxBytes;

    struct Ports {
        std::shared_ptr<TacticPhotoImagePicker> picker;
        /// `prepareTacticPhoto` in the app.
        std::function<QFuture<TacticPhoto>(QByteArray)> prepare;
        /// `TacticPhotoClient::analyze` (photo, workspace id, sport id, language tag).
        using Analyze = std::function<QFuture<TacticPhotoAnalysis>(const TacticPhoto&, std::string,
                                                                   std::string, std::string)>;
        /// Read at each analysis; none without a backend configured.
        std::function<Analyze()> analysis;
        /// `TacticPhotoImporter::create`; the scene outlives the returned future.
        std::function<QFuture<std::string>(TacticPhotoImportRequest, const PhotoScene&)> importTactic;
        /// Read afresh at every rebuild and before creating.
        std::function<WorkspaceAccess()> access;
        /// `PhotoScene::matchCamera` on a short-lived worker, in the app.
        std::function<QFuture<PhotoCameraMatch>(PhotoScene)> fitCamera;
        /// Closes the page with the new tactic's id.
        std::function<void(std::string)> close;
        /// Closes the page without a result.
        std::function<void()> back;
        /// The current locale's tag ("en", "pt-BR"), sent with the analysis.
        std::function<std::string()> languageTag;
        const AppLocalizations* localizations = nullptr;
        /// After every change of the state.
        std::function<void()> changed;
    };

    TacticPhotoScreenState(Ports ports, TacticPhotoScreenInputs inputs);
    ~TacticPhotoScreenState();
    TacticPhotoScreenState(const TacticPhotoScreenState&) = delete;
    TacticPhotoScreenState& operator=(const TacticPhotoScreenState&) = delete;

    /// The default worker for the camera fit.
    static QFuture<PhotoCameraMatch> fitOnWorker(PhotoScene scene);

    // Actions. Each completion checks that the screen is still there.
    QFuture<void> choose();
    QFuture<void> analyze();
    QFuture<void> create();
    /// A tap on the photo (move mode or add-player mode) or a dropped marker, as an image point.
    void movePoint(geometry::Point2 point);
    void moveBlockVertex(int index, geometry::Point2 point);
    void refreshCamera();

    void selectLandmark(const std::string& code);
    void selectPlayer(const std::string& id);
    void selectBlock(int noteIndex);
    void setMoveMode(bool on);
    void setAddingPlayer(bool on);
    void removeSelectedLandmark();
    void setName(std::string name);
    void setOwnTeam(std::string team);
    void setNewPlayerTeam(std::string team);
    void setNewPlayerGoalkeeper(bool goalkeeper);
    void setIncludeAnnotations(bool on);
    void setIncludeBall(bool on);
    void setPlayerIncluded(const std::string& id, bool included);
    void setPlayerTeam(const std::string& id, std::string team);
    void setCamera(const geometry::OrbitCameraState& camera);
    /// The selected zone's tip player (none: unattached); the corners turn so that it is the tip.
    void setBlockSource(const std::optional<std::string>& playerId);
    /// The selected zone's second player; the tip player itself (or none) clears it.
    void setBlockTarget(const std::optional<std::string>& playerId);
    void setBlockCoverRadius(double radius);
    /// Detaches the selected zone from its players and makes its second corner the tip.
    void rotateBlockTip();
    /// The selected zone's note, when it is a "blocked" note of the scene.
    const OrderedJson* selectedBlockNote() const;
    /// Whether the page may be left now: never while the tactic is being created.
    bool canLeave() const { return !_creating; }
    /// Leaves without a result unless the tactic is being created; true when it left.
    bool leave();

    // Values derived from the state.
    TacticPhotoStage stage() const;
    bool busy() const { return _loading || _creating; }
    bool workspaceAllowed() const;
    /// A fresh review of the scene with the two import choices; none without a scene.
    std::optional<PhotoImportReview> review() const;
    bool canCreate() const;
    /// The pitch points the camera preview frames: included players that map onto the pitch, then
    /// the ball at its carrier when it is included.
    std::vector<geometry::Point2> previewPoints() const;
    /// The camera framed around `previewPoints`; none without a camera or a mapping.
    std::optional<geometry::OrbitCameraState> previewCamera() const;

    const TacticPhotoScreenInputs& inputs() const { return _inputs; }
    const std::string& name() const { return _name; }
    const std::optional<TacticPhoto>& photo() const { return _photo; }
    const std::optional<PhotoScene>& scene() const { return _scene; }
    bool loading() const { return _loading; }
    bool creating() const { return _creating; }
    bool scanning() const { return _scanning; }
    bool includeAnnotations() const { return _includeAnnotations; }
    bool includeBall() const { return _includeBall; }
    const std::string& ownTeam() const { return _ownTeam; }
    const std::optional<std::string>& selectedLandmark() const { return _selectedLandmark; }
    const std::optional<std::string>& selectedPlayer() const { return _selectedPlayer; }
    const std::optional<int>& selectedBlock() const { return _selectedBlock; }
    bool moveMode() const { return _moveMode; }
    bool addingPlayer() const { return _addingPlayer; }
    const std::string& newPlayerTeam() const { return _newPlayerTeam; }
    bool newPlayerGoalkeeper() const { return _newPlayerGoalkeeper; }
    bool snapped() const { return _snapped; }
    const std::optional<geometry::OrbitCameraState>& camera() const { return _camera; }
    bool approximateCamera() const { return _approximateCamera; }
    bool checkingCamera() const { return _checkingCamera; }
    int cameraGeneration() const { return _cameraGeneration; }
    const std::optional<std::string>& error() const { return _error; }
    const AppLocalizations& localizations() const { return *_ports.localizations; }

private:
    void notify();
    std::optional<mapping::HomographyResult> mapping() const;
    void clearSelections();
    OrderedJson* editableBlock();

    Ports _ports;
    TacticPhotoScreenInputs _inputs;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::string _name;
    std::optional<TacticPhoto> _photo;
    std::optional<PhotoScene> _scene;
    bool _loading = false;
    bool _creating = false;
    bool _scanning = false;
    bool _includeAnnotations = true;
    bool _includeBall = true;
    std::string _ownTeam = "a";
    std::optional<std::string> _selectedLandmark;
    std::optional<std::string> _selectedPlayer;
    std::optional<int> _selectedBlock;
    bool _moveMode = false;
    bool _addingPlayer = false;
    std::string _newPlayerTeam = "a";
    bool _newPlayerGoalkeeper = false;
    bool _snapped = false;
    std::optional<geometry::OrbitCameraState> _camera;
    bool _approximateCamera = false;
    bool _checkingCamera = false;
    int _cameraGeneration = 0;
    std::optional<std::string> _error;
};

}  // namespace corvane::tactics
