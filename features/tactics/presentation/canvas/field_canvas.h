#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QPromise>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/field_projection.h"
#include "core/mapping/pointer_mapping.h"
#include "core/painting/board_note_style.h"
#include "core/painting/projected_football_ball.h"
#include "core/sports/object_catalog.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/freehand_capture.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/rules/arrow_destination.h"
#include "features/tactics/domain/arrows/rules/arrow_slot.h"
#include "features/tactics/domain/canvas/board_anchor_geometry.h"
#include "features/tactics/presentation/canvas/canvas_scene_entry.h"
#include "features/tactics/presentation/canvas/canvas_sprite_cache.h"
#include "features/tactics/presentation/canvas/field_canvas_inputs.h"
#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"
#include "shared/widgets/board/board_pictures.h"
#include "shared/widgets/board/marker_sprite_cache.h"
#include "shared/widgets/board/pitch_picture_cache.h"
#include "shared/widgets/board/player_anchor_handle.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::board {
class PitchCameraControlsModel;
class PitchCameraGesturesItem;
}  // namespace corvane::board

namespace corvane::tactics {

/// The handles of a selected arrow, in grip order.
enum class ArrowHandle { start, bend, end, vertex, midHeight, endHeight };

/// What a handle of the selected note edits: a callout's tail, a card's width or height, a crest's
/// size, or a zone's extent (a space's radii and turn, a blocked lane's cover).
enum class NoteHandle { tail, cardWidth, cardHeight, crestSize, zoneExtent };

/// The interactive board: the pitch (in its own cached picture), zones, shadows, the depth-ordered
/// players, ball, equipment and arrows, notes, handles, badges, the marquee and the camera layers.
/// It turns one pointer at a time into the host's callbacks and writes nothing itself; the host
/// replaces its inputs after each change. Each event rebuilds the scene at most once.
class FieldCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FieldCanvas)
    Q_PROPERTY(bool commitPending READ commitPending NOTIFY commitPendingChanged)
    Q_PROPERTY(bool controlsDimmed READ controlsDimmed NOTIFY controlsDimmedChanged)

public:
    explicit FieldCanvas(QQuickItem* parent = nullptr);
    ~FieldCanvas() override;

    /// Replaces every input at once (one rebuild).
    void setInputs(FieldCanvasInputs inputs);
    const FieldCanvasInputs& inputs() const { return _inputs; }

    /// Completes at once when no commit is pending, else when it finishes; every caller during one
    /// commit gets the same future.
    QFuture<void> waitForIdle();
    /// Drops an arrow being drawn from an anchor; false when none is.
    bool cancelPendingCreate();

    bool commitPending() const { return _commitPending; }
    bool controlsDimmed() const { return _controlsDimmed; }
    /// Whether a press held on a line is waiting to open its menu.
    bool lineLongPressArmed() const { return _lineLongPressTimer.isActive(); }
    QRectF pitchRect() const;
    int rebuildCount() const { return _rebuildCount; }
    /// Markers move to a new place over this long, unless dragged, under an orbit camera or posed.
    static constexpr int kGlideMs = 320;
    bool isGliding(std::string_view placementId) const { return _glides.contains(placementId); }
    const std::vector<CanvasSceneEntry>& scene() const { return _scene; }
    std::vector<std::string> sceneKeys() const;
    const CanvasSceneEntry* sceneEntry(std::string_view key) const;
    /// Where a placement is grabbed on screen (local pixels), when it shows.
    std::optional<QPointF> placementScreen(std::string_view placementId) const;
    /// The box a press picks a placement in (local pixels), when it shows.
    std::optional<QRectF> placementHitBox(std::string_view placementId) const;
    /// Where a canonical point shows (local pixels).
    std::optional<QPointF> canonicalScreen(geometry::Point2 canonical) const;
    /// The screen track of a displayed arrow (lifted), local pixels.
    std::vector<QPointF> arrowTrack(std::string_view arrowId) const;

    /// Paints the board (what `paint` draws), for images and benchmarks: under a clip, only the
    /// entries that paint inside it.
    void paintBoard(QPainter& painter);
    void paint(QPainter* painter) override;
    /// The device pixels a board pixel the board is painted at (the window's pixel ratio on
    /// screen, an image's when rendered): the kept pictures are made at it, so drawing one copies it.
    void setPictureScale(double scale);
    /// Paints on one thread and every marker afresh, as the board did before it painted in bands
    /// from kept marker pictures: the reference the faster paint is checked and measured against.
    void setReferencePaint(bool reference);
    const board::MarkerSpriteCache& markerSprites() const { return _markerSprites; }
    /// What the last build asked to paint again: none for the whole board.
    const std::optional<QRegion>& lastRepaint() const { return _lastRepaint; }

    /// The clock of double taps, milliseconds; tests replace it.
    void setClock(std::function<qint64()> nowMs) { _nowMs = std::move(nowMs); }

Q_SIGNALS:
    void commitPendingChanged();
    void controlsDimmedChanged();
    /// A host write the canvas awaited failed; the board shows what it showed before.
    void commitFailed(QString message);
    void sceneRebuilt();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // The pieces of one build, exposed for the scene builder and the tests' reading of it.
    struct PointerEvent {
        int id = 0;
        QPointF local;
        QPointF global;
        bool secondary = false;
        bool fine = true;
        bool buttonDown = true;
    };
    struct MarkerView {
        std::size_t index = 0;
        geometry::Point2 canonical;
        bool isBall = false;
        bool drawn = false;
        std::optional<ScreenBox> box{};
        double markerSize = 0.0;
        double depth = 0.0;
        double probeDepth = 0.0;
        /// Where the marker is grabbed: a player's feet, the ball's drawn centre.
        std::optional<geometry::Point2> grab{};
        /// The ball's object in the board's sport and its projection at its height.
        std::optional<sports::FieldObject> object{};
        std::optional<ProjectedFootballBall> ball{};
        std::optional<int> shirtNumber{};
        QString displayName;
        bool showName = false;
        /// "185 cm" when the appearance shows heights and the roster player has one.
        std::optional<QString> heightLabel{};
        bool opposition = false;
        /// The role and position wear the specialist kit (a goalkeeper's).
        bool specialist = false;
        bool archived = false;
        std::string playerId;
    };
    struct ArrowView {
        db::TacticAction arrow;
        StrokePath path;
        ArrowLift lift;
        std::vector<ElevatedPoint> elevated;
        std::vector<geometry::Point2> lifted;
        std::vector<geometry::Point2> ground;
        LineStyle style;
        /// The host's fade of the arrow, 0 to 1.
        double opacity = 1.0;
    };
    struct NoteView {
        db::TacticNote note;
        BoardNoteStyle style;
        std::optional<geometry::Point2> screen{};
        double pixelWidth = 0.0;
        double pixelHeight = 0.0;
    };

private:
    struct MarkerDrag {
        db::TacticPlacement placement;
        geometry::Point2 grabOffset;
        geometry::Point2 point;
    };
    struct NoteDrag {
        db::TacticNote note;
        geometry::Point2 grabOffset;
        geometry::Point2 point;
    };
    /// A handle drag of the selected note: the changed copy shown in place of the stored note.
    struct NoteEdit {
        db::TacticNote draft;
        NoteHandle handle = NoteHandle::tail;
    };
    struct NoteHandleSeat {
        std::string key;
        NoteHandle handle;
        geometry::Point2 screen;
    };
    struct HandleDrag {
        db::TacticAction arrow;
        ArrowHandle handle = ArrowHandle::start;
        std::optional<std::size_t> vertexIndex{};
        StrokePath basePath;
        ArrowLift baseLift;
        geometry::Point2 grabPoint;
        geometry::Point2 axisOrigin;
        geometry::Point2 axisOneMetre;
        StrokePath path;
        ArrowLift lift;
    };
    struct ShaftPress {
        db::TacticAction arrow;
        StrokePath path;
        geometry::Point2 pressPoint;
    };
    struct StepTDrag {
        std::string arrowId;
        /// None until the first move.
        std::optional<double> t;
        /// The arrow's track in the build the drag began in.
        std::vector<QPointF> track;
    };
    struct AnchorDrag {
        std::string placementId;
        ArrowSlot slot = ArrowSlot::movement;
        FootHit startHit;
        geometry::Point2 pressPosition;
        std::optional<db::TacticAction> arrow{};
        bool dragging = false;
        std::optional<FreehandCapture> capture{};
        std::optional<StrokePath> path{};
        std::optional<DestinationCandidate> candidate{};
    };

    // Events and gestures.
    void pointerDown(const PointerEvent& event);
    void pointerMove(const PointerEvent& event);
    void pointerUp(const PointerEvent& event);
    void pointerCancel();
    void innerPointerMove(const PointerEvent& event);
    void innerPointerUp();
    void moveDrag(geometry::Point2 local);
    void moveNoteDrag(geometry::Point2 local);
    void eraseAt(geometry::Point2 local);
    void eraseItem(std::set<std::string>& erased, const std::string& id,
                   const std::function<QFuture<void>()>& write);
    bool grabHandle(geometry::Point2 local);
    bool grabShaft(geometry::Point2 local);
    // The arrow by value: the host's `onBeforeEdit` may replace the inputs that hold it.
    void beginHandleDrag(db::TacticAction arrow, ArrowHandle handle, geometry::Point2 grab,
                         std::optional<std::size_t> vertexIndex);
    void dragHandleTo(std::optional<geometry::Point2> canonical, geometry::Point2 pointer);
    // Where a dragged start or end handle lands for the pointer; both set `_draftSnap`.
    geometry::Point2 snapArrowStart(geometry::Point2 canonical, const db::TacticAction& arrow);
    geometry::Point2 snapHandleEnd(geometry::Point2 canonical, geometry::Point2 pointer,
                                   const db::TacticAction& arrow);
    std::vector<PlayerStand> eligibleStartStands(const db::TacticAction& arrow) const;
    std::optional<ScreenBox> jerseyOf(std::string_view placementId) const;
    void beginAnchorPress(ArrowSlot slot, geometry::Point2 local, PlayerFoot foot);
    void moveAnchorDrag(geometry::Point2 local);
    void commitAnchorDrag();
    void commitHandle();
    void commitDrag();
    /// Once no write is pending: writes the drag released meanwhile, or drops one cancelled.
    void settleWaitingDrag();
    /// Whether every placement of the inputs stands where the marker drag shows it.
    bool markerDragLanded() const;
    void commitNoteDrag();
    void openArrowOptions(const db::TacticAction& arrow, geometry::Point2 global);
    void armLineLongPress(const db::TacticAction& arrow, geometry::Point2 global);
    void cancelLongPress();
    void dimControls();
    void restoreControlsSoon();
    bool refuseLockedDrag(const std::string& id);
    void reportMove(const std::string& id, TacticGestureKind kind, geometry::Point2 point);
    void reportCursor(std::optional<geometry::Point2> local);
    void clearDraft();
    // Note handles.
    std::vector<NoteHandleSeat> noteHandleSeats() const;
    bool grabNoteHandle(geometry::Point2 local);
    void moveNoteEdit(geometry::Point2 local);
    void commitNoteEdit(std::optional<geometry::Point2> local);
    const NoteView* noteViewOf(std::string_view id) const;
    /// The players that glow: the targets of the shown focus notes and the first player of a
    /// blocked-lane draft.
    std::set<std::string> focusedPlacementIds() const;
    QRectF noteCardBox(const NoteView& view) const;
    std::optional<geometry::Point2> calloutTip(const NoteView& view) const;
    void updateDropPreview(const QString& role, QPointF local);
    void acceptDrop(const QString& role, QPointF local);
    std::optional<geometry::Point2> dropPointFor(const std::string& role, QPointF local) const;

    // Commits.
    void awaitHostWrite(QFuture<void> write, std::function<void(bool failed)> after);
    void setCommitPending(bool pending);
    void finishCommit();
    void settleIdle();

    // Rebuilds.
    void markDirty() { _dirty = true; }
    void flush();
    void rebuild();
    /// Lays out the board under `camera` (none: a photo view's mapping): the projection, the anchors,
    /// the arrows, the markers of `placements` and the notes.
    void layOut(const mapping::ViewRect& rect, const std::optional<geometry::OrbitCameraState>& camera,
                const std::vector<db::TacticPlacement>& placements);
    /// The camera moved out so that the laid-out players stay whole inside the board, when one of
    /// them does not (see `FieldCanvasInputs::keepMarkersInside`).
    std::optional<geometry::OrbitCameraState> cameraKeepingMarkersInside(const mapping::ViewRect& rect,
                                                                         const geometry::OrbitCameraState& camera) const;
    void buildScene();
    /// Asks for the paint of what changed since `previous`, or of the whole board.
    void repaintChanged(const std::vector<CanvasSceneEntry>& previous);
    void syncCameraGestures();
    void syncCameraControls();
    bool cameraControlsWanted() const;
    QRectF cameraControlsBox() const;
    void startGlides();
    QPointF glideOffset(std::string_view placementId) const;
    using MarkerPainterPtr = std::shared_ptr<const board::PlayerMarkerPainter>;
    /// Drops the kept marker painters when the appearance, the kits or the theme changed.
    void keepMarkerPaintersForLook();
    /// Settles, before the bands start, whether the pitch is drawn from its kept picture.
    void preparePitch();
    MarkerPainterPtr markerPainter(const board::PlayerMarkerLook& look, const board::MarkerColors& colors,
                                   QSizeF box, bool opposition);

    // Reads of the current build.
    std::optional<geometry::Point2> canonicalFromLocal(geometry::Point2 local) const;
    std::optional<geometry::Point2> pitchFromLocal(geometry::Point2 local) const;
    geometry::Point2 standOf(const db::TacticPlacement& placement) const;
    const db::TacticPlacement* placementById(std::string_view id) const;
    const MarkerView* markerOf(std::string_view id) const;
    const ArrowView* arrowViewOf(std::string_view id) const;
    const db::TacticAction* selectedArrow() const;
    std::optional<std::size_t> hitPlacementAt(geometry::Point2 local) const;
    std::optional<std::size_t> hitBallAt(geometry::Point2 local) const;
    std::optional<db::TacticAction> hitArrowAt(geometry::Point2 local, double threshold) const;
    std::optional<db::TacticNote> hitNoteAt(geometry::Point2 local) const;
    std::optional<std::string> hitStepBadgeAt(geometry::Point2 local) const;
    void commitStepBadge();
    std::optional<geometry::Point2> noteStand(const std::optional<std::string>& placementId) const;
    /// The id a match board shows for a tactic's placement id (itself elsewhere).
    std::string resolvePlacementId(std::string_view id) const;
    /// The field object of a role: the board's sport's own first, then the generic one.
    std::optional<sports::FieldObject> fieldObjectOf(std::optional<std::string_view> roleCode) const;
    /// An arrow of another frame shown on a still board's first frame: it keeps its drawn line.
    bool isStillOverlay(const db::TacticAction& arrow) const;

    // Where the ball sits (field_canvas_ball.cpp).
    /// The hand (or foot) that holds the ball for a hit on a player: the running ball action's,
    /// else the one its shown passes leave from, else the one they reach, else the right.
    PlayerFoot ballSeatFoot(const FootHit& hit) const;
    /// Where the selected arrow's grips and the draft stand on screen: on the very hand the line
    /// leaves or reaches, when a pass or shot is handled in a hand sport.
    geometry::Point2 handleLayerScreen(geometry::Point2 point, double heightM = 0.0) const;
    bool handleLayerLiftsHands() const;
    std::optional<FootHit> handFootAtCanonical(geometry::Point2 point) const;
    /// Where a ball resting at a canonical point is drawn: in a hand sport, a player's hand there.
    geometry::Point2 ballSeatScreen(geometry::Point2 canonical) const;
    /// The seats a dragged ball is offered at an attach point: both hands of a player in a hand
    /// sport, else the single seat.
    std::vector<geometry::Point2> ballSeatScreens(geometry::Point2 candidate) const;
    /// The attach point whose seat lies nearest the pointer within 22 px (the later on a tie).
    std::optional<geometry::Point2> snapBallToAnchor(geometry::Point2 pointer) const;
    /// A raised ball in a hand sport glides into the hand of the player near it (the carrier while
    /// played or posed) as it rises and comes near.
    geometry::Point2 seatedInPlay(geometry::Point2 canonical, geometry::Point2 screen) const;
    /// The player a ball at rest is seated with, for a press on the presented ball.
    const db::TacticPlacement* seatedCarrier(const db::TacticPlacement& placement) const;
    /// The shown ids of the players at either end of a shown pass or shot.
    std::set<std::string, std::less<>> ballActionPlacementIds() const;
    struct SourceSeat {
        ArrowSlot slot;
        PlayerFoot foot;
        geometry::Point2 screen;
    };
    std::vector<SourceSeat> sourceSeats() const;
    /// The selected player's source seat a press lands on, where the gesture may start from one.
    std::optional<SourceSeat> sourceSeatAt(geometry::Point2 local) const;
    /// One anchor marker: its key, look and seat on screen.
    struct AnchorMarker {
        std::string key;
        board::PlayerAnchorHandle look;
        geometry::Point2 screen;
    };
    /// The source handles, then the receiver's, the candidate's and the score targets' seats.
    std::vector<AnchorMarker> anchorMarkers() const;
    static constexpr int kExclusionRingPoints = 48;
    static constexpr double kExclusionRadius = 0.02;
    /// The ring round a canonical point on screen; empty with fewer than three points showing.
    std::vector<geometry::Point2> exclusionRing(geometry::Point2 centre) const;
    void buildAnchors(const AppTheme& theme);
    std::vector<ArrowSlot> visibleSlots(std::string_view placementId) const;
    bool isDragged(std::string_view placementId) const;
    bool isSelected(std::string_view placementId) const;
    bool editingLine() const;
    std::vector<PlayerStand> endStands(std::string_view sourceId) const;
    std::vector<ScoreTarget> scoreTargetsFor(std::string_view sourceId, std::optional<ArrowSlot> slot,
                                             std::optional<LineKind> current) const;
    bool allowGoalNet(std::string_view sourceId, std::optional<ArrowSlot> slot,
                      std::optional<LineKind> current) const;
    bool runOnly(std::string_view id) const { return _inputs.runOnlyPlacementIds.contains(std::string(id)); }
    ArrowDestination anchorDestination(const AnchorDrag& drag) const;
    /// The draft's candidate player, at the hand the pass would reach.
    std::optional<FootHit> draftEndHit() const;
    ArrowDestination withNearerArm(ArrowDestination destination, const AnchorDrag& drag) const;
    /// Where on screen a pass comes in to the destination stand from.
    std::optional<geometry::Point2> incomingDestScreen(const AnchorDrag& drag, geometry::Point2 stand) const;
    /// The host's draft style in the kind the drawing would get now, in its owner's colour.
    LineStyle draftLineStyle() const;
    LineStyle teamStyle(const LineStyle& style, std::optional<std::string_view> placementId) const;

    FieldCanvasInputs _inputs;
    std::function<qint64()> _nowMs;

    // Layout of the current build.
    ScreenBox _pitchBox{};
    std::shared_ptr<const mapping::FieldProjection> _projection;
    std::optional<geometry::PitchCamera> _pitchCamera;
    /// The orbit camera the board shows: the input's, or moved out to keep the players inside.
    std::optional<geometry::OrbitCameraState> _shownCamera;
    /// The last framing on the still board's players and what it was worked out from: a posed or
    /// playing board asks for the same one on every frame.
    struct FramingMemo {
        geometry::OrbitCameraState camera;
        QSizeF size;
        std::vector<db::TacticPlacement> placements;
        std::vector<db::Player> players;
        models::MarkerAppearance appearance;
        std::optional<bool> showShirtNumbers;
        std::optional<geometry::OrbitCameraState> framed;
    };
    std::optional<FramingMemo> _framingMemo;
    std::optional<BoardAnchorGeometry> _anchors;
    std::vector<MarkerView> _markers;
    std::vector<ArrowView> _arrowViews;
    std::vector<NoteView> _noteViews;
    /// Where a ball on the board settles: the players' stands, then the shown arrows' ends.
    std::vector<geometry::Point2> _ballAttachCandidates;
    std::vector<CanvasSceneEntry> _scene;
    /// The size the scene last asked to be painted at, and what it asked to paint again.
    QSizeF _paintedSize;
    std::optional<QRegion> _lastRepaint;
    bool _partRepaintPending = false;
    board::PitchPictureCache _pitchCache;
    std::string _pitchStamp;
    /// Settled before each paint: whether the pitch is drawn from its kept picture.
    bool _pitchFromPicture = false;
    board::MarkerSpriteCache _markerSprites;
    bool _referencePaint = false;
    /// The frame the bands paint into when the device is no image of its own.
    QImage _frame;
    // Markers gliding to a new place: where each started and where it is bound, local pixels.
    struct Glide {
        QPointF from;
        QPointF to;
        qint64 startedMs = 0;
    };
    std::map<std::string, Glide, std::less<>> _glides;
    std::map<std::string, QPointF, std::less<>> _markerPlaces;
    QTimer _glideTimer;
    /// When each anchor marker came in, by key; while one fades in, the board is built again.
    std::map<std::string, qint64, std::less<>> _anchorShownAt;
    QTimer _anchorFadeTimer;
    /// Peers' rings and cursors; cursors glide on the same timer as the markers.
    FieldLiveOverlayLayer _liveLayer;
    // One marker painter per look and size, each keeping its own picture: a build that moves one
    // player repaints one.
    std::map<std::string, MarkerPainterPtr, std::less<>> _markerPainters;
    CanvasSpriteCache _sprites;
    std::string _sceneCameraStamp;
    /// Where each run of goal equipment paints under the scene's camera, by the run's stamp.
    std::map<std::string, QRectF, std::less<>> _equipmentExtents;
    /// The parts of a kept run's picture that hold pixels: a run reaches from one end to the other.
    std::map<std::string, std::vector<QRect>, std::less<>> _equipmentSpans;
    /// The scene was built under the camera of the build before it, with its pictures kept.
    bool _sceneSteady = false;
    std::string _markerPaintersLook;
    // The roster's photos and the teams' crests; a download that comes in rebuilds the board.
    board::BoardPictures _pictures{[this] {
        markDirty();
        flush();
    }};
    QPointer<board::PitchCameraGesturesItem> _cameraGestures;
    QPointer<QQuickItem> _cameraControls;
    board::PitchCameraControlsModel* _cameraModel = nullptr;
    int _rebuildCount = 0;
    bool _dirty = false;

    // Gesture state.
    std::optional<MarkerDrag> _markerDrag;
    /// The committed drag ended when its rows came back, before its write did.
    bool _markerDragLanded = false;
    bool _releasedDragWaits = false;
    std::optional<geometry::Point2> _marqueeStart;
    std::optional<geometry::Point2> _marqueeEnd;
    bool _selectionPress = false;
    std::optional<NoteDrag> _noteDrag;
    std::optional<NoteEdit> _noteEdit;
    std::optional<HandleDrag> _handleDrag;
    std::optional<ShaftPress> _shaftPress;
    std::optional<AnchorDrag> _anchorDrag;
    std::optional<StepTDrag> _stepTDrag;
    std::optional<int> _stepTPointer;
    std::optional<StrokePath> _draftStroke;
    std::optional<FootHit> _draftSnap;
    std::optional<int> _activePointer;
    std::optional<geometry::Point2> _pressPosition;
    std::optional<db::TacticPlacement> _pressedPlacement;
    std::optional<db::TacticNote> _pressedNote;
    std::optional<qint64> _lastVertexTapAt;
    std::string _lastVertexTapArrowId;
    std::optional<std::size_t> _lastVertexTapIndex;
    std::set<std::string> _erasedArrowIds;
    std::set<std::string> _erasedNoteIds;
    bool _erasing = false;
    bool _commitPending = false;
    int _pendingErases = 0;
    std::shared_ptr<QPromise<void>> _idlePromise;
    bool _controlsDimmed = false;
    QTimer _controlsRestoreTimer;
    QTimer _lineLongPressTimer;
    std::optional<db::TacticAction> _longPressArrow;
    geometry::Point2 _longPressGlobal;
    bool _blockedDraft = false;
    std::optional<std::string> _blockedDraftSourceId;
    std::optional<geometry::Point2> _dropPreviewPoint;
    std::optional<std::string> _dropPreviewRole;
};

}  // namespace corvane::tactics
