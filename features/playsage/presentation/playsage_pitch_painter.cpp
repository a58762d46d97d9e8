/*
 * Draws the preview of a coach's plan: the pitch with its end labels first, then the plan at one
 * stage, with blocked lanes lowest, action arrows above them and players with the ball on top. The
 * pitch goes through a cached image that is rendered again only when sport, size, pixel ratio or
 * orientation change, while the plan is drawn anew on each paint. Both layers take their geometry
 * from the same size and value, which is what keeps players aligned with the lines under them. The
 * scene, the image and the label layouts are kept in the painter object between calls.
 */
#include "features/playsage/presentation/playsage_pitch_painter.h"

#include <QPainterPath>
#include <cmath>

#include "core/sports/sport_registry.h"
#include "core/surfaces/sport_surfaces.h"
#include "features/playsage/domain/playsage_json.h"
#include "features/playsage/domain/playsage_preview.h"
#include "features/tactics/domain/notes/board_note_zone.h"

namespace corvane::playsage {

namespace {

// Turns plan and pitch coordinates into logical pixels. Everything drawn goes through canonical(),
// so the orientation is applied in one place and pitch, arrows and players turn together.
struct PreviewGeometry {
    PlaysagePreviewFrame frame;
    PlaysagePreviewOrientation orientation;

    QPointF canonical(Point2 point) const {
        const Point2 mapped = frame.map(point, orientation);
        return {mapped.x, mapped.y};
    }
    // Pitch points come in metres and are divided by the pitch size to become fractions before
    // mapping. On a pitch 68 wide and 105 long, the point (34, 52.5) becomes (0.5, 0.5), the
    // centre.
    QPointF metres(const geometry::PitchPoint& point) const {
        return canonical({point.x / frame.widthM, point.y / frame.lengthM});
    }
};

// Called for the cached pitch and again for the plan over it; the two calls must see the same size
// and goal references, or the layers drift apart.
PreviewGeometry geometryOf(QSizeF size, const PlaysagePreviewValue& value) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(value.sportId).pitch();
    return {PlaysagePreviewFrame::fit(size.width(), size.height(), pitch.widthM, pitch.lengthM,
                                      pitch.endDepthOrZero()),
            PlaysagePreviewOrientation::of(value.goalReferences)};
}

// fromRgba keeps the alpha in the top byte, which the plain QColor constructor for a QRgb would
// drop and draw opaque.
QColor colourOf(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

QPolygonF polygonOf(const PreviewGeometry& geometry, const surfaces::PitchPolyline& points) {
    QPolygonF polygon;
    for (const auto& point : points) {
        polygon << geometry.metres(point);
    }
    return polygon;
}

// Layers go from the ground up: surface fills, markings, goal frames, hoops. Positions scale with
// the pitch, but pen widths and dot sizes are in logical pixels and stay the same at any preview
// size.
void drawPitch(QPainter& painter, const PreviewGeometry& geometry, const surfaces::SurfaceScene& scene,
               const sports::PitchPalette& palette) {
    painter.setPen(Qt::NoPen);
    for (const surfaces::SurfaceFill& fill : scene.fills) {
        // Only the two ground roles are painted; fills with another role are left out of the
        // preview.
        if (fill.role != surfaces::SurfaceFillRole::surface &&
            fill.role != surfaces::SurfaceFillRole::surfaceAlt) {
            continue;
        }
        const bool alternate = fill.role == surfaces::SurfaceFillRole::surfaceAlt;
        painter.setBrush(colourOf(alternate ? palette.surfaceAltOrSurface() : palette.surface));
        painter.drawPolygon(polygonOf(geometry, fill.points));
    }
    QColor marking(Qt::white);
    marking.setAlphaF(0.7);
    for (const surfaces::SurfaceMarking& line : scene.markings) {
        if (line.spot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(marking);
            for (const auto& point : line.points) {
                painter.drawEllipse(geometry.metres(point), 1.5, 1.5);
            }
            continue;
        }
        painter.setPen(QPen(marking, 1.0));
        // The fills and spots leave a brush set, and drawPolygon would fill a closed marking with
        // it, so it is cleared for each line.
        painter.setBrush(Qt::NoBrush);
        const QPolygonF polygon = polygonOf(geometry, line.points);
        if (line.closed) {
            painter.drawPolygon(polygon);
        } else {
            painter.drawPolyline(polygon);
        }
    }
    painter.setPen(QPen(Qt::white, 3.0));
    for (const surfaces::GoalStructure& goal : scene.goals) {
        for (const auto& segment : goal.frame) {
            painter.drawLine(geometry.metres(segment.a), geometry.metres(segment.b));
        }
    }
    painter.setPen(QPen(colourOf(PlaysagePitchPainter::kOrangeAccent), 2.0));
    for (const surfaces::SurfaceZone& zone : scene.zones) {
        if (zone.kind == surfaces::SurfaceZoneKind::hoop) {
            painter.drawEllipse(geometry.metres(zone.position), 4.0, 4.0);
        }
    }
}

// The pitch lies with its length from left to right, so the right label is placed from lengthM
// times the scale. Both labels sit above the top edge, centred 20 pixels in from their end.
void drawEndLabels(QPainter& painter, const PreviewGeometry& geometry) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const auto& frame = geometry.frame;
    const double top = frame.top - 16.0;
    const QPointF leftPoint(frame.left + 20.0, top);
    const QPointF rightPoint(frame.left + frame.lengthM * frame.scale - 20.0, top);
    // Until the goals are known, the ends are named only by the plan's y coordinate.
    QString left = QStringLiteral("y = 0");
    QString right = QStringLiteral("y = 1");
    if (geometry.orientation.goalsKnown) {
        // Each label stands where its goal is drawn, flipped or not.
        left = geometry.orientation.flip ? QStringLiteral("B") : QStringLiteral("A");
        right = geometry.orientation.flip ? QStringLiteral("A") : QStringLiteral("B");
    }
    for (const auto& [point, label] : {std::pair{leftPoint, left}, std::pair{rightPoint, right}}) {
        const QRectF box(point.x() - 30.0, point.y() - 8.0, 60.0, 16.0);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

void drawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour, bool dashed) {
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    // A move of almost no length has no usable direction, and dividing by a zero length below
    // would give invalid points.
    if (length < 0.1) {
        return;
    }
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF unit = delta / length;
    if (dashed) {
        // Dashes are 5 pixels long with gaps of 4, and the last is cut at the tip. A length of 12
        // gives 0 to 5 and 9 to 12.
        for (double start = 0.0; start < length; start += 9.0) {
            painter.drawLine(from + unit * start, from + unit * std::min(start + 5.0, length));
        }
    } else {
        painter.drawLine(from, to);
    }
    const double angle = std::atan2(delta.y(), delta.x());
    // The head is two strokes of 8 pixels from the tip, each turned 0.5 radians, about 29 degrees,
    // away from the way back along the shaft.
    for (const double side : {0.5, -0.5}) {
        const double back = angle + M_PI + side;
        painter.drawLine(to, to + QPointF(std::cos(back), std::sin(back)) * 8.0);
    }
}

}  // namespace

// Holds one scene, that of the last sport asked for. The returned reference is to that member, so
// a call for another sport replaces what it refers to.
const surfaces::SurfaceScene& PlaysagePitchPainter::sceneOf(const std::string& sportId) {
    if (_sceneSport != sportId || _scene.id.empty()) {
        _scene = surfaces::SportSurfaces::of(sportId);
        _sceneSport = sportId;
    }
    return _scene;
}

// Works in logical pixels on whichever painter it is given; pitchImage() uses it to fill the
// cached image.
void PlaysagePitchPainter::paintPitch(QPainter& painter, QSizeF size, const PlaysagePreviewValue& value) {
    const PreviewGeometry geometry = geometryOf(size, value);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawPitch(painter, geometry, sceneOf(value.sportId),
              sports::SportRegistry::require(value.sportId).pitch().palette);
    drawEndLabels(painter, geometry);
}

// The returned reference is to the cached image, which a later call with a different key replaces.
const QImage& PlaysagePitchPainter::pitchImage(QSizeF size, qreal pixelRatio,
                                               const PlaysagePreviewValue& value) {
    const auto orientation = PlaysagePreviewOrientation::of(value.goalReferences);
    // The key names what changes the pitch picture. Stage, selection and plan are absent on
    // purpose, since they affect only the layer above and stepping through stages can reuse the
    // image.
    const std::string key = value.sportId + "|" + std::to_string(size.width()) + "x" +
                            std::to_string(size.height()) + "@" + std::to_string(pixelRatio) +
                            (orientation.flip ? "|flip" : "") + (orientation.xZeroAtTop ? "|top" : "") +
                            (orientation.goalsKnown ? "|known" : "");
    if (key != _pitchKey || _pitch.isNull()) {
        // The image has device pixels: 300 by 200 at a ratio of 2 gives 600 by 400. The ratio set
        // on it lets paintPitch keep drawing in logical size. At least one pixel each way is
        // needed, because an empty QImage is null and cannot be painted on.
        const QSize pixels = (size * pixelRatio).toSize();
        _pitch = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        _pitch.setDevicePixelRatio(pixelRatio);
        // A new QImage has uninitialised pixels, and the area around the pitch is not painted
        // over.
        _pitch.fill(Qt::transparent);
        QPainter canvas(&_pitch);
        paintPitch(canvas, size, value);
        canvas.end();
        _pitchKey = key;
    }
    return _pitch;
}

// Without a plan only the pitch is shown. Render hints, pens, brushes and the font are left
// changed on the caller's painter.
void PlaysagePitchPainter::paint(QPainter& painter, QSizeF size, const PlaysagePreviewValue& value) {
    const qreal pixelRatio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(QPointF(0, 0), pitchImage(size, pixelRatio, value));
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!value.plan) {
        return;
    }
    const OrderedJson& plan = *value.plan;
    const PreviewGeometry geometry = geometryOf(size, value);
    const int stage = value.stage;
    const std::map<std::string, Point2> points = playsagePositionsAt(plan, stage);
    // Gives no point both for a missing id and for an id without a position at this stage, so the
    // loops below need a single check to skip either.
    const auto pointOf = [&](const std::string* id) -> std::optional<Point2> {
        if (id == nullptr) {
            return std::nullopt;
        }
        const auto found = points.find(*id);
        return found == points.end() ? std::nullopt : std::optional(found->second);
    };

    // Blocks count frames from the position before a stage: stage 3 shows the blocks of frame 2.
    // Stages 0 and 1 both show frame 0.
    const long long blockFrame = std::max(stage - 1, 0);
    for (const OrderedJson& block : detail::listOrEmpty(plan, "blocks")) {
        const auto from = pointOf(detail::text(block, "actorId"));
        const auto to = pointOf(detail::text(block, "targetId"));
        if (detail::integer(block, "frame") != blockFrame || !from || !to) {
            continue;
        }
        QPolygonF wedge;
        // The wedge is worked out in plan coordinates and mapped corner by corner, so it follows
        // the orientation like everything else.
        for (const Point2& corner : tactics::BlockedLane::wedge(*from, *to)) {
            wedge << geometry.canonical(corner);
        }
        painter.setBrush(colourOf(kBlockFill));
        painter.setPen(QPen(colourOf(kOrangeAccent), 1.5));
        painter.drawPolygon(wedge);
    }

    for (const OrderedJson& action : detail::listOrEmpty(plan, "actions")) {
        const std::string* actor = detail::text(action, "actorId");
        const auto from = pointOf(actor);
        // Only this stage's actions are drawn, each from where its actor stands now. A found point
        // also proves that actor is not null, which the selection test below relies on.
        if (detail::integer(action, "step") != stage || !from) {
            continue;
        }
        const std::string kind = detail::text(action, "kind") ? *detail::text(action, "kind") : std::string();
        QColor colour = kind == "shoot"  ? colourOf(kOrangeAccent)
                        : kind == "pass" ? colourOf(kCyanAccent)
                                         : QColor(Qt::white);
        // With a player selected, the arrows of the others fade to a quarter of their opacity;
        // with none selected, all keep full colour.
        if (value.selectedId && *value.selectedId != *actor) {
            colour.setAlphaF(colour.alphaF() * 0.25);
        }
        const Point2 end{detail::number(action, "x").value_or(0.0),
                         detail::number(action, "y").value_or(0.0)};
        // Passes and shots are solid, and every other kind is a dashed white arrow.
        drawArrow(painter, geometry.canonical(*from), geometry.canonical(end), colour,
                  kind != "pass" && kind != "shoot");
    }

    const std::optional<std::string> carrier = playsageBallCarrierAt(plan, stage);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    int index = 0;
    for (const OrderedJson& player : detail::listOrEmpty(plan, "players")) {
        const std::string* id = detail::text(player, "id");
        const auto at = pointOf(id);
        // Counted before the skip, so a number is the player's place in the plan: if the second
        // has no position, the third is still labelled 3.
        ++index;
        if (!at) {
            continue;
        }
        const QPointF centre = geometry.canonical(*at);
        const std::string* side = detail::text(player, "side");
        const bool opposition = side != nullptr && *side == "opposition";
        // An empty selection compares unequal to any id, so no player is outlined as selected
        // then. The carrier test below works the same way.
        const bool selected = value.selectedId == *id;
        painter.setBrush(colourOf(opposition ? kOppositionColour : kOwnColour));
        painter.setPen(selected ? QPen(Qt::white, 3.0) : QPen(QColor(0, 0, 0, 222), 1.5));
        if (opposition) {
            const QPointF diamond[] = {centre + QPointF(0, -14), centre + QPointF(14, 0),
                                       centre + QPointF(0, 14), centre + QPointF(-14, 0)};
            painter.drawPolygon(diamond, 4);
        } else {
            painter.drawEllipse(centre, 11.0, 11.0);
        }
        QString label = QString::number(index);
        // A reference for this player replaces the number; a player without one keeps it.
        if (value.references) {
            if (const auto found = value.references->find(*id); found != value.references->end()) {
                label = QString::fromStdString(found->second);
            }
        }
        painter.setPen(Qt::black);
        auto text = _labels.find(label);
        if (text == _labels.end()) {
            text = _labels.emplace(label, QStaticText(label)).first;
            // Laying the text out with the label font here makes size() below measure that font,
            // which the centring depends on. Later paints reuse the stored layout.
            text->second.prepare(QTransform(), font);
        }
        const QSizeF extent = text->second.size();
        painter.drawStaticText(centre - QPointF(extent.width() / 2, extent.height() / 2), text->second);
        if (carrier == *id) {
            // The ball is drawn straight after its carrier, offset down and to the right so that
            // it overlaps the edge and leaves the label readable.
            painter.setBrush(Qt::white);
            painter.setPen(QPen(Qt::black, 0.75));
            painter.drawEllipse(centre + QPointF(10, 10), 4.0, 4.0);
        }
    }
}

}  // namespace corvane::playsage
