/*
 * Builds a sport's goals, baskets and posts as small coloured pieces in pitch metres, split up so
 * that each can be ordered by its own depth() from the camera. buildEquipment() assembles the
 * resting pieces for both ends, and pitchEquipment() caches that list per sport and shares it
 * between callers. Only a basketball net in motion needs a new list, in which the net's lines are
 * deformed and the other pieces copied. The end tags on the pieces tie nets, stanchions and
 * backboards to their basket.
 */
#include "shared/widgets/board/plan/pitch_equipment.h"

#include <cmath>
#include <mutex>
#include <string>

#include "core/mapping/football_pitch_paths.h"
#include "core/sports/sport_registry.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "core/surfaces/rugby_pitch_paths.h"
#include "shared/widgets/board/plan/pitch_goals.h"

namespace corvane::board {

namespace {

namespace basketball = surfaces::BasketballPitchPaths;

constexpr std::uint32_t kStanchionColor = 0xFFC5C8CC;
constexpr std::uint32_t kBackboardColor = 0xFFD8DBDF;
constexpr std::uint32_t kBoardMarkingColor = 0xFF111111;
constexpr std::uint32_t kRingColor = 0xFFE85A12;
constexpr std::uint32_t kNetLineColor = 0xB3FFFFFF;

// Collects pieces in call order and cuts larger shapes into triangles and single segments, because
// one average depth for a long shape would sort badly against its neighbours.
class EquipmentBuilder {
public:
    std::vector<PitchEquipmentPiece> pieces;

    // A polygon as the fan of triangles (p0, pi, pi+1), so each triangle sorts on its own depth.
    void faces(const std::vector<PitchPolyline>& polygons, std::uint32_t color,
               std::optional<int> behindBackboardEnd = std::nullopt) {
        for (const PitchPolyline& polygon : polygons) {
            // A polygon of n points gives n - 2 triangles, so a quadrilateral gives 2 and fewer
            // than three points give none. The fan covers the right area only for convex polygons.
            // Writing i + 1 on the left avoids the unsigned wrap that size() - 1 would have on an
            // empty polygon.
            for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
                PitchEquipmentPiece piece;
                piece.points = {polygon[0], polygon[i], polygon[i + 1]};
                piece.color = color;
                piece.behindBackboardEnd = behindBackboardEnd;
                pieces.push_back(std::move(piece));
            }
        }
    }

    void line(const PitchPolyline& polyline, std::uint32_t color, std::optional<int> netEnd = std::nullopt) {
        for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
            PitchEquipmentPiece piece;
            piece.points = {polyline[i], polyline[i + 1]};
            piece.color = color;
            piece.isLine = true;
            // The tag marks a net segment, which is how pitchEquipment() later finds the lines to
            // deform.
            piece.netEnd = netEnd;
            pieces.push_back(std::move(piece));
        }
    }

    void segments(const std::vector<PitchSegment>& list, std::uint32_t color) {
        for (const PitchSegment& segment : list) {
            line({segment.a, segment.b}, color);
        }
    }
};

// A 5 cm band along a segment of the backboard: widened in z when horizontal, in x otherwise.
PitchEquipmentPiece boardMarking(PitchPoint a, PitchPoint b) {
    PitchEquipmentPiece piece;
    piece.color = kBoardMarkingColor;
    // Half the band's width, applied to both sides of the segment.
    constexpr double h = 0.025;
    if (std::abs(a.z - b.z) < 1e-9) {
        piece.points = {{a.x, a.y, a.z - h}, {b.x, b.y, b.z - h}, {b.x, b.y, b.z + h}, {a.x, a.y, a.z + h}};
    } else {
        piece.points = {{a.x - h, a.y, a.z}, {b.x - h, b.y, b.z}, {b.x + h, b.y, b.z}, {a.x + h, a.y, a.z}};
    }
    return piece;
}

// Makes the whole backboard one piece. Its only own point is the anchor at the board's plane, so
// depth() ranks the board by that point while the faces and markings travel along inside and are
// not sorted among the other pieces.
PitchEquipmentPiece backboardPiece(int end) {
    PitchEquipmentPiece piece;
    piece.points = {{7.5, basketballBackboardY(end), 3.05}};
    piece.color = kBackboardColor;
    piece.backboardEnd = end;
    for (PitchPolyline& face : basketball::backboardFaces(end)) {
        PitchEquipmentPiece facePiece;
        facePiece.points = std::move(face);
        facePiece.color = kBackboardColor;
        piece.faces.push_back(std::move(facePiece));
    }
    for (const auto& list : {basketball::backboardBorder(end), basketball::backboardInnerRectangle(end)}) {
        for (const PitchSegment& segment : list) {
            piece.markings.push_back(boardMarking(segment.a, segment.b));
        }
    }
    return piece;
}

std::vector<PitchEquipmentPiece> buildEquipment(std::string_view sportId) {
    const sports::PitchPalette& palette = sports::SportRegistry::require(sportId).pitch().palette;
    const GoalKind kind = goalKindOf(sportId);
    EquipmentBuilder build;
    for (int end = 0; end < 2; ++end) {
        switch (kind) {
            case GoalKind::basketball:
                // The stanchion carries its end number so that it can be ordered against that
                // end's backboard instead of by depth alone.
                build.faces(basketball::stanchionFaces(end), kStanchionColor, end);
                build.pieces.push_back(backboardPiece(end));
                build.segments(basketball::ringSupport(end), kRingColor);
                build.line(basketball::ring(end), kRingColor);
                for (const PitchPolyline& strand : basketball::netMesh(end)) {
                    build.line(strand, kNetLineColor, end);
                }
                break;
            case GoalKind::rugby:
                build.faces(surfaces::RugbyPitchPaths::goalFrameFaces(end), palette.post);
                // A palette without a padding colour falls back to the post colour.
                build.faces(surfaces::RugbyPitchPaths::goalPaddingFaces(end),
                            palette.pad.value_or(palette.post));
                break;
            case GoalKind::football:
            case GoalKind::futsal:
            case GoalKind::handball:
                build.faces(goalFrameFaces(kind, end), palette.post);
                build.segments(goalNetFrame(kind, end), kNetLineColor);
                break;
        }
    }
    // Added once, outside the loop over the ends, because flagPosts() takes no end and would
    // otherwise be added twice.
    if (kind == GoalKind::rugby) {
        build.segments(surfaces::RugbyPitchPaths::flagPosts(), palette.post);
    }
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // vector would be copied.
    return std::move(build.pieces);
}

}  // namespace

// Averages the view depths of the piece's own points: 10, 12 and 14 give 12. Nested faces and
// markings do not count, and a piece without points gives 0 instead of dividing by zero.
double PitchEquipmentPiece::depth(const geometry::PitchCamera& camera) const {
    if (points.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const PitchPoint& p : points) {
        sum += camera.viewDepth(p.x, p.y, p.z);
    }
    return sum / static_cast<double>(points.size());
}

double basketballBackboardY(int end) {
    // The two planes mirror each other about y = 14. Any end other than 0 is taken as the far one.
    return end == 0 ? 1.199 : 26.801;
}

bool eyeOnCourtSide(const geometry::PitchCamera& camera, int end) {
    // The court lies towards higher y from end 0 and towards lower y from end 1, so the sign makes
    // the court side positive for both. An eye at y = 10 is on the court side of both boards, one
    // at y = 0.5 is behind board 0, and one exactly in the plane counts as not on the court side.
    const double side = end == 0 ? 1.0 : -1.0;
    return (camera.eye().y - basketballBackboardY(end)) * side > 0.0;
}

bool netMotionRunning(const surfaces::BasketballNetMotion& motion) {
    // Both bounds are exclusive: a hit at 1000 ms runs after 1000 and before 2400, and at either
    // bound the net is drawn at rest.
    return motion.nowMs > motion.hit.timeMs && motion.nowMs < motion.hit.timeMs + 1400.0;
}

PitchEquipmentList pitchEquipment(std::string_view sportId,
                                  const std::map<int, surfaces::BasketballNetMotion>& netMotions) {
    static std::mutex lock;
    // The transparent std::less<> lets find() take the string_view without building a std::string
    // on each call.
    static std::map<std::string, PitchEquipmentList, std::less<>> cache;
    PitchEquipmentList cached;
    {
        // The lock is held while a missing list is built, so concurrent callers wait and a sport
        // is built once. buildEquipment() must therefore not call back into this function, as the
        // mutex is not recursive.
        const std::lock_guard guard(lock);
        auto found = cache.find(sportId);
        if (found == cache.end()) {
            found = cache
                        .emplace(
                            std::string(sportId),
                            std::make_shared<const std::vector<PitchEquipmentPiece>>(buildEquipment(sportId)))
                        .first;
        }
        // Copies the shared pointer under the lock; afterwards the list can be read without it,
        // because its pieces are const and the map is no longer touched.
        cached = found->second;
    }
    if (sportId != "basketball" || netMotions.empty()) {
        return cached;
    }
    // The cached list is shared with other callers, so a moving net goes into a new list. Pieces
    // keep their order and number.
    auto moved = std::make_shared<std::vector<PitchEquipmentPiece>>();
    moved->reserve(cached->size());
    for (const PitchEquipmentPiece& piece : *cached) {
        // Pieces without a net tag take the end iterator and are copied unchanged, as are nets
        // whose motion is absent or over.
        const auto motion = piece.netEnd ? netMotions.find(*piece.netEnd) : netMotions.end();
        if (motion == netMotions.end() || !netMotionRunning(motion->second)) {
            moved->push_back(piece);
            continue;
        }
        // Copies exactly the fields that line() fills for a net segment; a field added there has
        // to be carried over here too, or it would be lost while the net moves.
        PitchEquipmentPiece deformed;
        deformed.color = piece.color;
        deformed.isLine = true;
        deformed.netEnd = piece.netEnd;
        deformed.points.reserve(piece.points.size());
        for (const PitchPoint& p : piece.points) {
            deformed.points.push_back(motion->second.deform(p));
        }
        moved->push_back(std::move(deformed));
    }
    return moved;
}

}  // namespace corvane::board
