// The scene's operations against the pitch: calibration, mapping, landmark checks, camera match and
// framing, and the triangles of blocking zones.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/errors/app_exception.h"
#include "core/errors/coded_error.h"
#include "core/mapping/camera_from_calibration.h"
#include "core/mapping/landmark_handedness.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/notes/board_note_zone.h"
#include "features/tactics/domain/photo_import/photo_scene.h"

namespace corvane::tactics {

namespace photo_geometry_detail {

// The tolerance absorbs rounding at the edges; NaN fails both comparisons and counts as outside.
bool inUnitRange(double value) {
    return value >= -PhotoScene::kRangeTolerance && value <= 1.0 + PhotoScene::kRangeTolerance;
}

bool isFinitePoint(Point2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Keeps the landmark order, which landmarkIssues relies on when it pairs residuals with landmarks
// by index.
std::vector<mapping::Correspondence> correspondencesOf(std::span<const mapping::ReferencePoint> landmarks) {
    std::vector<mapping::Correspondence> correspondences;
    correspondences.reserve(landmarks.size());
    for (const auto& landmark : landmarks) {
        correspondences.push_back(landmark.correspondence());
    }
    return correspondences;
}

// Both limits must hold, so an rms of 0.03 still fails when a single residual is 0.08. A NaN
// residual also fails, since its comparison is false.
bool fitIsTight(const mapping::HomographyResult& fit) {
    return std::isfinite(fit.rmsError) && fit.rmsError <= PhotoScene::kCalibrationRmsLimit &&
           std::all_of(fit.residuals.begin(), fit.residuals.end(),
                       [](double residual) { return residual <= PhotoScene::kCalibrationResidualLimit; });
}

// Each vertex becomes an object with "x" and "y", the form that PhotoScene::point reads back.
// Starting from an explicit array keeps an empty input a list instead of null.
OrderedJson verticesJson(std::span<const Point2> vertices) {
    OrderedJson list = OrderedJson::array();
    for (const Point2 vertex : vertices) {
        list.push_back({{"x", vertex.x}, {"y", vertex.y}});
    }
    return list;
}

}  // namespace photo_geometry_detail

using namespace photo_geometry_detail;

mapping::HomographyResult PhotoScene::calibrate() const {
    std::vector<mapping::MirrorCheckPoint> check;
    check.reserve(landmarks.size());
    for (const auto& landmark : landmarks) {
        check.push_back({landmark.image.x, landmark.image.y, landmark.canonical.x, landmark.canonical.y});
    }
    // Handedness is tested before the fit because a homography can represent a reflection:
    // mirrored landmarks may fit with tiny residuals and would pass the check below.
    if (mapping::landmarksAreMirrored(check)) {
        throw CodedError("calibration_required");
    }
    mapping::HomographyResult fit = mapping::Homography::compute(correspondencesOf(landmarks), true);
    if (!fitIsTight(fit)) {
        throw CodedError("calibration_required");
    }
    return fit;
}

// The calibration's matrix leads from the canonical pitch to the photo and its inverse back. The
// point is mapped with the inverse; if it falls outside, it is clamped and sent forward again to
// see how far it moved in the photo.
Point2 PhotoScene::toPitch(Point2 image, const mapping::HomographyResult& calibration) const {
    const Point2 mapped = calibration.inverse.transform(image);
    if (!isFinitePoint(mapped)) {
        throw CodedError("outside_pitch");
    }
    // Points within the tolerance are returned as mapped, so a coordinate may lie outside 0..1 by
    // up to 1e-9.
    if (inUnitRange(mapped.x) && inUnitRange(mapped.y)) {
        return mapped;
    }
    const Point2 clamped{std::clamp(mapped.x, 0.0, 1.0), std::clamp(mapped.y, 0.0, 1.0)};
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sport).pitch();
    // Canonical offsets are scaled to metres, since the same fraction means different lengths
    // along the two sides. On a pitch 68 m wide, x = 1.01 is 0.68 m out and goes on, while x =
    // 1.02 is 1.36 m out and fails.
    const double dx = (mapped.x - clamped.x) * pitch.widthM;
    const double dy = (mapped.y - clamped.y) * pitch.lengthM;
    if (std::sqrt(dx * dx + dy * dy) > kPitchClampMeters) {
        throw CodedError("outside_pitch");
    }
    Point2 back;
    try {
        back = calibration.matrix.transform(clamped);
    } catch (const ValidationException&) {
        throw CodedError("outside_pitch");
    }
    // Close to the camera even a short distance on the pitch can be a visible jump in the photo,
    // so the limit in metres is not enough. The negated form also rejects a NaN distance.
    if (!(imageDistance(back, image) <= kSnapDistance)) {
        throw CodedError("outside_pitch");
    }
    return clamped;
}

Point2 PhotoScene::toBoard(Point2 image) const {
    return mapping::CameraFromCalibration::containInAspect(image, aspect);
}

std::vector<std::pair<std::string, double>> PhotoScene::landmarkIssues() const {
    std::optional<mapping::HomographyResult> fitted;
    try {
        fitted = mapping::Homography::compute(correspondencesOf(landmarks), true);
    } catch (const std::exception&) {
        // A fit that cannot be computed has no residuals to assign to landmarks, so there is
        // nothing to list.
        return {};
    }
    const mapping::HomographyResult& fit = *fitted;
    std::vector<std::pair<std::string, double>> issues;
    if (fitIsTight(fit)) {
        return issues;
    }
    // The bar for listing is 0.025, well under the 0.07 that fails a fit on its own. When one
    // landmark is far off, others with a residual above 0.025 are therefore listed with it.
    for (std::size_t i = 0; i < landmarks.size() && i < fit.residuals.size(); ++i) {
        if (fit.residuals[i] > kIssueResidual) {
            issues.emplace_back(landmarks[i].landmarkCode, fit.residuals[i]);
        }
    }
    return issues;
}

// Fits the pitch without the landmark in question, so its present position cannot pull the
// prediction towards itself. The landmark need not be in the scene; its code only has to exist on
// the sport's pitch.
std::optional<Point2> PhotoScene::expectedLandmark(std::string_view landmarkCode) const {
    std::vector<mapping::ReferencePoint> others;
    for (const auto& landmark : landmarks) {
        if (landmark.landmarkCode != landmarkCode) {
            others.push_back(landmark);
        }
    }
    // A homography has eight degrees of freedom and each point pair fixes two, so fewer than four
    // others cannot determine it.
    if (others.size() < 4) {
        return std::nullopt;
    }
    const auto& pitchLandmarks = sports::SportRegistry::require(sport).pitch().landmarks;
    const auto target =
        std::find_if(pitchLandmarks.begin(), pitchLandmarks.end(),
                     [&](const sports::SportLandmark& each) { return each.code == landmarkCode; });
    if (target == pitchLandmarks.end()) {
        return std::nullopt;
    }
    try {
        const mapping::HomographyResult fit = mapping::Homography::compute(correspondencesOf(others), true);
        // This limit is much stricter than the one for calibration, because the prediction may
        // replace a point the user placed. A NaN rms is rejected too.
        if (!(fit.rmsError <= kPredictionRmsLimit)) {
            return std::nullopt;
        }
        const Point2 predicted = fit.matrix.transform(target->point);
        // The landmark may really lie outside the picture, and then there is no photo point to
        // offer.
        if (!isFinitePoint(predicted) || !inUnitRange(predicted.x) || !inUnitRange(predicted.y)) {
            return std::nullopt;
        }
        return predicted;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Point2 PhotoScene::snapLandmark(std::string_view landmarkCode, Point2 dragged) const {
    const auto predicted = expectedLandmark(landmarkCode);
    // At an aspect of 1.5 a sideways miss of 0.01 counts as 0.015 and snaps; a miss of 0.013
    // counts as 0.0195 and the dragged point stays.
    if (predicted && imageDistance(*predicted, dragged) <= kSnapDistance) {
        return *predicted;
    }
    return dragged;
}

PhotoCameraMatch PhotoScene::matchCamera() const {
    // Called only for its exceptions: mirrored or badly fitting landmarks must stop here, before
    // the slow camera fit. That fit works from the landmarks themselves, so the homography is not
    // passed on.
    calibrate();
    const auto fitted = mapping::CameraFromCalibration::fit(landmarks, sport, aspect, kCameraRefinementSteps);
    if (!fitted) {
        return {sports::BuiltInFieldViews::fullFor(sport).camera, true};
    }
    return {*fitted, !cameraMatches(*fitted)};
}

bool PhotoScene::cameraMatches(const geometry::OrbitCameraState& camera) const {
    // Without landmarks there is nothing to compare, and the mean below would divide by zero.
    if (landmarks.empty()) {
        return false;
    }
    const geometry::PitchCamera view = sports::cameraForSport(camera, sport);
    double sum = 0.0;
    for (const auto& landmark : landmarks) {
        const auto projected = view.projectCanonical(landmark.canonical, 0.0);
        // A single landmark the camera cannot project rules the camera out, however well the
        // others fit.
        if (!projected) {
            return false;
        }
        // The photo point is moved into the board frame first, because the camera projects into
        // that frame.
        const Point2 expected = mapping::CameraFromCalibration::containInAspect(landmark.image, aspect);
        const double dx = projected->x - expected.x;
        const double dy = projected->y - expected.y;
        sum += dx * dx + dy * dy;
    }
    // Four landmarks each 0.04 off give an rms of 0.04 and pass. Three exact ones and one 0.12 off
    // give 0.06 and fail.
    return std::sqrt(sum / static_cast<double>(landmarks.size())) <= kCameraMatchRms;
}

// Tries ever larger changes and returns the first view that fits: the clamped camera, the same one
// farther away, one centred on the points, that one farther away, then a view of the whole pitch.
// Early steps keep most of the user's view, so their order matters. Without points the camera
// comes back untouched, not even clamped.
geometry::OrbitCameraState PhotoScene::frameCamera(const geometry::OrbitCameraState& camera,
                                                   std::span<const Point2> points) const {
    if (points.empty()) {
        return camera;
    }
    const geometry::CameraLimits limits = sports::SportCameraLimits::of(sport);
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sport).pitch();
    const auto fits = [&](const geometry::OrbitCameraState& candidate) {
        const geometry::PitchCamera view = sports::cameraForSport(candidate, sport);
        for (const Point2 point : points) {
            // Testing each point on the ground and at 3 m keeps whole figures in the frame, not
            // just their feet.
            for (const double height : {kFrameLowHeight, kFrameHighHeight}) {
                const auto projected = view.projectCanonical(point, height);
                if (!projected || !(projected->x >= kFrameMinX && projected->x <= kFrameMaxX &&
                                    projected->y >= kFrameMinY && projected->y <= kFrameMaxY)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Bisects between a distance that does not fit and the farthest one, which must.
    const auto zoomOut =
        [&](const geometry::OrbitCameraState& start) -> std::optional<geometry::OrbitCameraState> {
        geometry::OrbitCameraState far = start;
        far.distanceM = limits.maxDistanceM;
        // If even the greatest distance does not fit, the search has no working end to start from,
        // and the caller must change more than the distance.
        if (!fits(far)) {
            return std::nullopt;
        }
        // Both callers have already seen the start fail, so it can serve as the near end.
        // Throughout the loop the other end holds a distance that passed.
        double tooNear = start.distanceM;
        double fitting = limits.maxDistanceM;
        // Each pass halves the gap, so 28 of them shrink a range of 100 m to less than a
        // thousandth of a millimetre.
        for (int i = 0; i < kZoomOutHalvings; ++i) {
            geometry::OrbitCameraState middle = start;
            middle.distanceM = (tooNear + fitting) / 2.0;
            if (fits(middle)) {
                fitting = middle.distanceM;
            } else {
                tooNear = middle.distanceM;
            }
        }
        // Takes the end that passed the test, never the last middle tried, which may have failed.
        far.distanceM = fitting;
        return far;
    };

    const geometry::OrbitCameraState clamped = camera.clamped(limits);
    if (fits(clamped)) {
        return clamped;
    }
    if (const auto zoomed = zoomOut(clamped)) {
        return *zoomed;
    }
    // The bounds start inverted, so the first point sets all four.
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    for (const Point2 point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    geometry::OrbitCameraState recentred = clamped;
    // Looks at the middle of the points' bounding box, converted to metres: points at x = 0.2 and
    // 0.6 on a pitch 68 m wide give 27.2 m. The angles are kept, and clamping again can pull the
    // target back within the limits.
    recentred.lookAtX = (minX + maxX) / 2.0 * pitch.widthM;
    recentred.lookAtY = (minY + maxY) / 2.0 * pitch.lengthM;
    recentred = recentred.clamped(limits);
    if (fits(recentred)) {
        return recentred;
    }
    if (const auto zoomed = zoomOut(recentred)) {
        return *zoomed;
    }
    geometry::OrbitCameraState whole = sports::fitCameraToSport(recentred, sport);
    if (fits(whole)) {
        return whole;
    }
    // The last resort is returned without another fit test, so the function always ends with a
    // camera: near vertical, as far away as allowed and over the centre of the pitch.
    whole.elevationDeg = kTopViewElevation;
    whole.distanceM = limits.maxDistanceM;
    whole.lookAtX = pitch.widthM / 2.0;
    whole.lookAtY = pitch.lengthM / 2.0;
    return whole;
}

std::vector<Point2> PhotoScene::blockVertices(const OrderedJson& note) const {
    // Image, width and height are read even when stored vertices make them unnecessary, so a note
    // with a bad size fails either way.
    const Point2 centre = point(entry(note, "image"));
    const double width = unit(entry(note, "width"));
    const double height = unit(entry(note, "height"));
    std::vector<Point2> vertices;
    const OrderedJson& stored = entry(note, "vertices");
    if (stored.is_array() && stored.size() == 3) {
        for (const OrderedJson& vertex : stored) {
            vertices.push_back(point(vertex));
        }
    } else {
        const auto clamp01 = [](double value) {
            return std::clamp(value, 0.0, 1.0);
        };
        // Without a stored triangle the note's box gives one, tip at the top. A centre of (0.5,
        // 0.5), width 0.2 and height 0.1 give (0.5, 0.45), (0.4, 0.55) and (0.6, 0.55).
        vertices = {{clamp01(centre.x), clamp01(centre.y - height / 2.0)},
                    {clamp01(centre.x - width / 2.0), clamp01(centre.y + height / 2.0)},
                    {clamp01(centre.x + width / 2.0), clamp01(centre.y + height / 2.0)}};
    }
    const auto sourceId = linkedPlayerId(note, "sourcePlayerId");
    const auto targetId = linkedPlayerId(note, "targetPlayerId");
    // A link to an excluded player counts as no link here, so excluding either player switches
    // from the lane wedge to the plain triangle.
    const PhotoPlayer* source = sourceId ? includedPlayer(*sourceId) : nullptr;
    const PhotoPlayer* target = targetId ? includedPlayer(*targetId) : nullptr;
    if (source && target) {
        try {
            const mapping::HomographyResult calibration = calibrate();
            const OrderedJson& cover = entry(note, "coverRadius");
            const double coverRadius = cover.is_number() ? cover.get<double>() : kDefaultCoverRadius;
            // The wedge is built on the pitch, where the cover radius has a constant meaning, and
            // its corners are then projected into the photo so that it follows the perspective.
            // The separate lane list keeps a failure halfway from spoiling the fallback triangle.
            const auto wedge = BlockedLane::wedge(toPitch(source->image, calibration),
                                                  toPitch(target->image, calibration), coverRadius);
            std::vector<Point2> lane;
            for (const Point2 corner : wedge) {
                lane.push_back(calibration.matrix.transform(corner));
            }
            return lane;
        } catch (const std::exception&) {
            // An uncalibrated photo keeps the drawn triangle.
        }
    }
    if (source) {
        // Only the tip follows the source player; the other two corners stay where they are.
        vertices[0] = source->image;
    }
    return vertices;
}

// A note that is not "blocked" and has no vertices list gives an empty result. That is the usual
// case for notes straight from the parser, which accepts vertices on "blocked" notes only.
std::vector<Point2> PhotoScene::zoneVertices(const OrderedJson& note) const {
    if (entry(note, "kind") == "blocked") {
        return blockVertices(note);
    }
    std::vector<Point2> vertices;
    const OrderedJson& stored = entry(note, "vertices");
    if (stored.is_array()) {
        for (const OrderedJson& vertex : stored) {
            vertices.push_back(point(vertex));
        }
    }
    return vertices;
}

void PhotoScene::attachBlock(OrderedJson& note, const std::optional<std::string>& playerId) const {
    // Taken before the source link changes, so the starting triangle is the one that the old links
    // produce.
    std::vector<Point2> vertices = blockVertices(note);
    note["sourcePlayerId"] = playerId ? OrderedJson(*playerId) : OrderedJson(nullptr);
    if (playerId) {
        // Unlike blockVertices, this also finds excluded players. An id that matches nobody is
        // still stored as the source, but the triangle then keeps its shape.
        const auto player = std::find_if(players.begin(), players.end(),
                                         [&](const PhotoPlayer& each) { return each.id == *playerId; });
        if (player != players.end()) {
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < vertices.size(); ++i) {
                if (imageDistance(vertices[i], player->image) <
                    imageDistance(vertices[nearest], player->image)) {
                    nearest = i;
                }
            }
            // Brings the nearest corner to the front and shifts those before it back by one: with
            // the third nearest, A, B, C becomes C, A, B. The tip must come first because
            // blockVertices moves corner 0 onto the source.
            std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(nearest),
                        vertices.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
            vertices[0] = player->image;
        }
        // A player cannot be both ends of a lane, so a target equal to the new source is cleared.
        if (linkedPlayerId(note, "targetPlayerId") == playerId) {
            note["targetPlayerId"] = nullptr;
        }
    }
    note["vertices"] = verticesJson(vertices);
}

// The note's own links take precedence over the guess by distance. When only a target is named,
// that player becomes the source, and attachBlock then clears the target.
void PhotoScene::orientBlocks() {
    for (OrderedJson& note : notes) {
        if (entry(note, "kind") != "blocked") {
            continue;
        }
        std::optional<std::string> id = linkedPlayerId(note, "sourcePlayerId");
        if (!id) {
            id = linkedPlayerId(note, "targetPlayerId");
        }
        // Only a drawn triangle is used for guessing; the one derived from the note's box is not
        // taken as a sign of where the block starts. With no links set, blockVertices returns the
        // stored corners unchanged.
        if (!id && entry(note, "vertices").is_array()) {
            const std::vector<Point2> triangle = blockVertices(note);
            std::vector<std::pair<double, const PhotoPlayer*>> nearby;
            for (const auto& player : players) {
                if (!player.included) {
                    continue;
                }
                double nearest = std::numeric_limits<double>::infinity();
                for (const Point2 vertex : triangle) {
                    nearest = std::min(nearest, imageDistance(player.image, vertex));
                }
                nearby.emplace_back(nearest, &player);
            }
            std::stable_sort(nearby.begin(), nearby.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // The nearest player must be closer than 0.06 and lead the next one by more than
            // 0.015. Distances of 0.03 and 0.05 link the first player; 0.03 and 0.04 are too close
            // to call, and the note stays as it was.
            if (!nearby.empty() && nearby[0].first < kBlockAttachDistance &&
                (nearby.size() == 1 || nearby[1].first - nearby[0].first > kBlockAttachMargin)) {
                id = nearby[0].second->id;
            }
        }
        const bool known = id && std::any_of(players.begin(), players.end(),
                                             [&](const PhotoPlayer& player) { return player.id == *id; });
        if (known) {
            attachBlock(note, id);
        }
    }
}

}  // namespace corvane::tactics
