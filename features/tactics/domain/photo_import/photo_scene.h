#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/json/json.h"
#include "core/mapping/homography.h"
#include "core/mapping/reference_point.h"

namespace corvane::tactics {

using geometry::Point2;

/// One player found on the photo, or added by hand. The photo screen edits `team`, `image` and
/// `included` in place.
struct PhotoPlayer {
    /// Added by hand (`PhotoScene::addPlayer`).
    bool manual = false;
    /// Unique within the scene: the reply's id or "manual-<n>".
    std::string id;
    /// "a", "b" or "unknown".
    std::string team;
    /// Shown beside the marker; at most 80 UTF-16 code units.
    std::string label;
    /// Normalised photo point (0..1 from the top left).
    Point2 image;
    bool goalkeeper = false;
    /// Detection confidence 0..1; 0 for manual players.
    double confidence = 0.0;
    /// Only included players take part in the ball carrier, the zones, the review and the import.
    bool included = true;

    friend bool operator==(const PhotoPlayer&, const PhotoPlayer&) = default;
};

/// A camera matched to the photo; `approximate` when it does not reproduce the photo's view.
struct PhotoCameraMatch {
    geometry::OrbitCameraState camera;
    bool approximate = false;
};

/// The validated, editable result of a photo analysis. Holds plain values only, so a copy can go to
/// a worker. Photo points are normalised (0..1 from the top left); image distances weight x by
/// max(aspect, 1) and y by max(1 / aspect, 1), i.e. they are in units of the photo's shorter side.
/// Failures are `CodedError`s whose message is a stable code.
struct PhotoScene {
    // Limits of the analysis reply.
    static constexpr std::size_t kMaxLandmarks = 24;
    static constexpr std::size_t kMaxTeams = 2;
    static constexpr std::size_t kMaxPlayers = 40;
    static constexpr std::size_t kMaxArrows = 60;
    static constexpr std::size_t kMaxNotes = 40;
    static constexpr std::size_t kMaxWarnings = 12;
    static constexpr std::size_t kMinArrowPoints = 2;
    static constexpr std::size_t kMaxArrowPoints = 20;
    static constexpr std::size_t kMaxText = 800;
    static constexpr std::size_t kMaxPlayerId = 60;
    static constexpr std::size_t kMaxLabel = 80;
    static constexpr std::size_t kMaxCategory = 80;
    static constexpr std::size_t kMaxTitle = 120;
    static constexpr double kMinNoteSize = 0.02;

    // Geometry constants.
    static constexpr double kCalibrationRmsLimit = 0.035;
    static constexpr double kCalibrationResidualLimit = 0.07;
    static constexpr double kIssueResidual = 0.025;
    static constexpr double kPredictionRmsLimit = 0.012;
    /// Image distance within which a dragged landmark snaps and a clamped pitch point reprojects.
    static constexpr double kSnapDistance = 0.018;
    /// How far beyond the lines (metres) a point may map and still be clamped onto the pitch.
    static constexpr double kPitchClampMeters = 1.0;
    static constexpr double kRangeTolerance = 1e-9;
    static constexpr double kCameraMatchRms = 0.05;
    static constexpr int kCameraRefinementSteps = 64;
    static constexpr double kFrameMinX = 0.1;
    static constexpr double kFrameMaxX = 0.9;
    static constexpr double kFrameMinY = 0.14;
    static constexpr double kFrameMaxY = 0.88;
    /// Heights (metres) at which framed points must stay in view.
    static constexpr double kFrameLowHeight = 0.0;
    static constexpr double kFrameHighHeight = 3.0;
    static constexpr int kZoomOutHalvings = 28;
    static constexpr double kTopViewElevation = 88.0;
    /// Canonical pitch units.
    static constexpr double kDefaultCoverRadius = 0.045;
    static constexpr double kBlockAttachDistance = 0.06;
    static constexpr double kBlockAttachMargin = 0.015;

    /// Sport id of the analysis (equals the requested sport).
    std::string sport;
    std::string title;
    /// Always one of the sport taxonomy's category ids.
    std::string category;
    /// Team key "a" or "b" to its description.
    std::map<std::string, std::string> teams;
    /// One per detected landmark: code, canonical point, image point, order 0, no residual.
    std::vector<mapping::ReferencePoint> landmarks;
    /// Detected players, then manual ones.
    std::vector<PhotoPlayer> players;
    std::optional<Point2> ball;
    /// The reply's arrow objects, kept whole.
    std::vector<OrderedJson> arrows;
    /// The reply's note objects, kept whole; the geometry rewrites "vertices", "sourcePlayerId" and
    /// "targetPlayerId" of "blocked" notes.
    std::vector<OrderedJson> notes;
    std::vector<std::string> warnings;
    /// Width over height of the prepared photo; finite and above 0.
    double aspect = 1.0;

    /// Validates the reply's scene object. Fails with "sport_mismatch" (sport, unknown sport or bad
    /// aspect) or "invalid_analysis", checked in a fixed order; nothing of the reply is shared.
    static PhotoScene parse(const OrderedJson& scene, std::string_view sportId, double aspect);

    /// Appends a player added by hand with the smallest free "manual-<n>" id. Fails with
    /// "invalid_manual_player" from 40 players on, for a team other than "a" or "b" or a point off
    /// the photo; the scene is then unchanged.
    const PhotoPlayer& addPlayer(bool goalkeeper, Point2 image, std::string label, std::string team);

    /// The included player nearest to the ball (first on a tie, no distance limit), or none.
    std::optional<PhotoPlayer> ballCarrier() const;
    /// The carrier's image point, else the ball point.
    std::optional<Point2> attachedBallImage() const;

    /// The image distance between two photo points at this scene's aspect.
    double imageDistance(Point2 p, Point2 q) const;

    // Readers shared by the parser, the geometry and the import; each fails with "invalid_analysis".
    /// A finite JSON number within 0..1.
    static double unit(const OrderedJson& value);
    /// An object with unit "x" and "y".
    static Point2 point(const OrderedJson& value);
    /// "#rrggbb" as 0xFFrrggbb.
    static std::uint32_t color(const OrderedJson& value);
    static std::string choice(const OrderedJson& value, std::span<const std::string_view> allowed);
    /// A text of at most `maxLength` UTF-16 code units.
    static std::string text(const OrderedJson& value, std::size_t maxLength = kMaxText);
    /// Copies of a list of at most `maxCount` JSON objects.
    static std::vector<OrderedJson> rows(const OrderedJson& value, std::size_t maxCount);
    /// A row's entry; null when the key is missing.
    static const OrderedJson& entry(const OrderedJson& row, const char* key);
    /// The player id a row links under `key`; none when absent, null or not a text.
    static std::optional<std::string> linkedPlayerId(const OrderedJson& row, const char* key);
    /// Whether the row links, under either key, a player who is not kept: the import drops such rows.
    static bool linksDroppedPlayer(const OrderedJson& row, const char* first, const char* second,
                                   const std::function<bool(const std::string&)>& kept);

    // Geometry against the pitch.
    /// The landmarks' homography. Fails with "calibration_required" (mirrored, rms above 0.035 or a
    /// residual above 0.07) or with the fit's own `ValidationException`.
    mapping::HomographyResult calibrate() const;
    /// A photo point on the canonical pitch; up to 1 m beyond the lines is clamped onto it when the
    /// clamped point reprojects within the snap distance. Fails with "outside_pitch".
    Point2 toPitch(Point2 image, const mapping::HomographyResult& calibration) const;
    /// A photo point in the 16:9 board frame (the photo letterboxed or pillarboxed into it).
    Point2 toBoard(Point2 image) const;
    /// Landmark code to residual of the landmarks that spoil a failing fit, in landmark order; empty
    /// when the fit fails or passes.
    std::vector<std::pair<std::string, double>> landmarkIssues() const;
    /// Where the other landmarks put this one, when they fit tightly.
    std::optional<Point2> expectedLandmark(std::string_view landmarkCode) const;
    /// The predicted point when the drag ended within the snap distance of it, else the dragged one.
    Point2 snapLandmark(std::string_view landmarkCode, Point2 dragged) const;
    /// An orbit camera for the photo (64 refinement steps); the sport's full view, approximate, when
    /// none fits. Fails like `calibrate`. Slow: the screen runs it on a worker with a copy.
    PhotoCameraMatch matchCamera() const;
    /// Whether the camera reproduces the landmarks within an rms of 0.05 in a 16:9 view.
    bool cameraMatches(const geometry::OrbitCameraState& camera) const;
    /// The camera moved, zoomed out or finally turned to a top view so that every canonical point,
    /// on the ground and 3 m up, lies inside the framing box of the view.
    geometry::OrbitCameraState frameCamera(const geometry::OrbitCameraState& camera,
                                           std::span<const Point2> points) const;
    /// The photo triangle of a "blocked" note, tip first: the lane wedge between its linked players
    /// when the photo calibrates, else its stored or box triangle with the tip on its source player.
    std::vector<Point2> blockVertices(const OrderedJson& note) const;
    /// The triangle of a zone note as the review and the import see it: `blockVertices` for a
    /// "blocked" note, its own "vertices" (when a list of points) otherwise.
    std::vector<Point2> zoneVertices(const OrderedJson& note) const;
    /// Links the zone to a player of the scene (or to none) as its source, moving the nearest vertex
    /// to the front onto the player, and stores the triangle in "vertices".
    void attachBlock(OrderedJson& note, const std::optional<std::string>& playerId) const;
    /// Links every "blocked" note to its named player, or to the one clearly nearest to its triangle.
    void orientBlocks();

    /// The first included player with this id.
    const PhotoPlayer* includedPlayer(std::string_view id) const;
};

}  // namespace corvane::tactics
