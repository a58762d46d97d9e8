#include "features/matches/presentation/workspace/match_workspace_screen_model.h"

#include <QDebug>
#include <QPromise>

#include "features/tactics/presentation/canvas/field_canvas.h"

namespace corvane::matches {

namespace {

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

/// The state's asks, turned into the model's signals.
class MatchWorkspaceScreenModel::Ui final : public MatchWorkspaceUi {
public:
    explicit Ui(MatchWorkspaceScreenModel* model) : _model(model) {}

    void notify(const std::string& text) override {
        if (_model) {
            Q_EMIT _model->notified(qtText(text));
        }
    }
    QFuture<bool> confirm(const std::string& title, const std::string& message,
                          const std::string& cancelLabel, const std::string& confirmLabel) override {
        answer(false);
        _pending = std::make_shared<QPromise<bool>>();
        _pending->start();
        QFuture<bool> answered = _pending->future();
        if (_model) {
            Q_EMIT _model->confirmRequested(qtText(title), qtText(message), qtText(cancelLabel),
                                            qtText(confirmLabel));
        }
        return answered;
    }
    void navigate(const std::string& location) override {
        if (_model && _model->_navigation.go) {
            _model->_navigation.go(location);
        }
    }
    // The share dialog and the comments sheet are placed by the sharing screens; until they are,
    // asking for them shows nothing.
    void openShareDialog(const std::string&) override {}
    void openCommentsSheet(bool, const std::string&) override {}
    bool ensureOnline() override {
        return _model && _model->_navigation.ensureOnline && _model->_navigation.ensureOnline();
    }

    void answer(bool yes) {
        if (auto pending = std::exchange(_pending, nullptr)) {
            pending->addResult(yes);
            pending->finish();
        }
    }
    void detach() {
        _model = nullptr;
        answer(false);
    }

private:
    MatchWorkspaceScreenModel* _model;
    std::shared_ptr<QPromise<bool>> _pending;
};

MatchWorkspaceScreenModel::MatchWorkspaceScreenModel(MatchWorkspaceState::Dependencies dependencies,
                                                     Navigation navigation, std::string matchId,
                                                     bool openComments, QObject* parent)
    : QObject(parent), _navigation(std::move(navigation)), _ui(std::make_shared<Ui>(this)) {
    dependencies.ui = _ui;
    _state = std::make_unique<MatchWorkspaceState>(std::move(dependencies), std::move(matchId), openComments);
    connect(_state.get(), &MatchWorkspaceState::rebuilt, this, &MatchWorkspaceScreenModel::onRebuilt);
    _state->start();
}

MatchWorkspaceScreenModel::~MatchWorkspaceScreenModel() {
    _ui->detach();
    _state->dispose();
}

QString MatchWorkspaceScreenModel::exportFormat() const {
    switch (_state->exportRequest().format) {
        case MatchExportFormat::png:
            return QStringLiteral("png");
        case MatchExportFormat::pdf:
            return QStringLiteral("pdf");
        case MatchExportFormat::mp4:
            return QStringLiteral("mp4");
    }
    return QStringLiteral("pdf");
}

QString MatchWorkspaceScreenModel::exportScope() const {
    return _state->exportRequest().scope == MatchExportScope::all ? QStringLiteral("all")
                                                                  : QStringLiteral("current");
}

void MatchWorkspaceScreenModel::onRebuilt() {
    const MatchWorkspaceState& s = *_state;
    const MatchWorkspaceBuild& b = s.build();
    MatchWorkspaceView v;
    v.page = static_cast<int>(b.gate);
    v.chromeVisible = s.chromeVisible();
    v.capturing = s.capturing();
    v.inputBlocked = s.overlayOpen() || s.capturing();
    v.coverLabel = qtText(s.coverLabel().value_or(""));
    v.coverSupporting = qtText(s.coverSupporting().value_or(""));
    v.assignOpen = s.assignSlot().has_value();
    v.replaceOpen = s.replaceDraft().has_value();
    v.overviewOpen = s.overviewOpen();
    v.catalogOpen = s.catalogOpen();
    v.preferencesShown = s.preferencesOpen() &&
                         MatchBoardPrefs::showsPreferences(b.shown ? b.shown->sourceTacticId : std::nullopt);
    v.exportOpen = s.exportOpen();
    v.exporting = s.exporting();
    v.exportDone = s.exportDone();
    v.exportTotal = s.exportTotal();
    if (b.position) {
        v.title = qtText(b.position->title);
        v.eyebrow = qtText(b.position->eyebrow());
        v.pageLabel = qtText(b.position->pageLabel());
        v.playType = qtText(b.position->playType);
    }
    v.currentTacticLabel = b.shown ? qtText(b.shown->name) : QString();
    v.sourceTacticId = b.shown && b.shown->sourceTacticId ? qtText(*b.shown->sourceTacticId) : QString();
    v.tacticCount = b.index.tacticCount();
    v.categoryCount = static_cast<int>(b.index.categories().size());
    v.canEdit = b.access.canEdit;
    v.canShare = b.access.canShare;
    v.canComment = b.access.canComment;
    v.viewOnly = b.viewOnly;
    v.showSwipeHint = s.chromeVisible() && !b.swipeHintDismissed;
    v.showTypeRail = b.hasBothPlayTypes;
    v.hasTactic = b.shown.has_value();
    v.hasPreviousTactic = b.previousTactic.has_value();
    v.hasNextTactic = b.nextTactic.has_value();
    v.hasPreviousType = b.previousType.has_value();
    v.hasNextType = b.nextType.has_value();
    v.hasAnimation = _state->playback().hasAnimation();
    const tactics::TacticPlaybackController& playback = _state->playback();
    v.playing = playback.isPlaying();
    v.elapsedMs = static_cast<int>(playback.elapsedMs());
    v.totalMs = static_cast<int>(playback.totalDurationMs());
    for (const std::int64_t start : playback.frameStartsMs()) {
        v.frameStartsMs.push_back(static_cast<int>(start));
    }
    v.loop = playback.loop();
    v.unreadComments = static_cast<int>(b.unreadComments);
    v.ourTeam = b.ownTeam ? qtText(b.ownTeam->name) : QString();
    v.opponent = b.opponent ? qtText(b.opponent->name) : QString();
    if (!(v == _view)) {
        _view = std::move(v);
        Q_EMIT viewChanged();
    }
    if (!(s.exportRequest() == _shownRequest)) {
        _shownRequest = s.exportRequest();
        Q_EMIT exportRequestChanged();
    }
    applyCanvas();
}

void MatchWorkspaceScreenModel::applyCanvas() {
    auto* canvas = qobject_cast<tactics::FieldCanvas*>(_canvas.data());
    if (canvas != nullptr && _state->build().gate == MatchWorkspaceGate::open) {
        canvas->setInputs(_state->build().canvas);
    }
}

void MatchWorkspaceScreenModel::run(QFuture<void> operation) {
    operation.onFailed(this,
                       [](const std::exception& error) { qWarning() << "match workspace:" << error.what(); });
}

void MatchWorkspaceScreenModel::attachCanvas(QQuickItem* canvas) {
    _canvas = canvas;
    applyCanvas();
}

void MatchWorkspaceScreenModel::setBoardSize(double width, double height) {
    _state->setBoardSize(width, height);
}

bool MatchWorkspaceScreenModel::allowBack() {
    return _state->allowBack();
}

void MatchWorkspaceScreenModel::back() {
    _state->back();
}

void MatchWorkspaceScreenModel::revealChrome() {
    _state->revealChrome();
}

void MatchWorkspaceScreenModel::hideChrome() {
    _state->hideChrome();
}

void MatchWorkspaceScreenModel::togglePlay() {
    _state->togglePlay();
}

void MatchWorkspaceScreenModel::stepPrevious() {
    _state->playback().stepPrevious();
}

void MatchWorkspaceScreenModel::stepNext() {
    _state->playback().stepNext();
}

void MatchWorkspaceScreenModel::seek(int ms) {
    _state->playback().seekToMs(ms);
}

void MatchWorkspaceScreenModel::toggleLoop() {
    _state->playback().setLoop(!_state->playback().loop());
}

void MatchWorkspaceScreenModel::snapToFrame(int ms) {
    auto& playback = _state->playback();
    playback.snapToFrame(playback.frameIndexAt(ms));
}

void MatchWorkspaceScreenModel::dismissCover() {
    _state->dismissCover();
}

void MatchWorkspaceScreenModel::dismissSwipeHint() {
    run(_state->dismissSwipeHint());
}

void MatchWorkspaceScreenModel::swipeHorizontal(int direction) {
    _state->swipeHorizontal(direction < 0 ? -1 : 1);
}

void MatchWorkspaceScreenModel::swipeVertical(int direction) {
    _state->swipeVertical(direction < 0 ? -1 : 1);
}

void MatchWorkspaceScreenModel::previousTactic() {
    _state->previousTactic();
}

void MatchWorkspaceScreenModel::nextTactic() {
    _state->nextTactic();
}

void MatchWorkspaceScreenModel::previousType() {
    _state->previousType();
}

void MatchWorkspaceScreenModel::nextType() {
    _state->nextType();
}

void MatchWorkspaceScreenModel::selectPlayType(const QString& playType) {
    _state->selectPlayType(playType.toStdString());
}

void MatchWorkspaceScreenModel::openOverview() {
    _state->openOverview();
}

void MatchWorkspaceScreenModel::closeOverview() {
    _state->closeOverview();
}

void MatchWorkspaceScreenModel::selectTactic(const QString& tacticId) {
    _state->selectFromOverview(tacticId.toStdString());
}

void MatchWorkspaceScreenModel::openCatalog() {
    _state->openCatalog();
}

void MatchWorkspaceScreenModel::closeCatalog() {
    _state->closeCatalog();
}

void MatchWorkspaceScreenModel::togglePreferences() {
    _state->togglePreferences();
}

void MatchWorkspaceScreenModel::closePreferences() {
    _state->closePreferences();
}

void MatchWorkspaceScreenModel::openExport() {
    _state->openExport();
}

void MatchWorkspaceScreenModel::closeExport() {
    if (!_state->exporting()) {
        _state->closeExport();
    }
}

void MatchWorkspaceScreenModel::setExportFormat(const QString& format) {
    const MatchExportFormat next = format == QLatin1String("png")   ? MatchExportFormat::png
                                   : format == QLatin1String("mp4") ? MatchExportFormat::mp4
                                                                    : MatchExportFormat::pdf;
    _state->setExportRequest(_state->exportRequest().copyWith({.format = next}));
}

void MatchWorkspaceScreenModel::setExportScope(const QString& scope) {
    _state->setExportRequest(_state->exportRequest().copyWith(
        {.scope = scope == QLatin1String("all") ? MatchExportScope::all : MatchExportScope::current}));
}

void MatchWorkspaceScreenModel::startExport() {
    if (!_state->exporting()) {
        run(_state->runExport());
    }
}

void MatchWorkspaceScreenModel::closeAssignDrawer() {
    _state->closeAssignDrawer();
}

void MatchWorkspaceScreenModel::submitAssign(const QString& playerId) {
    run(_state->onAssignSubmit(playerId.isEmpty() ? std::nullopt : std::optional(playerId.toStdString())));
}

void MatchWorkspaceScreenModel::setReplaceWholeMatch(bool wholeMatch) {
    _state->setReplaceWholeMatch(wholeMatch);
}

void MatchWorkspaceScreenModel::replaceBack() {
    _state->replaceBack();
}

void MatchWorkspaceScreenModel::confirmReplace() {
    run(_state->confirmReplace());
}

void MatchWorkspaceScreenModel::removeShownTactic() {
    if (const auto& shown = _state->build().shown) {
        run(_state->removeTactic(*shown));
    }
}

void MatchWorkspaceScreenModel::deleteMatch() {
    run(_state->deleteMatch());
}

void MatchWorkspaceScreenModel::share() {
    _state->share();
}

void MatchWorkspaceScreenModel::openComments() {
    _state->openComments();
}

void MatchWorkspaceScreenModel::answerConfirm(bool yes) {
    _ui->answer(yes);
}

}  // namespace corvane::matches
