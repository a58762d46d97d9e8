/*
 * Keeps the library's query, item list, selection and preview camera in step, and runs the actions
 * on views. Filter, sort, tab and selection calls copy the query with a change and pass it to
 * `update`, which rebuilds the snapshot and then moves the router. A rebuild that finds a new
 * selection queues a camera bind after the next frame, and the bind either jumps or starts a
 * transition that `frame` advances. The coroutine actions await the ports and go on only while the
 * shared `_alive` flag is true.
 */
#include "features/field_views/presentation/field_views_library_controller.h"

#include "core/coroutines/future_task.h"
#include "core/sports/built_in_field_views.h"
#include "core/text/utf16.h"
#include "core/uri/percent_encoding.h"
#include "features/field_views/domain/field_view_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

using geometry::OrbitCameraState;

namespace {

// Encoding keeps an id with reserved characters inside one path segment: `a/b` gives
// `/field-views/a%2Fb`.
std::string editorLocation(const std::string& viewId) {
    return "/field-views/" + encodePathSegment(viewId);
}

}  // namespace

// `_ports` is declared before `_searchDebounce`, so it is already filled when the timer is made;
// the parameter has been moved from by then.
FieldViewsLibraryController::FieldViewsLibraryController(Ports ports)
    : _ports(std::move(ports)), _searchDebounce(_ports.makeTimer()) {}

// Coroutines and after-frame callbacks hold their own copy of the `_alive` pointer, so they can
// still read the flag once the controller is gone and stop before touching it.
FieldViewsLibraryController::~FieldViewsLibraryController() {
    *_alive = false;
    // The debounce callback captures `this` without the flag, so a pending shot has to be
    // cancelled here.
    _searchDebounce->cancel();
    if (_transition) {
        _ports.runFrames(false);
    }
}

// When the router reports a location that `update` has just set, the parsed query equals `_query`
// and nothing is rebuilt. Another search also replaces the field's text, and the result tells the
// caller so.
bool FieldViewsLibraryController::readRoute(const std::map<std::string, std::string>& parameters) {
    const FieldViewsQuery parsed = FieldViewsQuery::fromLocation(parameters);
    const bool replaced = parsed.search != _searchText;
    if (replaced) {
        _searchText = parsed.search;
    }
    if (parsed != _query) {
        _query = parsed;
        rebuild();
    } else if (replaced) {
        notify();
    }
    return replaced;
}

// With a load error the old views are not carried over, so a failed reload leaves no list, only
// the error.
void FieldViewsLibraryController::setData(FieldViewsLibraryData data) {
    // A reload keeps the shown views until the new list is in.
    if (!data.views && _data.views && !data.loadError) {
        data.views = _data.views;
    }
    _data = std::move(data);
    rebuild();
}

void FieldViewsLibraryController::setLayout(FieldViewsLibraryLayout layout) {
    _layout = layout;
    notify();
}

std::string FieldViewsLibraryController::displayName(const FieldViewCatalogItem& item) const {
    return CatalogLabels::fieldViewItem(_ports.screen.texts(), item.isBuiltIn(), item.view.id,
                                        item.view.name);
}

std::int64_t FieldViewsLibraryController::resultCountFor(const FieldViewsQuery& query) const {
    const auto name = [this](const FieldViewCatalogItem& item) {
        return displayName(item);
    };
    return static_cast<std::int64_t>(
        FieldViewsPresenter::build(_items, name, _data.prefs.lastSelectedId, query).results.size());
}

// The query is stored before the router moves, so a `readRoute` call that follows finds it
// unchanged. The comparison avoids navigating to the same location again, for instance when the
// chosen chip was already active.
void FieldViewsLibraryController::update(FieldViewsQuery query) {
    _query = std::move(query);
    rebuild();
    const std::string location = _query.location();
    if (_ports.currentLocation() != location) {
        _ports.screen.go(location, {});
    }
}

void FieldViewsLibraryController::rebuild() {
    _items.clear();
    if (_data.views) {
        _items.reserve(_data.views->size());
        for (const db::FieldView& row : *_data.views) {
            _items.push_back(FieldViewCatalog::itemFor(_data.prefs.favoriteIds, _data.usage, row));
        }
        const auto name = [this](const FieldViewCatalogItem& item) {
            return displayName(item);
        };
        _snapshot = FieldViewsPresenter::build(_items, name, _data.prefs.lastSelectedId, _query);
    } else {
        _snapshot = FieldViewsSnapshot{};
        _snapshot.query = _query;
    }
    const std::optional<std::string> selectedId =
        _snapshot.selected ? std::optional(_snapshot.selected->view.id) : std::nullopt;
    // One queued bind is enough because the callback reads `_snapshot` when it runs. With A bound,
    // selecting B and then C before the frame queues a single bind, which goes from A straight to
    // C. Without views nothing is bound, so the camera stays.
    if (_data.views && selectedId != _boundViewId && !_bindPending) {
        _bindPending = true;
        _ports.afterFrame([this, alive = _alive] {
            if (!*alive) {
                return;
            }
            _bindPending = false;
            bindCamera(_snapshot.selected, _boundViewId.has_value());
            notify();
        });
    }
    notify();
}

void FieldViewsLibraryController::bindCamera(const std::optional<FieldViewCatalogItem>& item, bool animate) {
    const std::optional<OrbitCameraState> decoded =
        item ? OrbitCameraState::tryDecode(item->view.cameraConfig) : std::nullopt;
    const std::optional<std::string> id = item ? std::optional(item->view.id) : std::nullopt;
    if (id == _boundViewId && decoded == _liveCamera) {
        return;
    }
    _boundViewId = id;
    _previewTool = item && item->cameraMode == FieldViewCameraMode::top ? FieldViewPreviewTool::top
                                                                        : FieldViewPreviewTool::orbit;
    if (item) {
        _ports.setLastSelected(item->view.id);
    }
    // A transition needs both ends: without a live camera, or when the stored configuration does
    // not decode, the camera is set directly below.
    if (animate && _liveCamera && decoded) {
        animateCamera(*_liveCamera, *decoded);
        return;
    }
    // A jump must also end a running transition, or its next frame would overwrite the camera set
    // below.
    if (_transition) {
        _transition.reset();
        _ports.runFrames(false);
    }
    _liveCamera = decoded;
}

std::string FieldViewsLibraryController::sportId() const {
    if (_snapshot.selected) {
        return _snapshot.selected->view.sportId;
    }
    return _items.empty() ? std::string("football") : _items.front().view.sportId;
}

// Replaces a running transition with a new one from the given camera. Frame ticks are switched on
// only if none were running, so they go on without a break across the replacement.
void FieldViewsLibraryController::animateCamera(const OrbitCameraState& from, const OrbitCameraState& to) {
    const bool wasRunning = _transition.has_value();
    _transition.reset();
    // Reduced motion goes to the end camera at once; ticks are stopped only if an earlier
    // transition had started them.
    if (_ports.reducedMotion()) {
        if (wasRunning) {
            _ports.runFrames(false);
        }
        _liveCamera = to;
        notify();
        return;
    }
    _transition = Running{FieldViewCameraTransition(from, to, sportId()), _ports.nowMs()};
    if (!wasRunning) {
        _ports.runFrames(true);
    }
}

// A late tick after a stop finds no transition and does nothing. With a start at 1000 ms and a
// tick at 1120, the camera is the one for 120 ms. It is computed before the finish test, which
// resets the transition.
void FieldViewsLibraryController::frame() {
    if (!_transition) {
        return;
    }
    const double elapsed = static_cast<double>(_ports.nowMs() - _transition->startMs);
    _liveCamera = _transition->transition.at(elapsed);
    if (_transition->transition.finishedAt(elapsed)) {
        _transition.reset();
        _ports.runFrames(false);
    }
    notify();
}

// Without a live camera there is nothing to save, so the answer is false; a stored configuration
// that does not decode counts as different.
bool FieldViewsLibraryController::liveDirty(const FieldViewCatalogItem& item) const {
    if (!_liveCamera) {
        return false;
    }
    const auto stored = OrbitCameraState::tryDecode(item.view.cameraConfig);
    return !stored || !(*stored == *_liveCamera);
}

bool FieldViewsLibraryController::offersSaveAngle() const {
    return _data.canWrite && _snapshot.selected && liveDirty(*_snapshot.selected);
}

void FieldViewsLibraryController::previewCameraChanged(const OrbitCameraState& camera) {
    // A gesture takes over from a running transition.
    if (_transition) {
        _transition.reset();
        _ports.runFrames(false);
    }
    _liveCamera = camera;
    notify();
}

void FieldViewsLibraryController::previewToolChanged(FieldViewPreviewTool tool) {
    _previewTool = tool;
    if (tool == FieldViewPreviewTool::top && _liveCamera) {
        // The view's own sport limits: football's would end a basketball or rugby view elsewhere.
        animateCamera(*_liveCamera, CameraControlRules(sportId()).topCamera(*_liveCamera));
    }
    notify();
}

void FieldViewsLibraryController::previewReset() {
    if (!_snapshot.selected || !_liveCamera) {
        return;
    }
    if (const auto stored = OrbitCameraState::tryDecode(_snapshot.selected->view.cameraConfig)) {
        animateCamera(*_liveCamera, *stored);
        notify();
    }
}

// Nothing turns the help on again, so the first interaction hides it for the controller's
// lifetime.
void FieldViewsLibraryController::previewInteraction() {
    if (_showGestureHelp) {
        _showGestureHelp = false;
        notify();
    }
}

// The field's text changes at once, the query only after 250 ms without typing. The query is
// copied when the timer fires, not when the text changes, so a chip chosen in between is kept.
void FieldViewsLibraryController::searchChanged(const std::string& text) {
    _searchText = text;
    _searchDebounce->cancel();
    _searchDebounce->start(kSearchDebounceMs, [this, text] {
        update(_query.copyWith({.search = text, .visibleCount = FieldViewsQuery::kPageSize}));
    });
}

// Goes back to one page of results, as a new search or tab does; sorting and layout keep the pages
// already opened.
void FieldViewsLibraryController::chipSelected(FieldViewChip chip) {
    update(_query.copyWith({.chip = chip, .visibleCount = FieldViewsQuery::kPageSize}));
}

void FieldViewsLibraryController::sortChanged(FieldViewSort sort) {
    update(_query.copyWith({.sort = sort}));
}

void FieldViewsLibraryController::layoutChanged(FieldViewLayout layout) {
    update(_query.copyWith({.layout = layout}));
}

void FieldViewsLibraryController::favoritesOnlyChanged(bool on) {
    update(_query.copyWith({.favoritesOnly = on}));
}

void FieldViewsLibraryController::tabChosen(FieldViewsTab tab) {
    update(_query.copyWith({.tab = tab, .clearSelected = true, .visibleCount = FieldViewsQuery::kPageSize}));
}

void FieldViewsLibraryController::select(const std::string& viewId) {
    update(_query.copyWith({.selectedId = viewId}));
}

void FieldViewsLibraryController::preview(const std::string& viewId) {
    select(viewId);
    if (_layout.phoneChrome) {
        fullscreen(viewId);
    }
}

void FieldViewsLibraryController::toggleFavorite(const std::string& viewId) {
    _ports.toggleFavorite(viewId);
}

void FieldViewsLibraryController::loadMore() {
    update(_query.copyWith({.visibleCount = _query.visibleCount + FieldViewsQuery::kPageSize}));
}

// The pending search is cancelled first; otherwise it would fire after the reset and put the old
// text back.
void FieldViewsLibraryController::clearFilters() {
    _searchDebounce->cancel();
    _searchText.clear();
    update(kDefaultFieldViewsQuery);
}

void FieldViewsLibraryController::applyFilters(FieldViewsQuery query) {
    update(query.copyWith({.visibleCount = FieldViewsQuery::kPageSize}));
}

std::optional<FieldViewCatalogItem> FieldViewsLibraryController::itemById(const std::string& viewId) const {
    for (const FieldViewCatalogItem& item : _items) {
        if (item.view.id == viewId) {
            return item;
        }
    }
    return std::nullopt;
}

void FieldViewsLibraryController::toastError(std::exception_ptr error) {
    _ports.screen.toast({CatalogLabels::uiError(_ports.screen.texts(), error), true});
}

void FieldViewsLibraryController::viewCreated(const std::string& viewId) {
    _ports.screen.toast({std::string(_ports.screen.texts().fieldViewsViewCreated()), false});
    showMine(viewId);
}

void FieldViewsLibraryController::showMine(const std::string& viewId) {
    update(_query.copyWith({.tab = FieldViewsTab::mine, .selectedId = viewId}));
}

// Without a live camera the built-in broadcast camera is saved. The flag is checked after the
// await because the controller may be destroyed while the port works; a failure becomes a toast
// only if it still exists. The other coroutine actions follow the same pattern.
QFuture<void> FieldViewsLibraryController::create() {
    const auto alive = _alive;
    try {
        const OrbitCameraState camera = _liveCamera.value_or(sports::BuiltInFieldViews::broadcastCamera());
        const db::FieldView created = co_await awaitFuture(
            _ports.saveCameraPreset(camera, std::string(_ports.screen.texts().fieldViewsCustomView())));
        if (!*alive) {
            co_return;
        }
        viewCreated(created.id);
    } catch (...) {
        if (*alive) {
            toastError(std::current_exception());
        }
    }
}

// Picks, processes, names and creates in that order. A cancelled pick or a blank name ends it
// without a toast, and an error from any step reaches the one handler at the end.
QFuture<void> FieldViewsLibraryController::importPhoto() {
    const auto alive = _alive;
    try {
        const std::optional<std::string> picked = co_await awaitFuture(_ports.picker->pickImage());
        if (!*alive || !picked) {
            co_return;
        }
        const FieldViewPhotoFile photo =
            co_await awaitFuture(_ports.processPhoto(*picked, std::to_string(_ports.nowMs())));
        if (!*alive) {
            co_return;
        }
        const std::optional<std::string> answer =
            co_await awaitFuture(_ports.askName(std::string(_ports.screen.texts().fieldViewsCustomField())));
        // A cancelled name leaves the processed photo where it was written.
        if (!*alive || !answer || text::trim(*answer).empty()) {
            co_return;
        }
        const db::FieldView created = co_await awaitFuture(
            _ports.createDraft(text::trim(*answer), photo.path, photo.width, photo.height));
        if (*alive) {
            _ports.screen.go(editorLocation(created.id), {});
        }
    } catch (...) {
        if (*alive) {
            toastError(std::current_exception());
        }
    }
}

// The item is copied before the first await, so a rebuild of the list meanwhile does not affect
// it. An id outside the list does nothing.
QFuture<void> FieldViewsLibraryController::duplicate(const std::string& viewId) {
    const auto alive = _alive;
    const auto item = itemById(viewId);
    if (!item) {
        co_return;
    }
    try {
        const db::FieldView created = co_await awaitFuture(
            _ports.duplicate(item->view, _ports.screen.texts().copySuffix(displayName(*item))));
        if (!*alive) {
            co_return;
        }
        viewCreated(created.id);
    } catch (...) {
        if (*alive) {
            toastError(std::current_exception());
        }
    }
}

QFuture<void> FieldViewsLibraryController::deleteView(const std::string& viewId) {
    const auto alive = _alive;
    const auto item = itemById(viewId);
    if (!item) {
        co_return;
    }
    try {
        const bool confirmed = co_await awaitFuture(_ports.confirmDelete(displayName(*item)));
        if (!*alive || !confirmed) {
            co_return;
        }
        co_await awaitFuture(_ports.deleteView(viewId));
        if (*alive && _query.selectedId == viewId) {
            update(_query.copyWith({.clearSelected = true}));
        }
    } catch (...) {
        if (*alive) {
            toastError(std::current_exception());
        }
    }
}

// The live camera goes along only when it belongs to this view; otherwise the editor would receive
// another view's angle.
void FieldViewsLibraryController::openEditor(const std::string& viewId) {
    std::any extra;
    if (_liveCamera && _boundViewId == viewId) {
        extra = *_liveCamera;
    }
    _ports.screen.go(editorLocation(viewId), std::move(extra));
}

void FieldViewsLibraryController::use(const std::string& viewId) {
    _ports.screen.go("/tactics?applyView=" + encodeQueryComponent(viewId), {});
}

void FieldViewsLibraryController::fullscreen(const std::string& viewId) {
    if (const auto item = itemById(viewId)) {
        _ports.openFullscreen(*item);
    }
}

// Stores the camera without notifying; `fullscreenClosed` later sends one notification for all
// such changes.
void FieldViewsLibraryController::fullscreenCameraChanged(const OrbitCameraState& camera) {
    _liveCamera = camera;
}

void FieldViewsLibraryController::fullscreenToolChanged(FieldViewPreviewTool tool) {
    _previewTool = tool;
}

void FieldViewsLibraryController::fullscreenClosed() {
    notify();
}

QFuture<void> FieldViewsLibraryController::saveLiveAngle() {
    const auto alive = _alive;
    if (!_liveCamera || !_snapshot.selected) {
        co_return;
    }
    // Item and camera are copied before the first await, so a gesture or another selection during
    // the save does not change what is written.
    const FieldViewCatalogItem item = *_snapshot.selected;
    const OrbitCameraState camera = *_liveCamera;
    const AppLocalizations& l = _ports.screen.texts();
    try {
        // A built-in view is not overwritten: the angle becomes a new view named as its copy,
        // which `viewCreated` then selects.
        if (item.isBuiltIn()) {
            const db::FieldView created = co_await awaitFuture(_ports.saveCameraPreset(
                camera, l.copySuffix(CatalogLabels::fieldView(l, item.view.id, item.view.name))));
            if (!*alive) {
                co_return;
            }
            viewCreated(created.id);
            co_return;
        }
        co_await awaitFuture(_ports.updateCamera(camera, item.view.id));
        if (!*alive) {
            co_return;
        }
        _ports.screen.toast({std::string(l.fieldViewsViewSaved()), false});
        // The next build binds the newly stored camera without a transition.
        _boundViewId.reset();
        rebuild();
    } catch (...) {
        if (*alive) {
            toastError(std::current_exception());
        }
    }
}

}  // namespace corvane::field_views
