/*
 * Connects the library screen to its controller. Calls from QML go to the controller, and its
 * changed callback runs refresh, which turns the snapshot into the header, browse, card and
 * selection values QML reads. Questions to the user go the other way: a port opens a promise or
 * pick, a signal asks QML, and answerName, answerDelete or answerPick completes it. The
 * constructor has to fill the ports before it moves them into the controller. The full-screen page
 * starts from copies and reports its changes back to the same controller.
 */
#include "field_views_library_model.h"

#include "field_view_fullscreen_model.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <algorithm>

#include "core/async/pending_answer.h"
#include "core/photo/photo_processor.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

using geometry::OrbitCameraState;

namespace {

// The interval between controller frames while they run, in milliseconds: about 60 a second.
constexpr int kFrameMs = 16;

// Passes the length along, so the view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A one-shot timer that holds a single callback: starting it again replaces both the callback and
// the remaining time.
class QtLibraryTimer final : public FieldViewsTimer {
public:
    QtLibraryTimer() { _timer.setSingleShot(true); }
    void start(int ms, std::function<void()> fire) override {
        // Without this, every start would add one more connection, and a single timeout would run
        // the earlier callbacks too.
        QObject::disconnect(_connection);
        _connection = QObject::connect(&_timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
        _timer.start(ms);
    }
    void cancel() override {
        _timer.stop();
        QObject::disconnect(_connection);
    }

private:
    QTimer _timer;
    QMetaObject::Connection _connection;
};

/// A name read back through the location rules, so unknown names fall back the same way.
FieldViewsQuery parsed(const char* key, const QString& value) {
    // Only the given key is set, so callers read just that one field of the result; the others
    // hold whatever an address without them gives.
    return FieldViewsQuery::fromLocation({{key, value.toStdString()}});
}

// The mode's name as the label functions take it; whatever is not top counts as perspective.
std::string modeName(const FieldViewCatalogItem& item) {
    return item.cameraMode == FieldViewCameraMode::top ? "top" : "perspective";
}

}  // namespace

// Turns the controller's request for an image into a signal to QML, and the later answer into the
// future's result, with none for a cancelled pick.
class FieldViewsLibraryModel::Picker final : public ImagePicker {
public:
    explicit Picker(FieldViewsLibraryModel& model) : _model(model) {}
    QFuture<std::optional<std::string>> pickImage() override {
        // The question is opened before the signal goes out, so a slot that answers during the
        // emit already has a question to answer.
        QFuture<std::optional<std::string>> future = _pick.ask();
        Q_EMIT _model.pickRequested();
        return future;
    }
    void answer(std::optional<std::string> path) { _pick.answer(std::move(path)); }

private:
    FieldViewsLibraryModel& _model;
    PendingAnswer<std::optional<std::string>> _pick;
};

// The callbacks set here capture this model, and some may run while the controller is still being
// built; refresh allows for that by checking _controller. The closing refresh fills the values
// once the controller is in place.
FieldViewsLibraryModel::FieldViewsLibraryModel(FieldViewsLibraryController::Ports ports, QObject* parent)
    : QObject(parent), _texts(ports.screen.texts), _picker(std::make_shared<Picker>(*this)) {
    _frames.setInterval(kFrameMs);
    // The given toast is copied first because the port is about to be replaced; the wrapper calls
    // that copy and then tells QML.
    const auto toast = ports.screen.toast;
    ports.screen.toast = [this, toast](FieldViewsToast shown) {
        if (toast) {
            toast(shown);
        }
        Q_EMIT toastRequested(QString::fromStdString(shown.text), shown.error);
    };
    ports.picker = _picker;
    ports.processPhoto = [](std::string file, std::string baseName) -> QFuture<FieldViewPhotoFile> {
        QFile input(QString::fromStdString(file));
        // Checked before reading, so a file over the limit is never loaded into memory; one of
        // exactly the limit passes. A missing file has size 0, passes here and is refused by the
        // failed open below. Both refusals travel in the future instead of being thrown at the
        // caller.
        if (input.size() > PhotoProcessor::kMaxInputBytes) {
            return QtFuture::makeExceptionalFuture<FieldViewPhotoFile>(
                std::make_exception_ptr(PhotoProcessingError(ImageRefusal::FileTooLarge)));
        }
        if (!input.open(QIODevice::ReadOnly)) {
            return QtFuture::makeExceptionalFuture<FieldViewPhotoFile>(
                std::make_exception_ptr(PhotoProcessingError(ImageRefusal::Unsupported)));
        }
        return PhotoProcessor::forApplication()
            .processBytesAsync(std::move(baseName), input.readAll(),
                               FieldViewsLibraryController::kPhotoMaxSide, "field-images")
            .then([](const ProcessedImage& image) {
                return FieldViewPhotoFile{image.path.toStdString(), image.width, image.height};
            });
    };
    ports.askName = [this](std::string prefill) {
        _namePromise.emplace();
        _namePromise->start();
        // The future has to be taken before the signal. A slot that answers at once runs
        // answerName, which empties _namePromise, and there would be no promise left to take it
        // from. Asking again while a question is open replaces the promise, and Qt cancels the
        // earlier future.
        auto future = _namePromise->future();
        Q_EMIT nameRequested(QString::fromStdString(prefill));
        return future;
    };
    // Works like askName, with a plain yes or no as the result.
    ports.confirmDelete = [this](std::string name) {
        _deletePromise.emplace();
        _deletePromise->start();
        auto future = _deletePromise->future();
        Q_EMIT deleteRequested(QString::fromStdString(name));
        return future;
    };
    ports.openFullscreen = [this](const FieldViewCatalogItem& item) {
        openFullscreenPage(item);
    };
    ports.makeTimer = [] {
        return std::make_unique<QtLibraryTimer>();
    };
    ports.afterFrame = [this](std::function<void()> run) {
        // Runs when the event loop next gets control. With this model as the context, a call still
        // waiting when the model is destroyed is dropped.
        QTimer::singleShot(0, this, std::move(run));
    };
    // A clock passed in by the caller is kept; the system clock only fills the gap.
    if (!ports.nowMs) {
        ports.nowMs = [] {
            return QDateTime::currentMSecsSinceEpoch();
        };
    }
    ports.runFrames = [this](bool on) {
        if (on) {
            _frames.start();
        } else {
            _frames.stop();
        }
    };
    ports.changed = [this] {
        refresh();
    };
    _controller = std::make_unique<FieldViewsLibraryController>(std::move(ports));
    // Ticks arrive through the event loop, so none can reach the controller before the constructor
    // has finished.
    connect(&_frames, &QTimer::timeout, this, [this] { _controller->frame(); });
    refresh();
}

// The order matters: the answers are given while the controller still exists, because the actions
// they wake may go on using it.
FieldViewsLibraryModel::~FieldViewsLibraryModel() {
    // Pending dialogs end as cancelled, so their awaiting actions finish.
    answerName({}, false);
    answerDelete(false);
    _picker->answer(std::nullopt);
    // Destroyed here and not with the members, so its callbacks still find the rest of the model
    // alive. The pointer is already null while the controller is being deleted, so a late changed
    // callback stops at the check in refresh.
    _controller.reset();
}

void FieldViewsLibraryModel::setPhoneChrome(bool phoneChrome) {
    if (phoneChrome == _phoneChrome) {
        return;
    }
    // Stored before the controller hears of it, so a refresh caused by setLayout already pages the
    // cards for the new layout.
    _phoneChrome = phoneChrome;
    _controller->setLayout({.phoneChrome = phoneChrome});
    Q_EMIT phoneChromeChanged();
}

// Rebuilds every value from the controller's present state. Header, browse and selection are
// compared with the last ones and signalled only when they differ, so QML does not re-evaluate
// bindings for an unchanged part. The card rows are handed over each time.
void FieldViewsLibraryModel::refresh() {
    // The callback can arrive while the controller is being built or destroyed, when there is
    // nothing to read.
    if (!_controller) {
        return;
    }
    const AppLocalizations& l = texts();
    const FieldViewsLibraryController& c = *_controller;
    const FieldViewsSnapshot& snapshot = c.snapshot();

    FieldViewsHeaderValue header;
    header.tab = q(name(snapshot.query.tab));
    header.presetCount = static_cast<int>(snapshot.presetCount);
    header.mineCount = static_cast<int>(snapshot.mineCount);
    header.canWrite = c.canWrite();
    header.loading = c.loading();
    header.loadError = c.loadError() ? QString::fromStdString(*c.loadError()) : QString();
    if (!(header == _header)) {
        _header = header;
        Q_EMIT headerChanged();
    }

    FieldViewsBrowseValue browse;
    // Counts all results, not just the loaded page: with 40 results and 20 of them visible, the
    // label says 40.
    const auto count = static_cast<std::int64_t>(snapshot.results.size());
    browse.resultLabel =
        QString::fromStdString(snapshot.query.tab == FieldViewsTab::presets ? l.fieldViewsPresetCount(count)
                                                                            : l.fieldViewsViewCount(count));
    browse.searchText = QString::fromStdString(c.searchText());
    browse.chip = q(name(snapshot.query.chip));
    browse.sort = q(name(snapshot.query.sort));
    browse.layout = q(name(snapshot.query.layout));
    browse.favoritesOnly = snapshot.query.favoritesOnly;
    // The phone grid shows every result; the full form and any list page them.
    const bool pagesAll = _phoneChrome && snapshot.query.layout == FieldViewLayout::grid;
    browse.hasMore = !_phoneChrome && snapshot.visible.size() < snapshot.results.size();
    // An empty "mine" tab wins over an empty search: with no views of one's own and a search text
    // entered, the state is "mine". With neither case the text is empty and the cards are shown.
    browse.emptyState = snapshot.tabTotal == 0 && snapshot.query.tab == FieldViewsTab::mine
                            ? QStringLiteral("mine")
                            : (snapshot.isEmptySearch() ? QStringLiteral("search") : QString());
    if (!(browse == _browse)) {
        _browse = browse;
        Q_EMIT browseChanged();
    }

    std::vector<FieldViewCardRow> rows;
    const auto& shown = pagesAll ? snapshot.results : snapshot.visible;
    rows.reserve(shown.size());
    for (const FieldViewCatalogItem& item : shown) {
        const std::string mode = modeName(item);
        FieldViewCardRow row;
        row.viewId = QString::fromStdString(item.view.id);
        row.name = QString::fromStdString(c.displayName(item));
        row.metadata = QString::fromStdString(CatalogLabels::fieldViewMetadata(l, mode, item.coverage));
        row.phoneMetadata =
            QString::fromStdString(CatalogLabels::fieldViewPhoneMetadata(l, mode, item.coverage));
        row.modeBadge = QString::fromStdString(CatalogLabels::fieldViewModeBadge(l, mode));
        // Draft is tested first, so a view that counted as both would show the draft badge; a view
        // that is neither gets no badge.
        row.statusBadge = item.isDraft() ? q(l.matchesStatusDraft())
                                         : (item.isInvalid() ? q(l.fieldViewsInvalid()) : QString());
        row.sportId = QString::fromStdString(item.view.sportId);
        row.cameraConfig = QString::fromStdString(item.view.cameraConfig.value_or(""));
        row.selected = snapshot.selected && snapshot.selected->view.id == item.view.id;
        row.favorite = item.isFavorite;
        // Use depends on the view alone, edit and duplicate on write access alone. Delete needs
        // both: for a writer, a built-in view has canEdit true and canDelete false.
        row.canUse = item.canUse();
        row.canEdit = c.canWrite();
        row.canDuplicate = c.canWrite();
        row.canDelete = c.canWrite() && !item.isBuiltIn();
        rows.push_back(std::move(row));
    }
    _cards.setRows(std::move(rows));

    // With nothing selected, the view's own fields keep their defaults and present stays false.
    FieldViewSelectionValue selection;
    if (snapshot.selected) {
        selection = selectionOf(*snapshot.selected);
    }
    // A live camera without a selected view does not count, so the preview never shows a camera
    // with no view to draw.
    selection.hasCamera = c.liveCamera().has_value() && selection.present;
    if (c.liveCamera()) {
        selection.camera = board::CameraValue::of(*c.liveCamera());
    }
    selection.tool =
        c.previewTool() == FieldViewPreviewTool::top ? QStringLiteral("top") : QStringLiteral("orbit");
    selection.showGestureHelp = c.showGestureHelp();
    selection.offersSaveAngle = c.offersSaveAngle();
    if (!(selection == _selection)) {
        _selection = selection;
        Q_EMIT selectionChanged();
    }
}

// Fills only what follows from the item itself. Camera, tool, gesture help and the save offer are
// left to the user of the value: refresh sets them from the controller, the full-screen page from
// its own state.
FieldViewSelectionValue FieldViewsLibraryModel::selectionOf(const FieldViewCatalogItem& item) const {
    const AppLocalizations& l = texts();
    FieldViewSelectionValue selection;
    const std::string mode = modeName(item);
    selection.present = true;
    selection.viewId = QString::fromStdString(item.view.id);
    selection.name = QString::fromStdString(_controller->displayName(item));
    selection.sourceLabel = QString::fromStdString(CatalogLabels::fieldViewSource(l, item.isBuiltIn()));
    selection.modeLine = QString::fromStdString(CatalogLabels::fieldViewModeFilter(l, mode) + " · " +
                                                CatalogLabels::fieldViewCoverageLabel(l, item.coverage));
    selection.sportId = QString::fromStdString(item.view.sportId);
    selection.cameraConfig = QString::fromStdString(item.view.cameraConfig.value_or(""));
    selection.favorite = item.isFavorite;
    selection.canUse = item.canUse();
    return selection;
}

// Builds the page from the item and the camera and tool it should start with, and wires its
// reports to the controller.
void FieldViewsLibraryModel::openFullscreenPage(const FieldViewCatalogItem& item) {
    FieldViewsLibraryController& c = *_controller;
    // A view the preview is not bound to yet (a phone card's preview entry) starts from its own
    // stored camera and mode, not from the previous view's.
    const bool bound = c.boundViewId() == item.view.id;
    // A stored camera that is missing or does not decode gives none, and the page then opens
    // without a camera.
    const auto camera = bound ? c.liveCamera() : OrbitCameraState::tryDecode(item.view.cameraConfig);
    const FieldViewPreviewTool tool = bound                                          ? c.previewTool()
                                      : item.cameraMode == FieldViewCameraMode::top ? FieldViewPreviewTool::top
                                                                                    : FieldViewPreviewTool::orbit;
    FieldViewFullscreenModel::Reports reports;
    reports.camera = [this](const OrbitCameraState& moved) {
        _controller->fullscreenCameraChanged(moved);
    };
    reports.tool = [this](FieldViewPreviewTool chosen) {
        _controller->fullscreenToolChanged(chosen);
    };
    // The page offers saving exactly when this callback is set. That is settled once, at opening:
    // the user may write, the preview is bound to this view, and its live camera counts as
    // changed.
    if (c.canWrite() && bound && c.liveDirty(item)) {
        reports.saveAngle = [this] {
            (void)_controller->saveLiveAngle();
        };
    }
    reports.closed = [this] {
        _controller->fullscreenClosed();
    };
    // At most one page exists at a time. Closing a page does not delete it; that happens here at
    // the next opening, or with this model as its parent.
    delete _fullscreenPage;
    _fullscreenPage = new FieldViewFullscreenModel(selectionOf(item), camera, tool, std::move(reports), this);
    Q_EMIT fullscreenRequested(_fullscreenPage);
}

// The two lists are matched by position, and whatever the longer one has left over is ignored. For
// a name given twice the first value stays: tab=mine followed by tab=presets reads as mine.
void FieldViewsLibraryModel::readRoute(const QStringList& names, const QStringList& values) {
    std::map<std::string, std::string> parameters;
    const qsizetype count = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < count; ++i) {
        parameters.emplace(names[i].toStdString(), values[i].toStdString());
    }
    _controller->readRoute(parameters);
}

// Like the chip, sort and layout choices below, the text passes through parsed, so QML may send
// any name without an extra check here.
void FieldViewsLibraryModel::chooseTab(const QString& tab) {
    _controller->tabChosen(parsed("tab", tab).tab);
}
void FieldViewsLibraryModel::searchChanged(const QString& text) {
    _controller->searchChanged(text.toStdString());
}
void FieldViewsLibraryModel::chooseChip(const QString& chip) {
    _controller->chipSelected(parsed("chip", chip).chip);
}
void FieldViewsLibraryModel::chooseSort(const QString& sort) {
    _controller->sortChanged(parsed("sort", sort).sort);
}
void FieldViewsLibraryModel::chooseLayout(const QString& layout) {
    _controller->layoutChanged(parsed("layout", layout).layout);
}
void FieldViewsLibraryModel::setFavoritesOnly(bool on) {
    _controller->favoritesOnlyChanged(on);
}
void FieldViewsLibraryModel::select(const QString& viewId) {
    _controller->select(viewId.toStdString());
}
void FieldViewsLibraryModel::preview(const QString& viewId) {
    _controller->preview(viewId.toStdString());
}
void FieldViewsLibraryModel::toggleFavorite(const QString& viewId) {
    _controller->toggleFavorite(viewId.toStdString());
}
void FieldViewsLibraryModel::loadMore() {
    _controller->loadMore();
}
void FieldViewsLibraryModel::clearFilters() {
    _controller->clearFilters();
}

// Starts from the current query and hands over all three filters in one call, so the controller
// gets one change instead of three.
void FieldViewsLibraryModel::applyFilters(bool favoritesOnly, const QString& chip, const QString& sort) {
    _controller->applyFilters(_controller->query().copyWith({.chip = parsed("chip", chip).chip,
                                                             .sort = parsed("sort", sort).sort,
                                                             .favoritesOnly = favoritesOnly}));
}

// Builds the same query as applyFilters but only counts its results, so a filter dialog can show
// the number before anything is applied. Keep the two in step, or the number shown will differ
// from the list that follows.
int FieldViewsLibraryModel::resultCountFor(bool favoritesOnly, const QString& chip,
                                           const QString& sort) const {
    return static_cast<int>(
        _controller->resultCountFor(_controller->query().copyWith({.chip = parsed("chip", chip).chip,
                                                                   .sort = parsed("sort", sort).sort,
                                                                   .favoritesOnly = favoritesOnly})));
}

// The controller's return value is dropped, as in importPhoto, duplicate, deleteView and
// saveAngle; QML learns the outcome from the refreshed values and the signals.
void FieldViewsLibraryModel::create() {
    (void)_controller->create();
}
void FieldViewsLibraryModel::importPhoto() {
    (void)_controller->importPhoto();
}
void FieldViewsLibraryModel::duplicate(const QString& viewId) {
    (void)_controller->duplicate(viewId.toStdString());
}
void FieldViewsLibraryModel::deleteView(const QString& viewId) {
    (void)_controller->deleteView(viewId.toStdString());
}
void FieldViewsLibraryModel::openEditor(const QString& viewId) {
    _controller->openEditor(viewId.toStdString());
}
void FieldViewsLibraryModel::use(const QString& viewId) {
    _controller->use(viewId.toStdString());
}
void FieldViewsLibraryModel::fullscreen(const QString& viewId) {
    _controller->fullscreen(viewId.toStdString());
}
void FieldViewsLibraryModel::fullscreenClosed() {
    _controller->fullscreenClosed();
}

// Moving the camera by hand leaves the top tool. The tool is changed first and the camera handed
// over last, in the same order as on the full-screen page.
void FieldViewsLibraryModel::previewCamera(const board::CameraValue& camera) {
    if (_selection.tool == QStringLiteral("top")) {
        _controller->previewToolChanged(FieldViewPreviewTool::orbit);
    }
    _controller->previewInteraction();
    _controller->previewCameraChanged(camera.state());
}

// Any text other than "top" chooses orbit.
void FieldViewsLibraryModel::chooseTool(const QString& tool) {
    _controller->previewToolChanged(tool == QStringLiteral("top") ? FieldViewPreviewTool::top
                                                                  : FieldViewPreviewTool::orbit);
}

void FieldViewsLibraryModel::resetPreview() {
    _controller->previewReset();
}
void FieldViewsLibraryModel::previewInteraction() {
    _controller->previewInteraction();
}
void FieldViewsLibraryModel::saveAngle() {
    (void)_controller->saveLiveAngle();
}

// Uses the same key table as the full-screen page. Without a live camera it returns false and the
// key stays unhandled.
bool FieldViewsLibraryModel::previewKey(int key, bool autoRepeat) {
    return handlePreviewKey(
        key, autoRepeat, _controller->liveCamera().has_value(), [this](int steps) { zoomStep(steps); },
        [this] { resetPreview(); });
}

// The rules are built anew on each call because the selected view, and with it the sport, can
// change between calls.
double FieldViewsLibraryModel::railRange() const {
    return CameraControlRules(_selection.sportId.toStdString()).railRange();
}

double FieldViewsLibraryModel::railValue() const {
    // With no camera the rail rests at 0, as on the full-screen page.
    if (!_controller->liveCamera()) {
        return 0.0;
    }
    return CameraControlRules(_selection.sportId.toStdString()).railValue(*_controller->liveCamera());
}

// Unlike previewCamera, this does not touch the tool, so moving the rail does not itself leave
// top. Without a live camera it does nothing.
void FieldViewsLibraryModel::setRailValue(double value) {
    if (const auto camera = _controller->liveCamera()) {
        _controller->previewCameraChanged(
            CameraControlRules(_selection.sportId.toStdString()).withRailValue(*camera, value));
    }
}

// Negative steps move closer and positive ones farther, as the keys send them: plus gives -1,
// minus gives 1.
void FieldViewsLibraryModel::zoomStep(int steps) {
    if (const auto camera = _controller->liveCamera()) {
        _controller->previewCameraChanged(
            CameraControlRules(_selection.sportId.toStdString()).nudgeDistance(*camera, steps));
    }
}

// With no question open, a second answer or the destructor's call does nothing. An accepted name
// is trimmed, so "  Left side " becomes "Left side". An accepted blank text gives an empty string,
// which differs from the none of a cancelled dialog.
void FieldViewsLibraryModel::answerName(const QString& text, bool accepted) {
    if (!_namePromise) {
        return;
    }
    // Moved out and cleared before finishing: finishing can resume the waiting action at once, and
    // if that asks for another name, a later reset would throw away the new promise.
    auto promise = std::move(*_namePromise);
    _namePromise.reset();
    promise.addResult(accepted ? std::optional(text.trimmed().toStdString()) : std::nullopt);
    promise.finish();
}

// Follows answerName, including the early clearing; the destructor answers false, so an open
// question never deletes a view.
void FieldViewsLibraryModel::answerDelete(bool confirmed) {
    if (!_deletePromise) {
        return;
    }
    auto promise = std::move(*_deletePromise);
    _deletePromise.reset();
    promise.addResult(confirmed);
    promise.finish();
}

void FieldViewsLibraryModel::answerPick(const QString& path) {
    const QString local = path.startsWith(QStringLiteral("file:")) ? QUrl(path).toLocalFile() : path;
    _picker->answer(local.isEmpty() ? std::nullopt : std::optional(local.toStdString()));
}

QString FieldViewsLibraryModel::chipLabel(const QString& chip) const {
    return QString::fromStdString(CatalogLabels::fieldViewChip(texts(), chip.toStdString()));
}

}  // namespace corvane::field_views

#include "moc_field_views_library_model.cpp"
