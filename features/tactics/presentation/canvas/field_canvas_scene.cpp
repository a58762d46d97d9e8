// The build of the board canvas: the layout of one build (pitch rectangle, projection, markers,
// arrows, notes) and the scene list in the order of the layer stack.
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "core/json/json.h"
#include "core/mapping/canonical_placement.h"
#include "core/mapping/goal_net_cage.h"
#include "core/mapping/pitch_scale.h"
#include "core/painting/projected_football_ball.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/canvas/arrow_tool_rules.h"
#include "features/tactics/domain/canvas/board_hit_tests.h"
#include "features/tactics/domain/motion/ball_attach.h"
#include "features/tactics/domain/notes/board_note_zone.h"
#include "features/tactics/domain/painting/board_paint_order.h"
#include "features/tactics/domain/painting/step_badge.h"
#include "features/tactics/domain/painting/stroke_render.h"
#include "features/tactics/presentation/canvas/arrow_handle_painter.h"
#include "features/tactics/presentation/canvas/board_zone_painter.h"
#include "features/tactics/presentation/canvas/canvas_sprite_cache.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"
#include "features/tactics/presentation/painting/pool_thread_paint.h"
#include "features/tactics/presentation/painting/step_badge_painter.h"
#include "features/tactics/presentation/painting/stroke_painter.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/board/ball_painters.h"
#include "shared/widgets/board/camera_controls_model.h"
#include "shared/widgets/board/camera_gestures_item.h"
#include "shared/widgets/board/device_pixels.h"
#include "shared/widgets/board/ground_shadow_painter.h"
#include "shared/widgets/board/marker_sprite_cache.h"
#include "shared/widgets/board/note_marker_painter.h"
#include "shared/widgets/board/painting/band_painter.h"
#include "shared/widgets/board/painting/image_blur.h"
#include "shared/widgets/board/painting/wide_stroke.h"
#include "shared/widgets/board/pitch_equipment_painter.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"
#include "shared/widgets/board/plan/pitch_goals.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::tactics {

using geometry::Point2;

namespace canvasdetail {

// What the board announces when its host gives no texts.
const AppLocalizations& englishTexts() {
    // Looked up at the first call and kept until the program ends, so the returned reference stays
    // valid. The language guards the first initialisation of a local static against two threads.
    static const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(Locale("en"));
    return *english;
}

QPointF qt(Point2 p) {
    return {p.x, p.y};
}

QRectF qt(const ScreenBox& box) {
    return {box.left, box.top, box.width, box.height};
}

QRectF boundsOf(const std::vector<Point2>& points, double grow) {
    // No points give a null rectangle, without the margin, so callers can test it as empty.
    // Otherwise the box grows on all four sides: (10, 20) and (30, 50) with a margin of 5 give the
    // box from (5, 15) to (35, 55).
    if (points.empty()) {
        return {};
    }
    double left = points.front().x;
    double right = left;
    double top = points.front().y;
    double bottom = top;
    for (const Point2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return QRectF(left, top, right - left, bottom - top).adjusted(-grow, -grow, grow, grow);
}

// The point of the rectangle's edge nearest to p: for a point inside, on the nearest edge (ties
// left, right, top, bottom); outside, p clamped into the rectangle.
QPointF closestPointOnRectEdge(const QRectF& rect, QPointF p) {
    if (rect.contains(p)) {
        const double left = std::abs(p.x() - rect.left());
        const double right = std::abs(rect.right() - p.x());
        const double top = std::abs(p.y() - rect.top());
        const double bottom = std::abs(rect.bottom() - p.y());
        const double nearest = std::min({left, right, top, bottom});
        // Comparing doubles for equality is sound here because `nearest` is a copy of one of the
        // four. In a rectangle 100 wide and 40 high the point (10, 30) is 10 from the left and 10
        // from the bottom; left is tested first, so the answer is (0, 30).
        if (nearest == left) {
            return {rect.left(), p.y()};
        }
        if (nearest == right) {
            return {rect.right(), p.y()};
        }
        return nearest == top ? QPointF(p.x(), rect.top()) : QPointF(p.x(), rect.bottom());
    }
    return {std::clamp(p.x(), rect.left(), rect.right()), std::clamp(p.y(), rect.top(), rect.bottom())};
}

board::MarkerColors markerColorsFor(Brightness brightness) {
    board::MarkerColors colors;
    // The accent alone follows the brightness; the other colours stay at the defaults of their
    // type.
    colors.accent = QColor::fromRgba(brightness == Brightness::dark ? 0xFFFFB547 : 0xFFD97706);
    return colors;
}

// A rugby ball drawn no thinner than a round ball may be: its length grows instead, so that on a
// far camera it still reads as a ball and can be grabbed.
ProjectedFootballBall thickEnough(ProjectedFootballBall ball, std::string_view asset, bool playing) {
    // The least long radius is the round ball's least radius divided by the thickness ratio. If
    // that radius were 6 and the ratio 0.6, the length would be 10, whose thin side is 6 again.
    const double length = ballRadiusPx(playing, 0.0) / board::SportBallPainter::kRugbyThickness;
    // Other balls, and a rugby ball already long enough, come back untouched. A radius of zero or
    // less does too, as it would be the divisor below.
    if (asset != board::BallAssets::rugby || !(ball.radius > 0.0) || ball.radius >= length) {
        return ball;
    }
    // Faces and radius grow by the same factor, so the selection ring, box and hit circle worked
    // out from the radius still fit the drawn faces. The ball's centre stays where it is.
    const double grow = length / ball.radius;
    for (ProjectedBallFace& face : ball.faces) {
        for (Point2& point : face.points) {
            point = point * grow;
        }
    }
    ball.radius = length;
    return ball;
}

// The outline of a ball a live peer holds: twice stroked, a light edge under the peer's colour,
// 3 px clear of the ball; along the rugby ball's tilted long axis.
struct PeerBallOutline {
    double diameter = 0.0;
    bool rugby = false;
    QColor peer;
    QColor contrast;

    void paint(QPainter& p, QPointF centre) const {
        p.save();
        p.translate(centre);
        double across = diameter;
        if (rugby) {
            // QPainter turns in degrees, so the 0.45 radians of tilt become about 25.8. The
            // painter is moved to the centre first, which makes the ball turn about itself and not
            // about the board's corner.
            p.rotate(-0.45 * 180.0 / M_PI);
            across *= board::SportBallPainter::kRugbyThickness;
        }
        const QRectF oval(-(diameter + 6.0) / 2.0, -(across + 6.0) / 2.0, diameter + 6.0, across + 6.0);
        p.setBrush(Qt::NoBrush);
        QColor edge = contrast;
        edge.setAlphaF(0.65);
        // The wide light stroke goes first and the narrower peer colour over it: 3.5 px under 2 px
        // leaves 0.75 px of light edge on either side.
        p.setPen(QPen(edge, 3.5));
        p.drawEllipse(oval);
        p.setPen(QPen(peer, 2.0));
        p.drawEllipse(oval);
        p.restore();
    }
};

// Whether the points first..last of a track pass within `reach` of a point.
bool polylineWithin(const std::vector<Point2>& track, std::size_t first, std::size_t last, Point2 point,
                    double reach) {
    // The loop goes over segments, so a range with equal ends has none and gives false. The second
    // condition keeps i + 1 inside the track when `last` is too large.
    for (std::size_t i = first; i < last && i + 1 < track.size(); ++i) {
        const Point2 a = track[i];
        const Point2 ab = track[i + 1] - a;
        const double length2 = ab.x * ab.x + ab.y * ab.y;
        const double t =
            length2 > 0.0 ? std::clamp(((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / length2, 0.0, 1.0) : 0.0;
        const Point2 nearest = a + ab * t;
        // The clamp above ends the segment at its points: from (0, 0) to (10, 0) the point (13, 4)
        // projects to 1.3, is held at 1 and lies 5 from the end. Two equal points count as a
        // single spot, without a division by zero.
        if (std::hypot(point.x - nearest.x, point.y - nearest.y) <= reach) {
            return true;
        }
    }
    return false;
}

// A ground shadow of one arrow: the smooth track and its stroke width.
struct ArrowShadow {
    QPainterPath path;
    double width = 0.0;
    /// The arrow's fade: the shadow fades with it.
    double opacity = 1.0;
};

constexpr double kShadowSigma = 2.2;

// The ground shadows of every arrow of one fade on one layer, blurred once: the cost of the blur
// does not grow with the number of arrows. Drawn opaque and shaded as a whole, two shadows that
// cross show no darker patch.
void paintArrowShadows(QPainter& painter, const std::vector<ArrowShadow>& shadows) {
    constexpr double kShadowAlpha = 0x59 / 255.0;
    // Shadows are grouped by their exact opacity, since one layer can be drawn with one opacity.
    // The groups hold pointers into `shadows`, which outlives them.
    std::map<double, std::vector<const ArrowShadow*>> fades;
    for (const ArrowShadow& shadow : shadows) {
        fades[shadow.opacity].push_back(&shadow);
    }
    for (const auto& fadeGroup : fades) {
        const std::vector<const ArrowShadow*>& group = fadeGroup.second;
        QRectF bounds;
        for (const ArrowShadow* shadow : group) {
            // Widened by the full stroke width, twice what the stroke needs on either side, so
            // round caps and joins lie inside the layer.
            bounds |= shadow->path.boundingRect().adjusted(-shadow->width, -shadow->width, shadow->width,
                                                           shadow->width);
        }
        const double before = painter.opacity();
        // The fade is multiplied with the opacity the caller had set. An arrow at 0.5 gets a
        // shadow of about 0.17, as 0x59 / 255 is about 0.35. The old value is set again after each
        // group, or the next one would be fainter.
        painter.setOpacity(before * fadeGroup.first * kShadowAlpha);
        paintBlurredShadow(painter, bounds, kShadowSigma, [&](QPainter& layer) {
            // The strokes are plain black on the layer; their strength comes from the painter's
            // opacity when the whole layer is put down.
            for (const ArrowShadow* shadow : group) {
                strokeWide(layer, shadow->path,
                           QPen(Qt::black, shadow->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            }
        });
        painter.setOpacity(before);
    }
}

std::string kitStamp(const std::optional<teams::KitLook>& kit) {
    // A missing kit has a stamp of its own, so it differs from any given kit. The stamps decide
    // whether marker painters are used again: a kit value that changes the drawing but is left out
    // here would leave old jerseys on the board.
    if (!kit) {
        return "-";
    }
    return std::to_string(static_cast<int>(kit->style)) + ":" + std::to_string(kit->primary) + ":" +
           std::to_string(kit->secondary) + ":" + std::to_string(kit->onShirtNumberArgb) + ":" +
           std::to_string(kit->outsideNumberArgb);
}

// The column spans of a picture that hold pixels, split where 32 or more columns are clear: a
// run of equipment reaches from one end of the pitch to the other.
std::vector<QRect> occupiedSpans(const QImage& picture) {
    std::vector<QRect> spans;
    int start = -1;
    int lastFilled = -1;
    for (int x = 0; x < picture.width(); ++x) {
        bool filled = false;
        // A column is done at its first pixel that is not fully transparent. The picture must be
        // in a 32-bit format laid out like QRgb, because its lines are read as such.
        for (int y = 0; y < picture.height() && !filled; ++y) {
            filled = qAlpha(reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x]) != 0;
        }
        if (!filled) {
            continue;
        }
        // With pixels in columns 0 to 10 and 50 to 60 the distance is 40, so the first span closes
        // with width 11 and a second one opens at 50. A gap of 31 clear columns or fewer stays
        // inside one span. Spans keep the full height.
        if (start >= 0 && x - lastFilled > 32) {
            spans.emplace_back(start, 0, lastFilled - start + 1, picture.height());
            start = -1;
        }
        if (start < 0) {
            start = x;
        }
        lastFilled = x;
    }
    // The last span is still open when the columns run out. A wholly clear picture gives no span,
    // and then nothing of it is drawn.
    if (start >= 0) {
        spans.emplace_back(start, 0, lastFilled - start + 1, picture.height());
    }
    return spans;
}

}  // namespace canvasdetail

using namespace canvasdetail;

void FieldCanvas::flush() {
    // For code that needs a current layout at once and cannot wait for the next scheduled build.
    // On a clean canvas it costs nothing.
    if (_dirty) {
        rebuild();
    }
}

void FieldCanvas::rebuild() {
    // Cleared before the work starts, so that a change flagged during the build is not wiped out
    // at its end. The order below is fixed: the layout first, then glides from the new marker
    // places, then the scene, the child items that read the pitch rectangle, and last the
    // comparison with the previous scene.
    _dirty = false;
    ++_rebuildCount;
    const FieldCanvasInputs& in = _inputs;
    const mapping::ViewRect rect = board::boardPitchRect({width(), height()}, in.orbitCamera.has_value());
    std::optional<geometry::OrbitCameraState> camera = in.orbitCamera;
    bool laidOut = false;
    if (camera && in.keepMarkersInside) {
        // Framed on the still board's players while the board moves, so that the camera holds still.
        const bool stillPlayers = in.framingPlacements.empty();
        const QSizeF size(width(), height());
        // The memo is used when the framing players come apart from the shown ones, and all inputs
        // that the measuring reads must be equal. A moving or posed board thus skips one of its
        // two layouts in each build. When the shown players frame the board, the measuring runs
        // anew every time.
        const bool known = !stillPlayers && _framingMemo && _framingMemo->camera == *camera &&
                           _framingMemo->size == size && _framingMemo->placements == in.framingPlacements &&
                           _framingMemo->players == in.players && _framingMemo->appearance == in.appearance &&
                           _framingMemo->showShirtNumbers == in.showShirtNumbers;
        if (!known) {
            // The measuring needs marker boxes, and those exist after a layout. This first one
            // uses the camera as the host gave it.
            layOut(rect, camera, stillPlayers ? in.placements : in.framingPlacements);
            const std::optional<geometry::OrbitCameraState> framed = cameraKeepingMarkersInside(rect, *camera);
            // The layout just made can stand as the final one if it was made from the shown
            // placements and the camera did not change. After a layout from the framing placements
            // a second one must follow, as the marker indices have to point into the shown
            // placements.
            laidOut = stillPlayers && !framed;
            _framingMemo = FramingMemo{*camera,       size,          in.framingPlacements, in.players,
                                       in.appearance, in.showShirtNumbers, framed};
        }
        // At this point the memo is filled, either from an earlier build or by the lines above.
        if (_framingMemo->framed) {
            camera = _framingMemo->framed;
        }
    } else {
        // Dropped when the framing is off, so that switching it on again measures afresh.
        _framingMemo.reset();
    }
    if (!laidOut) {
        layOut(rect, camera, in.placements);
    }

    startGlides();
    // The old scene must live until the comparison at the end: marker stamps contain the address
    // of their painter, and an address could be handed out again if the old painter had been freed
    // before.
    const std::vector<CanvasSceneEntry> previous = std::move(_scene);
    buildScene();
    syncCameraGestures();
    syncCameraControls();
    repaintChanged(previous);
    Q_EMIT sceneRebuilt();
}

std::optional<geometry::OrbitCameraState> FieldCanvas::cameraKeepingMarkersInside(
    const mapping::ViewRect& rect, const geometry::OrbitCameraState& camera) const {
    // The players stay this far from the board's edge.
    constexpr double kEdgeRoom = 8.0;
    const FieldCanvasInputs& in = _inputs;
    // The same camera at the reference shape tells which players belong to the picture, whatever
    // shape this board has.
    const geometry::PitchCamera composed =
        sports::cameraForSport(camera, in.fieldViewSportId, board::kPitchReferenceAspect);
    const QRectF board = QRectF(0, 0, width(), height()).adjusted(kEdgeRoom, kEdgeRoom, -kEdgeRoom, -kEdgeRoom);
    std::vector<Point2> stands;
    board::StandReach reach;
    bool cut = false;
    for (const MarkerView& marker : _markers) {
        // Balls do not move the camera, nor do players who could not be projected in this layout.
        if (marker.isBall || !marker.box) {
            continue;
        }
        const std::optional<Point2> feet = _anchors->screenOf(marker.canonical);
        if (!feet) {
            continue;
        }
        const QRectF box = qt(*marker.box);
        const std::optional<Point2> seen = composed.projectCanonical(marker.canonical);
        const bool composedIn = seen && seen->x >= 0 && seen->x <= 1 && seen->y >= 0 && seen->y <= 1;
        // A player outside the reference picture who does not even touch this board is left out.
        // Without this test a substitute far beside the pitch would pull the camera out until he
        // shows.
        if (!composedIn && !box.intersects(QRectF(0, 0, width(), height()))) {
            continue;
        }
        stands.push_back(marker.canonical);
        // The reach is the largest distance from the feet to each side of any counted marker's
        // box. Feet at x 100 and a box starting at 70 give 38 to the left, the 8 px of edge room
        // included.
        reach.left = std::max(reach.left, feet->x - box.left() + kEdgeRoom);
        reach.right = std::max(reach.right, box.right() - feet->x + kEdgeRoom);
        reach.above = std::max(reach.above, feet->y - box.top() + kEdgeRoom);
        reach.below = std::max(reach.below, box.bottom() - feet->y + kEdgeRoom);
        // Measured against the board less its edge room, so a box that ends 5 px from the edge
        // already counts as cut.
        cut = cut || !board.contains(box);
    }
    // The common case costs no search: if all counted markers stand whole inside, the host's
    // camera stays as it is.
    if (!cut) {
        return std::nullopt;
    }
    // Moving out only makes the jerseys smaller, so the reach measured here holds all the way.
    return board::cameraKeepingStandsInside(camera, rect, in.fieldViewSportId, stands, reach);
}

void FieldCanvas::layOut(const mapping::ViewRect& rect, const std::optional<geometry::OrbitCameraState>& camera,
                         const std::vector<db::TacticPlacement>& placements) {
    const FieldCanvasInputs& in = _inputs;
    // The parts are filled in the order they need each other: the projection, then the anchors
    // built on it, the arrows glued by the anchors, the ball's attach points along those arrows,
    // the markers, and the notes. _pitchCamera serves the pitch painter, _projection the points.
    _pitchBox = {rect.left, rect.top, rect.width, rect.height};
    _shownCamera = camera;
    const std::string& viewSport = in.fieldViewSportId;
    if (camera) {
        _pitchCamera = board::letterboxedPitchCamera(*camera, rect, viewSport);
        _projection = std::make_shared<mapping::CameraProjection>(*_pitchCamera, 0.04);
    } else {
        const auto& full = sports::BuiltInFieldViews::fullFor(viewSport);
        // Without an orbit camera the points go through the homography, while the pitch painter
        // still needs a camera: it takes the sport's full built-in view.
        _pitchCamera = board::letterboxedPitchCamera(full.camera, rect, viewSport);
        _projection = std::make_shared<mapping::HomographyProjection>(in.mapping, 105.0);
    }

    // Stands, following a running drag; the ball settles on the nearest attach point.
    PlacementStands linked;
    std::vector<PlayerStand> stands;
    for (const db::TacticPlacement& placement : placements) {
        // Balls and other objects are left out of both lists: arrows are glued to players, and a
        // ball settles beside them, not beside itself.
        if (!FieldObjects::isObjectRole(placement.roleCode)) {
            linked[placement.id] = standOf(placement);
            stands.push_back({placement.id, standOf(placement)});
        }
    }
    // A match board's arrows name the library placements its slots stand for: each name stands
    // where its slot does, so those arrows are glued to the slots as a tactic's are to its players.
    for (const auto& [named, slot] : in.placementAliases) {
        // An alias to a slot that is not on the board is skipped, and a placement that really has
        // the name keeps its own stand.
        if (const auto found = linked.find(slot); found != linked.end() && !linked.contains(named)) {
            linked.emplace(named, found->second);
        }
    }
    // Made anew in each layout, because projection, pitch box and stands may all have changed. A
    // reference into the old anchors does not survive this line.
    _anchors.emplace(in.sportId, _projection, _pitchBox, in.orbitCamera.has_value(),
                     in.appearance.jerseyScale, linked, stands);
    const sports::PitchSpec& pitch = sports::SportRegistry::require(in.sportId).pitch();
    const geometry::CanonicalMetric metric{pitch.widthM, pitch.lengthM};

    // Arrows shown, glued to their players' current stands.
    _arrowViews.clear();
    std::vector<StrokePath> attachPaths;
    if (in.layers.showArrows) {
        for (const db::TacticAction& arrow : in.arrows) {
            // An erased arrow disappears at once, although the host's list may still hold it.
            if (_erasedArrowIds.contains(arrow.id)) {
                continue;
            }
            ArrowView view{arrow,
                           isStillOverlay(arrow) ? TacticArrowLine::line(arrow) : LinkedArrow::path(arrow, linked),
                           TacticArrowLine::lift(arrow),
                           {},
                           {},
                           {},
                           TacticArrowLine::lineStyle(arrow)};
            if (_handleDrag && _handleDrag->arrow.id == arrow.id) {
                // Under a handle drag the dragged path replaces the glued one. A kind that does
                // not fly gets a flat lift whatever the drag holds.
                view.path = _handleDrag->path;
                view.lift = isBallFlightKind(lineKindFromStored(arrow.kind)) ? _handleDrag->lift.clamped()
                                                                             : ArrowLift{};
            } else if (_anchorDrag && _anchorDrag->dragging && _anchorDrag->arrow &&
                       _anchorDrag->arrow->id == arrow.id && _anchorDrag->path) {
                view.path = *_anchorDrag->path;
                view.lift = permittedLift(view.style.kind,
                                          ArrowToolRules::liftForPath(view.path, view.lift, in.sportId));
                // Re-aimed, it shows the kind it would take; its colour stays its own.
                view.style = view.style.asKind(draftLineStyle().kind);
            }
            // The drawn path goes into the view's copy of the arrow, because arrowScreens and
            // gluedPlant are given that copy. Left at the stored ends, a dragged arrow would be
            // glued to the players it has already left. The host's arrow is not touched.
            view.arrow.startX = view.path.first().x;
            view.arrow.startY = view.path.first().y;
            view.arrow.endX = view.path.last().x;
            view.arrow.endY = view.path.last().y;
            view.arrow.pathPoints = view.path.encode();
            if (in.arrowOpacity) {
                if (const std::optional<double> opacity = in.arrowOpacity(arrow)) {
                    // A host value outside 0 to 1 is held to that range; without a value the view
                    // keeps its default.
                    view.opacity = std::clamp(*opacity, 0.0, 1.0);
                }
            }
            // The flight and its ground track come from the same samples, so an index means the
            // same place in `elevated` and `lifted`. spanDepthOf depends on that.
            view.elevated = sampleElevated(view.path, view.lift);
            ArrowScreens screens = _anchors->arrowScreens(view.arrow, view.elevated);
            view.lifted = std::move(screens.lifted);
            view.ground = std::move(screens.ground);
            // Copied before the view is moved away on the next line, which would leave its path
            // empty.
            attachPaths.push_back(view.path);
            _arrowViews.push_back(std::move(view));
        }
    }

    // Markers in placement order, with their boxes and depths.
    _markers.clear();
    const sports::CompositionSpec& composition = sports::SportRegistry::require(in.sportId).composition();
    // Worked out after the arrows, as the ends of their paths are among the places a ball may
    // settle, and before the markers, which use the candidates.
    _ballAttachCandidates = BallAttach::candidates(attachPaths, stands);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const db::TacticPlacement& placement = placements[i];
        MarkerView marker;
        // The index points into the list given to this layout. buildScene and startGlides read the
        // inputs' own placements with it, which is why the last layout of a build must be made
        // from those.
        marker.index = i;
        marker.isBall = FieldObjects::isObjectRole(placement.roleCode);
        marker.canonical = standOf(placement);
        // A ball at rest beside a player's feet or an arrow's end is drawn there; a dragged one keeps
        // the pointer's point but shows where it would settle.
        std::optional<Point2> rest;
        if (marker.isBall && !in.playing && !in.posed) {
            // A running or posed ball is placed by the host and must not jump to an attach point.
            // For a dragged ball `rest` is still kept, as it puts the drawn ball into its seat
            // below.
            rest = BallAttach::nearest(marker.canonical, _ballAttachCandidates, metric);
            if (rest && !isDragged(placement.id)) {
                marker.canonical = *rest;
            }
        }
        // A dragged marker stays visible beyond the projection's limits, or it would vanish under
        // the pointer at the edge.
        const bool visible = isDragged(placement.id) || _projection->isVisible(marker.canonical);
        marker.drawn = visible && in.layers.showsPlacement(placement.roleCode);
        const double heightM = marker.isBall ? in.ballHeightM : 0.0;
        marker.probeDepth = BoardHitTests::probeDepth(*_projection, marker.canonical, heightM);
        // Players are measured at 0.9 m above the ground, the ball at its own height. A smaller
        // depth means nearer to the viewer.
        const auto depth = _projection->distanceToViewer(marker.canonical, marker.isBall ? heightM : 0.9);
        // Without a distance the screen height stands in, negated so that lower on the board
        // counts as nearer: y 500 gives -500 and y 300 gives -300, and the second is painted
        // first.
        marker.depth =
            depth ? *depth
                  : -(_anchors->elevatedToScreen(marker.canonical, heightM).value_or(Point2{0, 0}).y);
        marker.opposition = placement.side == "opposition";
        if (marker.isBall) {
            marker.markerSize = 22.0;
            marker.object = fieldObjectOf(placement.roleCode);
            if (marker.object) {
                // Without an orbit camera the function gets a null camera and works from the
                // projection alone. If it gives no ball the marker has none, and buildScene leaves
                // it out.
                if (const auto ball = projectFootballBall(
                        in.orbitCamera ? &*_pitchCamera : nullptr, marker.canonical, in.playing, *_projection,
                        marker.object->scale, in.ballHeightM, _pitchBox.height, _pitchBox.width, pitch.lengthM,
                        pitch.widthM, placement.rotationDegrees * M_PI / 180.0)) {
                    marker.ball = thickEnough(*ball, marker.object->iconAsset, in.playing);
                }
            }
            // At rest, in its seat; else at its centre lifted to its height, in a hand sport drawn
            // into the hand of the player who holds it.
            if (rest) {
                // The drawn ball follows `grab`, so a dragged ball already shows in the seat it
                // would take when released.
                marker.grab = ballSeatScreen(*rest);
            } else if (marker.ball) {
                marker.grab = seatedInPlay(marker.canonical, Point2{_pitchBox.left + marker.ball->center.x,
                                                                    _pitchBox.top + marker.ball->center.y});
            }
        } else if (const auto screen = _anchors->screenOf(marker.canonical)) {
            const double s = _anchors->jerseyExtentAt(marker.canonical);
            marker.markerSize = s;
            const db::Player* roster = nullptr;
            // A placement without a player id matches nobody and leaves the row null, which is
            // passed on to the label functions below.
            for (const db::Player& player : in.players) {
                if (placement.playerId && player.id == *placement.playerId) {
                    roster = &player;
                }
            }
            marker.showName = PlacementLabel::showName(in.appearance.showNames, roster);
            marker.displayName = QString::fromStdString(PlacementLabel::displayName(marker.opposition, roster));
            // An absent setting counts as shown.
            if (in.showShirtNumbers.value_or(true)) {
                if (const auto number = PlacementLabel::shirtNumber(marker.opposition, roster)) {
                    marker.shirtNumber = static_cast<int>(*number);
                }
            }
            if (PlacementLabel::showHeight(in.appearance.showHeights, roster)) {
                // Dereferenced without a check, so showHeight may agree only where heightLabel has
                // a text to give.
                marker.heightLabel = QString::fromStdString(*PlacementLabel::heightLabel(roster));
            }
            marker.archived = roster != nullptr && roster->isArchived;
            marker.playerId = roster != nullptr ? roster->id : std::string();
            marker.specialist = composition.wearsSpecialistKit(
                placement.roleCode ? std::optional<std::string_view>(*placement.roleCode) : std::nullopt,
                roster != nullptr ? std::optional<std::string_view>(roster->primaryPositionCode)
                                  : std::nullopt);
            // A touch target needs room even when the jersey is small: a marker of 30 px still
            // gets a box 48 px wide. A wider caption widens the box, and the box is centred on the
            // feet, so the jersey stays in its middle.
            double boxWidth = std::max({s, 44.0, 48.0});
            if (marker.showName || marker.heightLabel) {
                boxWidth = std::max(boxWidth, board::captionWidth(in.appearance, marker.displayName, marker.heightLabel,
                                                                  isSelected(placement.id) || isDragged(placement.id)));
            }
            const double boxHeight =
                std::max(s, 44.0) + in.appearance.captionReserve(marker.shirtNumber.has_value(),
                                                                 marker.heightLabel.has_value(), marker.showName, s);
            // Under an orbit camera the jersey stands on its point, in a flat view it is centred
            // on it. With a size of 40 and the point at y 300 the box starts at 260 or at 280. The
            // drop preview repeats this rule.
            const double top = in.orbitCamera ? screen->y - s : screen->y - s / 2.0;
            marker.box = ScreenBox{screen->x - boxWidth / 2.0, top, boxWidth, boxHeight};
            marker.grab = _anchors->elevatedToScreen(marker.canonical, 0.0).value_or(*screen);
        }
        _markers.push_back(std::move(marker));
    }

    // Notes shown on this frame.
    _noteViews.clear();
    // While the board plays there are no note views at all, hence no zones, tails, cards or note
    // handles either.
    if (!in.playing) {
        const double shorter = std::min(_pitchBox.width, _pitchBox.height);
        for (const db::TacticNote& stored : in.notes) {
            if (_erasedNoteIds.contains(stored.id)) {
                continue;
            }
            // A note under a handle drag shows its changed copy.
            const db::TacticNote& note =
                _noteEdit && _noteEdit->draft.id == stored.id ? _noteEdit->draft : stored;
            const BoardNoteStyle style = BoardNoteStyle::fromStored(note);
            const bool crest = style.kind == BoardNoteKind::crest;
            // Crests belong to the layer of objects, the other kinds to the layer of notes.
            if (crest ? !in.layers.showObjects : !in.layers.showNotes) {
                continue;
            }
            // A note without a frame shows on all frames. One with a frame shows on that frame,
            // and on a still board also when it is marked for the first frame.
            if (note.frameId && !(note.frameId == in.frameId || (in.stillBoard && note.showOnFirstFrame))) {
                continue;
            }
            NoteView view{note, style, std::nullopt, style.pixelWidth(shorter, _pitchBox.width),
                          style.pixelHeight(_pitchBox.height, shorter)};
            if (_noteDrag && _noteDrag->note.id == note.id) {
                // The dragged point is written into the view's copy, so the zone outline, tail and
                // handles, which read it from there, move along.
                view.note.canonicalX = _noteDrag->point.x;
                view.note.canonicalY = _noteDrag->point.y;
            }
            const Point2 at{view.note.canonicalX, view.note.canonicalY};
            // Zones lie on the grass and are projected; cards hang in the pitch rectangle by
            // fractions. In a rectangle at (100, 50) of 400 by 600 px a card at (0.5, 0.25) has
            // its centre at (300, 200).
            if (style.kind == BoardNoteKind::space || style.kind == BoardNoteKind::blocked) {
                view.screen = _anchors->screenOf(at);
            } else if (_pitchBox.width > 0 && _pitchBox.height > 0) {
                view.screen =
                    Point2{_pitchBox.left + at.x * _pitchBox.width, _pitchBox.top + at.y * _pitchBox.height};
            }
            _noteViews.push_back(std::move(view));
        }
        // The dragged note is drawn over the others.
        std::stable_partition(_noteViews.begin(), _noteViews.end(), [&](const NoteView& view) {
            // True keeps a note in the front part, so the dragged one moves to the end, and the
            // loop that paints the cards reaches it last. The partition is stable: the other notes
            // keep their order among themselves.
            return !_noteDrag || view.note.id != _noteDrag->note.id;
        });
    }
}

void FieldCanvas::repaintChanged(const std::vector<CanvasSceneEntry>& previous) {
    // Stamps name what entries paint under a still camera at one size; a glide moves markers
    // between builds without a stamp knowing.
    const QSizeF size(width(), height());
    const bool comparable =
        _sceneSteady && size == _paintedSize && _glides.empty() && !_liveLayer.gliding(_nowMs());
    // Set after the comparison above, which needs the size of the previous scene.
    _paintedSize = size;
    // There are three outcomes: no region means that the scenes could not be compared and the
    // whole board is painted, an empty region means that nothing visible changed and no paint is
    // asked for, and otherwise the rectangle round the changes is enough.
    _lastRepaint = comparable ? changedRegion(previous, _scene) : std::nullopt;
    if (!_lastRepaint) {
        update();
    } else if (!_lastRepaint->isEmpty()) {
        // updatePaintNode reads this flag: a partial repaint has no meaning for a node that does
        // not yet hold a picture.
        _partRepaintPending = true;
        update(_lastRepaint->boundingRect());
    }
}

void FieldCanvas::buildScene() {
    // The order in which entries are added is the order in which they are painted, so a block must
    // not move past another without changing what covers what. The paint functions run later and
    // perhaps in several bands, which is why they capture their values by copy and not by
    // reference to locals.
    _scene.clear();
    const FieldCanvasInputs& in = _inputs;
    const AppTheme& theme = in.brightness == Brightness::dark ? AppTheme::dark() : AppTheme::light();
    const QRectF full(0, 0, width(), height());
    const QRectF pitchRect = qt(_pitchBox);
    const auto add = [&](std::string key, QRectF box, int layer,
                         std::function<void(QPainter&)> paint = {}) -> CanvasSceneEntry& {
        // The returned reference points into the vector and is valid until the next add, which may
        // move the entries elsewhere. Stamps, labels and parts must be set before that.
        return _scene.emplace_back(CanvasSceneEntry{std::move(key), box, layer, std::move(paint)});
    };
    // The stamp and place of an entry that paints within `paints`; its other inputs stand still
    // while the camera and the size do (see `repaintChanged`).
    const auto stampEntry = [](CanvasSceneEntry& entry, std::string what, QRectF paints) {
        entry.stamp = std::move(what);
        entry.paints = paints;
    };
    // While the camera moves every item moves with it: pictures kept for the next build would only
    // add their copies, so the arrows and their shadows are painted straight onto the board.
    const std::string cameraStamp =
        (_shownCamera ? _shownCamera->toJson().dump() : std::string("photo")) + "|" +
        std::to_string(width()) + "x" + std::to_string(height()) + "@" + std::to_string(_sprites.scale());
    // The first build with a new camera, size or scale is not steady, the next one with the same
    // values is. Kept pictures and comparisons of scenes are therefore in use from the second
    // build on.
    const bool steady = cameraStamp == _sceneCameraStamp;
    if (!steady) {
        // Both memos hold places on the board that were worked out for the previous camera, so
        // they go with it. Their keys do not name the camera.
        _equipmentExtents.clear();
        _equipmentSpans.clear();
    }
    _sceneCameraStamp = cameraStamp;
    _sceneSteady = steady;

    // 1. The surround and 2. the pitch, kept as a picture between builds.
    const QColor surround = QColor::fromRgba(board::sportPitchFill(in.fieldViewSportId));
    stampEntry(add("pitch-surround", full, 1, [full, surround](QPainter& p) { p.fillRect(full, surround); }),
               "surround|" + std::to_string(surround.rgba()), full);
    board::PitchPainterOptions options;
    // Goals, posts and boards are left out of the ground picture; under an orbit camera they take
    // part in the depth order below, where a player can stand before or behind them.
    options.paintEquipment = false;
    add("pitch-board", pitchRect, 2, [this, pitchRect, options](QPainter& p) {
        if (pitchRect.isEmpty() || !_pitchCamera) {
            return;
        }
        p.save();
        p.translate(pitchRect.topLeft());
        // Whether the kept picture shows it was settled before the paint (`preparePitch`).
        if (_pitchFromPicture) {
            // Drawn at the origin, as the painter has already been moved to the pitch rectangle
            // and the kept picture was prepared for a rectangle that starts at zero.
            _pitchCache.drawKept(p, QRectF(QPointF(0, 0), pitchRect.size()));
        } else {
            board::PitchPainter(*_pitchCamera, _inputs.fieldViewSportId, options).paint(p, pitchRect.size());
        }
        p.restore();
    });
    {
        // The camera need not be named here, as scenes are compared under one camera only.
        std::string what = "pitch|" + in.fieldViewSportId + "|";
        appendStamp(what, pitchRect);
        stampEntry(_scene.back(), std::move(what), full);
    }

    // 3. Zones in their stored colours; a blocked lane from its player fades towards its mouth.
    std::vector<BoardInstructionZone> zones;
    for (const NoteView& view : _noteViews) {
        if (view.style.kind != BoardNoteKind::space && view.style.kind != BoardNoteKind::blocked) {
            continue;
        }
        const Point2 centre{view.note.canonicalX, view.note.canonicalY};
        BoardInstructionZone zone;
        for (const Point2& point :
             BoardNoteZone::outline(view.style, centre, noteStand(view.style.sourcePlacementId),
                                    noteStand(view.style.targetPlacementId))) {
            // A corner that cannot be projected falls back to the pitch centre, so the outline
            // keeps its number of points.
            zone.outline.push_back(qt(_anchors->screenOf(point).value_or(_anchors->pitchCentre())));
        }
        zone.fill = QColor::fromRgba(view.style.paperColor);
        // A lane with vertices of its own is filled evenly, as there is no mouth towards which it
        // could fade.
        zone.fade = view.style.kind == BoardNoteKind::blocked && !view.style.zoneVertices;
        zone.label = QString::fromStdString(view.style.body).trimmed();
        // The host's text for a blank label is meant for the fading lane between two players; a
        // space zone without a text stays without one.
        if (zone.label.isEmpty() && zone.fade) {
            zone.label = QString::fromStdString(in.blockedLaneLabel);
        }
        zone.ink = QColor::fromRgba(view.style.inkColor);
        if (const FieldLiveRing* ring = in.liveOverlay.ringOf(view.note.id)) {
            zone.peer = QColor::fromRgba(theme.semantic.peerColor(ring->colorSlot));
        }
        zone.selected = in.selectedNoteId == view.note.id;
        zones.push_back(std::move(zone));
    }
    if (!zones.empty()) {
        // The zones are copied into the closure and painted by one entry, in the order of the
        // notes.
        add("instruction-zones", full, 3, [zones](QPainter& p) {
            for (const BoardInstructionZone& zone : zones) {
                paintInstructionZone(p, zone);
            }
        });
    }

    // 4. The depth layer: ground shadows, arrow shadows, then the sprites far to near.
    std::vector<board::GroundSubject> subjects;
    std::vector<const std::string*> subjectIds;
    for (const MarkerView& marker : _markers) {
        if (marker.drawn) {
            const db::TacticPlacement& placement = in.placements[marker.index];
            // The arrow for the direction shows while the board is played or posed and not on a
            // board at rest. The id is pushed together with the subject, so shape i below is
            // paired with id i.
            subjects.push_back({marker.canonical, marker.isBall ? in.ballHeightM : 0.0, marker.isBall,
                                placement.rotationDegrees,
                                in.appearance.showDirectionIndicator && (in.playing || in.posed),
                                in.appearance.directionIndicatorScale});
            subjectIds.push_back(&placement.id);
        }
    }
    const sports::PitchSpec& pitch = sports::SportRegistry::require(in.sportId).pitch();
    {
        std::vector<board::GroundShadowShape> shapes;
        if (_projection && !pitchRect.isEmpty()) {
            shapes = board::groundShadowShapes(*_projection, pitch.widthM, pitch.lengthM, subjects,
                                               pitchRect.width(), pitchRect.height());
        }
        // Each subject's shadow is a part: a moved player repaints its own shadow's place.
        std::vector<CanvasScenePart> parts;
        QRectF reach;
        for (std::size_t i = 0; i < shapes.size() && i < subjectIds.size(); ++i) {
            const board::GroundShadowShape& shape = shapes[i];
            // The part's rectangle is moved from the pitch rectangle's origin to the board's, the
            // system in which repaint regions are counted. The stamp then takes all the numbers
            // that shape the shadow: a number left out could change without the shadow being
            // painted again.
            CanvasScenePart part{
                *subjectIds[i],
                board::BoardGroundShadowPainter::extentOf(shape).translated(pitchRect.topLeft()),
                {}};
            appendStamp(part.stamp, shape.alpha);
            appendStamp(part.stamp, shape.sigma);
            appendStamp(part.stamp, shape.chevronWidth);
            for (const Point2& point : shape.outline.value_or(std::vector<Point2>{})) {
                appendStamp(part.stamp, point.x);
                appendStamp(part.stamp, point.y);
            }
            if (shape.chevron) {
                for (const Point2& point : *shape.chevron) {
                    appendStamp(part.stamp, point.x);
                    appendStamp(part.stamp, point.y);
                }
            }
            reach |= part.paints;
            parts.push_back(std::move(part));
        }
        std::function<void(QPainter&)> paintShadows;
        if (steady) {
            // Under a still camera each blurred shadow is kept as its picture: a build that moves
            // one player blurs only his.
            std::vector<std::pair<QPoint, QImage>> pictures;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const QRect box = parts[i].paints.toAlignedRect();
                if (box.isEmpty()) {
                    continue;
                }
                // The shape is captured by copy and painted alone. Its coordinates count from the
                // pitch rectangle, hence the move.
                const auto paintOne = [&, shape = shapes[i]](QPainter& p) {
                    p.translate(pitchRect.topLeft());
                    board::BoardGroundShadowPainter({shape}).paint(p, pitchRect.size());
                };
                // The key is made of the shadow's numbers and does not name the player, so a
                // shadow keeps its picture for as long as those numbers stay the same.
                pictures.emplace_back(box.topLeft(),
                                      _sprites.get("ground-shadow|" + parts[i].stamp, box, paintOne));
            }
            paintShadows = [pictures = std::move(pictures)](QPainter& p) {
                for (const auto& [at, picture] : pictures) {
                    board::drawOnDevicePixels(p, at, picture);
                }
            };
        } else {
            // Under a moving camera all the shapes go into one painter. They are moved out here,
            // so `shapes` must not be read after this point.
            paintShadows = [pitchRect,
                            painter = board::BoardGroundShadowPainter(std::move(shapes))](QPainter& p) {
                p.save();
                p.translate(pitchRect.topLeft());
                painter.paint(p, pitchRect.size());
                p.restore();
            };
        }
        // The parts are handed over last, since the pictures above took their keys and boxes from
        // them.
        CanvasSceneEntry& shadows = add("ground-shadows", pitchRect, 4, std::move(paintShadows));
        stampEntry(shadows, "shadows", reach);
        shadows.parts = std::move(parts);
    }
    // With the camera still, each arrow's shadow is blurred in its own picture, kept while its track
    // stays put; while it moves, every shadow is blurred once on one layer.
    std::vector<ArrowShadow> moving;
    std::vector<std::pair<QPoint, QImage>> kept;
    std::vector<CanvasScenePart> keptParts;
    QRectF shadowBounds;
    for (const ArrowView& view : _arrowViews) {
        // A track of one point has no direction to stroke, and an arrow without width casts
        // nothing.
        if (view.ground.size() < 2 || !(view.style.width > 0)) {
            continue;
        }
        if (!(view.opacity > 0.0)) {
            continue;
        }
        // The shadow is wider than the line by a fixed 4 px before scaling: a line of 3 at a scale
        // of 0.5 gets a shadow of 3.5.
        const ArrowShadow shadow{toQPainterPath(smoothPath(view.ground)),
                                 (4.0 + view.style.width) * in.arrowScale, view.opacity};
        const QRectF stroke =
            shadow.path.boundingRect().adjusted(-shadow.width, -shadow.width, shadow.width, shadow.width);
        // The further 10 px leave room for the blur; three times the sigma of 2.2 is 6.6.
        const QRect box = stroke.adjusted(-10, -10, 10, 10).toAlignedRect();
        shadowBounds |= QRectF(box);
        // This entry has no paint function. It records where this arrow's shadow lies, while the
        // entry for all shadows below does the painting.
        add("arrow-shadow-" + view.arrow.id, QRectF(box), 4);
        if (!steady) {
            moving.push_back(shadow);
            continue;
        }
        std::string key = "shadow|";
        // Width, fade and track are all that the picture depends on. The fade belongs in the key
        // because paintArrowShadows draws it into the picture.
        key.append(std::to_string(shadow.width))
            .append("|")
            .append(std::to_string(shadow.opacity))
            .append("|")
            .append(pointsKey(view.ground));
        kept.emplace_back(box.topLeft(),
                          _sprites.get(key, box, [&](QPainter& p) { paintArrowShadows(p, {shadow}); }));
        // The key becomes the part's stamp, so it is moved away after the picture has been fetched
        // with it.
        keptParts.push_back({view.arrow.id, QRectF(box), std::move(key)});
    }
    if (!moving.empty() || !kept.empty()) {
        CanvasSceneEntry& shadows = add("arrow-shadows", shadowBounds, 4, [moving, kept](QPainter& p) {
            std::vector<ArrowShadow> own = moving;
            // Several bands may run this closure at the same time, so each run makes paths of its
            // own before stroking them.
            for (ArrowShadow& shadow : own) {
                shadow.path = board::ownedPath(shadow.path);
            }
            paintArrowShadows(p, own);
            for (const auto& [at, sprite] : kept) {
                board::drawOnDevicePixels(p, at, sprite);
            }
        });
        // Kept pictures only: shadows blurred afresh belong to a moving camera.
        if (moving.empty()) {
            // The parts tell the comparison which arrow's shadow changed, so moving one arrow
            // leaves the places of the others alone.
            stampEntry(shadows, "arrow-shadows", shadowBounds);
            shadows.parts = std::move(keptParts);
        }
    }

    struct Sprite {
        std::string key;
        QRectF box;
        std::function<void(QPainter&)> paint;
        std::optional<board::PitchEquipmentPiece> piece{};
        /// As in `CanvasSceneEntry`; an equipment piece's is its index in the sport's list.
        std::string stamp{};
        QRectF paints{};
        struct Label {
            QString text;
            bool button = false;
            bool selected = false;
        } label{};
    };
    // A coach reference's badge: painted with its marker, announced on its own.
    struct Reference {
        std::string key;
        QRectF box;
        QString text;
    };
    std::vector<Reference> references;
    std::vector<BoardPaintSprite<std::size_t>> sprites;
    std::vector<Sprite> items;
    const auto addSprite = [&](double depth, Sprite sprite, bool isArrow, bool raised) {
        // The index is taken before the item is added, so it names the item about to come. Callers
        // rely on items.back() being their sprite when they set its label afterwards.
        sprites.push_back({depth, items.size(), isArrow, raised});
        items.push_back(std::move(sprite));
    };
    if (_pitchCamera && in.orbitCamera) {
        const board::PitchEquipmentList pieces =
            board::pitchEquipment(in.fieldViewSportId, in.basketballNetMotions);
        // A swinging net changes its pieces from build to build.
        const bool still = in.basketballNetMotions.empty();
        for (std::size_t i = 0; i < pieces->size(); ++i) {
            const board::PitchEquipmentPiece& piece = (*pieces)[i];
            // The index serves as stamp while the pieces are the same in every build. With a
            // swinging net it is empty, which marks the whole run as one to be painted afresh.
            addSprite(piece.depth(*_pitchCamera),
                      Sprite{"equipment", pitchRect, {}, piece, still ? std::to_string(i) : std::string()},
                      false, false);
        }
    }
    // The goal nets of each end: their nearest depth, where they show and the box a sight line
    // crosses, so that whoever stands behind a net is drawn behind it.
    struct NetRecord {
        int end = 0;
        double depth = std::numeric_limits<double>::infinity();
        std::optional<QRectF> rect;
        mapping::GoalNetCage cage;
        /// Every corner of the net's frame shows in front of the camera: the net lies within `rect`.
        bool framed = false;
    };
    std::vector<NetRecord> nets;
    if (_pitchCamera && in.orbitCamera && board::framedNetKindOf(in.fieldViewSportId)) {
        const double netLengthM = sports::SportRegistry::require(in.fieldViewSportId).pitch().lengthM;
        for (const int end : {0, 1}) {
            const std::vector<geometry::PitchPoint> samples =
                board::goalNetDepthSamples(in.fieldViewSportId, end);
            // An end without samples has no net to sort.
            if (samples.empty()) {
                continue;
            }
            NetRecord net{end, std::numeric_limits<double>::infinity(), std::nullopt,
                          mapping::GoalNetCage::fromFrame(samples, netLengthM)};
            std::vector<Point2> screens;
            for (const geometry::PitchPoint& sample : samples) {
                // The samples are in metres, while the projection and the anchors take fractions
                // of the pitch: on a pitch 68 m wide, 34 m across becomes 0.5. The height stays in
                // metres.
                const Point2 canonical{sample.x / pitch.widthM, sample.y / pitch.lengthM};
                // The nearest sample decides the depth of the whole net. A sample without a
                // distance counts as infinitely far and so never wins.
                net.depth = std::min(net.depth, _projection->distanceToViewer(canonical, sample.z)
                                                    .value_or(std::numeric_limits<double>::infinity()));
                if (const auto screen = _anchors->elevatedToScreen(canonical, sample.z)) {
                    screens.push_back(*screen);
                }
            }
            if (!screens.empty()) {
                net.rect = boundsOf(screens, 0.0);
            }
            // If one corner does not project, the rectangle covers a part of the net only and
            // cannot prove that the net is off the board.
            net.framed = screens.size() == samples.size();
            nets.push_back(std::move(net));
        }
    }
    // A marker farther than a net that overlaps it on screen stands in front of the net unless the
    // line of sight to it passes through the net.
    const auto inFrontOfNets = [&](double depth, const QRectF& onScreen, const geometry::Vec3& seen) {
        for (const NetRecord& net : nets) {
            // Nothing to do for a marker that is already nearer than the net or does not touch it
            // on screen.
            if (!(depth > net.depth) || !net.rect || !onScreen.intersects(*net.rect)) {
                continue;
            }
            if (!net.cage.covers(_pitchCamera->eye(), seen)) {
                // With the net at 30 and a marker at 31 beside the goal, the marker becomes 29.999
                // and is painted after the net; one seen through the net stays at 31 and gets the
                // net over it. `depth` changes inside the loop, so the next net is compared with
                // the new value.
                depth = net.depth - 0.001;
            }
        }
        return depth;
    };
    // The depth of a flat arrow (its middle on the grass) and of a lofted arrow's span (its nearest
    // point), shared by the arrows' sprites and the ball that lies on them.
    const auto flatDepthOf = [&](const ArrowView& view) {
        const Point2 middle = view.path.curvePoint(0.5);
        return _projection->distanceToViewer(middle, 0.0)
            .value_or(-(_anchors->elevatedToScreen(middle, 0.0).value_or(Point2{}).y));
    };
    const auto spanDepthOf = [&](const ArrowView& view, PaintSpan span) {
        double depth = std::numeric_limits<double>::infinity();
        // `last` belongs to the span, hence the comparison with `<=`; the second condition guards
        // the end of the samples.
        for (std::size_t i = span.first; i <= span.last && i < view.elevated.size(); ++i) {
            const ElevatedPoint& e = view.elevated[i];
            depth = std::min(depth,
                             _projection->distanceToViewer(e.point, e.heightM).value_or(-view.lifted[span.first].y));
        }
        return depth;
    };
    // A ball drawn on a shown line stands over it: the flight it rides or the arrow it starts.
    const auto overItsLines = [&](double depth, Point2 centre, double radius) {
        for (const ArrowView& view : _arrowViews) {
            // An arrow that has faded out entirely is not drawn, so it must not pull the ball
            // forward.
            if (view.lifted.size() < 2 || !(view.opacity > 0.0)) {
                continue;
            }
            if (view.lift.isFlat()) {
                // Centre and radius are in pixels, as is the lifted track: what counts is whether
                // the ball covers the line on screen, not whether the two are near on the grass.
                if (polylineWithin(view.lifted, 0, view.lifted.size() - 1, centre, radius)) {
                    depth = std::min(depth, flatDepthOf(view) - 0.000001);
                }
                continue;
            }
            for (const PaintSpan span : loftedPaintSpans(view.lifted.size())) {
                // Taken span by span, so a ball at the start of a high pass comes in front of the
                // spans it touches and not in front of a distant one.
                if (polylineWithin(view.lifted, span.first, span.last, centre, radius)) {
                    depth = std::min(depth, spanDepthOf(view, span) - 0.000001);
                }
            }
        }
        return depth;
    };
    const board::MarkerColors colors = markerColorsFor(in.brightness);
    // Must come before the first call of markerPainter, whose keys leave out the appearance and
    // the theme.
    keepMarkerPaintersForLook();
    const auto kitOf = [&](bool opposition, bool specialist) {
        const auto& kit = opposition ? in.opponentKit : in.ownKit;
        const auto& keeper = opposition ? in.opponentGoalkeeperKit : in.ownGoalkeeperKit;
        // A specialist without a kit of his own wears the team's.
        return specialist && keeper ? keeper : kit;
    };
    const std::set<std::string> focusedIds = focusedPlacementIds();
    // While presenting, the players at either end of a pass or shot stand over every line.
    const std::set<std::string, std::less<>> raisedIds =
        in.presentation ? ballActionPlacementIds() : std::set<std::string, std::less<>>{};
    // The first drawn ball: where goal parts are painted again over it.
    struct BallCircle {
        Point2 canonical;
        QPointF centre;
        double radius = 0.0;
    };
    std::optional<BallCircle> ballCircle;
    // A ball at rest in a player's hands is posed at their height, no higher.
    const double heldBallHeightM =
        0.0001 +
        sports::SportProfileAdvanced::anchors(sports::SportRegistry::require(in.sportId)).handCarryHeightM;
    for (const MarkerView& marker : _markers) {
        if (!marker.drawn) {
            continue;
        }
        const db::TacticPlacement& placement = in.placements[marker.index];
        // All selected players move when one of them is dragged, so all of them look lifted. Depth
        // is another matter: on the next lines the one under the pointer goes in front of
        // everything, and the others keep theirs.
        const bool dragged =
            isDragged(placement.id) ||
            (_markerDrag && isSelected(_markerDrag->placement.id) && isSelected(placement.id));
        const bool selected = isSelected(placement.id) || dragged;
        double depth = isDragged(placement.id) ? -std::numeric_limits<double>::infinity() : marker.depth;
        // A carried ball, or one at a player's feet, is drawn just in front of that player, and is
        // raised over the lines with him.
        std::optional<std::string> carrier;
        if (marker.isBall && !isDragged(placement.id)) {
            if (in.playing || in.posed) {
                // While the board moves the host knows the carrier. At rest he is found from the
                // ball's place, provided the ball is not higher than a hand; 0.0001 m is allowed
                // for rounding.
                if (in.ballCarrierPlacementId) {
                    carrier = resolvePlacementId(*in.ballCarrierPlacementId);
                }
            } else if (in.ballHeightM <= heldBallHeightM) {
                if (const auto hit = _anchors->plantAtCanonical(marker.canonical)) {
                    carrier = hit->placementId;
                }
            }
            if (const MarkerView* holder = carrier ? markerOf(*carrier) : nullptr;
                holder != nullptr && !holder->isBall && holder->drawn) {
                // Depth decides what covers what, and smaller is nearer: a player at 25 puts his
                // ball at 24.999999. The step is small enough that hardly anything can be sorted
                // in between.
                depth = std::min(depth, holder->depth - 0.000001);
            } else {
                // Forgotten when the carrier is not drawn, so the ball is not raised over the
                // lines on account of a player nobody sees.
                carrier.reset();
            }
        }
        Point2 offset{};
        if (_markerDrag && dragged && !isDragged(placement.id) && marker.box) {
            offset = {};  // the group's stands already moved with the drag
        }
        if (marker.isBall) {
            // Without a known object, a projected ball or a place there is nothing to paint, and
            // the marker gets no entry.
            if (!marker.object || !marker.ball || !marker.grab) {
                continue;
            }
            const ProjectedFootballBall& placed = *marker.ball;
            const board::BallMarkerPainter painter(*marker.object, placed, selected, dragged,
                                                   placement.rotationDegrees * M_PI / 180.0, colors.accent);
            // The box is what a finger can meet, at least 44 px on a side, while the ball is
            // painted in its own size in the middle: a ball of 18 px has 13 px of free room on
            // either side.
            const double side = std::max(painter.diameter(), 44.0);
            const QRectF box(marker.grab->x - side / 2.0, marker.grab->y - side / 2.0, side, side);
            const double circleRadius = painter.diameter() / 2.0 + 2.0;
            if (!ballCircle) {
                // The circle is 2 px larger than the ball and serves later as the clip within
                // which parts of the goal are painted over it.
                ballCircle = BallCircle{marker.canonical, qt(*marker.grab), circleRadius};
            }
            if (!isDragged(placement.id)) {
                depth = overItsLines(depth, *marker.grab, placed.radius);
                const double ballRadiusM = sports::SportRegistry::require(in.sportId).ball().radiusM();
                // The nets are tested with the marker's own depth, not with the one already drawn
                // forward for carrier and lines, and the smaller result wins. The point seen is
                // the ball's centre, its radius above the height of its underside.
                depth = std::min(
                    depth, inFrontOfNets(marker.depth,
                                         QRectF(qt(*marker.grab) - QPointF(circleRadius, circleRadius),
                                                QSizeF(2 * circleRadius, 2 * circleRadius)),
                                         {marker.canonical.x * pitch.widthM,
                                          marker.canonical.y * pitch.lengthM, in.ballHeightM + ballRadiusM}));
            }
            std::string what = "ball|" + marker.object->iconAsset + "|" + (selected ? "s" : "-") +
                               (dragged ? "d" : "-") + (in.playing ? "p" : "-") +
                               std::to_string(colors.accent.rgba()) + "|";
            // All values the ball's painter reads must go into the stamp. One that is missing
            // could change without the ball being painted again.
            appendStamp(what, box);
            appendStamp(what, placed.center.x);
            appendStamp(what, placed.center.y);
            appendStamp(what, placed.radius);
            appendStamp(what, marker.canonical.x);
            appendStamp(what, marker.canonical.y);
            appendStamp(what, in.ballHeightM);
            appendStamp(what, placement.rotationDegrees);
            // A ball a peer holds is outlined in the peer's colour over a light edge, round the
            // rugby ball's tilted oval or the round ball.
            std::optional<PeerBallOutline> peerOutline;
            if (const FieldLiveRing* ring = in.liveOverlay.ringOf(placement.id)) {
                peerOutline = PeerBallOutline{painter.diameter(),
                                              marker.object->iconAsset == board::BallAssets::rugby,
                                              QColor::fromRgba(theme.semantic.peerColor(ring->colorSlot)),
                                              QColor::fromRgba(theme.semantic.onPeer)};
                // The peer's colours are added when a peer holds the ball, so both the start and
                // the end of his hold change the stamp.
                what += "|peer" + std::to_string(peerOutline->peer.rgba()) + "|" +
                        std::to_string(peerOutline->contrast.rgba());
            }
            // The selection's glow reaches three sigmas of its 20-pixel blur past the ball.
            const double reach = painter.diameter() / 2.0 + (selected ? 44.0 : 2.0) + (peerOutline ? 6.0 : 0.0);
            // For a ball of 20 px the reach is 12, so a square of 24; selected it is 54, and a
            // peer's outline adds another 6.
            const QRectF paints(box.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            addSprite(depth,
                      Sprite{placement.id, box,
                             [this, id = placement.id, painter, box, peerOutline](QPainter& p) {
                                 p.save();
                                 // The offset is asked for at paint time, so a glide goes on
                                 // between builds without a new scene.
                                 p.translate(glideOffset(id));
                                 if (peerOutline) {
                                     peerOutline->paint(p, box.center());
                                 }
                                 const double ballSide = painter.diameter();
                                 p.translate(box.center() - QPointF(ballSide / 2.0, ballSide / 2.0));
                                 painter.paint(p, QSizeF(ballSide, ballSide));
                                 p.restore();
                             },
                             std::nullopt, std::move(what), paints},
                      false, raisedIds.contains(placement.id) || (carrier && raisedIds.contains(*carrier)));
            // The label goes to the sprite just added and reaches the scene entry once the sprites
            // have been sorted.
            items.back().label = {QStringLiteral("Ball"), true, selected};
            continue;
        }
        if (!marker.box) {
            continue;
        }
        if (!isDragged(placement.id)) {
            // The line of sight ends 0.9 m above the feet, the height at which layOut measured the
            // player's depth.
            depth =
                inFrontOfNets(depth, qt(*marker.box),
                              {marker.canonical.x * pitch.widthM, marker.canonical.y * pitch.lengthM, 0.9});
        }
        board::PlayerMarkerLook look;
        look.name = marker.displayName;
        look.shirtNumber = marker.shirtNumber;
        look.kitLook = kitOf(marker.opposition, marker.specialist);
        look.selected = selected;
        look.focused = focusedIds.contains(placement.id);
        look.archived = marker.archived;
        look.lifted = dragged;
        look.showName = marker.showName;
        look.heightLabel = marker.heightLabel;
        look.longSleeves = marker.specialist;
        look.size = marker.markerSize;
        look.appearance = in.appearance;
        if (in.appearance.playerDisplay == models::PlayerDisplay::photo) {
            // A round portrait of the roster player's photo, its initials until and unless it loads.
            look.shape = board::PlayerMarkerShape::portrait;
            const auto roster = std::find_if(
                in.players.begin(), in.players.end(),
                [&](const db::Player& row) { return placement.playerId && row.id == *placement.playerId; });
            // Without a roster row there is no photo to ask for, and the portrait shape is kept.
            if (roster != in.players.end()) {
                // Sprites are painted in logical pixels.
                look.photo =
                    _pictures.pictureOf(roster->photoPath, roster->localPhotoPath, marker.markerSize);
            }
        }
        const QRectF box = qt(*marker.box).translated(offset.x, offset.y);
        const QSizeF spriteBox(std::round(box.width()), std::round(box.height()));
        // Painters are shared between builds, so an unchanged look returns the same object and
        // with it the same stamp further down.
        const MarkerPainterPtr sprite = markerPainter(look, colors, spriteBox, marker.opposition);
        // Rasterised once per look and size step, here on the board's thread; the paint copies it.
        const std::shared_ptr<const board::MarkerSprite> picture =
            _referencePaint ? nullptr
                            : _markerSprites.sprite(board::markerSpriteKey(sprite->look(), colors, spriteBox,
                                                                           _sprites.scale()),
                                                    *sprite, spriteBox, _sprites.scale());
        // While a blocked lane is being drawn from a player, the others step back and he stays at
        // full strength.
        const double opacity =
            _blockedDraft && _blockedDraftSourceId && *_blockedDraftSourceId != placement.id ? 0.45 : 1.0;
        std::optional<QString> reference;
        if (const auto found = in.playerReferences.find(placement.id); found != in.playerReferences.end()) {
            reference = QString::fromStdString(found->second);
        }
        // The painter stands for the look: one painter per look and size, alive in both scenes while
        // they are compared.
        std::string what = "marker|" + std::to_string(reinterpret_cast<std::uintptr_t>(sprite.get())) + "|" +
                           (reference ? reference->toStdString() : std::string("-")) + "|";
        // Box, sprite size and opacity complete the stamp, since the painter alone does not say
        // where and how strongly the marker is drawn. The glide is left out, and repaintChanged
        // for that reason does not compare while one runs.
        appendStamp(what, box);
        appendStamp(what, spriteBox.width());
        appendStamp(what, opacity);
        const QPointF spriteAt = box.topLeft() + QPointF((box.width() - spriteBox.width()) / 2.0, 0);
        QRectF paints = sprite->extent(spriteBox).translated(spriteAt);
        if (reference) {
            // The reference badge stands over the box's top right corner (as painted below).
            QFont font;
            font.setPixelSize(12);
            font.setWeight(QFont::ExtraBold);
            // Size and weight of this font must stay equal to those in the paint function and in
            // the list of references below, or the badge would be painted beyond the region that
            // is renewed.
            const QRectF text = QFontMetricsF(font).boundingRect(*reference);
            paints |= QRectF(box.right() - text.width() - 10, box.top() - 9 - text.height() - 4,
                             text.width() + 10, text.height() + 4)
                          .adjusted(-4, -4, 4, 4);
        }
        addSprite(depth,
                  Sprite{placement.id, box,
                         [this, id = placement.id, sprite, picture, spriteBox, box, opacity, reference,
                          opposition = marker.opposition](QPainter& p) {
                             // Two nested states: the outer one stands at the box, where the badge
                             // is placed, and the inner one moves on by half of what rounding
                             // added to or took from the sprite's width.
                             p.save();
                             p.setOpacity(opacity);
                             p.translate(box.topLeft() + glideOffset(id));
                             p.save();
                             p.translate((box.width() - spriteBox.width()) / 2.0, 0);
                             // The ready picture is used when it fits the painter; the reference
                             // mode has no picture and paints the parts; otherwise the marker is
                             // drawn by a copy of its painter.
                             if (picture && picture->fits(p)) {
                                 picture->draw(p);
                             } else if (_referencePaint) {
                                 sprite->paintParts(p, spriteBox);
                             } else {
                                 // Painted at another scale than the board's: by a copy, as bands
                                 // may paint the marker at once.
                                 board::PlayerMarkerPainter(*sprite).paint(p, spriteBox);
                             }
                             p.restore();
                             if (reference) {
                                 QFont font;
                                 font.setPixelSize(12);
                                 font.setWeight(QFont::ExtraBold);
                                 p.setFont(font);
                                 const QRectF text = p.fontMetrics().boundingRect(*reference);
                                 // The badge hangs above the box's top right corner, so its y
                                 // values are negative here. The sums repeat those of the repaint
                                 // region above.
                                 const QRectF badge(box.width() - text.width() - 10, -9 - text.height() - 4,
                                                    text.width() + 10, text.height() + 4);
                                 p.setPen(QPen(QColor(0, 0, 0, 222), 1));
                                 p.setBrush(QColor::fromRgba(opposition ? 0xFFFFCC80 : 0xFF80DEEA));
                                 p.drawRoundedRect(badge, 5, 5);
                                 p.setPen(Qt::black);
                                 p.drawText(badge, Qt::AlignCenter, *reference);
                             }
                             p.restore();
                         },
                         std::nullopt, std::move(what), paints},
                  false, raisedIds.contains(placement.id));
        items.back().label = {sprite->accessibleLabel(), false, selected};
        if (reference) {
            QFont font;
            font.setPixelSize(12);
            font.setWeight(QFont::ExtraBold);
            const QRectF text = QFontMetricsF(font).boundingRect(*reference);
            // Kept aside and added after the sorted sprites, because a badge is painted by its
            // marker's closure and needs an entry for its text alone.
            references.push_back({"coach-reference-" + placement.id,
                                  QRectF(box.right() - text.width() - 10, box.top() - 9 - text.height() - 4,
                                         text.width() + 10, text.height() + 4),
                                  *reference});
        }
    }
    const Argb highlight = theme.semantic.boardHighlight;
    const double arrowScale = in.arrowScale;
    for (const ArrowView& view : _arrowViews) {
        // A single point gives neither a line nor a depth span.
        if (view.lifted.size() < 2) {
            continue;
        }
        LineStyle style = view.style;
        const FieldLiveRing* ring = in.liveOverlay.ringOf(view.arrow.id);
        const bool highlighted = in.selectedArrowId == view.arrow.id || ring != nullptr;
        // A peer's colour replaces the highlight when both apply, so an arrow that is selected
        // here and held by a peer shows the peer.
        const Argb halo = ring != nullptr ? theme.semantic.peerColor(ring->colorSlot) : highlight;
        // Captured by copy, since the stroke built from it ends up in closures that outlive this
        // loop.
        const auto strokeOf = [style, highlighted, halo, arrowScale](bool head, bool origin, StrokeCap cap) {
            IllustrationStroke stroke;
            stroke.cap = cap;
            stroke.lineColor = style.color;
            stroke.showHead = head;
            stroke.showOrigin = origin;
            stroke.scale = arrowScale;
            stroke.strokeWidth = style.width;
            stroke.selected = highlighted;
            stroke.highlightColor = halo;
            return stroke;
        };
        const double headLength = boardArrowHeadLength(style.width, arrowScale);
        // Everything about the stroke apart from its points goes into the key. The opacity is left
        // out, as the picture is kept at full strength and faded when it is drawn; a fading arrow
        // needs no new picture.
        const std::string styleKey = std::to_string(static_cast<int>(style.kind)) + "|" +
                                     std::to_string(static_cast<int>(style.stroke)) + "|" +
                                     std::to_string(style.width) + "|" + std::to_string(style.color) + "|" +
                                     std::to_string(highlighted) + "|" + std::to_string(halo) + "|" +
                                     std::to_string(arrowScale) + "|";
        // The stroke as a kept picture: only arrows whose track changed are painted again. A faded
        // arrow is drawn whole at its opacity, so its overlapping pieces do not darken.
        const double opacity = view.opacity;
        // The sprite's key with its fade names the kept picture it draws, in its own box.
        const auto cachedStroke = [&](const std::string& key, const std::vector<Point2>& points,
                                      const IllustrationStroke& stroke, const StrokeRender& render,
                                      Sprite sprite) -> Sprite {
            // The margin of 32 px beside the scaled width leaves room for head, origin and halo,
            // which reach beyond the track's points.
            const QRect box = boundsOf(points, style.width * arrowScale + 32).toAlignedRect();
            // An opaque arrow under a moving camera is stroked directly. A faded one needs a
            // picture even then, because only a finished picture can be faded as a whole.
            if (!steady && opacity >= 1.0) {
                sprite.paint = [stroke, render](QPainter& p) {
                    paintIllustrationStroke(p, stroke, nullptr, render);
                };
                // Where it paints, as its kept picture would hold it: bands it misses leave it out.
                sprite.paints = QRectF(box);
                return sprite;
            }
            // Under a steady camera the picture is kept by its key; under a moving one it is
            // painted for this build and not kept.
            const QImage picture =
                steady
                    ? _sprites.get(key, box,
                                   [&](QPainter& p) { paintIllustrationStroke(p, stroke, nullptr, render); })
                    : CanvasSpriteCache::paintOnce(
                          box, [&](QPainter& p) { paintIllustrationStroke(p, stroke, nullptr, render); },
                          _sprites.scale());
            sprite.paint = [picture, at = box.topLeft(), opacity](QPainter& p) {
                // The arrow's fade is multiplied with what the painter had, and the old value is
                // set again for the entries that follow.
                const double before = p.opacity();
                p.setOpacity(before * opacity);
                board::drawOnDevicePixels(p, at, picture);
                p.setOpacity(before);
            };
            if (steady) {
                // The opacity comes into the stamp after all: it changes what is seen, though not
                // the kept picture.
                sprite.stamp = key + "|";
                appendStamp(sprite.stamp, opacity);
                sprite.paints = QRectF(box);
            }
            return sprite;
        };
        // Comes after the helpers and before any sprite is added, so an arrow faded to nothing
        // costs no painting. The comparison also catches a value that is not a number.
        if (!(opacity > 0.0)) {
            continue;
        }
        if (view.lift.isFlat()) {
            const double depth = flatDepthOf(view);
            const StrokeRender render = buildStroke(view.lifted, std::nullopt, style, headLength);
            // A flat arrow lies on the grass and is one sprite, sorted by its middle. It has no
            // separate ground track to pass to the stroke.
            addSprite(depth,
                      cachedStroke("flat|" + styleKey + pointsKey(view.lifted), view.lifted,
                                   strokeOf(true, true, StrokeCap::round), render,
                                   Sprite{view.arrow.id, boundsOf(view.lifted, style.width + 32), {}}),
                      true, false);
            continue;
        }
        // A lofted arrow: one sprite per span, each at the depth of its nearest point.
        const std::vector<PaintSpan> spans = loftedPaintSpans(view.lifted.size());
        for (std::size_t s = 0; s < spans.size(); ++s) {
            const PaintSpan span = spans[s];
            // The end iterator gets 1 added because span.last is itself part of the span.
            std::vector<Point2> points(view.lifted.begin() + static_cast<std::ptrdiff_t>(span.first),
                                       view.lifted.begin() + static_cast<std::ptrdiff_t>(span.last) + 1);
            const double depth = spanDepthOf(view, span);
            const bool first = s == 0;
            const bool last = s + 1 == spans.size();
            const StrokeRender render =
                buildStroke(points, std::span<const Point2>(view.ground), style, headLength);
            // Appended piece by piece: GCC 12 warns falsely about `"text" + std::string` at -O3.
            std::string key = "span|";
            // The two digits say whether this span carries the origin and the head. Equal points
            // with a different role must not share a picture.
            key.append(styleKey)
                .append(first ? "1" : "0")
                .append(last ? "1|" : "0|")
                .append(pointsKey(points));
            if (last) {
                key.append("|").append(pointsKey(view.ground));
            }
            // Splitting the flight lets a player stand before one part of a pass and behind
            // another. The origin goes to the first span and the head to the last; inner spans get
            // butt caps, as round ones would swell at the joints.
            addSprite(depth,
                      cachedStroke(key, points,
                                   strokeOf(last, first, first || last ? StrokeCap::round : StrokeCap::butt),
                                   render,
                                   Sprite{"arrow-" + view.arrow.id + "-seg-" + std::to_string(s),
                                          boundsOf(points, style.width + 32),
                                          {}}),
                      true, false);
        }
    }
    for (const NetRecord& net : nets) {
        if (!net.rect) {
            continue;
        }
        // With the camera still the net is kept as a picture of its own box.
        const board::PitchPainter netPainter(*_pitchCamera, in.fieldViewSportId,
                                             {.paintRoofOnly = true, .netEnd = net.end});
        const auto paintNet = [netPainter, pitchRect](QPainter& p) {
            p.save();
            p.translate(pitchRect.topLeft());
            netPainter.paint(p, pitchRect.size());
            p.restore();
        };
        // The 4 px leave room for the stroke, and the part outside the pitch rectangle is cut
        // away, so no picture grows larger than the pitch.
        const QRect box = net.rect->adjusted(-4, -4, 4, 4).toAlignedRect() & pitchRect.toAlignedRect();
        // An empty box proves that the net is off the board when all its corners were projected.
        // Otherwise the net is still painted, straight onto the board and without a box of its
        // own.
        if (box.isEmpty() && net.framed) {
            continue;  // off the board
        }
        Sprite sprite{"pitch-net-layer-" + std::to_string(net.end), pitchRect, paintNet};
        // The net painted straight onto the board depends on the camera alone, which stands still
        // for any comparison of scenes; it may paint anywhere on the board.
        sprite.stamp = "net|" + std::to_string(net.end);
        // The whole board stands in as the region until a kept picture, below, narrows it to the
        // net's own box.
        sprite.paints = full;
        if (steady && !box.isEmpty()) {
            std::string key = "net|";
            key.append(std::to_string(net.end)).append("|").append(cameraStamp);
            // The picture is fetched while the closure is made, here in the build, and painting
            // then copies it.
            sprite.paint = [picture = _sprites.get(key, box, paintNet), at = box.topLeft()](QPainter& p) {
                board::drawOnDevicePixels(p, at, picture);
            };
            sprite.stamp.append("|kept");
            sprite.paints = QRectF(box);
        }
        addSprite(net.depth, std::move(sprite), false, false);
    }
    // The order holds indices into `items`. Neighbouring equipment pieces are gathered into runs,
    // each painted by one entry, until a sprite of another sort comes in between.
    const std::vector<std::size_t> ordered = paintFarToNear(sprites);
    std::vector<board::PitchEquipmentPiece> run;
    std::string runStamp = "equipment|";
    bool runStill = true;
    int runIndex = 0;
    const auto emitRun = [&] {
        // Two sprites in a row call this with nothing gathered, and no empty entry is made.
        if (run.empty()) {
            return;
        }
        // Where a run paints stays put while the camera does: worked out once, from a recording.
        QRectF paints = full;
        if (runStill && steady) {
            // try_emplace reports whether the run is new: a known run of pieces takes its extent
            // from the map, a new one inserts an empty one and fills it. The map is cleared when
            // the camera changes.
            const auto [extent, fresh] = _equipmentExtents.try_emplace(runStamp);
            if (fresh) {
                QPicture recording;
                // Painting into a QPicture costs no pixels and gives the bounding rectangle of
                // what was drawn. It is widened by 2 px, moved to the pitch rectangle and cut to
                // it; an invalid one means that the run paints nothing.
                QPainter recorder(&recording);
                board::PitchEquipmentPainter(*_pitchCamera, run).paint(recorder, pitchRect.size());
                recorder.end();
                const QRect drawn = recording.boundingRect();
                extent->second =
                    drawn.isValid()
                        ? QRectF(drawn).adjusted(-2, -2, 2, 2).translated(pitchRect.topLeft()) & pitchRect
                        : QRectF();
            }
            paints = extent->second;
        }
        // Where the run's pieces project, a few pixels wide for their strokes; none when a point lies
        // behind the eye, where the painter's clip decides what shows.
        std::optional<QRectF> projected = QRectF();
        // A std::function, because the lambda calls itself for the faces and markings that a piece
        // contains, and a plain lambda has no name within its own body.
        const std::function<void(const board::PitchEquipmentPiece&)> reach =
            [&](const board::PitchEquipmentPiece& piece) {
                for (const geometry::PitchPoint& point : piece.points) {
                    const auto view = _pitchCamera->project(point.x, point.y, point.z);
                    // One point that cannot be projected makes the whole result empty, and it
                    // stays so: later calls find `projected` empty and return at their first
                    // point. Such a run is not kept as a picture.
                    if (!view || !projected) {
                        projected.reset();
                        return;
                    }
                    const QPointF at(pitchRect.left() + view->x * pitchRect.width(),
                                     pitchRect.top() + view->y * pitchRect.height());
                    *projected |= QRectF(at - QPointF(3, 3), QSizeF(6, 6));
                }
                for (const auto& parts : {std::cref(piece.faces), std::cref(piece.markings)}) {
                    for (const board::PitchEquipmentPiece& part : parts.get()) {
                        reach(part);
                    }
                }
            };
        for (const board::PitchEquipmentPiece& piece : run) {
            reach(piece);
        }
        // The pieces are moved into the closure, so the recording and the projection above have to
        // come first. The run is cleared at the end to start the next one from a known state.
        const auto paintRun = [camera = *_pitchCamera, pieces = std::move(run), pitchRect](QPainter& p) {
            p.save();
            p.translate(pitchRect.topLeft());
            board::PitchEquipmentPainter(camera, pieces).paint(p, pitchRect.size());
            p.restore();
        };
        std::function<void(QPainter&)> paint = paintRun;
        // Under a still camera a run (posts, boards, rims and their nets: hundreds of small pieces)
        // is kept as its picture, so a build that moves a player only places it.
        if (runStill && steady && projected && !paints.isEmpty()) {
            // The box takes in both the projected points and the recorded extent, and ends at the
            // board's edge.
            const QRect box = (*projected | paints).toAlignedRect() & full.toAlignedRect();
            paints = QRectF(box);
            const QImage picture =
                _sprites.get(runStamp + cameraStamp + "|" + in.fieldViewSportId, box, paintRun);
            // The scan for filled columns reads pixels one by one, so its result is remembered per
            // run just like the extent.
            const auto [spans, fresh] = _equipmentSpans.try_emplace(runStamp);
            if (fresh) {
                spans->second = occupiedSpans(picture);
            }
            // Copying the filled spans alone leaves out the clear middle of a run that has a goal
            // at either end.
            paint = [picture, spans = spans->second, at = box.topLeft()](QPainter& p) {
                for (const QRect& span : spans) {
                    board::drawOnDevicePixels(p, at, picture, span);
                }
            };
        }
        CanvasSceneEntry& entry =
            add("pitch-equipment-" + std::to_string(runIndex++), pitchRect, 4, std::move(paint));
        // A run with a moving piece gets no stamp. The moved-from text is given a new start on the
        // lines below.
        if (runStill) {
            stampEntry(entry, std::move(runStamp), paints);
        }
        run.clear();
        runStamp = "equipment|";
        runStill = true;
    };
    for (std::size_t index : ordered) {
        Sprite& sprite = items[index];
        if (sprite.piece) {
            run.push_back(std::move(*sprite.piece));
            runStamp.append(sprite.stamp).push_back('|');
            // One piece without a stamp is enough to make the whole run one that is painted
            // afresh.
            runStill = runStill && !sprite.stamp.empty();
            continue;
        }
        // The pieces gathered so far are farther away than this sprite and must enter the scene
        // before it.
        emitRun();
        CanvasSceneEntry& entry = add(std::move(sprite.key), sprite.box, 4, std::move(sprite.paint));
        if (!sprite.stamp.empty()) {
            stampEntry(entry, std::move(sprite.stamp), sprite.paints);
        } else {
            // A sprite without a stamp, such as an arrow under a moving camera, still says where
            // it paints, so bands and clipped repaints elsewhere can skip it.
            entry.paints = sprite.paints;
        }
        entry.accessibleLabel = sprite.label.text;
        entry.accessibleButton = sprite.label.button;
        entry.accessibleSelected = sprite.label.selected;
    }
    // Pieces nearer than the last sprite are still waiting here; without this call they would be
    // missing from the board.
    emitRun();
    for (Reference& reference : references) {
        // Without a paint function: the text is announced, and the marker has already painted the
        // badge.
        add(std::move(reference.key), reference.box, 4).accessibleLabel = reference.text;
    }

    // 5. Where a catalog item would land, drawn as the item itself, lifted and see-through.
    if (_dropPreviewPoint && _dropPreviewRole) {
        const std::string& role = *_dropPreviewRole;
        const Point2 at = *_dropPreviewPoint;
        // The item's painter in its box at an opacity, after what `under` paints at full strength.
        const auto addSeeThrough = [&](const auto& painter, QRectF box, double opacity,
                                       std::function<void(QPainter&)> under = {}) {
            add("drop-shadow", full, 5, [painter, box, opacity, under](QPainter& p) {
                // Order within the closure: `under` paints first at full strength and in board
                // coordinates, then opacity and position are set for the item itself.
                p.save();
                if (under) {
                    under(p);
                }
                p.setOpacity(opacity);
                p.translate(box.topLeft());
                painter.paint(p, box.size());
                p.restore();
            });
        };
        if (BoardNotes::isNoteRole(role)) {
            // Cards land at a fraction of the pitch rectangle, zones at a canonical point.
            const BoardNoteKind kind = BoardNotes::kindOf(role);
            const BoardNoteStyle style = BoardNoteStyle::presetFor(kind);
            const bool zone = kind == BoardNoteKind::space || kind == BoardNoteKind::blocked;
            const double shorterSide = std::min(_pitchBox.width, _pitchBox.height);
            // A zone whose point does not project falls back to the card's rule, so the preview
            // does not disappear.
            const Point2 centre = (zone ? _anchors->screenOf(at) : std::nullopt)
                                      .value_or(Point2{_pitchBox.left + at.x * _pitchBox.width,
                                                       _pitchBox.top + at.y * _pitchBox.height});
            board::BoardNoteLook look;
            look.style = style;
            look.width = style.pixelWidth(shorterSide, _pitchBox.width);
            if (kind == BoardNoteKind::callout || kind == BoardNoteKind::headline) {
                look.height = style.pixelHeight(_pitchBox.height, shorterSide);
            }
            look.referenceExtent = shorterSide;
            // The look of a lifted card, with the size its preset gives on this pitch, shows the
            // note as it would be held.
            look.lifted = true;
            const board::BoardNoteMarkerPainter painter(look, {});
            const QSizeF size = painter.preferredSize();
            const QRectF box(centre.x - size.width() / 2.0, centre.y - size.height() / 2.0, size.width(),
                             size.height());
            addSeeThrough(painter, box, 0.45);
        } else if (const auto screen = _anchors->screenOf(at)) {
            if (const auto object = fieldObjectOf(role)) {
                const board::FieldObjectMarkerPainter painter(*object, std::nullopt, true);
                // The box starts 16 px left of and above the point, and its size comes from the
                // painter, so the entry for the button below uses the same box.
                const QRectF box(screen->x - 16.0, screen->y - 16.0, painter.drawnSize(),
                                 painter.drawnSize());
                addSeeThrough(painter, box, 0.5);
                // The preview is the ball's marker, one button node as in the catalog.
                CanvasSceneEntry& node = add("drop-preview", box, 5);
                node.accessibleLabel = QStringLiteral("Ball");
                node.accessibleButton = true;
                node.accessibleSelected = false;
            } else {
                // Both spellings of the opponent's role lead to his kit; other roles take the own
                // team's.
                const bool opposition = role == "opposition" || role == "slot:opposition";
                board::PlayerMarkerLook look;
                look.kitLook = opposition ? in.opponentKit : in.ownKit;
                look.lifted = true;
                look.showShadow = true;
                look.showName = false;
                look.shape = in.appearance.playerDisplay == models::PlayerDisplay::photo
                                 ? board::PlayerMarkerShape::portrait
                                 : board::PlayerMarkerShape::jersey;
                const double s = _anchors->jerseyExtentAt(at);
                look.size = s;
                const board::PlayerMarkerPainter painter(look, markerColorsFor(in.brightness));
                const QSizeF size = painter.preferredSize();
                // The same rule as for placed markers in layOut, so the player does not jump when
                // he is dropped.
                const double top = in.orbitCamera ? screen->y - s : screen->y - s / 2.0;
                const QRectF box(screen->x - size.width() / 2.0, top, size.width(), size.height());
                const QRectF spot(screen->x - 6.0, screen->y - 3.0, 12.0, 6.0);
                // The dark spot marks the exact landing point under the raised jersey. It is
                // painted at its own strength, before the jersey's opacity of 0.5 applies.
                addSeeThrough(painter, box, 0.5, [spot](QPainter& p) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.28));
                    p.drawRoundedRect(spot, 12, 12);
                });
            }
        }
    }

    // 6. Callout tails, from the card's nearest edge to the tip, and 7. the blocked-lane draft.
    for (const NoteView& view : _noteViews) {
        if (view.style.kind != BoardNoteKind::callout || !view.screen) {
            continue;
        }
        // No tip means that the callout has neither a player nor a place on the board.
        const auto tip = calloutTip(view);
        if (!tip) {
            continue;
        }
        const QRectF card = noteCardBox(view);
        // The tail leaves the card at the point nearest to the tip, so it changes sides as the
        // card is moved round its target.
        const QPointF base = closestPointOnRectEdge(card, qt(*tip));
        const QColor paper = QColor::fromRgba(view.style.paperColor);
        const FieldLiveRing* ring = in.liveOverlay.ringOf(view.note.id);
        const std::optional<QColor> peer =
            ring != nullptr ? std::optional(QColor::fromRgba(theme.semantic.peerColor(ring->colorSlot)))
                            : std::nullopt;
        add("callout-tail-" + view.note.id, full, 6, [base, tip = qt(*tip), paper, peer](QPainter& p) {
            const QPointF along = tip - base;
            const double length = std::hypot(along.x(), along.y());
            // Below 4 px there is hardly a tail to see, and a length of zero would be the divisor
            // on the next line.
            if (length < 4) {
                return;
            }
            const QPointF u = along / length;
            const QPointF n(-u.y(), u.x());
            const QPointF start = base - 2.0 * u;  // from 2 px inside the card
            // A triangle, 13 px wide at the card and ending in the tip; `n` is the direction
            // turned by a right angle.
            const QPointF points[] = {start + 6.5 * n, tip, start - 6.5 * n};
            p.setPen(Qt::NoPen);
            p.setBrush(paper);
            p.drawPolygon(points, 3);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(peer.value_or(QColor::fromRgba(0xFF1A1A1A)), peer ? 2.0 : 1.0, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            // An open line over the three points leaves the side at the card without a stroke. The
            // card is painted two layers later and covers the 2 px by which the tail reaches in.
            p.drawPolyline(points, 3);
        });
    }
    if (_blockedDraft) {
        // An entry with neither box nor paint: it says that a draft is running.
        add("blocked-draft", QRectF(), 7);
    }

    // 8. Note cards.
    const double shorter = std::min(_pitchBox.width, _pitchBox.height);
    for (const NoteView& view : _noteViews) {
        const BoardNoteKind kind = view.style.kind;
        // Focus notes show as a look on their player and zones were painted on the grass, so none
        // of these three has a card.
        if (kind == BoardNoteKind::focus || kind == BoardNoteKind::space || kind == BoardNoteKind::blocked ||
            !view.screen) {
            continue;
        }
        board::BoardNoteLook look;
        look.style = view.style;
        look.width = view.pixelWidth;
        // The same rule as in noteCardBox, whose box is used below. The two must change together.
        if (kind == BoardNoteKind::callout || kind == BoardNoteKind::headline) {
            look.height = view.pixelHeight;
        }
        look.referenceExtent = shorter;
        // A dragged card counts as selected before the host has answered with a selection.
        look.selected =
            in.selectedNoteId == view.note.id || (_noteDrag && _noteDrag->note.id == view.note.id);
        look.lifted = _noteDrag && _noteDrag->note.id == view.note.id;
        if (kind == BoardNoteKind::crest) {
            const auto crestOf = [&](const std::optional<db::Team>& team) -> std::optional<board::NoteTeam> {
                // A side without a team stays empty in the look, and the card's painter decides
                // what stands there.
                if (!team) {
                    return std::nullopt;
                }
                return board::NoteTeam{
                    QString::fromStdString(team->name),
                    _pictures.pictureOf(team->logoPath, team->localLogoPath, view.pixelWidth)};
            };
            look.team = crestOf(in.team);
            look.opponent = crestOf(in.opponent);
        }
        const board::BoardNoteMarkerPainter painter(look, {});
        const QRectF box = noteCardBox(view);
        CanvasSceneEntry& card = add("note-" + view.note.id, box, 8, [painter, box](QPainter& p) {
            p.save();
            p.translate(box.topLeft());
            painter.paint(p, box.size());
            p.restore();
        });
        card.accessibleLabel = QString::fromStdString(view.style.body);
        card.accessibleButton = true;
        card.accessibleSelected = look.selected;
    }

    // 9. The field listener takes the pointer under the capturing tools.
    if (capturesField(in.tool)) {
        // Paints nothing and covers the whole board; it stands in the list at the place where
        // pointer events are taken.
        add("field-listener", full, 9);
    }

    // 10. The anchor markers.
    buildAnchors(theme);

    // The selected note's handles stand with the contextual anchors.
    for (const NoteHandleSeat& seat : noteHandleSeats()) {
        // The same 20 px as the square in grabNoteHandle, so what is drawn is also what can be
        // gripped.
        const QRectF box(seat.screen.x - 10.0, seat.screen.y - 10.0, 20.0, 20.0);
        CanvasSceneEntry& entry = add(seat.key, box, 10, [box](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(0x0A / 255.0, 0x15 / 255.0, 0x24 / 255.0, 0.14));
            p.drawEllipse(box.translated(0, 1).adjusted(-1, -1, 1, 1));
            p.setBrush(QColor::fromRgbF(0x0A / 255.0, 0x15 / 255.0, 0x24 / 255.0, 0.28));
            p.drawEllipse(box.translated(0, 1));
            p.setPen(QPen(QColor::fromRgba(0xFF1A1A1A), 1.4));
            p.setBrush(Qt::white);
            p.drawEllipse(box.adjusted(0.7, 0.7, -0.7, -0.7));
        });
        std::string what = "note-handle|";
        appendStamp(what, box);
        // One more pixel at the bottom than on the other sides, because the shadow lies 1 px lower
        // than the dot.
        stampEntry(entry, std::move(what), box.adjusted(-2, -2, 2, 3));
    }

    // 11 and 15. The handle layer: the selected arrow's handles and the draft.
    const auto handleLayer = [&](int layer) {
        std::vector<std::pair<std::string, QRectF>> handles;
        std::vector<ArrowHandleMark> marks;
        if (const db::TacticAction* selected = selectedArrow();
            selected != nullptr && (in.tool == FieldTool::players || in.tool == FieldTool::arrows) &&
            !in.playing) {
            // The view is used for its path, which follows a running drag, while the stored arrow
            // still has the old one. An arrow hidden by layer or erased has no view and so no
            // handles.
            if (const ArrowView* view = arrowViewOf(selected->id)) {
                const auto at = [&](Point2 canonical, double h = 0.0) {
                    return handleLayerScreen(canonical, h);
                };
                const auto place = [&](std::string key, Point2 p, ArrowHandleLook look,
                                       std::optional<Point2> ground = std::nullopt) {
                    // The touch box is 44 px wide round the point, far more than the painted dot.
                    // Boxes and marks are pushed together.
                    handles.emplace_back(std::move(key), QRectF(p.x - 22, p.y - 22, 44, 44));
                    marks.push_back({qt(p), look, ground ? std::optional(qt(*ground)) : std::nullopt});
                };
                const std::vector<Point2>& points = view->path.points();
                place("arrow-handle-start", at(points.front()), ArrowHandleLook::endpoint);
                const bool flight = isBallFlightKind(view->style.kind);
                // A short path that does not fly gets one bend handle in the middle of its curve.
                if (points.size() < 4 && !flight) {
                    place("arrow-handle-bend", at(view->path.curvePoint(0.5)), ArrowHandleLook::bend);
                }
                // From four points on, the inner points have handles of their own: five points
                // give the vertices 1, 2 and 3. The ends are left to the two endpoint handles.
                for (std::size_t i = 1; points.size() >= 4 && i + 1 < points.size(); ++i) {
                    place("arrow-handle-vertex-" + std::to_string(i), at(points[i]), ArrowHandleLook::bend);
                }
                place("arrow-handle-end", at(points.back()), ArrowHandleLook::endpoint);
                if (flight) {
                    const Point2 mid = view->path.curvePoint(0.5);
                    // The knob stands at the lifted point, the mark keeps the ground point under
                    // it, and both go through the same projection so that they stand on one
                    // upright.
                    place("arrow-handle-mid-height", heightKnobScreen(at(mid, view->lift.midHeightM), at(mid)),
                          ArrowHandleLook::heightKnob, at(mid));
                    place("arrow-handle-end-height",
                          heightKnobScreen(at(points.back(), view->lift.endHeightM), at(points.back())),
                          ArrowHandleLook::heightKnob, at(points.back()));
                }
            }
        }
        // The draft in the host's style, re-kinded as it is drawn; a shot takes its flight.
        std::optional<StrokeRender> draft;
        const LineStyle draftStyle = draftLineStyle();
        // A press that has not yet moved has one point and no direction to draw.
        if (_draftStroke && _draftStroke->size() >= 2) {
            const ArrowLift lift = draftStyle.kind == LineKind::shoot
                                       ? ArrowToolRules::shotLiftFor(*_draftStroke, in.sportId)
                                       : ArrowLift{};
            std::vector<Point2> screens;
            std::vector<Point2> ground;
            const std::vector<ElevatedPoint> samples = sampleElevated(*_draftStroke, lift);
            if (_anchorDrag) {
                // Glued like a stored arrow: from the pressed hand to the candidate's hand.
                const bool hands = _anchorDrag->slot == ArrowSlot::ballAction && _anchors->usesHands();
                const std::optional<FootHit> endHit = draftEndHit();
                std::vector<ElevatedPoint> flat = samples;
                // The same samples with the height taken out give the track on the ground; both
                // lists keep equal lengths.
                for (ElevatedPoint& e : flat) {
                    e.heightM = 0.0;
                }
                screens = _anchors->projectPlanted(samples, endHit, hands, _anchorDrag->startHit);
                ground = _anchors->projectPlanted(flat, endHit, hands, _anchorDrag->startHit);
            } else {
                for (const ElevatedPoint& e : samples) {
                    // A draft that did not start at a player is projected as it is, without hands.
                    screens.push_back(_anchors->screenForArrowPoint(e.point, false, e.heightM));
                    ground.push_back(_anchors->screenForArrowPoint(e.point, false));
                }
            }
            // A flat draft passes no ground track, as a flat stored arrow does.
            draft = buildStroke(screens,
                                lift.isFlat() ? std::nullopt : std::optional(std::span<const Point2>(ground)),
                                draftStyle, boardArrowHeadLength(draftStyle.width, in.arrowScale));
        }
        const QColor handleColour = QColor::fromRgba(highlight);
        CanvasSceneEntry& entry =
            add("arrow-handle-layer", full, layer,
                [marks, draft, draftStyle, handleColour, highlight, scale = in.arrowScale](QPainter& p) {
                    // Draft and handles share one entry, the handles on top. Empty `marks` are
                    // possible, as while a first arrow is drawn.
                    if (draft) {
                        IllustrationStroke stroke;
                        stroke.lineColor = draftStyle.color;
                        stroke.strokeWidth = draftStyle.width;
                        stroke.selected = true;
                        stroke.highlightColor = highlight;
                        stroke.scale = scale;
                        paintIllustrationStroke(p, stroke, nullptr, *draft);
                    }
                    paintArrowHandles(p, marks, handleColour);
                });
        // The dots are known; a draft is drawn afresh as it grows.
        if (!draft) {
            // Keys and boxes say which dots stand where, and the ground points are added because a
            // knob's upright can change while the knob itself stays.
            std::string what = "handles|" + std::to_string(handleColour.rgba()) + "|";
            for (const auto& [key, box] : handles) {
                what += key + "|";
                appendStamp(what, box);
            }
            for (const ArrowHandleMark& mark : marks) {
                if (mark.ground) {
                    appendStamp(what, QRectF(*mark.ground, QSizeF()));
                }
            }
            stampEntry(entry, std::move(what), arrowHandleBounds(marks));
        }
        for (auto& [key, box] : handles) {
            // One entry for each handle, without a paint function, gives its name and touch box.
            // The keys are moved away here, after the stamp has used them.
            add(key, box, layer);
        }
    };
    const bool handlesShown = !in.selectPlayersMode && !in.presentation;
    // The handle layer is added once: here under the step badges, or, while a line is being
    // edited, further down above the goal parts. The two conditions exclude each other.
    if (handlesShown && !editingLine()) {
        handleLayer(11);
    }

    // 12. Step badges, beside each arrow at its step position (the dragged one while dragged).
    if (!in.selectPlayersMode && !in.playing) {
        for (const ArrowView& view : _arrowViews) {
            if (view.lifted.size() < 2 || !(view.opacity > 0.0)) {
                continue;
            }
            // During a drag of the badge its new position along the arrow counts; the stored one
            // follows when the host has taken the change.
            const double t = _stepTDrag && _stepTDrag->arrowId == view.arrow.id && _stepTDrag->t
                                 ? *_stepTDrag->t
                                 : view.arrow.stepT;
            // Beside the track as drawn, so the badge of a lofted pass follows the flight and not
            // the grass.
            const Point2 centre = offsetBesidePolyline(view.lifted, t);
            const std::int64_t number = stepNumberOf(view.arrow.displayOrder);
            const LineKind kind = view.style.kind;
            const QSizeF size = stepBadgeExtent(kind, number, in.arrowScale);
            const QRectF box(centre.x - (size.width() + 12) / 2.0, centre.y - (size.height() + 12) / 2.0,
                             size.width() + 12, size.height() + 12);
            // A badge looks the same wherever it stands: one picture per label, placed on whole pixels.
            const QRect around(static_cast<int>(std::floor(-box.width() / 2.0)) - 6,
                               static_cast<int>(std::floor(-box.height() / 2.0)) - 6,
                               static_cast<int>(std::ceil(box.width())) + 12,
                               static_cast<int>(std::ceil(box.height())) + 12);
            // The key leaves the position out. `around` is centred on the origin, so arrows with
            // the same kind and number share one picture wherever they are.
            std::string key = "badge|";
            key.append(std::to_string(static_cast<int>(kind)))
                .append("|")
                .append(std::to_string(number))
                .append("|")
                .append(std::to_string(in.arrowScale));
            const QImage badge = _sprites.get(key, around, [&](QPainter& p) {
                paintStepBadge(p, Point2{0.0, 0.0}, kind, number, in.arrowScale);
            });
            // Rounded to whole pixels, so that the shared picture is not blurred by being placed
            // between two. `around` begins left of and above the origin, hence the sum.
            const QPointF at = QPointF(std::round(centre.x), std::round(centre.y)) + around.topLeft();
            // The badge fades with its arrow.
            const double opacity = view.opacity;
            key.push_back('|');
            // From here on the key serves as the stamp. The picture has already been fetched with
            // the short form; with the position in it, each move would paint a new one.
            appendStamp(key, at.x());
            appendStamp(key, at.y());
            appendStamp(key, opacity);
            stampEntry(add("arrow-step-badge-" + view.arrow.id, box, 12,
                           [badge, at, opacity](QPainter& p) {
                               const double before = p.opacity();
                               p.setOpacity(before * opacity);
                               board::drawOnDevicePixels(p, at, badge);
                               p.setOpacity(before);
                           }),
                       std::move(key), QRectF(at, QSizeF(badge.size()) / badge.devicePixelRatio()));
        }
    }

    // 13. The net over a ball inside a goal, then 14. the frame in front of it.
    if (ballCircle && _pitchCamera && !pitchRect.isEmpty()) {
        const std::string& viewSport = in.fieldViewSportId;
        const double ballRadiusM = sports::SportRegistry::require(in.sportId).ball().radiusM();
        // The ball's centre in metres, its radius above the height of its underside, as in the
        // test against the nets further up.
        const geometry::Vec3 ballAt{ballCircle->canonical.x * pitch.widthM,
                                    ballCircle->canonical.y * pitch.lengthM, in.ballHeightM + ballRadiusM};
        const double netLengthM = sports::SportRegistry::require(viewSport).pitch().lengthM;
        const auto netCoversBall = [&] {
            // Without an orbit camera there is no eye to draw a sight line from, so the place on
            // the grass decides.
            if (!in.orbitCamera) {
                return mapping::isInsideGoalNet(ballCircle->canonical);
            }
            for (const int end : {0, 1}) {
                const std::vector<geometry::PitchPoint> samples = board::goalNetDepthSamples(viewSport, end);
                // The ball counts as covered when the line from the eye to its centre passes
                // through the net of either end.
                if (!samples.empty() && mapping::GoalNetCage::fromFrame(samples, netLengthM)
                                            .covers(_pitchCamera->eye(), ballAt)) {
                    return true;
                }
            }
            return false;
        };
        const auto overBall = [&](std::string key, int layer, board::PitchPainterOptions mode) {
            add(std::move(key), pitchRect, layer,
                [camera = *_pitchCamera, viewSport, mode, pitchRect,
                 centre = ballCircle->centre - pitchRect.topLeft(),
                 radius = ballCircle->radius](QPainter& p) {
                    p.save();
                    p.translate(pitchRect.topLeft());
                    QPainterPath clip;
                    // Clipped to the ball's circle: the goal is painted a second time, but shows
                    // on top of the ball and nowhere else. The centre is counted from the pitch
                    // rectangle, to which the painter has been moved.
                    clip.addEllipse(centre, radius, radius);
                    p.setClipPath(clip, Qt::IntersectClip);
                    board::PitchPainter(camera, viewSport, mode).paint(p, pitchRect.size());
                    p.restore();
                });
        };
        // A ball at 2.44 or higher gets no net over it, even when the sight line would cross one.
        if (viewSport == "football" && in.ballHeightM < 2.44 && netCoversBall()) {
            overBall("pitch-roof-net-layer", 13, {.paintRoofOnly = true});
        }
        // The frame only matters where a goal's frame shows behind the ball on screen.
        const auto frameNearBall = [&](board::GoalKind kind) {
            const QRectF ball(ballCircle->centre - QPointF(ballCircle->radius, ballCircle->radius),
                              QSizeF(2 * ballCircle->radius, 2 * ballCircle->radius));
            for (const int end : {0, 1}) {
                std::vector<Point2> screens;
                for (const board::PitchPolyline& face : board::goalFrameFaces(kind, end)) {
                    for (const geometry::PitchPoint& point : face) {
                        if (const auto view = _pitchCamera->project(point.x, point.y, point.z)) {
                            // The projection gives fractions of the picture, which the pitch
                            // rectangle turns into board pixels.
                            screens.push_back({pitchRect.left() + view->x * pitchRect.width(),
                                               pitchRect.top() + view->y * pitchRect.height()});
                        }
                    }
                }
                // A coarse test on bounding boxes: it may say yes for a ball inside a goal's
                // opening that touches no post, which costs a needless painting and changes
                // nothing on screen.
                if (!screens.empty() && boundsOf(screens, 0.0).intersects(ball)) {
                    return true;
                }
            }
            return false;
        };
        if (const auto kind = board::framedNetKindOf(viewSport);
            in.orbitCamera && kind && frameNearBall(*kind)) {
            // The ball's depth goes along, so the painter can tell the frame parts nearer than the
            // ball from those behind it.
            overBall("pitch-ball-frame-layer", 14,
                     {.frameOcclusionDepth = _pitchCamera->viewDepth(ballAt.x, ballAt.y, ballAt.z)});
        }
    }

    if (handlesShown && editingLine()) {
        handleLayer(15);
    }

    // 16. The live overlay: peer rings, then cursors gliding to their new places.
    if (!in.liveOverlay.empty()) {
        std::vector<FieldLiveRingPlacement> rings;
        for (const auto& [id, ring] : in.liveOverlay.rings) {
            const MarkerView* marker = markerOf(id);
            // Balls are left out because their sprite has already painted the peer's outline, and
            // arrows and notes have no marker of that id.
            if (marker == nullptr || marker->isBall || !marker->drawn) {
                continue;
            }
            if (marker->box) {
                // Centred on the jersey and not on the box, which also holds the caption: half a
                // marker size below the top, with 6 px of room round it.
                rings.push_back({QPointF(marker->box->left + marker->box->width / 2.0,
                                         marker->box->top + marker->markerSize / 2.0),
                                 marker->markerSize / 2.0 + 6.0, ring, id});
            } else if (marker->grab) {
                rings.push_back({qt(*marker->grab), 22.0 + 6.0, ring, id});
            }
        }
        std::vector<FieldLiveCursorPlacement> cursors;
        struct CursorLabel {
            std::string key;
            std::string text;
            QRectF box;
        };
        std::vector<CursorLabel> cursorLabels;
        const AppLocalizations& texts = in.localizations ? *in.localizations : englishTexts();
        for (const FieldLiveCursor& cursor : in.liveOverlay.cursors) {
            // A peer's cursor that lies outside what can be projected gets neither a picture nor a
            // label.
            if (const auto at = _anchors->screenOf(cursor.point)) {
                cursors.push_back({cursor, qt(*at)});
                cursorLabels.push_back({"live-cursor-" + cursor.userId, texts.liveCursorOf(cursor.displayName),
                                        QRectF(at->x - 11, at->y - 11, 22, 22)});
            }
        }
        _liveLayer.place(std::move(cursors), std::move(rings), _nowMs());
        // The shared timer drives markers and cursors alike and is started here if startGlides had
        // no reason to.
        if (_liveLayer.gliding(_nowMs()) && !_glideTimer.isActive()) {
            _glideTimer.start();
        }
        // A ring keeps to its marker while the marker glides (a peer's drag moves it step by step).
        add("live-overlay", full, 16, [this, themed = &theme](QPainter& p) {
            // Time and offsets are read when painting, so rings and cursors move on between
            // builds. The theme is captured as a pointer, as it is one of the two that AppTheme
            // hands out by reference.
            _liveLayer.paint(p, *themed, _nowMs(), [this](const std::string& id) { return glideOffset(id); });
        });
        for (CursorLabel& cursor : cursorLabels) {
            // The labels come after the overlay and carry no paint; they announce whose cursor it
            // is.
            add(std::move(cursor.key), cursor.box, 16).accessibleLabel = QString::fromStdString(cursor.text);
        }
    } else {
        // An empty overlay is placed too, so that the layer lets go of the cursors and rings of
        // the previous build.
        _liveLayer.place({}, {}, _nowMs());
    }

    // 17. The marquee.
    if (_marqueeStart && _marqueeEnd) {
        // The drag may go in any direction: from (200, 150) to (120, 90) the rectangle starts at
        // (120, 90) and measures 80 by 60.
        const QRectF box = QRectF(qt(*_marqueeStart), qt(*_marqueeEnd)).normalized();
        const QColor primary = QColor::fromRgba(theme.scheme.primary);
        add("player-selection-box", box, 17, [box, primary](QPainter& p) {
            QColor fill = primary;
            fill.setAlphaF(0.12);
            p.setBrush(fill);
            p.setPen(QPen(primary, 1.5));
            p.drawRect(box);
        });
    }

    // 18. The camera gesture layer is a child item (see syncCameraGestures).
    if (in.orbitCamera && in.tool == FieldTool::camera && in.onCameraChanged) {
        add("camera-gesture-layer", full, 18);
    }
    // Stands after the last picture this build asks for. An entry added later must not fetch one
    // from the cache, as it would no longer count for this build.
    _sprites.endBuild();

    // 19. The camera controls need all three camera callbacks; the panel is the board widgets' own
    // (a child item, made once the canvas lives in a QML engine).
    if (cameraControlsWanted()) {
        // The entry holds the place alone; the panel is a child item and paints itself.
        add("pitch-camera-controls", cameraControlsBox(), 19);
    }
}

void FieldCanvas::keepMarkerPaintersForLook() {
    // Every build shares the appearance, kits and theme: a change of any of them starts afresh. Worked
    // out once per build, not once per marker.
    std::string shared = _inputs.appearance.toJson().dump() + "|" + kitStamp(_inputs.ownKit) + "|" +
                         kitStamp(_inputs.opponentKit) + "|" + kitStamp(_inputs.ownGoalkeeperKit) + "|" +
                         kitStamp(_inputs.opponentGoalkeeperKit) + "|" +
                         std::to_string(static_cast<int>(_inputs.brightness));
    // One comparison for the whole build. The painters thrown away stay alive for as long as an
    // entry of the old scene holds them, so the comparison of the scenes still has two different
    // addresses.
    if (shared != _markerPaintersLook) {
        _markerPainters.clear();
        _markerPaintersLook = std::move(shared);
    }
}

FieldCanvas::MarkerPainterPtr FieldCanvas::markerPainter(const board::PlayerMarkerLook& look,
                                                         const board::MarkerColors& colors, QSizeF box,
                                                         bool opposition) {
    // A simple limit: once more than 256 looks have gathered, for example by turning the camera,
    // all are dropped and the next calls fill the map again. Painters in use are held by their
    // scene entries.
    if (_markerPainters.size() > 256) {
        _markerPainters.clear();
    }
    // Whole pixels: a turning camera changes sizes by fractions, which keeps most markers in use. One
    // painter per box, as the painter keeps the marker's picture (halo and shadow included) for its box.
    const auto whole = [](double v) {
        return std::to_string(std::lround(v));
    };
    // The key has to name every value of the look that changes from marker to marker. One left out
    // would give a player the picture of another. A missing number becomes -1, a missing size 40
    // and a missing photo a dash.
    const std::string key = look.name.toStdString() + "|" + std::to_string(look.shirtNumber.value_or(-1)) +
                            "|" + (opposition ? "o" : "s") + (look.selected ? "1" : "0") +
                            (look.lifted ? "1" : "0") + (look.showName ? "1" : "0") + (look.focused ? "1" : "0") +
                            (look.archived ? "1" : "0") + (look.longSleeves ? "1" : "0") + "|" +
                            look.heightLabel.value_or(QString()).toStdString() + "|" + kitStamp(look.kitLook) + "|" +
                            whole(look.size.value_or(40.0)) + "|" + whole(box.width()) + "|" +
                            whole(box.height()) + "|" + std::to_string(static_cast<int>(look.shape)) + "|" +
                            (look.photo ? std::to_string(look.photo->cacheKey()) : std::string("-"));
    if (const auto found = _markerPainters.find(key); found != _markerPainters.end()) {
        return found->second;
    }
    board::PlayerMarkerLook rounded = look;
    // The painter gets the rounded size that the key names. Otherwise markers of 39.6 and 40.3,
    // which share the key, would get the size of whichever came first.
    rounded.size = std::round(look.size.value_or(40.0));
    auto painter = std::make_shared<const board::PlayerMarkerPainter>(rounded, colors);
    _markerPainters.emplace(key, painter);
    return painter;
}

void FieldCanvas::startGlides() {
    // Under an orbit camera every build moves every marker, and a posed board is already animated.
    const bool glides = !_inputs.orbitCamera && !_inputs.posed;
    const qint64 now = _nowMs();
    std::map<std::string, QPointF, std::less<>> places;
    // Compared are the top left corners of the boxes, or the ball's drawn point, between this
    // layout and the previous one.
    for (const MarkerView& marker : _markers) {
        const std::string& id = _inputs.placements[marker.index].id;
        const std::optional<Point2> at =
            marker.box ? std::optional<Point2>(Point2{marker.box->left, marker.box->top}) : marker.grab;
        if (!at) {
            continue;
        }
        const QPointF place = qt(*at);
        places[id] = place;
        const auto before = _markerPlaces.find(id);
        // A dragged marker follows the pointer directly, and so does everything while glides are
        // off. A glide still running is ended, or the marker would trail behind.
        if (!glides || isDragged(id)) {
            _glides.erase(id);
            continue;
        }
        // A marker seen for the first time appears in place. One whose target did not change keeps
        // its running glide, which goes on undisturbed.
        if (before == _markerPlaces.end() || before->second == place) {
            continue;
        }
        // From wherever the marker shows now, including the middle of an earlier glide.
        const QPointF shown = before->second + glideOffset(id);
        // A second move in the middle of a glide starts from where the marker is seen at that
        // moment, so it does not jump.
        _glides[id] = Glide{shown, place, now};
    }
    // The new places replace the old ones entirely, so a marker that has gone is forgotten, and
    // the next line ends its glide.
    _markerPlaces = std::move(places);
    std::erase_if(_glides, [&](const auto& entry) { return !_markerPlaces.contains(entry.first); });
    if (!_glides.empty() && !_glideTimer.isActive()) {
        _glideTimer.start();
    }
}

QPointF FieldCanvas::glideOffset(std::string_view placementId) const {
    const auto glide = _glides.find(placementId);
    // No glide means no offset, so callers can add the result without asking.
    if (glide == _glides.end()) {
        return {};
    }
    // Held between 0 and 1, so a glide that has run its time gives no offset even if it has not
    // been removed yet.
    const double t = std::clamp(static_cast<double>(_nowMs() - glide->second.startedMs) / kGlideMs, 0.0, 1.0);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    // The marker is already laid out at its target; the offset leads back to the start and shrinks
    // to nothing. From x 100 to x 160 it is -60 at first and 0 at the end.
    return (glide->second.from - glide->second.to) * (1.0 - curve.valueForProgress(t));
}

void FieldCanvas::syncCameraGestures() {
    const bool wanted = _inputs.orbitCamera && _inputs.tool == FieldTool::camera && _inputs.onCameraChanged;
    if (!wanted) {
        // Deleting a null pointer does nothing, so this may run in every build. The test further
        // down relies on the pointer reading null once the item has gone.
        delete _cameraGestures.data();
        return;
    }
    if (!_cameraGestures) {
        _cameraGestures = new board::PitchCameraGesturesItem(this);
        _cameraGestures->setObjectName(QStringLiteral("camera-gesture-layer"));
        // Connected once, when the item is made. The lambdas read the inputs at the time of the
        // gesture, so a callback exchanged by the host is used without connecting again, and one
        // taken away is noticed.
        connect(_cameraGestures, &board::PitchCameraGesturesItem::changeRequested, this,
                [this](const board::CameraValue& camera) {
                    if (_inputs.onCameraChanged) {
                        _inputs.onCameraChanged(camera.state());
                    }
                });
        connect(_cameraGestures, &board::PitchCameraGesturesItem::interactionStarted, this, [this] {
            dimControls();
            // The changes made by dimming are built at once, so that the gesture starts on a
            // current scene.
            flush();
        });
        connect(_cameraGestures, &board::PitchCameraGesturesItem::interactionEnded, this,
                [this] { restoreControlsSoon(); });
    }
    // Size, camera, sport and span are passed on in every build, as the item keeps its own copies
    // and works out the gestures from them.
    _cameraGestures->setSize(size());
    _cameraGestures->setCamera(board::CameraValue::of(*_inputs.orbitCamera));
    _cameraGestures->setSportId(QString::fromStdString(_inputs.fieldViewSportId));
    _cameraGestures->setSpanPx(std::min(_pitchBox.width, _pitchBox.height));
}

bool FieldCanvas::cameraControlsWanted() const {
    // Used both for the scene entry and for the child item, so the two appear and disappear on the
    // same condition.
    return _inputs.orbitCamera && _inputs.showCameraControls && _inputs.onCameraChanged &&
           _inputs.onCameraReset && _inputs.onSaveCameraPreset;
}

QRectF FieldCanvas::cameraControlsBox() const {
    const QSizeF size =
        _cameraControls ? QSizeF(_cameraControls->width(), _cameraControls->height()) : QSizeF(0, 0);
    // The panel's size is zero until it has been made. From the right edge the width is taken off,
    // on the left it does not matter.
    const double left = _inputs.controlsOnLeft ? 12.0 : width() - 12.0 - size.width();
    return {left, height() - _inputs.controlsBottomInset - 12.0 - size.height(), size.width(), size.height()};
}

void FieldCanvas::syncCameraControls() {
    // Outside a QML engine no component can be created, and the canvas works without the panel.
    QQmlEngine* engine = qmlEngine(this);
    if (!cameraControlsWanted() || engine == nullptr) {
        // The panel goes and the model stays, ready with its connections for the next panel.
        delete _cameraControls.data();
        return;
    }
    if (!_cameraModel) {
        _cameraModel = new board::PitchCameraControlsModel(this);
        connect(_cameraModel, &board::PitchCameraControlsModel::changeRequested, this,
                [this](const board::CameraValue& camera) {
                    if (_inputs.onCameraChanged) {
                        _inputs.onCameraChanged(camera.state());
                    }
                });
        connect(_cameraModel, &board::PitchCameraControlsModel::resetRequested, this, [this] {
            if (_inputs.onCameraReset) {
                _inputs.onCameraReset();
            }
        });
        connect(_cameraModel, &board::PitchCameraControlsModel::fitViewRequested, this, [this] {
            if (_inputs.orbitCamera && _inputs.onCameraChanged && _pitchCamera) {
                // Fitted to the shape of the picture as it is shown now, so the pitch camera of
                // the last layout is needed.
                _inputs.onCameraChanged(
                    sports::fitCameraToSport(*_inputs.orbitCamera, _inputs.sportId, _pitchCamera->aspect()));
            }
        });
        connect(_cameraModel, &board::PitchCameraControlsModel::savePresetRequested, this,
                [this](const QString& name) {
                    if (_inputs.onSaveCameraPreset) {
                        // The outcome is not used here: the canvas shows nothing that depends on a
                        // saved preset.
                        awaitHostWrite(_inputs.onSaveCameraPreset(name.toStdString()), [](bool) {});
                    }
                });
    }
    // Set before the panel is created, so it starts with current values. An existing panel follows
    // the model.
    _cameraModel->setSportId(QString::fromStdString(_inputs.fieldViewSportId));
    _cameraModel->setCamera(board::CameraValue::of(*_inputs.orbitCamera));
    _cameraModel->setDimmed(_controlsDimmed);
    _cameraModel->setCanReset(true);
    _cameraModel->setCanFitView(true);
    _cameraModel->setCanSavePreset(true);
    if (!_cameraControls) {
        QQmlComponent component(engine);
        component.setData("import Corvane.Board.Controls\nPitchCameraControls {}", QUrl());
        // The model is given as an initial property, so the bindings of the panel find it when
        // they are first evaluated.
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(_cameraModel)}}, qmlContext(this));
        _cameraControls = qobject_cast<QQuickItem*>(made);
        if (!_cameraControls) {
            // The component may have made something that is no visual item, or nothing at all.
            // Both are dealt with by the delete, and the next build tries again.
            delete made;
            return;
        }
        _cameraControls->setObjectName(QStringLiteral("pitch-camera-controls"));
        // The parent item is what puts it on the board: without it a QQuickItem made in this way
        // has no place in the scene.
        _cameraControls->setParentItem(this);
        _cameraControls->setZ(2);
    }
    // Worked out again here, as a panel made just now brings its size with it only at this point.
    const QRectF box = cameraControlsBox();
    _cameraControls->setPosition(box.topLeft());
}

void FieldCanvas::preparePitch() {
    const QRectF pitchRect = qt(_pitchBox);
    // Leaves the earlier decision as it is; the entry for the pitch makes the same test and paints
    // nothing.
    if (pitchRect.isEmpty() || !_pitchCamera) {
        return;
    }
    // A camera on the move is painted straight onto the board: keeping a picture of a frame that the
    // next one replaces would only add its copy. Once it stops, the picture is kept.
    const std::string stamp = (_shownCamera ? _shownCamera->toJson().dump() : std::string("photo")) + "|" +
                              std::to_string(pitchRect.width()) + "x" + std::to_string(pitchRect.height());
    // Compared with the stamp of the previous paint: the first frame of a new camera is painted
    // directly, the second frame with the same camera prepares the picture, and the following ones
    // use it.
    _pitchFromPicture = stamp == _pitchStamp;
    _pitchStamp = stamp;
    if (_pitchFromPicture) {
        board::PitchPainterOptions options;
        options.paintEquipment = false;
        // Prepared before any band starts, so the bands merely read the picture. The options must
        // equal those of the direct painting in buildScene.
        _pitchCache.prepare(QRectF(QPointF(0, 0), pitchRect.size()),
                            board::PitchPainter(*_pitchCamera, _inputs.fieldViewSportId, options),
                            _sprites.scale());
    }
}

void FieldCanvas::paintBoard(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    preparePitch();
    // An entry that knows where it paints is left out of a repaint (or a band) elsewhere.
    const auto paintEntries = [this](QPainter& on, const std::optional<QRectF>& visible) {
        for (const CanvasSceneEntry& entry : _scene) {
            // An entry that gives neither stamp nor place is painted whatever region is asked for,
            // because nobody knows where it lies. One that gives either must meet the visible
            // part, so an entry with a stamp and an empty place is left out.
            if (entry.paint && (!visible || (entry.stamp.empty() && entry.paints.isEmpty()) ||
                                entry.paints.intersects(*visible))) {
                entry.paint(on);
            }
        }
    };
    // The reference mode paints in one piece, as does a painter without a device, for which a
    // height of 0 is passed.
    const int bands = _referencePaint ? 1 : board::bandCountFor(painter.device() != nullptr
                                                                     ? painter.device()->height()
                                                                     : 0);
    if (bands <= 1) {
        // A painter without a clip is one that shows everything, and then no entry is skipped.
        const std::optional<QRectF> clip =
            painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt;
        paintOnPoolThread([&] { paintEntries(painter, clip); });
        return;
    }
    // Every band reads one clock, so a gliding marker stands in one place across them.
    const qint64 now = _nowMs();
    // The frozen time lambda takes the clock's place while the bands run, and the real clock waits
    // in `clock`.
    std::function<qint64()> clock = std::exchange(_nowMs, [now] { return now; });
    try {
        board::paintInBands(
            painter, [&](QPainter& band, const QRectF& visible) { paintEntries(band, visible); }, bands,
            &_frame);
    } catch (...) {
        // Put back after an error too. A clock left frozen would stop all later glides at their
        // place.
        _nowMs = std::move(clock);
        throw;
    }
    _nowMs = std::move(clock);
}

QSGNode* FieldCanvas::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    // A new node has no picture to repaint in part.
    if (old == nullptr && _partRepaintPending) {
        // Asks for the whole board, since the pending region covers the changed part alone and the
        // rest of a new node would stay empty.
        update();
    }
    return QQuickPaintedItem::updatePaintNode(old, data);
}

void FieldCanvas::paint(QPainter* painter) {
    // From here on the picture exists, so a later partial update can rely on it.
    _partRepaintPending = false;
    paintBoard(*painter);
}

}  // namespace corvane::tactics
