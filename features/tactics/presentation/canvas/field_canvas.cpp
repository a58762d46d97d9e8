/*
 * Turns mouse, touch, hover, key and drop input on the tactics board into edits, and holds the
 * short-lived state of those edits. The host hands its whole state to setInputs; the handlers
 * change members, mark the scene dirty and flush, and report results through optional callbacks. A
 * press claims one pointer, the order of tests in pointerDown decides what it grabs, and
 * pointerMove and pointerUp follow the state it left. Moves and erases are host futures: the
 * canvas shows the new state while a write runs, and a failed write leaves through commitFailed.
 * Hit tests read the markers, arrow views, note views and scene entries of the last build.
 */
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/canvas/field_canvas_accessible.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "core/mapping/pointer_mapping.h"
#include "core/painting/board_note_style.h"
#include "core/sports/sport_interaction_bounds.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/canvas/arrow_tool_rules.h"
#include "features/tactics/domain/canvas/board_hit_tests.h"
#include "features/tactics/domain/notes/board_note_zone.h"
#include "features/tactics/domain/painting/step_badge.h"
#include "shared/widgets/board/camera_gestures_item.h"

namespace corvane::tactics {

using geometry::Point2;

namespace canvasevents {

Point2 pt(QPointF p) {
    return {p.x(), p.y()};
}

double distance(Point2 a, Point2 b) {
    return a.distanceTo(b);
}

// Rethrowing is the way to reach the type behind an exception_ptr. The pointer must not be null,
// as rethrowing a null one is undefined; awaitHostWrite calls this only after it has caught
// something. An error that does not derive from std::exception has no text to read and gets the
// fixed sentence.
QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("The board change could not be saved.");
    }
}

}  // namespace canvasevents

using namespace canvasevents;

// Answers whether a scene built from one set of inputs also serves for the other, which lets
// setInputs skip the rebuild. A new input that changes the picture has to be compared here too, or
// the board would go on showing the old picture after the input has changed.
bool FieldCanvasInputs::drawsLike(const FieldCanvasInputs& o) const {
    const auto sameMapping = [](const mapping::FieldMapping& a, const mapping::FieldMapping& b) {
        return a.homography().values() == b.homography().values() &&
               a.inverse().values() == b.inverse().values() && a.visiblePolygon() == b.visiblePolygon() &&
               a.orientation() == b.orientation();
    };
    // Function objects cannot be compared with each other, so what counts is whether both are set
    // or both are empty. Replacing one onCursor with another keeps the scene, while adding or
    // removing it forces a rebuild.
    const auto given = [](const auto& a, const auto& b) {
        return static_cast<bool>(a) == static_cast<bool>(b);
    };
    // A fade or a swinging net is worked out anew on every frame: neither is compared.
    if (arrowOpacity || o.arrowOpacity || !basketballNetMotions.empty() || !o.basketballNetMotions.empty()) {
        return false;
    }
    return fieldViewSportId == o.fieldViewSportId && sportId == o.sportId &&
           sameMapping(mapping, o.mapping) && orbitCamera == o.orbitCamera && brightness == o.brightness &&
           arrowScale == o.arrowScale && players == o.players && team == o.team && opponent == o.opponent &&
           blockedLaneLabel == o.blockedLaneLabel && localizations == o.localizations && placements == o.placements &&
           playerReferences == o.playerReferences && selectedPlacementId == o.selectedPlacementId &&
           selectedPlacementIds == o.selectedPlacementIds && selectPlayersMode == o.selectPlayersMode &&
           arrows == o.arrows && notes == o.notes && selectedArrowId == o.selectedArrowId &&
           selectedNoteId == o.selectedNoteId && tool == o.tool &&
           runOnlyPlacementIds == o.runOnlyPlacementIds && appearance == o.appearance &&
           showShirtNumbers == o.showShirtNumbers && posed == o.posed && ballHeightM == o.ballHeightM &&
           ballCarrierPlacementId == o.ballCarrierPlacementId && playing == o.playing &&
           draftLineStyle == o.draftLineStyle && frameId == o.frameId && stillBoard == o.stillBoard &&
           keepMarkersInside == o.keepMarkersInside && framingPlacements == o.framingPlacements &&
           presentation == o.presentation && placementAliases == o.placementAliases && layers == o.layers &&
           ownKit == o.ownKit && ownGoalkeeperKit == o.ownGoalkeeperKit && opponentKit == o.opponentKit &&
           opponentGoalkeeperKit == o.opponentGoalkeeperKit && controlsBottomInset == o.controlsBottomInset &&
           controlsOnLeft == o.controlsOnLeft && showCameraControls == o.showCameraControls &&
           liveOverlay == o.liveOverlay && given(onSelectPlacement, o.onSelectPlacement) &&
           given(onPlacementMoved, o.onPlacementMoved) && given(onCatalogDrop, o.onCatalogDrop) &&
           given(onCameraChanged, o.onCameraChanged) && given(onCameraReset, o.onCameraReset) &&
           given(onSaveCameraPreset, o.onSaveCameraPreset) && given(onMarqueeSelect, o.onMarqueeSelect) &&
           given(onBeforeEdit, o.onBeforeEdit) && given(onSelectArrow, o.onSelectArrow) &&
           given(onSelectNote, o.onSelectNote) && given(onCreateArrow, o.onCreateArrow) &&
           given(onMoveArrow, o.onMoveArrow) && given(onNoteMoved, o.onNoteMoved) &&
           given(onNoteStyleChanged, o.onNoteStyleChanged) && given(onArrowMenu, o.onArrowMenu) &&
           given(onTapEmpty, o.onTapEmpty) && given(onEraseStart, o.onEraseStart) &&
           given(onEraseArrow, o.onEraseArrow) && given(onEraseNote, o.onEraseNote) &&
           given(onStepTChanged, o.onStepTChanged) && given(onNoteDrop, o.onNoteDrop) &&
           given(onBlockedZonePlaced, o.onBlockedZonePlaced) && given(onLiveGesture, o.onLiveGesture) &&
           given(onLockedEntity, o.onLockedEntity) && given(onCursor, o.onCursor);
}

// Sets up input handling and four timers, then builds a first scene from the default inputs,
// before the host has called setInputs. Glides and double taps read the time through _nowMs, which
// gives milliseconds of the system clock.
FieldCanvas::FieldCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), _nowMs([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    setObjectName(QStringLiteral("field-canvas"));
    installFieldCanvasAccessibility();
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    // With this on, fingers arrive in touchEvent with their own ids. Otherwise Qt would offer them
    // as synthesised mouse events, and pointerDown would take them for a mouse press, which arms
    // no long press.
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    setFlag(ItemAcceptsDrops, true);
    setFlag(ItemIsFocusScope, true);
    setActiveFocusOnTab(true);
    _controlsRestoreTimer.setSingleShot(true);
    _controlsRestoreTimer.setInterval(BoardPointer::kControlsRestoreMs);
    // Runs kControlsRestoreMs after the last restoreControlsSoon: starting the timer again
    // restarts the wait, and dimControls stops it. The controls may have been restored already,
    // hence the check before the signal is sent.
    connect(&_controlsRestoreTimer, &QTimer::timeout, this, [this] {
        if (_controlsDimmed) {
            _controlsDimmed = false;
            Q_EMIT controlsDimmedChanged();
            markDirty();
            flush();
        }
    });
    _glideTimer.setInterval(16);
    connect(&_glideTimer, &QTimer::timeout, this, [this] {
        const qint64 now = _nowMs();
        // A glide leaves the list once its full time has passed: one started at 1000 is dropped on
        // the first tick at or after 1000 + kGlideMs. The timer stops only when the live layer has
        // no glide of its own left either.
        std::erase_if(_glides, [&](const auto& entry) { return now - entry.second.startedMs >= kGlideMs; });
        if (_glides.empty() && !_liveLayer.gliding(now)) {
            _glideTimer.stop();
        }
        // Called on the stopping tick as well, so that the last frame, with the glides over, is
        // painted too. This asks for a repaint and does not mark the scene dirty.
        update();
    });
    _anchorFadeTimer.setSingleShot(true);
    _anchorFadeTimer.setInterval(16);
    // The timer is single shot, so it gives one rebuild per start; a fade that goes on has to
    // start it again.
    connect(&_anchorFadeTimer, &QTimer::timeout, this, [this] {
        markDirty();
        flush();
    });
    _lineLongPressTimer.setSingleShot(true);
    _lineLongPressTimer.setInterval(BoardPointer::kLineLongPressMs);
    // A finger held still on a line opens its options. The press is ended before the menu opens:
    // with _activePointer empty, the later lift of the same finger is turned away by pointerUp and
    // does not count as a tap.
    connect(&_lineLongPressTimer, &QTimer::timeout, this, [this] {
        if (!_longPressArrow) {
            return;
        }
        // Copied first, because the reset on the next line destroys the stored arrow that
        // openArrowOptions still needs.
        const db::TacticAction arrow = *_longPressArrow;
        _longPressArrow.reset();
        _activePointer.reset();
        _pressPosition.reset();
        _draftStroke.reset();
        _shaftPress.reset();
        markDirty();
        flush();
        openArrowOptions(arrow, _longPressGlobal);
    });
    rebuild();
}

FieldCanvas::~FieldCanvas() {
    _glideTimer.stop();
    _anchorFadeTimer.stop();
    _controlsRestoreTimer.stop();
    _lineLongPressTimer.stop();
    // A QPromise destroyed unfinished leaves its future canceled. Finishing it here gives a caller
    // of waitForIdle a normal end even when the canvas goes away in the middle of a write.
    if (_idlePromise) {
        _idlePromise->finish();
    }
}

// Takes the host's new state. The order matters: changes of mode and tool are found by comparing
// with the old inputs, so those checks come before the swap, while the checks on landed drags and
// erased items need the new rows and come after it.
void FieldCanvas::setInputs(FieldCanvasInputs inputs) {
    // The same board with new callbacks: they are taken, and the scene stays as it is. A scene built
    // while the camera moved is built once more, to keep its pictures now that it stands still.
    if (!_dirty && _sceneSteady && inputs.drawsLike(_inputs)) {
        _inputs = std::move(inputs);
        return;
    }
    // A press means something else once the mode has changed, so a marquee or a selection press
    // begun in one mode is dropped and cannot end in the other.
    if (inputs.selectPlayersMode != _inputs.selectPlayersMode) {
        _marqueeStart.reset();
        _marqueeEnd.reset();
        _selectionPress = false;
        _activePointer.reset();
        _pressPosition.reset();
        _pressedPlacement.reset();
    }
    // A half-drawn arrow, a blocked-lane draft or a handle drag belongs to the tool that began it
    // and does not survive a change of tool.
    if (inputs.tool != _inputs.tool) {
        clearDraft();
        _blockedDraft = false;
        _blockedDraftSourceId.reset();
        _handleDrag.reset();
        cancelLongPress();
    }
    _inputs = std::move(inputs);
    // A released drag whose write has come back in these rows ends now: they stand where it showed
    // them, so the write's own end has nothing left to rebuild.
    if (_markerDrag && _commitPending && !_activePointer && markerDragLanded()) {
        _markerDrag.reset();
        // Tells the end of that write, in commitDrag, that its drag is already gone, so that it
        // does not clear a newer drag begun in the meantime.
        _markerDragLanded = true;
    }
    // An erased item stays hidden until the host's list no longer holds it.
    std::erase_if(_erasedArrowIds, [&](const std::string& id) {
        return std::none_of(_inputs.arrows.begin(), _inputs.arrows.end(),
                            [&](const db::TacticAction& arrow) { return arrow.id == id; });
    });
    std::erase_if(_erasedNoteIds, [&](const std::string& id) {
        return std::none_of(_inputs.notes.begin(), _inputs.notes.end(),
                            [&](const db::TacticNote& note) { return note.id == id; });
    });
    markDirty();
    flush();
}

// Ready at once when no move is pending and no erase is running. Otherwise callers share one
// promise, which settleIdle finishes once both conditions are clear. A step badge write counts for
// neither, so it is not waited for.
QFuture<void> FieldCanvas::waitForIdle() {
    if (!_commitPending && _pendingErases == 0) {
        return QtFuture::makeReadyFuture();
    }
    if (!_idlePromise) {
        _idlePromise = std::make_shared<QPromise<void>>();
        _idlePromise->start();
    }
    return _idlePromise->future();
}

// Returns whether an arrow was being drawn from a seat. With none under way the scene is left
// alone, so the caller can use the key or click that led here for something else.
bool FieldCanvas::cancelPendingCreate() {
    if (!_anchorDrag) {
        return false;
    }
    _anchorDrag.reset();
    clearDraft();
    markDirty();
    flush();
    return true;
}

QRectF FieldCanvas::pitchRect() const {
    return {_pitchBox.left, _pitchBox.top, _pitchBox.width, _pitchBox.height};
}

std::vector<std::string> FieldCanvas::sceneKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_scene.size());
    for (const CanvasSceneEntry& entry : _scene) {
        keys.push_back(entry.key);
    }
    return keys;
}

// The pointer leads into _scene, so it must not be kept across a rebuild. An unknown key gives
// null.
const CanvasSceneEntry* FieldCanvas::sceneEntry(std::string_view key) const {
    for (const CanvasSceneEntry& entry : _scene) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

// Gives the point by which the marker is grabbed, not its stored position. It is empty for an
// unknown id or a marker without a grab point; unlike placementHitBox, it does not ask whether the
// marker is drawn.
std::optional<QPointF> FieldCanvas::placementScreen(std::string_view placementId) const {
    const MarkerView* marker = markerOf(placementId);
    if (marker == nullptr || !marker->grab) {
        return std::nullopt;
    }
    return QPointF(marker->grab->x, marker->grab->y);
}

std::optional<QRectF> FieldCanvas::placementHitBox(std::string_view placementId) const {
    const MarkerView* marker = markerOf(placementId);
    if (marker == nullptr || !marker->drawn || !marker->box) {
        return std::nullopt;
    }
    return QRectF(marker->box->left, marker->box->top, marker->box->width, marker->box->height);
}

std::optional<QPointF> FieldCanvas::canonicalScreen(Point2 canonical) const {
    const auto screen = _anchors->screenOf(canonical);
    if (!screen) {
        return std::nullopt;
    }
    return QPointF(screen->x, screen->y);
}

// Returns the lifted line of the last build, the same points that hitArrowAt tests, or an empty
// list for an unknown arrow. pointerDown keeps a copy as the rail along which a step badge is
// dragged.
std::vector<QPointF> FieldCanvas::arrowTrack(std::string_view arrowId) const {
    std::vector<QPointF> track;
    if (const ArrowView* view = arrowViewOf(arrowId)) {
        for (const Point2& p : view->lifted) {
            track.emplace_back(p.x, p.y);
        }
    }
    return track;
}

void FieldCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move inside the parent leaves local coordinates as they were, so the scene is rebuilt
    // for a new size only.
    if (newGeometry.size() != oldGeometry.size()) {
        markDirty();
        flush();
    }
}

void FieldCanvas::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // Entering a window is handled as well as a change of ratio, since the new window may have
    // another pixel ratio than the pictures were made for. Leaving a window comes with a null
    // window and is skipped.
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window != nullptr)) {
        if (QQuickWindow* shown = window()) {
            setPictureScale(shown->effectiveDevicePixelRatio());
        }
    }
}

void FieldCanvas::setPictureScale(double scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // a plain test for scale <= 0 would let NaN through.
    if (!(scale > 0.0) || scale == _sprites.scale()) {
        return;
    }
    _sprites.setScale(scale);
    markDirty();
    flush();
}

void FieldCanvas::setReferencePaint(bool reference) {
    if (reference == _referencePaint) {
        return;
    }
    _referencePaint = reference;
    markDirty();
    flush();
}

// Pointer events: every press goes through the one field listener.

void FieldCanvas::mousePressEvent(QMouseEvent* event) {
    // An ignored press is offered by Qt to the items beneath, so a tool that does not capture the
    // field leaves the press to them.
    if (!capturesField(_inputs.tool)) {
        event->ignore();
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // Control with the left button counts as a secondary press, just like the right button. A
    // secondary press on an arrow opens its options in pointerDown.
    const bool secondary =
        event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && control);
    // The id 0 stands for the mouse. The three flags at the end are secondary, fine and
    // buttonDown; fine is true for the mouse and false for a finger, and the long press on lines
    // is armed only when it is false.
    pointerDown({0, event->position(), event->globalPosition(), secondary, true, true});
    event->accept();
}

void FieldCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Passes on whether a button is held, because innerPointerMove and the note handles ignore
    // moves without one.
    pointerMove(
        {0, event->position(), event->globalPosition(), false, true, event->buttons() != Qt::NoButton});
}

void FieldCanvas::mouseReleaseEvent(QMouseEvent* event) {
    pointerUp({0, event->position(), event->globalPosition(), false, true, false});
}

void FieldCanvas::mouseUngrabEvent() {
    // An empty _activePointer does not equal 0, so nothing happens after a normal release, which
    // has already cleared it. What is left is a mouse grab taken away in the middle of a press.
    if (_activePointer == 0) {
        pointerCancel();
    }
}

void FieldCanvas::touchEvent(QTouchEvent* event) {
    if (!capturesField(_inputs.tool)) {
        event->ignore();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        // Touch ids start at 1 so they never meet the mouse's 0.
        const PointerEvent pointer{
            point.id() + 1, point.position(), point.globalPosition(), false, false, true};
        switch (point.state()) {
            case QEventPoint::Pressed:
                pointerDown(pointer);
                break;
            case QEventPoint::Updated:
                pointerMove(pointer);
                break;
            case QEventPoint::Released:
                pointerUp(pointer);
                break;
            default:
                break;
        }
    }
    // The system has taken the touch away. pointerCancel decides what is dropped and what is still
    // handed over.
    if (event->type() == QEvent::TouchCancel) {
        pointerCancel();
    }
    event->accept();
}

void FieldCanvas::touchUngrabEvent() {
    // Ids above 0 belong to fingers, so losing the touch grab leaves a press held by the mouse
    // alone.
    if (_activePointer && *_activePointer > 0) {
        pointerCancel();
    }
}

void FieldCanvas::hoverMoveEvent(QHoverEvent* event) {
    reportCursor(pt(event->position()));
    QQuickPaintedItem::hoverMoveEvent(event);
}

void FieldCanvas::hoverLeaveEvent(QHoverEvent* event) {
    // An empty value tells the host that the pointer is no longer over the board.
    if (_inputs.onCursor) {
        _inputs.onCursor(std::nullopt);
    }
    QQuickPaintedItem::hoverLeaveEvent(event);
}

void FieldCanvas::keyPressEvent(QKeyEvent* event) {
    // The canvas's own Escape only closes a blocked-lane draft; every other key passes on.
    if (event->key() == Qt::Key_Escape && _blockedDraft) {
        _blockedDraft = false;
        _blockedDraftSourceId.reset();
        markDirty();
        flush();
        event->accept();
        return;
    }
    event->ignore();
}

// Decides what a press grabs. The first test that hits wins: step badge, note handle, select mode,
// eraser, blocked-lane draft, secondary press on an arrow, handle and shaft of the selected arrow,
// source seat, ball, player, note, and last a bare line. Moving a test changes what can be reached
// where things overlap. A press that arrives while another pointer is active is ignored, so a
// second finger does not disturb the first.
void FieldCanvas::pointerDown(const PointerEvent& event) {
    const Point2 local = pt(event.local);
    if (!capturesField(_inputs.tool) || _activePointer) {
        return;
    }
    // A source seat under the press wins over a step badge beside it: the badge of the player's own
    // arrow may cover his hand, and the badge is still reached from its other side.
    const std::optional<SourceSeat> seat = sourceSeatAt(local);
    if (const auto badge = seat ? std::nullopt : hitStepBadgeAt(local)) {
        // The badge's own drag: the field does nothing else with this press.
        _stepTDrag = StepTDrag{*badge, std::nullopt, arrowTrack(*badge)};
        // Kept apart from _activePointer, which stays empty during a badge drag. pointerMove and
        // pointerUp therefore look for the badge drag before they compare the active pointer.
        _stepTPointer = event.id;
        return;
    }
    _activePointer = event.id;
    _pressPosition = local;
    dimControls();
    const auto done = [this] {
        flush();
    };

    // Note handles come before select mode, but not before the eraser or an open blocked-lane
    // draft, where a press on the same spot erases or picks a player.
    if (_inputs.tool != FieldTool::eraser && !_blockedDraft && grabNoteHandle(local)) {
        return done();
    }
    // A press on a player is only remembered here: he is selected when the press ends, or when it
    // turns into a drag. A press beside the players starts a marquee, at first with both corners
    // on the same point.
    if (_inputs.selectPlayersMode) {
        if (const auto hit = hitPlacementAt(local)) {
            _pressedPlacement = _inputs.placements[*hit];
            _selectionPress = true;
        } else {
            _marqueeStart = local;
            _marqueeEnd = local;
            markDirty();
        }
        return done();
    }
    // The first item is erased on the press itself, so a tap without a move erases too.
    if (_inputs.tool == FieldTool::eraser) {
        eraseAt(local);
        return done();
    }
    // Picks two players one after the other: the first press sets the source, the next one on
    // another player places the zone. Pressing the source again changes nothing, and a press
    // beside the players ends the draft. The pointer is given up at once, so moves and the release
    // of this press do nothing.
    if (_blockedDraft) {
        _activePointer.reset();
        const auto hit = hitPlacementAt(local);
        if (!hit) {
            _blockedDraft = false;
            _blockedDraftSourceId.reset();
        } else {
            const db::TacticPlacement& player = _inputs.placements[*hit];
            if (!_blockedDraftSourceId) {
                _blockedDraftSourceId = player.id;
            } else if (*_blockedDraftSourceId != player.id) {
                const db::TacticPlacement* source = placementById(*_blockedDraftSourceId);
                const Point2 target{player.canonicalX, player.canonicalY};
                // The zone starts halfway between the two: a source at (0.2, 0.4) and a target at
                // (0.6, 0.8) give (0.4, 0.6). If the source's row is gone, the target's own place
                // is used.
                const Point2 middle = source != nullptr ? (standOf(*source) + target) * 0.5 : target;
                // Copied because the reset below clears the id. The draft is closed before the
                // host is called, so new inputs that arrive from within the callback meet a
                // finished draft.
                const std::string sourceId = *_blockedDraftSourceId;
                _blockedDraft = false;
                _blockedDraftSourceId.reset();
                markDirty();
                flush();
                if (_inputs.onBlockedZonePlaced) {
                    _inputs.onBlockedZonePlaced(sourceId, player.id, middle);
                }
                return;
            }
        }
        markDirty();
        return done();
    }
    if (event.secondary) {
        // On a hit the options open and the pointer is given up. A secondary press that misses the
        // arrows goes on through the ordinary tests below.
        if (const auto arrow = hitArrowAt(local, BoardPointer::kArrowHitPx)) {
            _activePointer.reset();
            openArrowOptions(*arrow, pt(event.global));
            return done();
        }
    }
    if (grabHandle(local)) {
        // A finger held on the handle opens the arrow's options through the long press; the mouse
        // has its secondary press for that. The same goes for the shaft below.
        if (!event.fine) {
            if (const db::TacticAction* arrow = selectedArrow()) {
                armLineLongPress(*arrow, pt(event.global));
            }
        }
        return done();
    }
    if (grabShaft(local)) {
        if (!event.fine) {
            if (const db::TacticAction* arrow = selectedArrow()) {
                armLineLongPress(*arrow, pt(event.global));
            }
        }
        return done();
    }
    if (seat) {
        beginAnchorPress(seat->slot, local, seat->foot);
        return done();
    }
    // The ball is tested before the players, so where both lie under the press the ball is taken.
    if (const auto ball = hitBallAt(local)) {
        db::TacticPlacement target = _inputs.placements[*ball];
        // A presentation selects players: the one under the press, else the ball's carrier.
        if (_inputs.presentation) {
            if (const auto player = hitPlacementAt(local)) {
                target = _inputs.placements[*player];
            } else if (const db::TacticPlacement* carrier = seatedCarrier(target)) {
                target = *carrier;
            }
        }
        _pressedPlacement = target;
        // Outside select mode the selection is reported on the press, before it is known whether a
        // drag follows.
        if (_inputs.onSelectPlacement) {
            _inputs.onSelectPlacement(target);
        }
        return done();
    }
    if (const auto player = hitPlacementAt(local)) {
        _pressedPlacement = _inputs.placements[*player];
        if (_inputs.onSelectPlacement) {
            _inputs.onSelectPlacement(*_pressedPlacement);
        }
        return done();
    }
    if (const auto note = hitNoteAt(local)) {
        _pressedNote = *note;
        if (_inputs.onSelectNote) {
            _inputs.onSelectNote(*note);
        }
        return done();
    }
    // A finger on a bare line only arms the long press. If it lifts earlier, pointerUp finds the
    // line again and selects it.
    if (!event.fine) {
        if (const auto arrow = hitArrowAt(local, BoardPointer::kArrowHitPx)) {
            armLineLongPress(*arrow, pt(event.global));
        }
    }
    done();
}

// Carries on whatever the press began. The cursor is reported first, so the host also hears of
// moves by a pointer that holds nothing.
void FieldCanvas::pointerMove(const PointerEvent& event) {
    const Point2 local = pt(event.local);
    reportCursor(local);
    if (_stepTDrag && _stepTPointer == event.id) {
        std::vector<Point2> track;
        for (const QPointF& p : _stepTDrag->track) {
            track.push_back(pt(p));
        }
        // The pointer is projected onto the track taken at the press, so the badge keeps to the
        // line even when the pointer strays from it.
        _stepTDrag->t = projectOntoPolyline(track, local);
        markDirty();
        return flush();
    }
    // An empty _activePointer equals no id, so moves without a press end here.
    if (_activePointer != event.id) {
        return;
    }
    if (_marqueeStart) {
        _marqueeEnd = local;
        markDirty();
        return flush();
    }
    if (!capturesField(_inputs.tool)) {
        return;
    }
    // Beyond the slop the finger is dragging, so the timer is stopped and the options do not open
    // in the middle of the drag.
    if (_lineLongPressTimer.isActive() && _pressPosition &&
        distance(local, *_pressPosition) > BoardPointer::kDragSlopPx) {
        cancelLongPress();
    }
    if (_inputs.tool == FieldTool::eraser) {
        eraseAt(local);
        return flush();
    }
    if (_noteEdit) {
        if (event.buttonDown) {
            moveNoteEdit(local);
        }
        return flush();
    }
    if (_anchorDrag) {
        moveAnchorDrag(local);
        return flush();
    }
    if (_handleDrag) {
        auto canonical = canonicalFromLocal(local);
        // The start and the end have snaps of their own; the other handles take the plain point
        // under the pointer.
        if (canonical && _handleDrag->handle == ArrowHandle::start) {
            canonical = snapArrowStart(*canonical, _handleDrag->arrow);
        } else if (canonical && _handleDrag->handle == ArrowHandle::end) {
            canonical = snapHandleEnd(*canonical, local, _handleDrag->arrow);
        }
        // Called even when the pointer has no place on the field, since it is given the local
        // point as well. The live report below needs a field point and is skipped then.
        dragHandleTo(canonical, local);
        if (canonical) {
            reportMove(_handleDrag->arrow.id, TacticGestureKind::arrow, *canonical);
        }
        markDirty();
        return flush();
    }
    if (_shaftPress) {
        cancelLongPress();
        const LineKind kind = lineKindFromStored(_shaftPress->arrow.kind);
        // A pull on the shaft becomes a bend only beyond the slop, for a path of at most three
        // entries, and not for a ball flight. In the other cases the press stays a press and its
        // release just clears it.
        if (distance(local, _shaftPress->pressPoint) > BoardPointer::kDragSlopPx &&
            _shaftPress->path.size() <= 3 && !isBallFlightKind(kind)) {
            // Copied and reset before the lock is checked, so a locked arrow is reported once and
            // not again on further moves of the same press.
            const ShaftPress press = *_shaftPress;
            _shaftPress.reset();
            if (!refuseLockedDrag(press.arrow.id)) {
                // The host hears of the edit before the first change and once per drag. The marker
                // and note drags in innerPointerMove keep to the same order.
                if (_inputs.onBeforeEdit) {
                    _inputs.onBeforeEdit();
                }
                const ArrowLift lift = TacticArrowLine::lift(press.arrow);
                _handleDrag =
                    HandleDrag{press.arrow, ArrowHandle::bend, std::nullopt, press.path, lift, local, local,
                               local,       press.path,        lift};
                if (const auto canonical = canonicalFromLocal(local)) {
                    dragHandleTo(*canonical, local);
                }
            }
            markDirty();
        }
        return flush();
    }
    if (_pressedPlacement || _pressedNote) {
        innerPointerMove(event);
    }
    flush();
}

// Turns a press on a player, ball or note into a drag once it has moved by the slop, and from then
// on feeds that drag.
void FieldCanvas::innerPointerMove(const PointerEvent& event) {
    const Point2 local = pt(event.local);
    if (!event.buttonDown || !_pressPosition) {
        return;
    }
    // With another tool a press still selects, but no marker or note drag starts from it.
    const bool dragTool = _inputs.tool == FieldTool::players || _inputs.tool == FieldTool::arrows;
    if (_pressedPlacement && !_markerDrag) {
        if (!dragTool || distance(local, *_pressPosition) < BoardPointer::kDragSlopPx) {
            return;
        }
        const db::TacticPlacement placement = *_pressedPlacement;
        bool refused = refuseLockedDrag(placement.id);
        // A selected player takes the whole selection along, so one locked member holds back the
        // drag. The first locked one found is reported to the host.
        if (!refused && _inputs.selectedPlacementIds.contains(placement.id)) {
            for (const std::string& id : _inputs.selectedPlacementIds) {
                if (_inputs.liveOverlay.isLocked(id)) {
                    refused = refuseLockedDrag(id);
                    break;
                }
            }
        }
        if (refused) {
            // Forgetting the press here means the refusal is reported once, not on each later
            // move.
            _pressedPlacement.reset();
            return;
        }
        // A drag in select mode that begins on an unselected player selects him first. Clearing
        // _selectionPress afterwards keeps innerPointerUp from reporting him a second time.
        if (_selectionPress && !isSelected(placement.id) && _inputs.onSelectPlacement) {
            _inputs.onSelectPlacement(placement);
        }
        _selectionPress = false;
        if (_inputs.onBeforeEdit) {
            _inputs.onBeforeEdit();
        }
        // The offset between the press and the grab point is kept, so the marker does not jump
        // under the pointer. Pressed at (105, 52) with the grab point at (100, 50), the offset is
        // (5, 2); with the pointer at (205, 152) the marker is then held at (200, 150).
        const MarkerView* marker = markerOf(placement.id);
        const Point2 grab = marker != nullptr && marker->grab ? *marker->grab : *_pressPosition;
        _markerDrag = MarkerDrag{placement, *_pressPosition - grab, standOf(placement)};
        moveDrag(local);
        return;
    }
    if (_markerDrag) {
        moveDrag(local);
        return;
    }
    if (_pressedNote && !_noteDrag) {
        const db::TacticNote note = *_pressedNote;
        const BoardNoteStyle style = BoardNoteStyle::fromStored(note);
        // A blocked zone with both a source and a target is bound to those two players and cannot
        // be dragged on its own.
        if (style.kind == BoardNoteKind::blocked && note.sourcePlacementId && note.targetPlacementId) {
            return;
        }
        if (!dragTool || distance(local, *_pressPosition) < BoardPointer::kDragSlopPx) {
            return;
        }
        if (refuseLockedDrag(note.id)) {
            _pressedNote.reset();
            return;
        }
        if (_inputs.onBeforeEdit) {
            _inputs.onBeforeEdit();
        }
        const Point2 at{note.canonicalX, note.canonicalY};
        Point2 grab = local;
        // Space and blocked notes lie on the ground and go through the field projection. The
        // others store fractions of the pitch box: with left 20 and width 400, an x of 0.25 is at
        // 120.
        if (style.kind == BoardNoteKind::space || style.kind == BoardNoteKind::blocked) {
            grab = _anchors->screenOf(at).value_or(local);
        } else {
            grab = {_pitchBox.left + at.x * _pitchBox.width, _pitchBox.top + at.y * _pitchBox.height};
        }
        _noteDrag = NoteDrag{note, *_pressPosition - grab, at};
        moveNoteDrag(local);
        return;
    }
    if (_noteDrag) {
        moveNoteDrag(local);
    }
}

// Works out where the dragged marker now stands. Nothing is written: drag.point changes, and
// standOf shows it, along with any group that moves too, to the rest of the canvas. _markerDrag
// must be set.
void FieldCanvas::moveDrag(Point2 local) {
    MarkerDrag& drag = *_markerDrag;
    const Point2 p = local - drag.grabOffset;
    const sports::SportInteractionBounds bounds(sports::SportRegistry::require(_inputs.sportId));
    const bool ball = FieldObjects::isObjectRole(drag.placement.roleCode);
    if (ball) {
        // The ball seats at a player or an arrow's end whose seat lies within 22 px of the pointer.
        if (const auto seat = snapBallToAnchor(p)) {
            drag.point = *seat;
            markDirty();
            reportMove(drag.placement.id, TacticGestureKind::placement, drag.point);
            return;
        }
    }
    const auto canonical = canonicalFromLocal(p);
    // Where the pointer has no place on the field, the marker keeps its last point.
    if (!canonical) {
        return;
    }
    Point2 point = ball ? bounds.ball(*canonical) : bounds.player(*canonical);
    if (!ball && _inputs.selectedPlacementIds.contains(drag.placement.id)) {
        std::vector<db::TacticPlacement> group;
        for (const db::TacticPlacement& placement : _inputs.placements) {
            if (_inputs.selectedPlacementIds.contains(placement.id)) {
                group.push_back(placement);
            }
        }
        // The shift is measured from the stored place, not from the last point shown, so repeated
        // moves do not add up. playerGroupDelta gets the wanted shift and the whole selection, and
        // its answer is the shift that is used.
        const Point2 stored{drag.placement.canonicalX, drag.placement.canonicalY};
        point = stored + playerGroupDelta(group, point - stored);
    }
    drag.point = point;
    markDirty();
    reportMove(drag.placement.id, TacticGestureKind::placement, point);
}

void FieldCanvas::moveNoteDrag(Point2 local) {
    NoteDrag& drag = *_noteDrag;
    const Point2 p = local - drag.grabOffset;
    const BoardNoteKind kind = BoardNoteStyle::fromStored(drag.note).kind;
    // The coordinates depend on the note's kind: canonical field points for space and blocked
    // notes, fractions of the pitch box for the rest. drag.point can therefore only be read
    // together with the kind, both here and by the host.
    if (kind == BoardNoteKind::space || kind == BoardNoteKind::blocked) {
        const auto canonical = canonicalFromLocal(p);
        if (!canonical) {
            return;
        }
        const sports::SportInteractionBounds bounds(sports::SportRegistry::require(_inputs.sportId));
        drag.point = bounds.player(*canonical);
    } else {
        const auto fraction = pitchFromLocal(p);
        if (!fraction) {
            return;
        }
        drag.point = *fraction;
    }
    markDirty();
    reportMove(drag.note.id, TacticGestureKind::note, drag.point);
}

// Settles the press by the state it left: badge, marquee, placement or note, then note handle,
// eraser, new arrow, handle or shaft. With none of these it was a plain tap.
void FieldCanvas::pointerUp(const PointerEvent& event) {
    if (_stepTDrag && _stepTPointer == event.id) {
        return commitStepBadge();
    }
    if (_activePointer != event.id || !capturesField(_inputs.tool)) {
        return;
    }
    const Point2 local = pt(event.local);
    if (_marqueeStart) {
        const Point2 start = *_marqueeStart;
        const Point2 end = _marqueeEnd.value_or(start);
        // A box too slight for marqueeSelects reports nothing at all, whereas an accepted box
        // without players reports an empty list.
        if (BoardHitTests::marqueeSelects(start, end)) {
            const double left = std::min(start.x, end.x);
            const double right = std::max(start.x, end.x);
            const double top = std::min(start.y, end.y);
            const double bottom = std::max(start.y, end.y);
            std::vector<std::string> ids;
            for (const MarkerView& marker : _markers) {
                if (marker.isBall || !marker.drawn) {
                    continue;
                }
                const auto screen = _anchors->screenOf(marker.canonical);
                // A player is inside when the point where he stands is inside, whatever the size
                // of his marker. The left and top edges count and the right and bottom do not: a
                // box from 10 to 50 takes a player at 10 but not one at 50.
                if (screen && screen->x >= left && screen->x < right && screen->y >= top &&
                    screen->y < bottom) {
                    ids.push_back(_inputs.placements[marker.index].id);
                }
            }
            if (_inputs.onMarqueeSelect) {
                _inputs.onMarqueeSelect(ids);
            }
        }
        _activePointer.reset();
        _pressPosition.reset();
        _marqueeStart.reset();
        _marqueeEnd.reset();
        markDirty();
        restoreControlsSoon();
        return flush();
    }
    if (_pressedPlacement || _pressedNote || _markerDrag || _noteDrag) {
        innerPointerUp();
        return flush();
    }
    _activePointer.reset();
    cancelLongPress();
    restoreControlsSoon();
    const std::optional<Point2> press = _pressPosition;
    if (_noteEdit) {
        _pressPosition.reset();
        commitNoteEdit(local);
    } else if (_inputs.tool == FieldTool::eraser) {
        _pressPosition.reset();
        _erasing = false;
    } else if (_anchorDrag) {
        _pressPosition.reset();
        _shaftPress.reset();
        commitAnchorDrag();
    } else if (_handleDrag) {
        _pressPosition.reset();
        _shaftPress.reset();
        const bool tap = press && distance(local, *press) <= BoardPointer::kDragSlopPx;
        // A real drag, a handle without a vertex and a bend are committed. What is left is a tap
        // on a vertex: the second one on the same vertex of the same arrow within
        // kVertexDoubleTapMs removes that point, while a first one is remembered and drops the
        // drag without a write.
        if (!tap || !_handleDrag->vertexIndex || _handleDrag->handle == ArrowHandle::bend) {
            commitHandle();
        } else if (_lastVertexTapAt && _lastVertexTapArrowId == _handleDrag->arrow.id &&
                   _lastVertexTapIndex == _handleDrag->vertexIndex &&
                   _nowMs() - *_lastVertexTapAt < BoardPointer::kVertexDoubleTapMs) {
            // Cleared so that a third quick tap starts a new count and does not remove another
            // point.
            _lastVertexTapAt.reset();
            _handleDrag->path =
                _handleDrag->path.withoutPoint(static_cast<std::ptrdiff_t>(*_handleDrag->vertexIndex));
            commitHandle();
        } else {
            _lastVertexTapAt = _nowMs();
            _lastVertexTapArrowId = _handleDrag->arrow.id;
            _lastVertexTapIndex = _handleDrag->vertexIndex;
            _handleDrag.reset();
            _draftStroke.reset();
            _draftSnap.reset();
            markDirty();
        }
    } else if (_shaftPress) {
        _pressPosition.reset();
        _shaftPress.reset();
        _draftStroke.reset();
        markDirty();
    } else {
        // The hit is judged where the pointer went down, so a small slide before the release does
        // not change what was tapped.
        const Point2 tap = press.value_or(local);
        _pressPosition.reset();
        // A tap that has no place on the field selects nothing and is not reported as an empty tap
        // either.
        if (!canonicalFromLocal(tap)) {
            _draftStroke.reset();
            markDirty();
        } else if (const auto arrow = hitArrowAt(tap, BoardPointer::kArrowHitPx)) {
            _draftStroke.reset();
            markDirty();
            // The scene is brought up to date before the host is called, since the callback may
            // come straight back with new inputs.
            flush();
            if (_inputs.onSelectArrow) {
                _inputs.onSelectArrow(*arrow);
            }
        } else if (_inputs.onTapEmpty) {
            _inputs.onTapEmpty();
        }
    }
    flush();
}

void FieldCanvas::innerPointerUp() {
    // Still set only when the press never became a drag, so this is the plain click in select
    // mode.
    if (_selectionPress && _pressedPlacement && _inputs.onSelectPlacement) {
        _inputs.onSelectPlacement(*_pressedPlacement);
    }
    _selectionPress = false;
    // Has to be cleared before settleWaitingDrag, which does nothing while a pointer is active.
    _activePointer.reset();
    _pressPosition.reset();
    _pressedPlacement.reset();
    _pressedNote.reset();
    restoreControlsSoon();
    // A drag released while an earlier write is pending is written once that write has ended.
    if (_noteDrag || _markerDrag) {
        _releasedDragWaits = true;
        settleWaitingDrag();
    }
}

void FieldCanvas::pointerCancel() {
    if (_stepTDrag) {
        // A cancelled badge drag still reports where it was dragged to.
        commitStepBadge();
    }
    if (!_activePointer) {
        return;
    }
    _activePointer.reset();
    _pressPosition.reset();
    cancelLongPress();
    restoreControlsSoon();
    if (_noteEdit) {
        // A cancelled handle drag still hands over what it changed.
        commitNoteEdit(std::nullopt);
    }
    _marqueeStart.reset();
    _marqueeEnd.reset();
    _selectionPress = false;
    _handleDrag.reset();
    _anchorDrag.reset();
    _shaftPress.reset();
    _pressedPlacement.reset();
    _pressedNote.reset();
    // During a write the drag on show may be the very one being written, so it stays for now.
    // settleWaitingDrag removes it after the write if it was never released.
    if (!_commitPending) {
        _markerDrag.reset();
        _noteDrag.reset();
    }
    clearDraft();
    _erasing = false;
    markDirty();
    flush();
}

// Runs on the press and on the moves of the eraser, and takes at most one item per call, notes
// before arrows.
void FieldCanvas::eraseAt(Point2 local) {
    // The host hears of a stroke when it meets its first item, so a stroke over bare field is
    // never announced. pointerUp clears _erasing, and the next stroke is announced anew.
    const auto beginStroke = [this] {
        if (!_erasing) {
            _erasing = true;
            if (_inputs.onEraseStart) {
                _inputs.onEraseStart();
            }
        }
    };
    // A note already erased counts as a miss here, so it is not written twice while its row is
    // still in the host's list, and an arrow under it can be reached.
    if (const auto note = hitNoteAt(local); note && !_erasedNoteIds.contains(note->id)) {
        beginStroke();
        const db::TacticNote row = *note;
        eraseItem(_erasedNoteIds, row.id,
                  _inputs.onEraseNote
                      ? std::function<QFuture<void>()>([this, row] { return _inputs.onEraseNote(row); })
                      : nullptr);
        return;
    }
    if (const auto arrow = hitArrowAt(local, BoardPointer::kEraserArrowHitPx);
        arrow && !_erasedArrowIds.contains(arrow->id)) {
        beginStroke();
        const db::TacticAction row = *arrow;
        eraseItem(_erasedArrowIds, row.id,
                  _inputs.onEraseArrow
                      ? std::function<QFuture<void>()>([this, row] { return _inputs.onEraseArrow(row); })
                      : nullptr);
    }
}

// Hides the item first and writes afterwards. Without a callback it simply stays hidden until
// setInputs finds its row gone. The set is held by reference until the write ends, so it must be a
// member of this canvas; awaitHostWrite runs the continuation only while the canvas lives.
void FieldCanvas::eraseItem(std::set<std::string>& erased, const std::string& id,
                            const std::function<QFuture<void>()>& write) {
    erased.insert(id);
    markDirty();
    flush();
    if (!write) {
        return;
    }
    // Each erase is awaited: a failed one shows its item again and is reported, so it never looks
    // done; a successful one stays hidden until the host's list drops the item.
    ++_pendingErases;
    awaitHostWrite(write(), [this, &erased, id](bool failed) {
        --_pendingErases;
        if (failed) {
            erased.erase(id);
            markDirty();
        }
        settleIdle();
    });
}

// Hands the released drag to the host. _markerDrag stays set meanwhile, so the marker stands where
// it was dropped and does not jump back while the write runs. If the row has vanished or there is
// no callback, the drag is dropped without a write.
void FieldCanvas::commitDrag() {
    const MarkerDrag drag = *_markerDrag;
    if (placementById(drag.placement.id) == nullptr || !_inputs.onPlacementMoved) {
        _markerDrag.reset();
        markDirty();
        return;
    }
    setCommitPending(true);
    // Both flags are set before the host is called, because it may push its new rows from inside
    // the callback. setInputs then reads the pending flag and may raise this one, which a later
    // reset would wipe out.
    _markerDragLanded = false;
    awaitHostWrite(_inputs.onPlacementMoved(drag.placement, drag.point), [this](bool) {
        // Must come before settleWaitingDrag at the end, which does nothing while a commit still
        // counts as pending.
        finishCommit();
        // Once its rows have landed, the drag shown is a later one, which settles on its own.
        const bool later = std::exchange(_markerDragLanded, false);
        // The drag ends whether or not the write succeeded. After a failure the marker therefore
        // goes back to its stored place.
        if (_markerDrag && !later) {
            _markerDrag.reset();
            markDirty();
        }
        settleWaitingDrag();
    });
}

// Called after a release and after a move write has ended. It acts only when no pointer is down
// and no write is pending, so a waiting drag does not start its write on top of a running one.
void FieldCanvas::settleWaitingDrag() {
    if (_activePointer || _commitPending) {
        return;
    }
    // The flag is taken down before the commit, because a write that has already finished runs its
    // continuation at once and comes back into this method.
    if (std::exchange(_releasedDragWaits, false)) {
        if (_noteDrag) {
            return commitNoteDrag();
        }
        if (_markerDrag) {
            return commitDrag();
        }
    }
    // A drag cancelled while the write was pending.
    if (_noteDrag || _markerDrag) {
        _noteDrag.reset();
        _markerDrag.reset();
        markDirty();
    }
}

// True when the rows stand where standOf shows them, so that ending the drag moves nothing on the
// screen. The dragged row is compared with the drop point, and rows that do not follow the drag
// with themselves.
bool FieldCanvas::markerDragLanded() const {
    // Sums of doubles rarely match to the last digit: 0.1 + 0.2 misses 0.3 by about 6e-17, which
    // is far below this tolerance.
    constexpr double kSame = 1e-9;
    return std::all_of(_inputs.placements.begin(), _inputs.placements.end(),
                       [this](const db::TacticPlacement& placement) {
                           const Point2 shown = standOf(placement);
                           return std::abs(shown.x - placement.canonicalX) < kSame &&
                                  std::abs(shown.y - placement.canonicalY) < kSame;
                       });
}

// Works like commitDrag, but without the check for landed rows: the note is shown at its drop
// point until the write ends. A failed write puts it back at its stored place.
void FieldCanvas::commitNoteDrag() {
    const NoteDrag drag = *_noteDrag;
    const bool present = std::any_of(_inputs.notes.begin(), _inputs.notes.end(),
                                     [&](const db::TacticNote& note) { return note.id == drag.note.id; });
    if (!present || !_inputs.onNoteMoved) {
        _noteDrag.reset();
        markDirty();
        return;
    }
    setCommitPending(true);
    awaitHostWrite(_inputs.onNoteMoved(drag.note, drag.point), [this](bool) {
        finishCommit();
        _noteDrag.reset();
        markDirty();
        settleWaitingDrag();
    });
}

void FieldCanvas::awaitHostWrite(QFuture<void> write, std::function<void(bool failed)> after) {
    // No context object: the canvas may be gone before the write ends, which the guard checks.
    QPointer<FieldCanvas> self(this);
    // The continuation takes the future itself, so it also runs after a failed write; one without
    // an argument would be skipped by Qt. It runs at once if the write has already ended,
    // otherwise on the thread that ends it, so the host has to finish its futures on the canvas's
    // thread.
    write.then([self, after = std::move(after)](QFuture<void> finished) {
        if (!self) {
            return;
        }
        std::exception_ptr error;
        try {
            // Does not block, since the future has already finished. The call is there to rethrow
            // a stored exception.
            finished.waitForFinished();
        } catch (...) {
            error = std::current_exception();
        }
        // Runs before the flush, so that what it marks dirty is rebuilt, and before the signal, so
        // that a listener finds the canvas already settled.
        after(error != nullptr);
        self->flush();
        // The failure leaves through the signal, never out of an event handler.
        if (error) {
            Q_EMIT self->commitFailed(messageOf(error));
        }
    });
}

void FieldCanvas::setCommitPending(bool pending) {
    if (pending == _commitPending) {
        return;
    }
    _commitPending = pending;
    Q_EMIT commitPendingChanged();
}

void FieldCanvas::finishCommit() {
    setCommitPending(false);
    settleIdle();
}

void FieldCanvas::settleIdle() {
    if (_idlePromise && !_commitPending && _pendingErases == 0) {
        // Moved out of the member before it is finished: finishing runs the waiting continuations,
        // and one that calls waitForIdle again must not be given the promise that is just ending.
        const std::shared_ptr<QPromise<void>> promise = std::move(_idlePromise);
        promise->finish();
    }
}

// The arrow is selected before its menu is asked for, so the menu belongs to the selected arrow.
// The position is global, not local to the canvas.
void FieldCanvas::openArrowOptions(const db::TacticAction& arrow, Point2 global) {
    if (_inputs.onSelectArrow) {
        _inputs.onSelectArrow(arrow);
    }
    if (_inputs.onArrowMenu) {
        _inputs.onArrowMenu(arrow, global);
    }
}

void FieldCanvas::armLineLongPress(const db::TacticAction& arrow, Point2 global) {
    _longPressArrow = arrow;
    _longPressGlobal = global;
    _lineLongPressTimer.start();
}

void FieldCanvas::cancelLongPress() {
    _lineLongPressTimer.stop();
    _longPressArrow.reset();
}

// Also stops a pending restore, so a new press soon after a release keeps the controls dimmed
// without a flicker. The flush is left to the caller.
void FieldCanvas::dimControls() {
    _controlsRestoreTimer.stop();
    if (!_controlsDimmed) {
        _controlsDimmed = true;
        Q_EMIT controlsDimmedChanged();
        markDirty();
    }
}

void FieldCanvas::restoreControlsSoon() {
    _controlsRestoreTimer.start();
}

// Returns true when the entity is locked, and tells the host on each such call. Callers therefore
// clear the press after a refusal, so that one attempt gives one report.
bool FieldCanvas::refuseLockedDrag(const std::string& id) {
    if (!_inputs.liveOverlay.isLocked(id)) {
        return false;
    }
    if (_inputs.onLockedEntity) {
        _inputs.onLockedEntity(id);
    }
    return true;
}

void FieldCanvas::reportMove(const std::string& id, TacticGestureKind kind, Point2 point) {
    if (_inputs.onLiveGesture) {
        _inputs.onLiveGesture(id, kind, point);
    }
}

void FieldCanvas::reportCursor(std::optional<Point2> local) {
    if (!_inputs.onCursor) {
        return;
    }
    std::optional<Point2> canonical = local ? canonicalFromLocal(*local) : std::nullopt;
    if (canonical) {
        const sports::SportInteractionBounds bounds(sports::SportRegistry::require(_inputs.sportId));
        // A point that can be projected but lies outside the sport's bounds is reported like one
        // off the field, as an empty value.
        if (!bounds.contains(*canonical)) {
            canonical.reset();
        }
    }
    _inputs.onCursor(canonical);
}

void FieldCanvas::clearDraft() {
    _draftStroke.reset();
    _draftSnap.reset();
}

// Catalog drops.

void FieldCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // The text carries the role of the dragged item, so a drag without text is refused. Qt sends
    // no moves and no drop after a refused enter, which is why the handlers below do not repeat
    // the check.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    updateDropPreview(event->mimeData()->text(), event->position());
    event->acceptProposedAction();
}

void FieldCanvas::dragMoveEvent(QDragMoveEvent* event) {
    updateDropPreview(event->mimeData()->text(), event->position());
    event->acceptProposedAction();
}

void FieldCanvas::dragLeaveEvent(QDragLeaveEvent*) {
    // Leaving the board drops the preview, so no stale shadow stays behind.
    if (_dropPreviewPoint || _dropPreviewRole) {
        _dropPreviewPoint.reset();
        _dropPreviewRole.reset();
        markDirty();
        flush();
    }
}

void FieldCanvas::dropEvent(QDropEvent* event) {
    acceptDrop(event->mimeData()->text(), event->position());
    event->acceptProposedAction();
}

// Gives the landing point in the coordinates that the role uses: fractions of the pitch box for
// card notes, canonical points for space and blocked notes, players and objects. Where no point
// can be found, the last preview point is returned, which may be empty.
std::optional<Point2> FieldCanvas::dropPointFor(const std::string& role, QPointF local) const {
    const bool noteRole = role.starts_with("note:");
    const BoardNoteKind kind = BoardNotes::kindOf(role);
    if (noteRole && kind != BoardNoteKind::space && kind != BoardNoteKind::blocked) {
        return pitchFromLocal(pt(local));
    }
    const auto view = mapping::normalizedPointFromLocal(
        {_pitchBox.left, _pitchBox.top, _pitchBox.width, _pitchBox.height}, pt(local), true);
    if (!view) {
        return _dropPreviewPoint;
    }
    const sports::SportInteractionBounds bounds(sports::SportRegistry::require(_inputs.sportId));
    const bool ball = !noteRole && FieldObjects::parse(role).has_value();
    // Above the horizon the item lands on the first grass straight below the pointer.
    Point2 probe = *view;
    // Steps down in parts of 0.0125 of the height. Eighty steps make 1.0, so the probe reaches the
    // bottom edge from any start in the box. If the grass begins at 0.34 and the pointer is at
    // 0.30, the fourth step, at 0.35, is the first to find it.
    for (int step = 0; step <= 80; ++step) {
        if (const auto canonical = _projection->toCanonical(probe)) {
            return ball ? bounds.ball(*canonical) : bounds.player(*canonical);
        }
        probe.y = std::min(1.0, probe.y + 0.0125);
    }
    return _dropPreviewPoint;
}

void FieldCanvas::updateDropPreview(const QString& role, QPointF local) {
    const std::string code = role.toStdString();
    const auto point = dropPointFor(code, local);
    // No new point leaves the old shadow in place. The same point with the same role is skipped
    // too, which saves a rebuild for drag moves that change nothing.
    if (!point || (point == _dropPreviewPoint && code == _dropPreviewRole)) {
        return;
    }
    _dropPreviewPoint = point;
    _dropPreviewRole = code;
    markDirty();
    flush();
}

void FieldCanvas::acceptDrop(const QString& role, QPointF local) {
    const std::string code = role.toStdString();
    const bool noteRole = code.starts_with("note:");
    const BoardNoteKind kind = BoardNotes::kindOf(code);
    const auto under = hitPlacementAt(pt(local));
    // A blocked lane is not placed by the drop; it opens the draft that pointerDown completes.
    // Dropped on a player it takes him as its source and needs one more press, dropped elsewhere
    // it needs two.
    if (noteRole && kind == BoardNoteKind::blocked) {
        _dropPreviewPoint.reset();
        _dropPreviewRole.reset();
        _blockedDraft = true;
        _blockedDraftSourceId =
            under ? std::optional<std::string>(_inputs.placements[*under].id) : std::optional<std::string>();
        markDirty();
        return flush();
    }
    // The preview's point comes first, so the item lands where its shadow was shown.
    const auto point = _dropPreviewPoint ? _dropPreviewPoint : dropPointFor(code, local);
    _dropPreviewPoint.reset();
    _dropPreviewRole.reset();
    markDirty();
    flush();
    if (!point) {
        return;
    }
    if (noteRole && _inputs.onNoteDrop) {
        std::optional<std::string> target;
        // Of the notes, only a callout and a focus are tied to the player they are dropped on. For
        // the other kinds the player under the drop is ignored.
        if (under && (kind == BoardNoteKind::callout || kind == BoardNoteKind::focus)) {
            target = _inputs.placements[*under].id;
        }
        _inputs.onNoteDrop(code, *point, target);
        return;
    }
    if (_inputs.onCatalogDrop) {
        _inputs.onCatalogDrop(code, *point);
    }
}

// Reads of the current build.

std::optional<Point2> FieldCanvas::pitchFromLocal(Point2 local) const {
    // The negated test covers an empty box, which would lead to a division by zero, as well as
    // NaN.
    if (!(_pitchBox.width > 0) || !(_pitchBox.height > 0)) {
        return std::nullopt;
    }
    // The result is not limited to 0 to 1: with left 20 and width 400, a pointer at 420 gives 1.0
    // and one at 440 gives 1.05.
    return Point2{(local.x - _pitchBox.left) / _pitchBox.width, (local.y - _pitchBox.top) / _pitchBox.height};
}

// Goes in two steps, from the local point to a fraction of the pitch box and from there through
// the projection to the field. Callers read an empty result as a place that is not on the field.
std::optional<Point2> FieldCanvas::canonicalFromLocal(Point2 local) const {
    const auto view = mapping::normalizedPointFromLocal(
        {_pitchBox.left, _pitchBox.top, _pitchBox.width, _pitchBox.height}, local, true);
    if (!view || !_projection) {
        return std::nullopt;
    }
    return _projection->toCanonical(*view);
}

// Decides where a placement stands at this moment, so markers, seats and notes bound to players
// agree during a drag. Without a drag this is the stored place.
Point2 FieldCanvas::standOf(const db::TacticPlacement& placement) const {
    const Point2 stored{placement.canonicalX, placement.canonicalY};
    if (!_markerDrag) {
        return stored;
    }
    if (_markerDrag->placement.id == placement.id) {
        return _markerDrag->point;
    }
    if (!FieldObjects::isObjectRole(placement.roleCode) &&
        _inputs.selectedPlacementIds.contains(placement.id) &&
        _inputs.selectedPlacementIds.contains(_markerDrag->placement.id)) {
        // Selected players follow the dragged one by the same shift: if he goes from (0.30, 0.40)
        // to (0.35, 0.45), a teammate stored at (0.50, 0.50) stands at (0.55, 0.55). The ball and
        // other objects do not follow.
        const Point2 origin{_markerDrag->placement.canonicalX, _markerDrag->placement.canonicalY};
        return stored + (_markerDrag->point - origin);
    }
    return stored;
}

std::optional<Point2> FieldCanvas::noteStand(const std::optional<std::string>& placementId) const {
    if (!placementId) {
        return std::nullopt;
    }
    // An alias, if there is one, replaces the id before the lookup. An unknown id or an object
    // such as the ball gives no stand, since notes are bound to players.
    const auto alias = _inputs.placementAliases.find(*placementId);
    const db::TacticPlacement* placement =
        placementById(alias != _inputs.placementAliases.end() ? alias->second : *placementId);
    if (placement == nullptr || FieldObjects::isObjectRole(placement->roleCode)) {
        return std::nullopt;
    }
    return standOf(*placement);
}

const db::TacticPlacement* FieldCanvas::placementById(std::string_view id) const {
    for (const db::TacticPlacement& placement : _inputs.placements) {
        if (placement.id == id) {
            return &placement;
        }
    }
    return nullptr;
}

// A marker knows its placement by index, so the markers and _inputs.placements must belong
// together. setInputs keeps this by rebuilding after new rows, or by skipping the rebuild only
// when the rows are equal. The pointer must not outlive the build.
const FieldCanvas::MarkerView* FieldCanvas::markerOf(std::string_view id) const {
    for (const MarkerView& marker : _markers) {
        if (_inputs.placements[marker.index].id == id) {
            return &marker;
        }
    }
    return nullptr;
}

const FieldCanvas::ArrowView* FieldCanvas::arrowViewOf(std::string_view id) const {
    for (const ArrowView& view : _arrowViews) {
        if (view.arrow.id == id) {
            return &view;
        }
    }
    return nullptr;
}

const db::TacticAction* FieldCanvas::selectedArrow() const {
    if (!_inputs.selectedArrowId) {
        return nullptr;
    }
    for (const db::TacticAction& arrow : _inputs.arrows) {
        if (arrow.id == *_inputs.selectedArrowId) {
            return &arrow;
        }
    }
    return nullptr;
}

bool FieldCanvas::isDragged(std::string_view placementId) const {
    return _markerDrag && _markerDrag->placement.id == placementId;
}

bool FieldCanvas::isSelected(std::string_view placementId) const {
    return _inputs.selectedPlacementId == placementId ||
           _inputs.selectedPlacementIds.contains(std::string(placementId));
}

// An anchor that is pressed but not yet dragged does not count, nor does a draft stroke without
// points.
bool FieldCanvas::editingLine() const {
    return _inputs.selectedArrowId || _handleDrag || _shaftPress || (_anchorDrag && _anchorDrag->dragging) ||
           (_draftStroke && !_draftStroke->points().empty());
}

// Returns an index into _inputs.placements. Balls and undrawn markers are left out of the boxes,
// so the second list leads back: if marker 0 is the ball, box 0 belongs to marker 1.
std::optional<std::size_t> FieldCanvas::hitPlacementAt(Point2 local) const {
    std::vector<PlacementHitBox> boxes;
    std::vector<std::size_t> indexes;
    for (const MarkerView& marker : _markers) {
        if (marker.isBall || !marker.drawn || !marker.box) {
            continue;
        }
        boxes.push_back({*marker.box, marker.probeDepth});
        indexes.push_back(marker.index);
    }
    const auto hit = BoardHitTests::placementAt(local, boxes);
    return hit ? std::optional<std::size_t>(indexes[*hit]) : std::nullopt;
}

std::optional<std::size_t> FieldCanvas::hitBallAt(Point2 local) const {
    std::vector<std::optional<Point2>> grabs;
    std::vector<std::size_t> indexes;
    for (const MarkerView& marker : _markers) {
        if (marker.isBall && marker.drawn) {
            // A missing grab point is passed on as an empty value, which keeps both lists in step,
            // so that the index found fits the second one.
            grabs.push_back(marker.grab);
            indexes.push_back(marker.index);
        }
    }
    const auto hit = BoardHitTests::nearestWithin(local, grabs, BoardPointer::kObjectHitPx);
    return hit ? std::optional<std::size_t>(indexes[*hit]) : std::nullopt;
}

// Tracks go in one per view and in the same order, so the index found is valid in _arrowViews. The
// result is empty if the host's list no longer holds that arrow.
std::optional<db::TacticAction> FieldCanvas::hitArrowAt(Point2 local, double threshold) const {
    std::vector<std::vector<Point2>> tracks;
    for (const ArrowView& view : _arrowViews) {
        tracks.push_back(view.lifted);
    }
    const auto hit = BoardHitTests::topmostPolylineWithin(local, tracks, threshold);
    if (!hit) {
        return std::nullopt;
    }
    // The host's row, not the glued copy the board draws.
    for (const db::TacticAction& arrow : _inputs.arrows) {
        if (arrow.id == _arrowViews[*hit].arrow.id) {
            return arrow;
        }
    }
    return std::nullopt;
}

std::optional<db::TacticNote> FieldCanvas::hitNoteAt(Point2 local) const {
    // Goes from the last view to the first, so where two notes overlap the later one in the list
    // is hit.
    for (auto view = _noteViews.rbegin(); view != _noteViews.rend(); ++view) {
        const BoardNoteKind kind = view->style.kind;
        if (kind == BoardNoteKind::space || kind == BoardNoteKind::blocked) {
            const auto canonical = canonicalFromLocal(local);
            const Point2 anchor{view->note.canonicalX, view->note.canonicalY};
            // Zones are tested on the field, not on the screen, and with the players' current
            // stands, so a zone between two players can be hit where it lies even while one of
            // them is being dragged.
            if (canonical && BoardNoteZone::contains(view->style, anchor, *canonical,
                                                     noteStand(view->style.sourcePlacementId),
                                                     noteStand(view->style.targetPlacementId))) {
                return view->note;
            }
            continue;
        }
        // A focus has no area of its own: it is hit through the player it points at.
        if (kind == BoardNoteKind::focus) {
            const auto under = hitPlacementAt(local);
            if (under && view->note.targetPlacementId == _inputs.placements[*under].id) {
                return view->note;
            }
            continue;
        }
        if (!view->screen) {
            continue;
        }
        const NoteHitShape shape = kind == BoardNoteKind::crest ? NoteHitShape::crest
                                   : (kind == BoardNoteKind::callout || kind == BoardNoteKind::headline)
                                       ? NoteHitShape::sizedCard
                                       : NoteHitShape::fixedCard;
        if (BoardHitTests::noteCardHitBox(shape, *view->screen, view->pixelWidth, view->pixelHeight)
                .contains(local)) {
            return view->note;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FieldCanvas::hitStepBadgeAt(Point2 local) const {
    // Badges cannot be grabbed while the board is playing or when nobody would receive the new
    // value; the press then goes on to whatever else lies there.
    if (!_inputs.onStepTChanged || _inputs.playing) {
        return std::nullopt;
    }
    constexpr std::string_view prefix = "arrow-step-badge-";
    for (const CanvasSceneEntry& entry : _scene) {
        if (entry.layer != 12) {
            continue;
        }
        const double radius =
            BoardHitTests::stepBadgeHitRadius(entry.box.width() - 12, entry.box.height() - 12);
        const Point2 centre{entry.box.center().x(), entry.box.center().y()};
        if (centre.distanceTo(local) <= radius) {
            // The key without its prefix is the arrow's id: arrow-step-badge-a1 gives a1. The
            // prefix is not checked, so an entry on this layer must have a key of that form.
            return entry.key.substr(prefix.size());
        }
    }
    return std::nullopt;
}

void FieldCanvas::commitStepBadge() {
    const StepTDrag drag = *_stepTDrag;
    // Cleared before the write, so its end can tell this released badge from the same badge taken
    // up again, which has a pointer once more.
    _stepTPointer.reset();
    const db::TacticAction* arrow = nullptr;
    for (const db::TacticAction& candidate : _inputs.arrows) {
        if (candidate.id == drag.arrowId) {
            arrow = &candidate;
        }
    }
    // A badge released without a move reports nothing.
    if (!drag.t || arrow == nullptr || !_inputs.onStepTChanged) {
        _stepTDrag.reset();
        markDirty();
        return flush();
    }
    awaitHostWrite(_inputs.onStepTChanged(*arrow, *drag.t), [this, id = drag.arrowId](bool) {
        // A later drag of another badge is left alone.
        if (_stepTDrag && _stepTDrag->arrowId == id && !_stepTPointer) {
            _stepTDrag.reset();
            markDirty();
        }
    });
}

// Seats exist only with the arrows tool and on a board that is not posed. A player limited to runs
// gets the movement seat alone.
std::vector<ArrowSlot> FieldCanvas::visibleSlots(std::string_view placementId) const {
    if (_inputs.tool != FieldTool::arrows || _inputs.posed) {
        return {};
    }
    if (runOnly(placementId)) {
        return {ArrowSlot::movement};
    }
    return {ArrowSlot::movement, ArrowSlot::ballAction};
}

std::optional<FieldCanvas::SourceSeat> FieldCanvas::sourceSeatAt(Point2 local) const {
    const FieldCanvasInputs& in = _inputs;
    if (in.selectPlayersMode || in.tool == FieldTool::eraser || _blockedDraft || in.presentation ||
        in.posed) {
        return std::nullopt;
    }
    const std::vector<SourceSeat> seats = sourceSeats();
    std::vector<std::optional<Point2>> screens;
    for (const SourceSeat& seat : seats) {
        screens.push_back(seat.screen);
    }
    if (const auto index = BoardHitTests::nearestWithin(local, screens, BoardPointer::kSourceSeatHitPx)) {
        return seats[*index];
    }
    return std::nullopt;
}

// Gives the seats of the selected player, from which a new arrow can be drawn. There are none
// while such an arrow is being dragged, or for a placement that cannot anchor one. They follow
// standOf, so they move along with a dragged player.
std::vector<FieldCanvas::SourceSeat> FieldCanvas::sourceSeats() const {
    std::vector<SourceSeat> seats;
    if ((_anchorDrag && _anchorDrag->dragging) || !_inputs.selectedPlacementId) {
        return seats;
    }
    const db::TacticPlacement* selected = placementById(*_inputs.selectedPlacementId);
    if (selected == nullptr || !ArrowAction::canAnchor(*selected)) {
        return seats;
    }
    const Point2 stand = standOf(*selected);
    const auto logical = _anchors->logicalScreen(stand);
    if (!logical) {
        return seats;
    }
    for (ArrowSlot slot : visibleSlots(selected->id)) {
        if (slot == ArrowSlot::movement) {
            // The movement seat lies to the left of the stand and the action seat to the right: a
            // stand at (200, 150) gives (188, 150) and (212, 150). Where hands are used, the
            // action has one seat for each hand that actionSeats returns.
            seats.push_back({slot, PlayerFoot::plant, *logical - Point2{12, 0}});
        } else if (_anchors->usesHands()) {
            for (const SeatRecord& hand : _anchors->actionSeats(stand)) {
                seats.push_back({slot, hand.foot, hand.screen});
            }
        } else {
            seats.push_back({slot, PlayerFoot::plant, *logical + Point2{12, 0}});
        }
    }
    return seats;
}

std::vector<PlayerStand> FieldCanvas::endStands(std::string_view sourceId) const {
    const db::TacticPlacement* source = placementById(sourceId);
    // A player limited to runs can only end at his own stand. For the others the list is narrowed
    // to the source's side; an unknown source sets no side.
    if (source != nullptr && runOnly(sourceId)) {
        return {{source->id, standOf(*source)}};
    }
    AnchorStandFilter filter;
    if (source != nullptr) {
        filter.sameSideAs = source->side;
    }
    filter.standOf = [this](const db::TacticPlacement& placement) {
        return std::optional<Point2>(standOf(placement));
    };
    return ArrowAction::anchorStands(_inputs.placements, filter);
}

bool FieldCanvas::allowGoalNet(std::string_view sourceId, std::optional<ArrowSlot> slot,
                               std::optional<LineKind> current) const {
    const std::vector<db::TacticAction> owned =
        sourceId.empty() ? std::vector<db::TacticAction>{} : ArrowAction::actionsOf(sourceId, _inputs.arrows);
    return ArrowAction::allowsGoalNet(current, owned, runOnly(sourceId), slot);
}

std::vector<ScoreTarget> FieldCanvas::scoreTargetsFor(std::string_view sourceId,
                                                      std::optional<ArrowSlot> slot,
                                                      std::optional<LineKind> current) const {
    // An empty list also covers the case where the net is not allowed, so callers need no separate
    // check. Otherwise the targets are copied, and the list does not depend on the anchors
    // afterwards.
    if (!allowGoalNet(sourceId, slot, current)) {
        return {};
    }
    const auto targets = _anchors->scoreTargets();
    return {targets.begin(), targets.end()};
}

}  // namespace corvane::tactics

#include "moc_field_canvas.cpp"
