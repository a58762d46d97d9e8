/*
 * Draws a pitch seen through a camera as flat layers on a QPainter. `paint` picks one of three
 * modes from the options; the full picture goes surround, ground, markings, goals, vignette.
 * Points in pitch metres mostly take one route: clipped by the frustum, projected by `pixel`, then
 * filled or stroked as a path. There is no depth buffer, so whatever must cover something else has
 * to be drawn after it, and goal faces are sorted far to near. The frustum is made on first use
 * without a lock, so threads need a painter each, while the vignette image is shared behind a
 * mutex.
 */
#include "shared/widgets/board/pitch_painter.h"

#include <QImage>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/painting/argb.h"
#include "core/sports/sport_registry.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/rugby_pitch_paths.h"
#include "core/surfaces/sport_profile_surface.h"
#include "shared/widgets/board/painting/qt_paint.h"
#include "shared/widgets/board/painting/wide_stroke.h"
#include "shared/widgets/board/pitch_equipment_painter.h"
#include "shared/widgets/board/pixel_path.h"

namespace corvane::board {

namespace {

namespace basketball = surfaces::BasketballPitchPaths;
using surfaces::SurfaceFill;
using surfaces::SurfaceFillRole;
using surfaces::SurfaceMarking;
using tactics::toQColor;

// The top byte is alpha: 0xB3 is 179 of 255, about 70 % opaque, and 0x8C is 140, about 55 %. As
// these colours are translucent, anything drawn twice in the same place shows more strongly.
constexpr tactics::Argb kNetFrameColor = 0xB3FFFFFF;
constexpr tactics::Argb kNetMeshColor = 0x8CFFFFFF;
constexpr tactics::Argb kBasketballShadowColor = 0x552A1A10;
constexpr tactics::Argb kVignetteEdge = 0x2E000000;

// The default flat cap ends a line exactly at its end point. Callers whose separate segments must
// meet at corners ask for round or square caps.
QPen strokePen(tactics::Argb color, double width, Qt::PenCapStyle cap = Qt::FlatCap,
               Qt::PenJoinStyle join = Qt::BevelJoin) {
    return QPen(toQColor(color), width, Qt::SolidLine, cap, join);
}

// A filled pitch shape: drawn as a path without a pen, which the raster engine fills through its
// polygon path rather than building a fill outline first.
void fillShape(QPainter& canvas, const QPainterPath& path, const QColor& color) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawPath(path);
}

// A surface-sized shape: the raster engine's antialiased fill of a large area costs several times
// its plain fill, so the area is filled plain and only its edge is smoothed by a hairline of the
// same colour.
void fillLargeShape(QPainter& canvas, const QPainterPath& path, const QColor& color) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.drawPath(path);
    // Switched on rather than put back to its former value: callers must already be painting
    // antialiased, as `paint` sets up for every layer.
    canvas.setRenderHint(QPainter::Antialiasing, true);
    QPen edge(color, 1.0);
    // A cosmetic pen ignores the canvas's transform, so the smoothing line stays a hairline at any
    // scale.
    edge.setCosmetic(true);
    canvas.setPen(edge);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(path);
}

// Finds the first fill with the surface role, or null when the scene has none. The pointer refers
// into `scene`, so the scene must outlive it.
const SurfaceFill* surfaceFillOf(const surfaces::SurfaceScene& scene) {
    const auto found = std::find_if(scene.fills.begin(), scene.fills.end(), [](const SurfaceFill& fill) {
        return fill.role == SurfaceFillRole::surface;
    });
    return found == scene.fills.end() ? nullptr : &*found;
}

}  // namespace

PitchPainter::PitchPainter(geometry::PitchCamera camera, std::string sportId, PitchPainterOptions options)
    : _camera(camera), _sportId(std::move(sportId)), _options(options) {}

// For 1200 by 800 the result is 800 * 0.0035 = 2.8; the floor of 1 takes over once the shorter
// side is under about 286 pixels.
double PitchPainter::lineWidth(const QRectF& rect) {
    return std::max(std::min(rect.width(), rect.height()) * 0.0035, 1.0);
}

bool PitchPainter::shouldRepaint(const PitchPainter& old) const {
    const geometry::OrbitCameraState& a = _camera.state();
    const geometry::OrbitCameraState& b = old._camera.state();
    // != is true for a NaN on either side, so an undefined field always repaints.
    const bool cameraMoved = a.azimuthDeg != b.azimuthDeg || a.elevationDeg != b.elevationDeg ||
                             a.distanceM != b.distanceM || a.lookAtX != b.lookAtX || a.lookAtY != b.lookAtY ||
                             a.fovYDeg != b.fovYDeg || _camera.aspect() != old._camera.aspect();
    // An option left out of this comparison would let the picture cache keep showing an outdated
    // picture. An optional that is set on one side only counts as different.
    return cameraMoved || _sportId != old._sportId || _options.paintStyle != old._options.paintStyle ||
           _options.paintNetMesh != old._options.paintNetMesh ||
           _options.paintEquipment != old._options.paintEquipment ||
           _options.paintRoofOnly != old._options.paintRoofOnly || _options.netEnd != old._options.netEnd ||
           _options.frameOcclusionDepth != old._options.frameOcclusionDepth;
}

// The camera has no setter, so the frustum made from it on the first call stays valid. The method
// is const yet writes `_frustum`, and a copied painter carries along a frustum that was already
// made.
const mapping::PitchFrustumClip& PitchPainter::frustum() const {
    if (!_frustum) {
        _frustum.emplace(_camera, 4.0);
    }
    return *_frustum;
}

// Turns a pitch point into canvas pixels. The projection gives fractions of the rectangle, so
// (0.5, 0.5) lands on its centre. The result is empty when the camera gives no projection or the
// pixel lies too far out: with a 1000 wide rectangle starting at 0, x is kept from -7500 to 8500.
std::optional<QPointF> PitchPainter::pixel(const QRectF& rect, const geometry::PitchPoint& point) const {
    const auto view = _camera.project(point.x, point.y, point.z);
    if (!view) {
        return std::nullopt;
    }
    const QPointF p(rect.left() + view->x * rect.width(), rect.top() + view->y * rect.height());
    // Far off-screen points only make paths long; the frustum's guard band keeps most of them out.
    if (std::abs(p.x() - rect.center().x()) > 8 * rect.width() ||
        std::abs(p.y() - rect.center().y()) > 8 * rect.height()) {
        return std::nullopt;
    }
    return p;
}

// Clips in pitch space first and projects afterwards, so corners behind the eye are replaced by
// points on the clip boundary instead of being projected. Empty means that fewer than three
// corners remain, and callers then draw nothing.
std::optional<QPainterPath> PitchPainter::fillPath(const QRectF& rect,
                                                   std::span<const geometry::PitchPoint> polygon) const {
    const std::vector<geometry::PitchPoint> clipped = frustum().clipPolygon(polygon);
    if (clipped.size() < 3) {
        return std::nullopt;
    }
    QPolygonF pixels;
    pixels.reserve(static_cast<qsizetype>(clipped.size()));
    for (const geometry::PitchPoint& p : clipped) {
        // A corner without a pixel is dropped and its neighbours are joined directly, which keeps
        // the outline in one piece.
        if (const auto q = pixel(rect, p)) {
            pixels.append(*q);
        }
    }
    if (pixels.size() < 3) {
        return std::nullopt;
    }
    QPainterPath path;
    path.addPolygon(pixels);
    // `addPolygon` leaves the outline open. A fill would close it by itself, but `fillLargeShape`
    // also strokes this path, and its last edge would be missing.
    path.closeSubpath();
    return path;
}

// Appends to the caller's path instead of starting a new one, so several polylines can be gathered
// and stroked together, as the basket shadow needs. Each visible run is added separately, so a
// part hidden by the frustum leaves a gap.
void PitchPainter::addPolyline(QPainterPath& path, const QRectF& rect,
                               std::span<const geometry::PitchPoint> points) const {
    for (const auto& run : frustum().visibleRuns(points)) {
        appendPixelRun(path, run, [&](const geometry::PitchPoint& p) { return pixel(rect, p); });
    }
}

void PitchPainter::stroke(QPainter& canvas, const QRectF& rect, std::span<const geometry::PitchPoint> points,
                          const QPen& pen) const {
    QPainterPath path;
    addPolyline(path, rect, points);
    tactics::strokeWide(canvas, path, pen);
}

void PitchPainter::drawPolylines(QPainter& canvas, const QRectF& rect, const QPen& pen,
                                 const std::vector<PitchPolyline>& strands) const {
    // Nets and their shadows are hundreds of short strands: drawn as one batch of lines, which the
    // raster engine strokes far faster than one path of as many sub-paths.
    QList<QLineF> lines;
    for (const PitchPolyline& strand : strands) {
        for (const auto& run : frustum().visibleRuns(strand)) {
            // Reset for each run, so no line bridges the gap between two visible runs. Within a
            // run, a point without a pixel is skipped: from a, b, c with b missing comes the
            // single line a to c.
            std::optional<QPointF> previous;
            for (const geometry::PitchPoint& p : run) {
                const auto q = pixel(rect, p);
                if (!q) {
                    continue;
                }
                if (previous) {
                    lines.append(QLineF(*previous, *q));
                }
                previous = q;
            }
        }
    }
    canvas.setPen(pen);
    canvas.drawLines(lines);
}

// The sort key for painting far to near: the mean view depth of the corners, so depths 10, 10, 14
// and 14 give 12. An empty face yields 0 instead of dividing by zero.
double PitchPainter::faceDepth(std::span<const geometry::PitchPoint> face) const {
    if (face.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const geometry::PitchPoint& p : face) {
        sum += _camera.viewDepth(p.x, p.y, p.z);
    }
    return sum / static_cast<double>(face.size());
}

void PitchPainter::paint(QPainter& canvas, QSizeF size) const {
    const QRectF rect(QPointF(0, 0), size);
    if (rect.isEmpty()) {
        return;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The front frame mode wins when both overlay modes are set. Neither overlay fills the
    // surround, so what is already on the canvas stays visible around the goal parts. A sport
    // without a framed net draws nothing in either.
    if (_options.frameOcclusionDepth) {
        if (const auto kind = framedNetKindOf(_sportId)) {
            paintSolidGoalFrames(canvas, rect, *kind);
        }
    } else if (_options.paintRoofOnly) {
        if (_options.paintStyle != PitchPaintStyle::wireframe) {
            paintOverlayNet(canvas, rect);
        }
    } else {
        const sports::PitchPalette& palette = sports::SportRegistry::require(_sportId).pitch().palette;
        canvas.fillRect(rect, toQColor(palette.surround));
        paintGrass(canvas, rect);
        paintMarkings(canvas, rect);
        // Basketball shadows lie on the floor and are painted even when the equipment is switched
        // off. With it on, `paintBasketballGoals` lays them itself, so they must not be added here
        // as well: translucent shadows would darken.
        if (_options.paintEquipment) {
            paintGoals(canvas, rect);
        } else if (goalKindOf(_sportId) == GoalKind::basketball) {
            paintBasketballShadows(canvas, rect);
        }
        // Last, because the vignette has to darken the finished picture, goals included.
        if (_options.paintStyle != PitchPaintStyle::wireframe) {
            paintVignette(canvas, rect);
        }
    }
    canvas.restore();
}

void PitchPainter::paintGrass(QPainter& canvas, const QRectF& rect) const {
    const sports::SportProfile& profile = sports::SportRegistry::require(_sportId);
    const sports::PitchPalette& palette = profile.pitch().palette;
    // The scene is a local value, and the pointers gathered below refer into its fills, so none of
    // them may be kept beyond this call.
    const surfaces::SurfaceScene scene = sports::SportProfileAdvanced::surface(profile);
    const SurfaceFill* surface = surfaceFillOf(scene);
    const auto fill = [&](std::span<const geometry::PitchPoint> polygon, tactics::Argb color) {
        if (const auto path = fillPath(rect, polygon)) {
            fillLargeShape(canvas, *path, toQColor(color));
        }
    };
    if (_options.paintStyle == PitchPaintStyle::wireframe) {
        if (surface != nullptr) {
            fill(surface->points, palette.surface);
        }
        return;
    }
    // Sorting by role fixes the drawing order whatever order the scene lists its fills in, while
    // fills of one role keep their scene order.
    std::vector<const SurfaceFill*> slabs;
    std::vector<const SurfaceFill*> rims;
    std::vector<const SurfaceFill*> alternates;
    for (const SurfaceFill& f : scene.fills) {
        if (f.role == SurfaceFillRole::slab) {
            slabs.push_back(&f);
        } else if (f.role == SurfaceFillRole::rim) {
            rims.push_back(&f);
        } else if (f.role == SurfaceFillRole::surfaceAlt) {
            alternates.push_back(&f);
        }
    }
    if (!slabs.empty() || !rims.empty()) {
        // The raised court block: its sides in the surround darkened, the rim, then the court.
        const tactics::Argb slabColor = tactics::lerpArgb(palette.surround, 0xFF000000, 0.28);
        for (const SurfaceFill* slab : slabs) {
            fill(slab->points, slabColor);
        }
        // Only the first rim is filled, and only when the palette has a rim colour. The court is
        // filled over it afterwards, so just the border outside the court stays visible.
        if (palette.rim && !rims.empty()) {
            fill(rims.front()->points, *palette.rim);
        }
        if (surface != nullptr) {
            fill(surface->points, palette.surface);
        }
        // On a raised court every alternate area takes the alternate colour; the even and odd
        // banding further down does not apply here.
        for (const SurfaceFill* area : alternates) {
            fill(area->points, palette.surfaceAltOrSurface());
        }
        return;
    }
    if (surface != nullptr) {
        fill(surface->points, palette.surface);
    }
    for (std::size_t i = 0; i < alternates.size(); ++i) {
        // An even band repeats the surface's own colour over it, which changes no pixel.
        const tactics::Argb band = i % 2 == 0 ? palette.surface : palette.surfaceAltOrSurface();
        // Of four bands only 1 and 3 are drawn, and none at all when both colours are equal.
        // Skipping a band relies on the surface having been filled underneath just before.
        if (band != palette.surface) {
            fill(alternates[i]->points, band);
        }
    }
}

void PitchPainter::paintMarkings(QPainter& canvas, const QRectF& rect) const {
    const sports::SportProfile& profile = sports::SportRegistry::require(_sportId);
    const tactics::Argb lineColor = profile.pitch().palette.line;
    const surfaces::SurfaceScene scene = sports::SportProfileAdvanced::surface(profile);
    const double width = lineWidth(rect);
    const QPen pen = strokePen(lineColor, width, Qt::RoundCap, Qt::RoundJoin);
    const auto draw = [&](const SurfaceMarking& marking) {
        // A spot is a dot of fixed pixel size, so it does not shrink with distance: at a line
        // width of 2 its diameter is 2.8.
        if (marking.spot) {
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(toQColor(lineColor));
            for (const geometry::PitchPoint& p : marking.points) {
                if (const auto q = pixel(rect, p)) {
                    canvas.drawEllipse(*q, width * 0.7, width * 0.7);
                }
            }
            return;
        }
        // Strokes run along open polylines, so a closed marking repeats its first point to get its
        // last side. With two points that side would only retrace the line.
        if (marking.closed && marking.points.size() > 2) {
            std::vector<geometry::PitchPoint> loop = marking.points;
            loop.push_back(loop.front());
            stroke(canvas, rect, loop, pen);
        } else {
            stroke(canvas, rect, marking.points, pen);
        }
    };
    // Clipped markings are drawn before the free ones, whatever their order in the scene, so a
    // free marking lies on top where the two cross.
    std::vector<const SurfaceMarking*> clipped;
    std::vector<const SurfaceMarking*> free;
    for (const SurfaceMarking& marking : scene.markings) {
        (marking.clipToSurface ? clipped : free).push_back(&marking);
    }
    if (!clipped.empty()) {
        const SurfaceFill* surface = surfaceFillOf(scene);
        const auto clip = surface != nullptr ? fillPath(rect, surface->points) : std::nullopt;
        // Without a visible surface the clipped markings have nowhere to show.
        if (clip) {
            canvas.save();
            // Intersecting keeps a clip the canvas already has; replacing it would let the
            // markings paint outside that area.
            canvas.setClipPath(*clip, Qt::IntersectClip);
            for (const SurfaceMarking* marking : clipped) {
                draw(*marking);
            }
            canvas.restore();
        }
    }
    for (const SurfaceMarking* marking : free) {
        draw(*marking);
    }
}

namespace {

// The vignette depends only on the rectangle's size: its rim is drawn once per size into an image
// that every later paint of that size reuses.
QImage paintedVignette(QSize pixels, double devicePixelRatio) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    // Painting happens in logical units: 3200 by 1600 pixels at ratio 2 give a rectangle of 1600
    // by 800. Its radius is 880, clear up to 633.6, while the corners lie about 894 from the
    // centre and so get the full edge colour. A square's corners fall inside the clear circle, so
    // a square shows no vignette.
    const QRectF rect(QPointF(0, 0), QSizeF(pixels) / devicePixelRatio);
    const double radius = 1.1 * std::min(rect.width(), rect.height());
    QRadialGradient gradient(rect.center(), radius);
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
    gradient.setColorAt(0.72, QColor(0, 0, 0, 0));
    gradient.setColorAt(1.0, toQColor(kVignetteEdge));
    // Padding holds the edge colour beyond the radius, which the corners of a long rectangle
    // reach.
    gradient.setSpread(QGradient::PadSpread);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The gradient is clear inside 0.72 of its radius: only the rim beyond it is drawn.
    QPainterPath rim;
    rim.addRect(rect);
    QPainterPath clear;
    clear.addEllipse(rect.center(), 0.72 * radius, 0.72 * radius);
    painter.fillPath(rim.subtracted(clear), gradient);
    return image;
}

// Keeps a single image, so painting two sizes in turn renders afresh each time. Two threads that
// miss together both render; their images are equal, so it does not matter which is stored last.
QImage vignetteImage(QSize pixels, double devicePixelRatio) {
    static std::mutex lock;
    static QImage cached;
    {
        const std::lock_guard guard(lock);
        if (cached.size() == pixels && cached.devicePixelRatio() == devicePixelRatio) {
            return cached;
        }
    }
    // Painted without the lock held: a large fill hands parts of itself to the thread pool and waits
    // for them, while the pool's threads may be board bands waiting here for the same vignette.
    QImage painted = paintedVignette(pixels, devicePixelRatio);
    const std::lock_guard guard(lock);
    cached = painted;
    return painted;
}

}  // namespace

void PitchPainter::paintVignette(QPainter& canvas, const QRectF& rect) const {
    const QTransform& world = canvas.worldTransform();
    // The root of the determinant is the mean scale of the transform: doubling both axes gives a
    // determinant of 4 and a scale of 2. The image therefore matches the device's resolution, and
    // a collapsed transform falls back to 1.
    const double scale = std::sqrt(std::abs(world.determinant()));
    const double ratio = scale > 0 ? scale : 1.0;
    const QSize pixels = (rect.size() * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    const QImage vignette = vignetteImage(pixels, ratio);
    // The square inscribed in the clear circle holds no vignette: only the frame around it is drawn.
    const double half = 0.72 * 1.1 * std::min(rect.width(), rect.height()) / std::sqrt(2.0);
    const QRectF clear =
        QRectF(rect.center() - QPointF(half, half), QSizeF(2 * half, 2 * half)).intersected(rect);
    // The four bands do not overlap, so no pixel is darkened twice. For 1600 by 800 the clear part
    // runs from x 352 to 1248 over the full height: the top and bottom bands have no height and
    // are skipped, leaving two side bands 352 wide.
    const QRectF bands[] = {
        QRectF(rect.left(), rect.top(), rect.width(), clear.top() - rect.top()),
        QRectF(rect.left(), clear.bottom(), rect.width(), rect.bottom() - clear.bottom()),
        QRectF(rect.left(), clear.top(), clear.left() - rect.left(), clear.height()),
        QRectF(clear.right(), clear.top(), rect.right() - clear.right(), clear.height()),
    };
    for (const QRectF& band : bands) {
        if (band.width() > 0 && band.height() > 0) {
            // The source rectangle counts in the image's own pixels from its corner, hence the
            // subtraction and the ratio: a band starting 1248 to the right reads from pixel 2496
            // at ratio 2.
            const QRectF source((band.topLeft() - rect.topLeft()) * ratio, band.size() * ratio);
            canvas.drawImage(band, vignette, source);
        }
    }
}

// Picks the mesh size from how the goal appears on screen, using only the sample points that have
// a pixel. Both callers take an empty result as no mesh at this end.
std::optional<double> PitchPainter::netCellMeters(const QRectF& rect, GoalKind kind, int end) const {
    const std::optional<NetCellGoal> goal = netCellGoalOf(kind);
    if (!goal) {
        return std::nullopt;
    }
    std::vector<geometry::Point2> pixels;
    for (const geometry::PitchPoint& sample : netCellSamplePoints(*goal, end)) {
        if (const auto q = pixel(rect, sample)) {
            pixels.push_back({q->x(), q->y()});
        }
    }
    return pitchNetCellMeters(pixels, goal->minimumGoalPixels, goal->goalWidthM);
}

void PitchPainter::paintGoals(QPainter& canvas, const QRectF& rect) const {
    if (_options.paintStyle == PitchPaintStyle::wireframe) {
        paintWireframeGoals(canvas, rect);
        return;
    }
    const sports::PitchPalette& palette = sports::SportRegistry::require(_sportId).pitch().palette;
    const double width = lineWidth(rect);
    const QPen postPen = strokePen(palette.post, width * 1.2, Qt::RoundCap);
    // The lower bounds keep the net visible on small pictures: at a line width of 1 the frame is
    // 0.6 and the mesh 0.5, at 2.8 they are 1.12 and about 0.78.
    const QPen framePen = strokePen(kNetFrameColor, std::max(width * 0.4, 0.6));
    const QPen meshPen = strokePen(kNetMeshColor, std::max(width * 0.28, 0.5));
    const GoalKind kind = goalKindOf(_sportId);
    if (kind == GoalKind::basketball) {
        paintBasketballGoals(canvas, rect);
        return;
    }
    if (kind == GoalKind::rugby) {
        paintRugbyGoals(canvas, rect, postPen);
        return;
    }
    for (int end = 0; end < 2; ++end) {
        const std::optional<double> cell = netCellMeters(rect, kind, end);
        if (cell && _options.paintNetMesh) {
            drawPolylines(canvas, rect, meshPen, goalNetMesh(kind, end, *cell));
        }
        for (const PitchSegment& segment : goalNetFrame(kind, end)) {
            const geometry::PitchPoint points[] = {segment.a, segment.b};
            stroke(canvas, rect, points, framePen);
        }
    }
    // The solid posts of both ends come after all nets, so no strand is drawn across a post.
    paintSolidGoalFrames(canvas, rect, kind);
}

void PitchPainter::paintBasketballShadows(QPainter& canvas, const QRectF& rect) const {
    const QColor color = toQColor(kBasketballShadowColor);
    const QPen pen(color, std::max(lineWidth(rect) * 0.55, 0.7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int end = 0; end < 2; ++end) {
        for (const PitchPolyline& shadow : basketball::shadows(end)) {
            if (const auto path = fillPath(rect, shadow)) {
                fillShape(canvas, *path, color);
            }
        }
        // One path stroked once: the net's crossing strands must not darken where they overlap,
        // or the shadow reads as a second ball.
        QPainterPath basket;
        for (const PitchPolyline& strand : basketball::basketShadow(end)) {
            addPolyline(basket, rect, strand);
        }
        QPainterPathStroker stroker(pen);
        QPainterPath outline = stroker.createStroke(basket);
        // The stroke outline overlaps itself where strands cross. The default odd-even rule would
        // leave holes there; winding fills the whole union once, in one even tone.
        outline.setFillRule(Qt::WindingFill);
        canvas.fillPath(outline, color);
    }
}

void PitchPainter::paintBasketballGoals(QPainter& canvas, const QRectF& rect) const {
    // Shadows go first, so the equipment standing on the floor covers them.
    paintBasketballShadows(canvas, rect);
    const PitchEquipmentList pieces = pitchEquipment("basketball");
    const PitchEquipmentPainter painter(_camera, sortedFarToNear(*pieces, _camera));
    canvas.save();
    // The equipment painter gets only a size, so the canvas origin is moved to the rectangle's
    // corner for it.
    canvas.translate(rect.topLeft());
    painter.paint(canvas, rect.size());
    canvas.restore();
}

void PitchPainter::paintSolidGoalFrames(QPainter& canvas, const QRectF& rect, GoalKind kind) const {
    const QColor post = toQColor(sports::SportRegistry::require(_sportId).pitch().palette.post);
    for (int end = 0; end < 2; ++end) {
        std::vector<PitchPolyline> faces = goalFrameFaces(kind, end);
        // Depths are worked out once per face and sorted with their indices, farthest first: 12,
        // 9.5 and 14 are painted as 14, 12, 9.5. The stable sort leaves faces of equal depth in
        // the order they were built.
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            order.emplace_back(faceDepth(faces[i]), i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, index] : order) {
            // Moving the face out is fine because each index occurs once in `order`.
            PitchPolyline face = std::move(faces[index]);
            if (_options.frameOcclusionDepth) {
                // Cuts the face to the part in front of the given depth, after sorting by the
                // depth of the uncut face. If nothing remains, `fillPath` returns empty and the
                // face is skipped.
                face = mapping::goalFaceInFrontOfBall(face, _camera, *_options.frameOcclusionDepth);
            }
            if (const auto path = fillPath(rect, face)) {
                fillShape(canvas, *path, post);
            }
        }
    }
}

void PitchPainter::paintRugbyGoals(QPainter& canvas, const QRectF& rect, const QPen& postPen) const {
    namespace rugby = surfaces::RugbyPitchPaths;
    const sports::PitchPalette& palette = sports::SportRegistry::require(_sportId).pitch().palette;
    // Takes the faces by value, so sorting reorders a list of its own. Posts and pads are sorted
    // separately, since one joint sort could place a post over its pad.
    const auto fillSorted = [&](std::vector<PitchPolyline> faces, tactics::Argb color) {
        std::stable_sort(faces.begin(), faces.end(), [this](const PitchPolyline& a, const PitchPolyline& b) {
            return faceDepth(a) > faceDepth(b);
        });
        for (const PitchPolyline& face : faces) {
            if (const auto path = fillPath(rect, face)) {
                fillShape(canvas, *path, toQColor(color));
            }
        }
    };
    for (int end = 0; end < 2; ++end) {
        fillSorted(rugby::goalFrameFaces(end), palette.post);
        // The pads are filled after the posts so they always cover them.
        if (palette.pad) {
            fillSorted(rugby::goalPaddingFaces(end), *palette.pad);
        }
    }
    // Flag posts are stroked lines rather than faces, so they keep one pixel width at any distance
    // and are drawn over both goals.
    for (const PitchSegment& post : rugby::flagPosts()) {
        const geometry::PitchPoint points[] = {post.a, post.b};
        stroke(canvas, rect, points, postPen);
    }
}

void PitchPainter::paintWireframeGoals(QPainter& canvas, const QRectF& rect) const {
    const sports::PitchPalette& palette = sports::SportRegistry::require(_sportId).pitch().palette;
    const double width = lineWidth(rect);
    const QPen postPen = strokePen(palette.post, width * 1.2, Qt::RoundCap);
    const GoalKind kind = goalKindOf(_sportId);
    const auto strokeSegments = [&](const std::vector<PitchSegment>& segments, const QPen& pen) {
        for (const PitchSegment& segment : segments) {
            const geometry::PitchPoint points[] = {segment.a, segment.b};
            stroke(canvas, rect, points, pen);
        }
    };
    if (kind != GoalKind::basketball) {
        for (int end = 0; end < 2; ++end) {
            strokeSegments(wireframeGoalSegments(kind, end), postPen);
        }
        return;
    }
    // The segments are stroked one by one, so no join forms between them; square caps reach half a
    // width past each end and close the corners of the backboard.
    const QPen linePen = strokePen(palette.line, width * 1.15, Qt::SquareCap, Qt::MiterJoin);
    for (int end = 0; end < 2; ++end) {
        strokeSegments(basketball::stanchion(end), postPen);
        strokeSegments(basketball::backboard(end), linePen);
        const double boardY = basketballBackboardY(end);
        // The ring's near edge at each end; the two values mirror each other about y = 14, as 1.35
        // + 26.65 = 28. The segment below links board and ring at height 3.05.
        const double ringNearY = end == 0 ? 1.35 : 26.65;
        strokeSegments({PitchSegment{{7.5, boardY, 3.05}, {7.5, ringNearY, 3.05}}}, postPen);
        stroke(canvas, rect, basketball::ring(end), postPen);
    }
}

// Draws the net mesh alone, for one end or both. The `paintNetMesh` option is not consulted here.
void PitchPainter::paintOverlayNet(QPainter& canvas, const QRectF& rect) const {
    const std::optional<GoalKind> kind = framedNetKindOf(_sportId);
    if (!kind) {
        return;
    }
    const QPen meshPen = strokePen(kNetMeshColor, std::max(lineWidth(rect) * 0.28, 0.5));
    for (int end = 0; end < 2; ++end) {
        if (_options.netEnd && *_options.netEnd != end) {
            continue;
        }
        const std::optional<double> cell = netCellMeters(rect, *kind, end);
        if (!cell) {
            continue;
        }
        // The posts stay solid: the mesh is clipped out of the frame's silhouette.
        std::optional<QPainterPath> silhouette;
        // All visible frame faces are merged into one outline, so their overlaps count as a single
        // area when it is cut out of the clip.
        for (const PitchPolyline& face : goalFrameFaces(*kind, end)) {
            if (const auto path = fillPath(rect, face)) {
                silhouette = silhouette ? silhouette->united(*path) : *path;
            }
        }
        // Saved and restored for each end, because the clip of one goal must not hide the mesh of
        // the other.
        canvas.save();
        if (silhouette) {
            QPainterPath room;
            // The clip is everything except the frame: a rectangle 8 pixels larger than the
            // picture on each side, minus the silhouette.
            room.addRect(rect.adjusted(-8, -8, 8, 8));
            canvas.setClipPath(room.subtracted(*silhouette), Qt::IntersectClip);
        }
        drawPolylines(canvas, rect, meshPen, goalNetMesh(*kind, end, *cell));
        canvas.restore();
    }
}

}  // namespace corvane::board
