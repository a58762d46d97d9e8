#pragma once

// The field views library's state and actions: the query mirrored into the location, the search
// debounce, the preview camera bound to the selected view with eased transitions, the live angle's
// dirty check, and every action on views with its toasts. The view layer lays itself out on
// `snapshot()` and the preview values and binds its controls to these calls.
#include <QFuture>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/field_views_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "features/field_views/domain/field_view_library_prefs.h"
#include "features/field_views/presentation/image_picker.h"
#include "features/field_views/presentation/rules/camera_control_rules.h"
#include "features/field_views/presentation/rules/field_views_presenter.h"
#include "features/field_views/presentation/screen_ports.h"

namespace corvane::field_views {

/// One use per library tactic with a preferred view; tactics without one are skipped.
/// (Any row with a `preferredFieldViewId`: whole tactic rows or the library's compact ones.)
template <typename Tactic>
std::map<std::string, std::int64_t> fieldViewUsageCounts(const std::vector<Tactic>& tactics) {
    std::map<std::string, std::int64_t> counts;
    for (const Tactic& tactic : tactics) {
        if (tactic.preferredFieldViewId) {
            ++counts[*tactic.preferredFieldViewId];
        }
    }
    return counts;
}

/// A one-shot timer of the screen.
class FieldViewsTimer {
public:
    virtual ~FieldViewsTimer() = default;
    /// Replaces a pending shot.
    virtual void start(int ms, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

/// What the library is built from, as the watched providers give it.
struct FieldViewsLibraryData {
    /// None while the list loads for the first time.
    std::optional<std::vector<db::FieldView>> views{};
    /// The error of a failed load.
    std::optional<std::string> loadError{};
    FieldViewLibraryPrefs prefs{};
    /// Empty without a workspace or while the tactics load.
    std::map<std::string, std::int64_t> usage{};
    bool canWrite = false;
};

struct FieldViewsLibraryLayout {
    /// Phone landscape chrome or the bottom-navigation layout: only the list.
    bool phoneChrome = false;
};

/// A processed photo, as `PhotoProcessor` stores it.
struct FieldViewPhotoFile {
    std::string path;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

class FieldViewsLibraryController {
public:
    static constexpr int kSearchDebounceMs = 250;
    static constexpr int kPhotoMaxSide = 2048;

    struct Ports {
        FieldViewsScreenPorts screen;
        /// The router's current location.
        std::function<std::string()> currentLocation;
        std::function<QFuture<db::FieldView>(geometry::OrbitCameraState, std::string name)> saveCameraPreset;
        std::function<QFuture<db::FieldView>(std::string name, std::string path, std::int64_t width,
                                             std::int64_t height)>
            createDraft;
        std::function<QFuture<db::FieldView>(db::FieldView, std::string name)> duplicate;
        std::function<QFuture<void>(std::string viewId)> deleteView;
        std::function<QFuture<void>(geometry::OrbitCameraState, std::string viewId)> updateCamera;
        std::function<void(std::string viewId)> toggleFavorite;
        std::function<void(std::string viewId)> setLastSelected;
        std::shared_ptr<ImagePicker> picker;
        /// `PhotoProcessor::process` into "field-images" with the longest side at most 2048; throws
        /// the processor's errors.
        std::function<QFuture<FieldViewPhotoFile>(std::string file, std::string baseName)> processPhoto;
        /// The name dialog: the trimmed text, or nothing when cancelled.
        std::function<QFuture<std::optional<std::string>>(std::string prefill)> askName;
        /// The delete confirmation for a display name.
        std::function<QFuture<bool>(std::string displayName)> confirmDelete;
        /// Pushes the full-screen page.
        std::function<void(const FieldViewCatalogItem&)> openFullscreen;
        std::function<std::unique_ptr<FieldViewsTimer>()> makeTimer;
        /// Runs after the next frame.
        std::function<void(std::function<void()>)> afterFrame;
        /// The platform asks for reduced motion.
        std::function<bool()> reducedMotion = [] {
            return false;
        };
        /// Milliseconds since the epoch: the photo's file name and the transitions' clock.
        std::function<std::int64_t()> nowMs;
        /// Called after every change of what the screen shows.
        std::function<void()> changed = [] {
        };
        /// Starts or stops frame ticks (`frame`) while a transition runs.
        std::function<void(bool)> runFrames = [](bool) {
        };
    };

    explicit FieldViewsLibraryController(Ports ports);
    ~FieldViewsLibraryController();

    // Route and data.

    /// The location's parameters changed: a new query replaces the current one. True when the
    /// search field's text had to be replaced.
    bool readRoute(const std::map<std::string, std::string>& parameters);
    void setData(FieldViewsLibraryData data);
    void setLayout(FieldViewsLibraryLayout layout);

    bool loading() const { return !_data.views && !_data.loadError; }
    const std::optional<std::string>& loadError() const { return _data.loadError; }
    const FieldViewsQuery& query() const { return _query; }
    const FieldViewsSnapshot& snapshot() const { return _snapshot; }
    const std::string& searchText() const { return _searchText; }
    bool canWrite() const { return _data.canWrite; }
    bool reducedMotion() const { return _ports.reducedMotion(); }
    std::string displayName(const FieldViewCatalogItem& item) const;
    /// The number of results `query` would give (the filter sheet's button).
    std::int64_t resultCountFor(const FieldViewsQuery& query) const;

    // The preview.

    const std::optional<geometry::OrbitCameraState>& liveCamera() const { return _liveCamera; }
    FieldViewPreviewTool previewTool() const { return _previewTool; }
    bool showGestureHelp() const { return _showGestureHelp; }
    const std::optional<std::string>& boundViewId() const { return _boundViewId; }
    bool transitionRunning() const { return _transition.has_value(); }
    /// The live camera differs from the item's stored one (any live camera for a view without one).
    bool liveDirty(const FieldViewCatalogItem& item) const;
    /// "Save this angle" is offered.
    bool offersSaveAngle() const;
    /// One frame of a running transition.
    void frame();

    void previewCameraChanged(const geometry::OrbitCameraState& camera);
    void previewToolChanged(FieldViewPreviewTool tool);
    void previewReset();
    void previewInteraction();

    // The browse panel and the header.

    void searchChanged(const std::string& text);
    void chipSelected(FieldViewChip chip);
    void sortChanged(FieldViewSort sort);
    void layoutChanged(FieldViewLayout layout);
    void favoritesOnlyChanged(bool on);
    void tabChosen(FieldViewsTab tab);
    void select(const std::string& viewId);
    void preview(const std::string& viewId);
    void toggleFavorite(const std::string& viewId);
    void loadMore();
    void clearFilters();
    /// The filter sheet's query (its visible count set to 6 here).
    void applyFilters(FieldViewsQuery query);

    // Actions.

    QFuture<void> create();
    QFuture<void> importPhoto();
    QFuture<void> duplicate(const std::string& viewId);
    QFuture<void> deleteView(const std::string& viewId);
    void openEditor(const std::string& viewId);
    void use(const std::string& viewId);
    void fullscreen(const std::string& viewId);
    /// The full-screen page reports its camera and tool without a rebuild of the list.
    void fullscreenCameraChanged(const geometry::OrbitCameraState& camera);
    void fullscreenToolChanged(FieldViewPreviewTool tool);
    void fullscreenClosed();
    QFuture<void> saveLiveAngle();

private:
    void update(FieldViewsQuery query);
    void rebuild();
    void bindCamera(const std::optional<FieldViewCatalogItem>& item, bool animate);
    void animateCamera(const geometry::OrbitCameraState& from, const geometry::OrbitCameraState& to);
    void showMine(const std::string& viewId);
    /// "View created", then the new view selected in My views.
    void viewCreated(const std::string& viewId);
    void toastError(std::exception_ptr error);
    std::optional<FieldViewCatalogItem> itemById(const std::string& viewId) const;
    std::string sportId() const;
    void notify() { _ports.changed(); }

    Ports _ports;
    FieldViewsLibraryData _data;
    FieldViewsLibraryLayout _layout;
    std::vector<FieldViewCatalogItem> _items;
    FieldViewsQuery _query;
    FieldViewsSnapshot _snapshot;
    std::string _searchText;
    std::unique_ptr<FieldViewsTimer> _searchDebounce;
    std::optional<geometry::OrbitCameraState> _liveCamera;
    FieldViewPreviewTool _previewTool = FieldViewPreviewTool::orbit;
    bool _showGestureHelp = true;
    std::optional<std::string> _boundViewId;
    bool _bindPending = false;
    struct Running {
        FieldViewCameraTransition transition;
        std::int64_t startMs;
    };
    std::optional<Running> _transition;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::field_views
