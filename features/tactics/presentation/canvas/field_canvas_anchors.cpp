// The anchor markers of the board (layer 10): the drop-exclusion ring round the start of an arrow
// whose end is being placed, the selected player's source handles, the origin of a running drag,
// the receiver's seats of a selected pass or shot, the seats of a running ball action's candidate
// and the score targets. Each comes in with a short fade; the ring only shows, refusing an end
// stays the arrow rules'.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/painting/stroke_render.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/painting/stroke_painter.h"
#include "shared/widgets/board/painting/band_painter.h"
#include "shared/widgets/board/player_anchor_handle.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// Works out which markers suit the current selection or drag, then turns them into scene entries.
// anchorMarkers() changes nothing and only picks keys, looks and seats; buildAnchors() adds the
// ring, the origin dot, pictures, stamps, labels and the fade. Both read _inputs, _anchors and the
// running drags, so these must be current before a build. _anchorShownAt carries the time each key
// was first seen from one build to the next, which makes a marker's key its identity: a changed
// key starts a new fade.
QColor anchorTint(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

// Every foot other than left comes out as "right", so a plant seat has to be told apart before
// calling.
std::string seatFootName(PlayerFoot foot) {
    return foot == PlayerFoot::left ? "left" : "right";
}

}  // namespace

// Walks a circle in canonical coordinates and projects it point by point, so the ring takes on
// whatever shape the current view gives that circle. The result is in screen coordinates, in order
// round the circle, and not closed.
std::vector<Point2> FieldCanvas::exclusionRing(Point2 centre) const {
    std::vector<Point2> points;
    for (int i = 0; i < kExclusionRingPoints; ++i) {
        // Divides the full turn evenly: i = 0 lies at centre.x + kExclusionRadius, and the last
        // point stops one step short of it.
        const double angle = i * 2.0 * std::numbers::pi / kExclusionRingPoints;
        const Point2 canonical{centre.x + kExclusionRadius * std::cos(angle),
                               centre.y + kExclusionRadius * std::sin(angle)};
        // A point with no screen position is left out, and its neighbours get joined directly.
        if (const auto screen = _anchors->screenOf(canonical)) {
            points.push_back(*screen);
        }
    }
    // Fewer than three points enclose no area; callers take an empty list as no ring.
    if (points.size() < 3) {
        points.clear();
    }
    return points;
}

std::vector<FieldCanvas::AnchorMarker> FieldCanvas::anchorMarkers() const {
    std::vector<AnchorMarker> markers;
    const FieldCanvasInputs& in = _inputs;
    const bool dragging = _anchorDrag && _anchorDrag->dragging;

    // The source handles; a slot that holds an arrow shows it.
    std::optional<PlayerArrowSlots> slots;
    // The slots are looked up once, and only if there is a seat to show. The lookup dereferences
    // selectedPlacementId, so sourceSeats() may return seats only while a player is selected.
    for (const SourceSeat& seat : sourceSeats()) {
        if (!slots) {
            slots = PlayerArrowSlots::ofPlayer(*in.selectedPlacementId, in.arrows);
        }
        // buildAnchors() recognises source handles by the "source-handle" prefix, so keep it on
        // each key made here. A ball action seat on the left foot gives
        // "source-handle-action-left", while a plant seat has no suffix.
        std::string key = seat.slot == ArrowSlot::movement ? "source-handle-movement" : "source-handle-action";
        if (seat.slot == ArrowSlot::ballAction && seat.foot != PlayerFoot::plant) {
            key += "-" + seatFootName(seat.foot);
        }
        board::PlayerAnchorHandle look{seat.slot, slots->of(seat.slot).has_value(), false, false,
                                       seat.slot == ArrowSlot::movement ? std::nullopt
                                                                        : std::optional(seat.foot)};
        markers.push_back({std::move(key), look, seat.screen});
    }
    // Adds a marker for each action seat of one placement, with the look chosen by the caller. A
    // placement without a linked stand adds nothing.
    const auto seatsOf = [&](std::string_view placementId, const std::function<board::PlayerAnchorHandle(
                                                               const SeatRecord&, std::size_t count)>& lookOf) {
        const auto stand = _anchors->linkedStands().find(std::string(placementId));
        if (stand == _anchors->linkedStands().end()) {
            return;
        }
        const std::vector<SeatRecord> seats = _anchors->actionSeats(stand->second);
        for (const SeatRecord& seat : seats) {
            // A lone seat needs no foot in its key; with several, the suffix keeps the keys apart,
            // and with them their fade times.
            std::string key = seats.size() == 1 ? "dest-action-anchor" : "dest-action-anchor-" + seatFootName(seat.foot);
            markers.push_back({std::move(key), lookOf(seat, seats.size()), seat.screen});
        }
    };

    // The receiver of the selected pass or shot, at the stored arm.
    const db::TacticAction* selected = selectedArrow();
    const bool selectedFlight = selected != nullptr && isBallFlightKind(lineKindFromStored(selected->kind));
    // Needs _anchorDrag to be unset, while the candidate block below needs it set, so the two
    // never both add "dest-action-anchor" keys in one build.
    if (!_anchorDrag && selectedFlight && selected->endPlacementId && !in.selectedPlacementId) {
        // Any stored text other than "left" or "right", including an empty one, counts as plant.
        // destArm() then gives the foot to compare the seats with.
        const PlayerFoot stored = selected->endAnchor == "left"    ? PlayerFoot::left
                                  : selected->endAnchor == "right" ? PlayerFoot::right
                                                                   : PlayerFoot::plant;
        const PlayerFoot arm = _anchors->destArm(stored);
        seatsOf(*selected->endPlacementId, [&](const SeatRecord& seat, std::size_t count) {
            // With two seats and the left arm, the left seat gets both flags and the right one
            // neither. A lone seat still gets the first flag when its foot is not the arm.
            const bool isArm = seat.foot == arm;
            return board::PlayerAnchorHandle{ArrowSlot::ballAction, isArm || count == 1, true, isArm, seat.foot};
        });
    }

    // The candidate of a running ball action.
    const bool ballDrag = dragging && _anchorDrag->slot == ArrowSlot::ballAction;
    if (ballDrag && _anchorDrag->candidate && _anchorDrag->candidate->placementId) {
        const DestinationCandidate& candidate = *_anchorDrag->candidate;
        seatsOf(*candidate.placementId, [&](const SeatRecord& seat, std::size_t) {
            // A weak candidate shows the seats without marking one; a strong candidate marks the
            // seat of its own foot.
            return board::PlayerAnchorHandle{ArrowSlot::ballAction, false, true,
                                             candidate.strong && candidate.foot == seat.foot, seat.foot};
        });
    }

    // The score targets (baskets): all of them while a ball is being aimed, else those the selection
    // asks for.
    const bool endDrag = _handleDrag && _handleDrag->handle == ArrowHandle::end &&
                         isBallFlightKind(lineKindFromStored(_handleDrag->arrow.kind));
    const bool dragMode = ballDrag || endDrag;
    std::optional<std::string> selectedScore;
    // An end tied to a player is not a score, even if its coordinates happen to lie on one.
    if (selectedFlight && !selected->endPlacementId) {
        if (const auto score = _anchors->scoreAtCanonical({selected->endX, selected->endY})) {
            selectedScore = score->id;
        }
    }
    bool showsScores = dragMode || selectedFlight;
    if (!showsScores) {
        if (!in.selectedPlacementId) {
            showsScores = selectedScore.has_value();
        } else if (const db::TacticPlacement* player = placementById(*in.selectedPlacementId);
                   player != nullptr && ArrowAction::canAnchor(*player)) {
            // Reached only when the selected player is found and can anchor. Someone whose visible
            // slots do not include the ball action gets no score targets.
            const std::vector<ArrowSlot> visible = visibleSlots(player->id);
            showsScores = std::find(visible.begin(), visible.end(), ArrowSlot::ballAction) != visible.end();
        }
    }
    if (showsScores) {
        std::optional<std::string> endScore;
        if (endDrag) {
            // Takes the end from the dragged path, not from the stored arrow, so the mark follows
            // the pointer before anything is saved.
            if (const auto score = _anchors->scoreAtCanonical(_handleDrag->path.last())) {
                endScore = score->id;
            }
        }
        for (const ScoreSeatRecord& seat : _anchors->scoreSeats()) {
            // A new ball action needs a strong candidate on this very score; a dragged end only
            // has to lie on it. An empty endScore equals no seat id.
            const bool active =
                (ballDrag && _anchorDrag->candidate && _anchorDrag->candidate->strong &&
                 _anchorDrag->candidate->scoreId == seat.id) ||
                endScore == seat.id;
            markers.push_back({"dest-score-anchor-" + seat.id,
                               board::PlayerAnchorHandle{ArrowSlot::ballAction, !dragMode && selectedScore == seat.id,
                                                         true, active, std::nullopt},
                               seat.screen});
        }
    }
    return markers;
}

// Appends to _scene in a fixed order: ring, source handles, origin dot, then the remaining
// markers. Markers are built for the players and arrows tools only, and not while selecting
// several players, presenting or posed.
void FieldCanvas::buildAnchors(const AppTheme& theme) {
    const FieldCanvasInputs& in = _inputs;
    const bool shown = !in.selectPlayersMode && !in.presentation && !in.posed &&
                       (in.tool == FieldTool::players || in.tool == FieldTool::arrows);
    const qint64 now = _nowMs();
    // Collects just the keys built this time and replaces _anchorShownAt at the end, so a marker
    // that drops out for one build fades in afresh when it returns.
    std::map<std::string, qint64, std::less<>> shownAt;
    if (!shown) {
        // Forgetting the times makes the markers fade in again once they are next shown.
        _anchorShownAt.clear();
        return;
    }
    const auto add = [&](std::string key, QRectF box, std::function<void(QPainter&)> paint, std::string stamp,
                         QRectF paints) {
        // The returned pointer refers into _scene, so finish with it before the next add(), which
        // may move the entries.
        CanvasSceneEntry& entry = _scene.emplace_back(CanvasSceneEntry{std::move(key), box, 10, std::move(paint)});
        entry.stamp = std::move(stamp);
        entry.paints = paints;
        return &entry;
    };

    // The drop-exclusion ring: round a running drag's start in the slot's colour, or round the start
    // of an arrow whose end handle is dragged in the selection's.
    std::optional<Point2> centre;
    std::optional<Point2> end;
    QColor colour;
    if (_anchorDrag && _anchorDrag->dragging) {
        centre = _anchorDrag->startHit.point;
        // A drag without a path yet ends at its own start, at distance 0, and so counts as inside
        // the ring.
        end = _anchorDrag->path ? _anchorDrag->path->last() : *centre;
        colour = board::PlayerAnchorHandlePainter({_anchorDrag->slot}, in.brightness).slotColor();
    } else if (_handleDrag && _handleDrag->handle == ArrowHandle::end) {
        centre = _handleDrag->path.first();
        end = _handleDrag->path.last();
        colour = QColor::fromRgba(in.brightness == Brightness::dark ? 0xFFFFB547 : 0xFFD97706);
    }
    if (centre) {
        const std::vector<Point2> ring = exclusionRing(*centre);
        if (!ring.empty()) {
            // Measured in canonical coordinates, where the ring is a true circle; on screen the
            // projection could distort the distance. An end exactly on the radius is inside.
            const bool inside = std::hypot(end->x - centre->x, end->y - centre->y) <= kExclusionRadius;
            VectorPath outline;
            outline.moveTo(ring.front());
            for (std::size_t i = 1; i < ring.size(); ++i) {
                outline.lineTo(ring[i]);
            }
            // exclusionRing() leaves the outline open, so the dashes need this last side;
            // drawPolygon() closes the filled shape by itself.
            outline.lineTo(ring.front());
            QPolygonF polygon;
            for (const Point2& point : ring) {
                polygon << QPointF(point.x, point.y);
            }
            const QPainterPath dashes = toQPainterPath(dashPath(outline, 6.0, 4.0));
            const QRectF box = polygon.boundingRect();
            // Names everything the picture depends on: the colour, the inside state that sets
            // opacity and line width, and each projected point. A new input to the painting below
            // belongs here as well.
            std::string stamp = "ring|" + std::to_string(colour.rgba()) + (inside ? "|in|" : "|out|");
            for (const Point2& point : ring) {
                appendStamp(stamp, point.x);
                appendStamp(stamp, point.y);
            }
            // The entry's box is the whole canvas, while the painted area passed last is the
            // ring's own bounds, widened by 2 to take in the pen, which is at most 2 wide.
            add("arrow-drop-exclusion", QRectF(0, 0, width(), height()),
                [polygon, dashes, colour, inside](QPainter& p) {
                    p.save();
                    p.setPen(Qt::NoPen);
                    p.setBrush(anchorTint(colour, inside ? 0.22 : 0.10));
                    p.drawPolygon(polygon);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(anchorTint(colour, inside ? 0.95 : 0.55), inside ? 2.0 : 1.5, Qt::SolidLine,
                                  Qt::FlatCap));
                    p.drawPath(board::ownedPath(dashes));
                    p.restore();
                },
                std::move(stamp), box.adjusted(-2, -2, 2, 2));
        }
    }

    bool fading = false;
    const auto addMarker = [&](const AnchorMarker& marker) {
        const board::PlayerAnchorHandlePainter painter(marker.look, in.brightness);
        const auto before = _anchorShownAt.find(marker.key);
        // A key seen in the previous build keeps its time; a new one starts now. First seen at
        // 1000 and built again at 1040, a marker passes 40 to fadeIn().
        const qint64 since = before != _anchorShownAt.end() ? before->second : now;
        shownAt[marker.key] = since;
        const double fade = painter.fadeIn(static_cast<double>(now - since));
        fading = fading || fade < 1.0;
        // One picture per look, placed on whole pixels; the fade scales it about the seat.
        const QRect around = painter.extent(QPointF(0, 0)).toAlignedRect();
        std::string key = "anchor|" + std::to_string(static_cast<int>(marker.look.slot)) +
                          (marker.look.selected ? "s" : "-") + (marker.look.target ? "t" : "-") +
                          (marker.look.active ? "a" : "-") + std::to_string(static_cast<int>(in.brightness));
        const QImage picture =
            _sprites.get(key, around, [&](QPainter& p) { painter.paint(p, QPointF(0, 0)); });
        // Only the picture is snapped to whole pixels, which keeps it sharp; the entry's box below
        // stays centred on the exact seat.
        const QPointF seat(std::round(marker.screen.x), std::round(marker.screen.y));
        const QRectF box(marker.screen.x - board::PlayerAnchorHandlePainter::kSide / 2.0,
                         marker.screen.y - board::PlayerAnchorHandlePainter::kSide / 2.0,
                         board::PlayerAnchorHandlePainter::kSide, board::PlayerAnchorHandlePainter::kSide);
        // The image is measured in device pixels, so a 48 pixel picture at ratio 2 is drawn 24
        // wide.
        const QSizeF pictureSize = QSizeF(picture.size()) / picture.devicePixelRatio();
        // Scaling the offset along with the size keeps the seat fixed. With an offset of (-12,
        // -12), a size of 24 and a fade of 0.5, the picture starts 6 before the seat and is 12
        // wide.
        const QRectF drawn(seat + QPointF(around.topLeft()) * fade, pictureSize * fade);
        key.push_back('|');
        // The cache key lacks place and fade, so both are added before it serves as the entry's
        // stamp; otherwise each step of the fade would carry the same stamp.
        appendStamp(key, drawn);
        appendStamp(key, fade);
        CanvasSceneEntry* entry = add(
            marker.key, box,
            [picture, drawn, fade](QPainter& p) {
                const double opacity = p.opacity();
                p.setOpacity(opacity * fade);
                p.drawImage(drawn, picture);
                p.setOpacity(opacity);
            },
            std::move(key), QRectF(seat + QPointF(around.topLeft()), QSizeF(around.size())));
        // The label is what makes the canvas's accessible interface announce the marker; the ring
        // and the origin dot set none and stay silent.
        entry->accessibleLabel = painter.accessibleLabel();
        entry->accessibleButton = painter.isButton();
    };

    const std::vector<AnchorMarker> markers = anchorMarkers();
    const auto isSource = [](const AnchorMarker& marker) {
        return marker.key.starts_with("source-handle");
    };
    for (const AnchorMarker& marker : markers) {
        if (isSource(marker)) {
            addMarker(marker);
        }
    }
    if (_anchorDrag && _anchorDrag->dragging) {
        // Movement starts from the point itself, a ball action from the anchor of the foot it was
        // grabbed at. A start that cannot be projected falls back to the centre of the pitch.
        const Point2 origin =
            _anchorDrag->slot == ArrowSlot::movement
                ? _anchors->logicalScreen(_anchorDrag->startHit.point).value_or(_anchors->pitchCentre())
                : _anchors->actionAnchorScreen(_anchorDrag->startHit.point, _anchorDrag->startHit.foot)
                      .value_or(_anchors->pitchCentre());
        const QRectF dot(origin.x - 4, origin.y - 4, 8, 8);
        const QColor fill =
            anchorTint(board::PlayerAnchorHandlePainter({_anchorDrag->slot}, in.brightness).slotColor(), 0.9);
        const QColor border = QColor::fromRgba(theme.scheme.onPrimary);
        std::string what = "origin|" + std::to_string(fill.rgba()) + "|" + std::to_string(border.rgba()) + "|";
        appendStamp(what, dot);
        add("origin-highlight", dot,
            [dot, fill, border](QPainter& p) {
                p.setPen(QPen(border, 1));
                p.setBrush(fill);
                p.drawEllipse(dot);
            },
            std::move(what), dot.adjusted(-1, -1, 1, 1));
    }
    for (const AnchorMarker& marker : markers) {
        if (!isSource(marker)) {
            addMarker(marker);
        }
    }
    // Must follow both marker passes, since addMarker() still reads the old times while filling
    // the new ones.
    _anchorShownAt = std::move(shownAt);
    // Further builds are needed only while a marker is short of full strength; a timer already
    // running is left alone so that its interval does not restart.
    if (fading && !_anchorFadeTimer.isActive()) {
        _anchorFadeTimer.start();
    }
}

}  // namespace corvane::tactics
