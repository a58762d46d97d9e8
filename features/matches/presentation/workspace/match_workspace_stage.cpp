// The board stage of the match workspace: the field view and camera, the mode rule, the canvas
// inputs per mode, the playback's clip and the debounced bake, and the board's own callbacks.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <unordered_map>

#include "core/coroutines/future_task.h"
#include "core/mapping/grass_mapping.h"
#include "core/sports/sport_camera.h"
#include "features/field_views/data/field_view_repository.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/matches/presentation/workspace/match_workspace_watches.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/document/legacy_tactic_adapter.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/theme/app_theme.h"
#include "shared/widgets/board/device_pixels.h"

namespace corvane::matches {

namespace detail {

// Stands in when a view yields neither a camera nor a mapping of its own. Both matrices are the
// identity and the corners are the unit square, so a point such as (0.25, 0.5) maps to itself in
// either direction. Only the orientation comes from the view.
mapping::FieldMapping identityStageMapping(const db::FieldView& view) {
    return {mapping::Matrix3x3::identity(),
            mapping::Matrix3x3::identity(),
            {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
            view.orientation};
}

}  // namespace detail

// Runs at the end of rebuild(), on a build that already holds the shown tactic, slots, kits,
// appearance and layers. The order inside matters: the clip is attached first, because the camera,
// the mode and the canvas inputs below are all read back from the playback. It needs live watches
// and at least one entry in b.views.
void MatchWorkspaceState::prepareBoard(MatchWorkspaceBuild& b) {
    Watches& w = *_watches;
    const bool hasSource = b.source.has_value();
    tactics::TacticClip clip;
    // The rows count only once the source row itself has arrived. Until then the clip is empty,
    // which gives the playback nothing to animate.
    if (hasSource) {
        clip.frames = detail::workspaceRows(w.frames);
        clip.poses = detail::workspaceRows(w.poses);
        clip.placements = detail::workspaceRows(w.placements);
        clip.arrows = detail::workspaceRows(w.arrows);
    }
    const std::optional<std::string> sourceCamera = hasSource ? b.source->cameraConfig : std::nullopt;
    const std::optional<std::string> shownCamera = b.shown ? b.shown->cameraConfig : std::nullopt;
    // The choice is made on whether a string is stored, not on whether it decodes. A source string
    // that cannot be decoded therefore leaves clip.camera empty instead of trying the match
    // tactic's string, and the view's camera takes over further down.
    clip.camera = geometry::OrbitCameraState::tryDecode(sourceCamera ? sourceCamera : shownCamera);
    clip.sportId = b.sportId;
    const std::vector<db::TacticNote> notes =
        hasSource ? detail::workspaceRows(w.notes) : std::vector<db::TacticNote>{};
    const std::vector<db::TacticPlacement> sourcePlacements = clip.placements;
    const std::vector<db::TacticAction> sourceArrows = clip.arrows;
    const std::vector<db::TacticFrame> sourceFrames = clip.frames;

    // Attach keeps the baked timeline while the source stays the same.
    const std::optional<std::string> sourceId = hasSource ? std::optional(b.source->id) : std::nullopt;
    // Two absent ids compare equal, so going from no source to no source drops nothing, while
    // going from one source to another, or to none, does. The stored id is also what
    // scheduleBake() compares against when a late result arrives.
    const bool dropBaked = _attachedSourceId != sourceId;
    _attachedSourceId = sourceId;
    _playback->attach(clip, dropBaked);
    if (hasSource) {
        scheduleBake(*b.source, clip);
    }

    // The field view: the preferred one of the source, else of the match tactic, else the first.
    std::optional<std::string> preferred = hasSource ? b.source->preferredFieldViewId : std::nullopt;
    // The match tactic's preference counts only when the source has none. A source preference that
    // names an unlisted view does not come back here; it ends at the first view.
    if (!preferred && b.shown) {
        preferred = b.shown->preferredFieldViewId;
    }
    const auto found = std::find_if(b.views.begin(), b.views.end(), [&](const db::FieldView& view) {
        return preferred && view.id == *preferred;
    });
    // An unknown or absent preference ends in front(), which is why the list must not be empty
    // here.
    b.view = found != b.views.end() ? *found : b.views.front();
    b.procedural = field_views::FieldViewRepository::isProcedural(*b.view);

    // The camera: none on a photo view; else the tactic's stored camera, else the view's; the
    // playback's while it moves or stands on a later frame.
    const bool animating = _playback->isAnimating();
    if (b.procedural) {
        b.camera = clip.camera ? clip.camera : geometry::OrbitCameraState::tryDecode(b.view->cameraConfig);
        // Standing on frame 0 keeps the stored camera, so the still board is framed the same
        // whether or not the tactic has an animation. If the playback has no camera to give, the
        // stored one stays as well.
        if (_playback->hasAnimation() && (animating || _playback->selectedFrame() > 0)) {
            if (auto moving = _playback->camera()) {
                b.camera = moving;
            }
        }
    }
    std::optional<mapping::FieldMapping> boardMapping;
    if (b.camera) {
        // The sport comes from the view and not from the match, since the camera has to fit the
        // field that is drawn.
        boardMapping = mapping::mappingFromGrass(sports::cameraForSport(*b.camera, b.view->sportId));
    } else {
        // Reached by photo views and also by procedural views for which no camera string could be
        // decoded.
        boardMapping = w.fieldViews->mappingFor(*b.view);
    }
    // The mapping is dereferenced for the canvas below, so it must hold a value from here on.
    if (!boardMapping) {
        boardMapping = detail::identityStageMapping(*b.view);
    }

    // The mode: PNG and plain PDF captures show the still board; otherwise the playback decides.
    const bool stillCapture =
        _capturing &&
        (_exportRequest.format == MatchExportFormat::png ||
         (_exportRequest.format == MatchExportFormat::pdf && !_exportRequest.includes.phaseSheets));
    // With an animation at rest, frame 0 gives still and frame 2 gives frame; while it moves the
    // mode is motion. A PDF export with phase sheets is no still capture, so it follows the
    // playback and can show each phase.
    if (stillCapture || !_playback->hasAnimation()) {
        b.mode = MatchBoardMode::still;
    } else if (animating) {
        b.mode = MatchBoardMode::motion;
    } else {
        b.mode = _playback->selectedFrame() >= 1 ? MatchBoardMode::frame : MatchBoardMode::still;
    }
    // selectPlacement() reads this flag from the finished build to decide whether a tap may open
    // the assignment drawer.
    b.interactive = b.access.canEdit && !animating;

    tactics::FieldCanvasInputs& c = b.canvas;
    c.fieldViewSportId = b.view->sportId;
    c.sportId = b.sportId;
    c.mapping = *boardMapping;
    c.orbitCamera = b.camera;
    c.players = b.players;
    // The board shows no camera controls: it keeps its players inside itself, framed on the still
    // board's whichever mode it shows.
    c.keepMarkersInside = true;
    c.framingPlacements.clear();
    if (b.mode == MatchBoardMode::still) {
        // Framing placements stay empty in this branch because the placements themselves are the
        // still board. The other branch has to pass them separately, next to the posed ones.
        c.placements = MatchBoardContent::placements(b.assignmentsBySlot, b.slots, sourcePlacements);
        c.arrows = tactics::FrameArrows::matchStillBoard(sourceArrows, sourceFrames, b.layers);
        c.notes = notes;
        c.frameId = tactics::FrameArrows::firstFrameIdOf(sourceFrames);
        c.stillBoard = true;
    } else {
        std::unordered_map<std::string, tactics::BoardPose> poses;
        // emplace keeps the first pose when two share a placement id.
        for (const tactics::BoardPose& pose : _playback->poses()) {
            poses.emplace(pose.placementId, pose);
        }
        c.placements = MatchBoardContent::posed(b.assignmentsBySlot, poses, b.slots, sourcePlacements);
        // The same call as in the still branch, so the framing does not shift as the players move
        // away from their starting places.
        c.framingPlacements = MatchBoardContent::placements(b.assignmentsBySlot, b.slots, sourcePlacements);
        c.posed = true;
        // Only a resting frame gets arrows and notes. In motion both stay empty and the canvas is
        // told that it is playing.
        if (b.mode == MatchBoardMode::frame) {
            c.arrows = MatchBoardContent::visibleArrows(_playback->visibleArrows(), b.layers);
            c.notes = notes;
            // The fade of each arrow at this instant, read now: the inputs outlive no build.
            std::map<std::string, double, std::less<>> fades;
            for (const db::TacticAction& arrow : c.arrows) {
                fades.emplace(arrow.id, _playback->arrowOpacity(arrow.id));
            }
            // The callback owns its map and never asks the playback again, so it keeps giving the
            // values of this build even after the playback has moved on. An arrow that is not in
            // the map gets no opacity.
            c.arrowOpacity = [fades =
                                  std::move(fades)](const db::TacticAction& arrow) -> std::optional<double> {
                const auto fade = fades.find(arrow.id);
                return fade != fades.end() ? std::optional(fade->second) : std::nullopt;
            };
        } else {
            c.playing = true;
        }
    }
    c.team = b.ownTeam;
    c.blockedLaneLabel = CatalogLabels::boardNoteKind(*_l, "blocked");
    c.opponent = b.opponent;
    c.ownKit = b.kitLooks.main;
    c.ownGoalkeeperKit = b.kitLooks.goalkeeper;
    c.opponentKit = b.kitLooks.opposition;
    c.opponentGoalkeeperKit = b.kitLooks.oppositionGoalkeeper;
    // Only the highlight is withheld during a capture or an animation. The selected id itself is
    // kept, so the highlight returns with the first build after that.
    if (!_capturing && !animating) {
        c.selectedPlacementId = _selectedPlacementId;
    }
    c.tool = tactics::FieldTool::players;
    c.presentation = true;
    c.placementAliases = MatchBoardContent::placementAliases(b.slots);
    c.ballHeightM = _playback->ballHeightM();
    c.ballCarrierPlacementId = _playback->ballCarrierPlacementId();
    c.basketballNetMotions = _playback->basketballNetMotions();
    c.draftLineStyle = tactics::LineStyle::base();
    c.appearance = b.appearance;
    c.layers = b.layers;
    // An export follows its own request for names and numbers, and the user's layer choice is
    // replaced by the default one. Only the canvas inputs change; b.appearance and b.layers keep
    // the user's values.
    if (_capturing) {
        c.appearance.showNames = _exportRequest.includes.playerNames;
        c.showShirtNumbers = _exportRequest.includes.shirtNumbers;
        c.layers = BoardLayerVisibility{};
    }
    c.controlsBottomInset = 0.0;
    c.controlsOnLeft = false;
    c.showCameraControls = true;
    c.liveOverlay = {};
    // The shared flag is captured by value, so a call that arrives after dispose() finds it false
    // and does nothing.
    c.onSelectPlacement = [this, alive = _alive](const std::optional<db::TacticPlacement>& placement) {
        if (*alive) {
            selectPlacement(placement);
        }
    };
    // Moving a placement stores nothing here; the canvas gets a finished future so that it has
    // nothing to wait for. Catalog drops below are ignored in the same way.
    c.onPlacementMoved = [](const db::TacticPlacement&, geometry::Point2) {
        return QtFuture::makeReadyFuture();
    };
    c.onCatalogDrop = [](const std::string&, geometry::Point2) {
    };
    // Left unset for viewers, during an animation or a capture, and without a source, because each
    // of those cases has no arrow that may be edited.
    if (b.interactive && !_capturing && hasSource) {
        // The step position belongs to the library tactic's arrow, not to the match.
        c.onStepTChanged = [container = &_deps.container](const db::TacticAction& arrow, double t) {
            return container->read(tactics::tacticRepositoryProvider)->updateArrowStepT(arrow, t);
        };
    }
    // The export position doubles as the switch for captions: without one the list is empty and
    // renderBoard() draws no caption box.
    b.captions = _exportPosition
                     ? MatchPresentation::exportCaptions(_exportCaption, *_exportPosition, _exportRequest)
                     : std::vector<std::string>{};
}

// Both bake paths build their document here, so the same rows lead to the same document whether
// the bake is scheduled or run at once.
tactics::TacticDocument MatchWorkspaceState::documentFor(const std::string& sourceId,
                                                         const tactics::TacticClip& clip) const {
    return tactics::LegacyTacticAdapter::fromRows(clip.arrows, clip.frames, clip.placements, clip.sportId,
                                                  sourceId, clip.poses);
}

// Called on every rebuild of an open board that has a source. Skipping while the clip moves loses
// nothing, because the tick that ends the movement asks for a rebuild and that one gets here
// again.
void MatchWorkspaceState::scheduleBake(const db::Tactic& source, const tactics::TacticClip& clip) {
    if (_playback->isAnimating()) {
        return;
    }
    _bakes->schedule(documentFor(source.id, clip),
                     [this, alive = _alive, sourceId = source.id](const tactics::BakeResultPtr& result) {
                         // The result comes later, when the state may be disposed or the board may
                         // have moved to another source. Attaching it then would play one tactic's
                         // timeline on another's board.
                         if (!*alive || !result || _attachedSourceId != sourceId) {
                             return;
                         }
                         // This pointer refers to the timeline inside the result but shares
                         // ownership of the whole result, so the timeline stays valid without
                         // being copied.
                         const tactics::BakedTimelinePtr timeline(result, &result->timeline);
                         // While the clip plays, its ticks already ask for rebuilds, so only a
                         // board at rest needs one here.
                         if (_playback->setBaked(timeline) && !_playback->isPlaying()) {
                             scheduleRebuild();
                         }
                     });
}

// Reads its rows straight from the providers and not from the watches, so the source need not be
// the one on the board. The id is taken by value because the coroutine uses it after it has been
// suspended. A missing tactic or a disposed state gives an empty result, and a failed bake gives
// its exception.
QFuture<tactics::BakeResultPtr> MatchWorkspaceState::bakeSource(std::string sourceTacticId) {
    auto& c = _deps.container;
    const auto alive = _alive;
    const std::optional<db::Tactic> row =
        co_await awaitFuture(detail::firstStreamValue(c, tactics::tacticByIdProvider(sourceTacticId)));
    if (!row || !*alive) {
        co_return tactics::BakeResultPtr{};
    }
    tactics::TacticClip clip;
    clip.frames = co_await awaitFuture(detail::firstStreamValue(c, tactics::framesProvider(sourceTacticId)));
    clip.poses =
        co_await awaitFuture(detail::firstStreamValue(c, tactics::framePosesProvider(sourceTacticId)));
    clip.placements =
        co_await awaitFuture(detail::firstStreamValue(c, tactics::placementsProvider(sourceTacticId)));
    clip.arrows = co_await awaitFuture(detail::firstStreamValue(c, tactics::arrowsProvider(sourceTacticId)));
    if (!*alive) {
        co_return tactics::BakeResultPtr{};
    }
    // Taken from the build as it stands after the waits, not as it was when the call began.
    clip.sportId = _build.sportId;
    // A bake the service drops (it was disposed meanwhile) answers nothing rather than no result.
    struct Answer {
        QPromise<tactics::BakeResultPtr> promise;
        bool given = false;
        // Runs when the last owner lets go. If the handler was dropped without being called, this
        // finishes the future with an empty result; otherwise the flag keeps it from finishing
        // twice.
        ~Answer() {
            if (!given) {
                promise.addResult(tactics::BakeResultPtr{});
                promise.finish();
            }
        }
    };
    auto answer = std::make_shared<Answer>();
    // The future is taken and the promise started before the bake is handed over, so the handler
    // may run at any time, even within runNow().
    QFuture<tactics::BakeResultPtr> baked = answer->promise.future();
    answer->promise.start();
    _bakes->runNow(documentFor(sourceTacticId, clip), [answer](tactics::BakeOutcome outcome) {
        if (outcome.error) {
            answer->promise.setException(outcome.error);
        } else {
            answer->promise.addResult(outcome.result);
        }
        answer->promise.finish();
        answer->given = true;
    });
    // The handler must be the only owner left. If this local reference lived on in the suspended
    // coroutine, a dropped handler would not destroy the Answer, and the wait below would never
    // end.
    answer.reset();
    co_return co_await awaitFuture(baked);
}

// Detects the end of play by comparing with the previous tick, so _wasPlaying has to be updated
// before either return. On that edge the chrome comes back and its hide timer restarts, unless an
// overlay is open or a capture is running; every other tick just asks for a rebuild.
void MatchWorkspaceState::onPlaybackTick() {
    if (!mounted()) {
        return;
    }
    const bool playing = _playback->isPlaying();
    const bool stopped = _wasPlaying && !playing;
    _wasPlaying = playing;
    if (stopped && !overlayOpen() && !_capturing) {
        _chromeVisible = true;
        scheduleRebuild();
        scheduleChromeHide();
        return;
    }
    scheduleRebuild();
}

// Selects on any board, but opens the assignment drawer only for a slot on an interactive one. A
// tap on empty ground arrives without a placement and leaves the selection as it was.
void MatchWorkspaceState::selectPlacement(const std::optional<db::TacticPlacement>& placement) {
    if (_capturing || !placement) {
        return;
    }
    _selectedPlacementId = placement->id;
    scheduleRebuild();
    revealChrome();
    // Slots are matched by the placement's id. A placement that belongs to no slot is selected and
    // nothing more.
    const auto slot = std::find_if(_build.slots.begin(), _build.slots.end(),
                                   [&](const db::MatchSlot& s) { return s.id == placement->id; });
    if (slot == _build.slots.end() || !_build.interactive) {
        return;
    }
    if (!tactics::FieldObjects::isObjectRole(slot->roleCode)) {
        // A copy, because _build.slots is replaced by the next rebuild while the drawer stays
        // open.
        const db::MatchSlot opened = *slot;
        openOverlay([this, opened] { _assignSlot = opened; });
    }
}

namespace {
// Qt's own raster format: its pictures are copied onto it rather than converted pixel by pixel,
// several times faster when the board is drawn at a scale. The video takes its bytes as BGRA.
constexpr QImage::Format kBoardImageFormat =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
}  // namespace

// Draws the last finished build, so a caller that has just changed state must flush the rebuild
// first, as waitPaint() does. The canvas is created on the first call and reused. A board of 1200
// by 800 at a ratio of 1.5 gives an image of 1800 by 1200 pixels.
QImage MatchWorkspaceState::renderBoard(double pixelRatio, std::optional<QColor> backdrop) const {
    if (!_captureCanvas) {
        _captureCanvas = std::make_unique<tactics::FieldCanvas>();
    }
    tactics::FieldCanvas& canvas = *_captureCanvas;
    canvas.setPictureScale(pixelRatio);
    canvas.setSize(QSizeF(_boardWidth, _boardHeight));
    canvas.setInputs(_build.canvas);
    // With a backdrop the picture is opaque and needs no alpha channel; without one the alpha has
    // to survive for whoever places the picture on something else.
    QImage image(QSize(qRound(_boardWidth * pixelRatio), qRound(_boardHeight * pixelRatio)),
                 backdrop ? QImage::Format_RGB32 : kBoardImageFormat);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage has undefined content, so it is filled even when it is to be transparent.
    image.fill(backdrop.value_or(Qt::transparent));
    QPainter painter(&image);
    // A board wider than the video is drawn at under 1 pixel a board pixel.
    board::scaleToDevicePixelRatio(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    canvas.paintBoard(painter);

    // The caption box as the screen's caption view draws it: a chrome-tinted box at the top left,
    // one line per caption, the last of two or more in the larger title style.
    const std::vector<std::string>& lines = _build.captions;
    if (!lines.empty()) {
        const AppTheme& theme = AppTheme::dark();
        const AppTextStyle& labelStyle = theme.textTheme.labelLarge;
        const AppTextStyle& titleStyle = theme.textTheme.titleLarge;
        const QColor foreground = QColor::fromRgba(theme.semantic.chromeForeground);
        const double margin = 20.0;
        const double padX = 16.0;
        const double padY = 12.0;
        const double spacing = 2.0;
        struct CaptionLine {
            QString text;
            QFont font;
            QColor color;
        };
        std::vector<CaptionLine> texts;
        double width = 0.0;
        double height = 0.0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Of three captions only the third gets the title style. A single caption stays in the
            // label style.
            const bool title = lines.size() >= 2 && i + 1 == lines.size();
            const AppTextStyle& style = title ? titleStyle : labelStyle;
            QFont font(QString::fromStdString(style.family));
            font.setPixelSize(static_cast<int>(style.size));
            font.setWeight(title ? QFont::ExtraBold : QFont::DemiBold);
            font.setLetterSpacing(QFont::AbsoluteSpacing, title ? 0.0 : 0.6);
            QColor color = foreground;
            if (!title) {
                color.setAlphaF(0.78F);
            }
            const QString text = QString::fromStdString(lines[i]);
            const QFontMetricsF metrics(font);
            // The box takes the widest line and the sum of the heights, with spacing only between
            // lines. Lines of 20, 20 and 30 give 70 + 2 * 2 = 74, and the padding makes the box 98
            // high.
            width = std::max(width, metrics.horizontalAdvance(text));
            height += metrics.height() + (i > 0 ? spacing : 0.0);
            texts.push_back({text, font, color});
        }
        // The width is capped so that a margin remains on both sides: on a board 1000 wide the box
        // is at most 960.
        const QRectF box(margin, margin, std::min(width + 2 * padX, _boardWidth - 2 * margin),
                         height + 2 * padY);
        QPainterPath path;
        path.addRoundedRect(box, 16.0, 16.0);
        painter.fillPath(path, QColor::fromRgba(theme.semantic.chromeBackground));
        painter.setPen(QColor::fromRgba(theme.semantic.chromeBorder));
        painter.drawPath(path);
        double y = box.top() + padY;
        for (const CaptionLine& line : texts) {
            painter.setFont(line.font);
            painter.setPen(line.color);
            const QFontMetricsF metrics(line.font);
            // drawText takes the baseline at this point and not the top of the line, hence the
            // ascent.
            painter.drawText(QPointF(box.left() + padX, y + metrics.ascent()), line.text);
            y += metrics.height() + spacing;
        }
    }
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
}

}  // namespace corvane::matches
