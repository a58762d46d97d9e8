/*
 * Works out a library card's small pitch picture as plain data, then paints that data. The plan
 * settles the sport first, then the camera, the pitch rectangle and the projection, and last
 * places one jersey per visible player. Painting takes positions, kits and order from the plan as
 * they are, so the sort done there decides which jersey overlaps which. Rendering runs both steps
 * into a fresh image.
 */
#include "features/tactics/presentation/library/tactic_library_preview.h"

#include <algorithm>

#include "core/mapping/field_projection.h"
#include "core/mapping/pitch_scale.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/board/field_objects.h"
#include "shared/models/marker_appearance.h"
#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::tactics {

// The values are matched to the fields by position, so this order must follow the declaration
// order in `TacticPreviewKits`.
TacticPreviewKits TacticPreviewKits::of(const teams::TeamKitLooks& looks) {
    return {looks.main, looks.goalkeeper, looks.opposition, looks.oppositionGoalkeeper};
}

}  // namespace corvane::tactics

namespace corvane::tactics::TacticLibraryPreview {

namespace {

struct DepthMarker {
    double depth = 0.0;
    std::size_t order = 0;
    TacticPreviewMarker marker;
};

}  // namespace

// Each stored camera counts only if it decodes, so an unreadable one falls through to the next
// source instead of failing. The sport id matters only for the last fallback.
geometry::OrbitCameraState cameraOf(const TacticLibraryItem& item, const TacticLibraryBoard& board,
                                    const std::string& sportId) {
    if (auto own = geometry::OrbitCameraState::tryDecode(board.cameraConfig)) {
        return *own;
    }
    if (item.previewView) {
        if (auto view = geometry::OrbitCameraState::tryDecode(item.previewView->cameraConfig)) {
            return *view;
        }
    }
    return board::fieldPreviewCamera(std::nullopt, sportId);
}

std::string sportOf(const TacticLibraryItem& item) {
    if (item.previewView && !item.previewView->sportId.empty()) {
        return item.previewView->sportId;
    }
    return item.sportId.empty() ? std::string("football") : item.sportId;
}

TacticPreviewPlan plan(const TacticLibraryItem& item, const TacticLibraryBoard& board, const TacticPreviewKits& kits,
                       mapping::ViewSize box) {
    TacticPreviewPlan result;
    result.sportId = sportOf(item);
    // The sport has to be settled before this, since the fallback camera depends on it.
    result.camera = cameraOf(item, board, result.sportId);
    result.pitchRect = board::fittedPitchRect(box, mapping::ImageFit::cover);
    // An empty box ends here with no pitch camera and no markers, so nothing below divides by or
    // projects into a zero-sized rectangle. `paint` then draws the fill alone.
    if (result.pitchRect.width <= 0.0 || result.pitchRect.height <= 0.0) {
        return result;
    }
    result.pitchCamera = board::letterboxedPitchCamera(result.camera, result.pitchRect, result.sportId);
    const mapping::CameraProjection projection(*result.pitchCamera, kVisibilityMargin);
    const sports::SportProfile& sport = sports::SportRegistry::require(result.sportId);
    const double jerseyScale = models::MarkerAppearance::decode(board.markerAppearance).jerseyScale;

    std::vector<DepthMarker> placed;
    for (const db::TacticPlacement& placement : board.placements) {
        const geometry::Point2 canonical{placement.canonicalX, placement.canonicalY};
        // Objects on the field are placements too, told apart by their role code. They are left
        // out here, along with players outside the camera's view.
        if (FieldObjects::isObjectRole(placement.roleCode) || !projection.isVisible(canonical)) {
            continue;
        }
        const std::optional<geometry::Point2> view = projection.toView(canonical);
        // Passing the visibility test does not replace this check: the projection can still return
        // no point, and it is read below.
        if (!view) {
            continue;
        }
        const mapping::ViewRect& rect = result.pitchRect;
        // The view point is a fraction of the pitch rectangle, not of the box. With left -40 and
        // width 180, a view x of 0.5 lands at pixel 50.
        const double x = rect.left + view->x * rect.width;
        const double y = rect.top + view->y * rect.height;
        // The scale service directly: `PitchSpec::jerseyExtent` hands it the pitch width where the
        // player height belongs.
        const sports::PitchSpec& pitch = sport.pitch();
        // The extent comes from the projection at the player's own spot, and the tactic's jersey
        // scale is applied on top of it.
        const double size =
            mapping::playerJerseyExtent(canonical, true, projection, rect.height, rect.width, pitch.lengthM,
                                        pitch.playerHeightMeters(), pitch.widthM) *
            jerseyScale;
        TacticPreviewMarker marker;
        marker.placementId = placement.id;
        marker.opposition = isOppositionSide(placement.side);
        marker.specialist = sport.composition().wearsSpecialistKit(placement.roleCode);
        // The opposition's specialist falls back to the outfield kit when no goalkeeper kit is
        // given. The user's own side needs no fallback, since its goalkeeper kit is not optional.
        if (marker.opposition) {
            marker.kit =
                marker.specialist && kits.opponentGoalkeeper ? *kits.opponentGoalkeeper : kits.opponent;
        } else {
            marker.kit = marker.specialist ? kits.ownGoalkeeper : kits.own;
        }
        marker.size = size;
        // Anchors the jersey by its bottom centre. A size of 20 at point (100, 80) gives left 90
        // and top 60, so scaling grows it upwards and sideways while its foot stays on the spot.
        marker.left = x - size / 2.0;
        marker.top = y - size;
        // A placement without a known distance gets depth 0, which sorts it with the nearest and
        // paints it late.
        placed.push_back(
            {projection.distanceToViewer(canonical).value_or(0.0), placed.size(), std::move(marker)});
    }
    // Farthest first; equal depths keep the placements' order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const DepthMarker& a, const DepthMarker& b) { return a.depth > b.depth; });
    result.markers.reserve(placed.size());
    for (DepthMarker& entry : placed) {
        result.markers.push_back(std::move(entry.marker));
    }
    return result;
}

std::string markerKey(const TacticPreviewMarker& marker) {
    return "tactic-preview-marker-" + marker.placementId;
}

// The outer save and restore keep the clip from leaking into the caller's painter. The clip is
// needed because the pitch rectangle covers the box and can reach past its edges.
void paint(QPainter& painter, QSizeF size, const TacticPreviewPlan& plan) {
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(board::sportPitchFill(plan.sportId)));
    const mapping::ViewRect& rect = plan.pitchRect;
    if (plan.pitchCamera) {
        painter.save();
        // The pitch painter draws from its origin, so the origin moves to the rectangle's corner,
        // which may lie outside the box.
        painter.translate(rect.left, rect.top);
        board::PitchPainter(*plan.pitchCamera, plan.sportId).paint(painter, QSizeF(rect.width, rect.height));
        painter.restore();
    }
    for (const TacticPreviewMarker& marker : plan.markers) {
        painter.save();
        painter.translate(marker.left, marker.top);
        board::JerseyPainter(marker.kit, std::nullopt, std::nullopt, marker.specialist)
            .paint(painter, QSizeF(marker.size, marker.size));
        painter.restore();
    }
    painter.restore();
}

QImage render(const TacticLibraryItem& item, const TacticLibraryBoard& board, const TacticPreviewKits& kits,
              QSize size, qreal devicePixelRatio) {
    // The image is allocated in device pixels and then told its ratio, so painting goes on in
    // logical ones. A size of 160 by 90 at ratio 2 makes 320 by 180 pixels.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised pixels, so it is cleared before antialiased edges blend
    // into it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QSizeF(size), plan(item, board, kits, {double(size.width()), double(size.height())}));
    return image;
}

}  // namespace corvane::tactics::TacticLibraryPreview
