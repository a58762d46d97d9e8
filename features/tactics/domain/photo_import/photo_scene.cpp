/*
 * Turns the JSON scene of a photo analysis into a checked, editable value and answers simple
 * questions about it. Control enters through parse, which reads landmarks, teams, players, arrows
 * and notes in that order, because players refer to teams and the rows after them refer to
 * players. The small static readers each check one JSON value and throw on a bad one, so a scene
 * is returned only when every part passed. Afterwards the player list is the shared state: adding
 * a player by hand, the ball carrier and the distance measure work on it or on the stored aspect.
 */
#include "features/tactics/domain/photo_import/photo_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/errors/coded_error.h"
#include "core/mapping/landmark_handedness.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"

namespace corvane::tactics {

namespace photo_scene_detail {

constexpr const char* kInvalid = "invalid_analysis";

[[noreturn]] void invalid() {
    throw CodedError(kInvalid);
}

// Treats an explicit null like an absent key, so optional fields may be sent either way.
bool isSet(const OrderedJson& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

constexpr std::array<std::string_view, 4> kArrowKinds{"run", "pass", "shoot", "dribble"};
constexpr std::array<std::string_view, 6> kNoteKinds{"sticky", "callout", "headline",
                                                     "space",  "blocked", "focus"};
// Players may carry "unknown", but a team row may not: kTeamIds below is the narrower list used
// for the teams themselves.
constexpr std::array<std::string_view, 3> kTeamKeys{"a", "b", "unknown"};
constexpr std::array<std::string_view, 2> kTeamIds{"a", "b"};

// A linked player id: absent and null pass, anything else must name one of the players.
void checkPlayerLink(const OrderedJson& row, const char* key, const std::set<std::string>& playerIds) {
    if (!isSet(row, key)) {
        return;
    }
    // The const operator[] needs an existing key, which the isSet test above has just established.
    const OrderedJson& value = row[key];
    if (!value.is_string() || !playerIds.contains(value.get<std::string>())) {
        invalid();
    }
}

// Takes only the code and the image point from each row; the canonical point comes from the
// sport's own pitch table. A code the pitch does not have, or one that appears twice, rejects the
// whole scene.
std::vector<mapping::ReferencePoint> readLandmarks(const OrderedJson& scene, const sports::PitchSpec& pitch) {
    std::vector<mapping::ReferencePoint> landmarks;
    std::set<std::string> codes;
    for (const OrderedJson& row :
         PhotoScene::rows(PhotoScene::entry(scene, "landmarks"), PhotoScene::kMaxLandmarks)) {
        const std::string code = PhotoScene::text(PhotoScene::entry(row, "code"));
        const auto landmark =
            std::find_if(pitch.landmarks.begin(), pitch.landmarks.end(),
                         [&](const sports::SportLandmark& each) { return each.code == code; });
        if (landmark == pitch.landmarks.end()) {
            invalid();
        }
        const Point2 image = PhotoScene::point(PhotoScene::entry(row, "image"));
        if (!codes.insert(code).second) {
            invalid();
        }
        landmarks.push_back({code, landmark->point, image, std::nullopt, 0});
    }
    return landmarks;
}

// A reading of a mirrored photo swaps left and right; each landmark becomes its partner across the
// pitch's long axis. One landmark without a partner leaves them all as read, so the scene then
// fails to calibrate instead of calibrating half-swapped.
void remapMirrored(std::vector<mapping::ReferencePoint>& landmarks, const sports::PitchSpec& pitch) {
    // The handedness test needs all the landmarks together, so this runs only after the complete
    // list has been read.
    std::vector<mapping::MirrorCheckPoint> check;
    check.reserve(landmarks.size());
    for (const auto& landmark : landmarks) {
        check.push_back({landmark.image.x, landmark.image.y, landmark.canonical.x, landmark.canonical.y});
    }
    if (!mapping::landmarksAreMirrored(check)) {
        return;
    }
    std::vector<mapping::ReferencePoint> remapped;
    remapped.reserve(landmarks.size());
    for (const auto& landmark : landmarks) {
        // Dereferencing this result below relies on each code being in the same pitch table, which
        // readLandmarks has ensured. Calling this with landmarks of another pitch would break
        // that.
        const auto own = std::find_if(
            pitch.landmarks.begin(), pitch.landmarks.end(),
            [&](const sports::SportLandmark& each) { return each.code == landmark.landmarkCode; });
        // The partner has x mirrored around 0.5 and the same y, so a landmark at (0.2, 0) looks
        // for one at (0.8, 0). The category must match too, so a different kind of landmark at
        // that spot is not taken. A landmark at x = 0.5 can find itself.
        const auto partner = std::find_if(
            pitch.landmarks.begin(), pitch.landmarks.end(), [&](const sports::SportLandmark& each) {
                return each.category == own->category &&
                       std::abs(each.point.x - (1.0 - landmark.canonical.x)) <= 1e-5 &&
                       std::abs(each.point.y - landmark.canonical.y) <= 1e-5;
            });
        if (partner == pitch.landmarks.end()) {
            return;
        }
        // Only the code and the canonical point change; the image point stays where it was seen in
        // the photo.
        remapped.push_back(
            {partner->code, partner->point, landmark.image, landmark.residualError, landmark.order});
    }
    // Replaced in one step after the loop, so the early return above never leaves a partly swapped
    // list.
    landmarks = std::move(remapped);
}

// At most one row per team id is accepted. An empty list is fine here, but then readPlayers
// accepts only players whose team is "unknown".
std::map<std::string, std::string> readTeams(const OrderedJson& scene) {
    std::map<std::string, std::string> teams;
    for (const OrderedJson& row :
         PhotoScene::rows(PhotoScene::entry(scene, "teams"), PhotoScene::kMaxTeams)) {
        const std::string id = PhotoScene::choice(PhotoScene::entry(row, "id"), kTeamIds);
        if (teams.contains(id)) {
            invalid();
        }
        teams.emplace(id, PhotoScene::text(PhotoScene::entry(row, "description")));
    }
    return teams;
}

// Needs the finished team map. The flags for manual and included keep their defaults, so each
// player read here starts as detected and included.
std::vector<PhotoPlayer> readPlayers(const OrderedJson& scene,
                                     const std::map<std::string, std::string>& teams) {
    std::vector<PhotoPlayer> players;
    std::set<std::string> ids;
    for (const OrderedJson& row :
         PhotoScene::rows(PhotoScene::entry(scene, "players"), PhotoScene::kMaxPlayers)) {
        PhotoPlayer player;
        player.team = PhotoScene::choice(PhotoScene::entry(row, "team"), kTeamKeys);
        // Team "a" or "b" must have its own row in the teams list; "unknown" needs none.
        if (player.team != "unknown" && !teams.contains(player.team)) {
            invalid();
        }
        const OrderedJson& goalkeeper = PhotoScene::entry(row, "goalkeeper");
        if (!goalkeeper.is_boolean()) {
            invalid();
        }
        player.goalkeeper = goalkeeper.get<bool>();
        player.id = PhotoScene::text(PhotoScene::entry(row, "id"), PhotoScene::kMaxPlayerId);
        player.label = PhotoScene::text(PhotoScene::entry(row, "label"), PhotoScene::kMaxLabel);
        player.image = PhotoScene::point(PhotoScene::entry(row, "image"));
        player.confidence = PhotoScene::unit(PhotoScene::entry(row, "confidence"));
        // Ids must be present and unique because arrows and notes link to players by id, and a
        // lookup returns the first match.
        if (player.id.empty() || !ids.insert(player.id).second) {
            invalid();
        }
        players.push_back(std::move(player));
    }
    return players;
}

std::vector<OrderedJson> readArrows(const OrderedJson& scene, const std::set<std::string>& playerIds) {
    std::vector<OrderedJson> arrows =
        PhotoScene::rows(PhotoScene::entry(scene, "arrows"), PhotoScene::kMaxArrows);
    // The readers are called here only for the exceptions they throw; their results are dropped
    // and the JSON rows are returned as they came.
    for (const OrderedJson& row : arrows) {
        PhotoScene::choice(PhotoScene::entry(row, "kind"), kArrowKinds);
        const OrderedJson& points = PhotoScene::entry(row, "points");
        if (!points.is_array() || points.size() < PhotoScene::kMinArrowPoints ||
            points.size() > PhotoScene::kMaxArrowPoints) {
            invalid();
        }
        for (const OrderedJson& point : points) {
            PhotoScene::point(point);
        }
        PhotoScene::color(PhotoScene::entry(row, "color"));
        checkPlayerLink(row, "startPlayerId", playerIds);
        checkPlayerLink(row, "endPlayerId", playerIds);
    }
    return arrows;
}

// Like readArrows, this checks copies of the rows and returns them unconverted, so later users
// read the fields again with the same static readers.
std::vector<OrderedJson> readNotes(const OrderedJson& scene, const std::set<std::string>& playerIds) {
    std::vector<OrderedJson> notes =
        PhotoScene::rows(PhotoScene::entry(scene, "notes"), PhotoScene::kMaxNotes);
    for (const OrderedJson& row : notes) {
        const std::string kind = PhotoScene::choice(PhotoScene::entry(row, "kind"), kNoteKinds);
        PhotoScene::text(PhotoScene::entry(row, "text"));
        PhotoScene::point(PhotoScene::entry(row, "image"));
        PhotoScene::color(PhotoScene::entry(row, "color"));
        // Vertices are optional, but when present they must be exactly three points on a "blocked"
        // note. On any other kind even a well-formed triangle is rejected.
        if (isSet(row, "vertices")) {
            const OrderedJson& vertices = row["vertices"];
            if (kind != "blocked" || !vertices.is_array() || vertices.size() != 3) {
                invalid();
            }
            for (const OrderedJson& vertex : vertices) {
                PhotoScene::point(vertex);
            }
        }
        // Both sizes are fractions of the photo, so each must lie within 0.02 to 1.
        if (PhotoScene::unit(PhotoScene::entry(row, "width")) < PhotoScene::kMinNoteSize ||
            PhotoScene::unit(PhotoScene::entry(row, "height")) < PhotoScene::kMinNoteSize) {
            invalid();
        }
        checkPlayerLink(row, "targetPlayerId", playerIds);
        checkPlayerLink(row, "sourcePlayerId", playerIds);
    }
    return notes;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace photo_scene_detail

using namespace photo_scene_detail;

PhotoScene PhotoScene::parse(const OrderedJson& scene, std::string_view sportId, double aspect) {
    // A scene that is not an object becomes null here, so it fails the string test below and
    // reports "sport_mismatch" rather than "invalid_analysis".
    const OrderedJson& replySport = scene.is_object() ? PhotoScene::entry(scene, "sport") : OrderedJson();
    // The sport must be implemented before its profile is required below. The aspect must be
    // finite and positive because imageDistance divides by it.
    if (!replySport.is_string() || replySport.get<std::string>() != sportId ||
        !sports::SportRegistry::isImplemented(sportId) || !std::isfinite(aspect) || aspect <= 0.0) {
        throw CodedError("sport_mismatch");
    }
    const sports::SportProfile& profile = sports::SportRegistry::require(sportId);

    PhotoScene result;
    result.sport = std::string(sportId);
    result.aspect = aspect;
    result.landmarks = readLandmarks(scene, profile.pitch());
    remapMirrored(result.landmarks, profile.pitch());
    result.teams = readTeams(scene);
    result.players = readPlayers(scene, result.teams);
    // Links are checked against every player read, including those of an unknown team.
    std::set<std::string> playerIds;
    for (const auto& player : result.players) {
        playerIds.insert(player.id);
    }
    result.arrows = readArrows(scene, playerIds);
    result.notes = readNotes(scene, playerIds);

    // The list's shape and length are checked here, while its texts are read only at the end. Both
    // failures give the same code.
    const OrderedJson& warnings = PhotoScene::entry(scene, "warnings");
    if (!warnings.is_array() || warnings.size() > kMaxWarnings) {
        invalid();
    }
    const std::string category = text(PhotoScene::entry(scene, "category"), kMaxCategory);
    result.title = text(PhotoScene::entry(scene, "title"), kMaxTitle);
    const auto& categories = profile.taxonomy().categories;
    const bool known =
        std::any_of(categories.begin(), categories.end(),
                    [&](const sports::TacticCatalogOption& option) { return option.id == category; });
    // An unknown category is not an error: it falls back to the first one of the taxonomy, which
    // therefore must not be empty.
    result.category = known ? category : categories.front().id;

    // The overall confidence must be present and valid, but its value is not kept in the scene.
    unit(PhotoScene::entry(scene, "confidence"));
    if (isSet(scene, "ball")) {
        result.ball = point(scene["ball"]);
    }
    for (const OrderedJson& warning : warnings) {
        result.warnings.push_back(text(warning));
    }
    return result;
}

// Checks everything before changing anything. The returned reference points into the players
// vector, so a later insertion or removal can invalidate it; copy the player or its id to keep it
// longer.
const PhotoPlayer& PhotoScene::addPlayer(bool goalkeeper, Point2 image, std::string label, std::string team) {
    // Written as two positive comparisons, so NaN fails as well. The tolerance lets a value such
    // as 1.0000000005 through, which rounding can produce at the edge.
    const auto onPhoto = [](double value) {
        return value >= -kRangeTolerance && value <= 1.0 + kRangeTolerance;
    };
    if (players.size() >= kMaxPlayers || (team != "a" && team != "b") || !onPhoto(image.x) ||
        !onPhoto(image.y)) {
        throw CodedError("invalid_manual_player");
    }
    // Compares with the ids of all players, not just manual ones, since a detected player may
    // already use such an id. With "manual-1" and "manual-3" taken, the new one is "manual-2".
    int number = 1;
    while (std::any_of(players.begin(), players.end(), [&](const PhotoPlayer& player) {
        return player.id == "manual-" + std::to_string(number);
    })) {
        ++number;
    }
    PhotoPlayer player;
    player.manual = true;
    player.id = "manual-" + std::to_string(number);
    player.team = std::move(team);
    player.label = std::move(label);
    player.image = image;
    player.goalkeeper = goalkeeper;
    player.confidence = 0.0;
    player.included = true;
    players.push_back(std::move(player));
    return players.back();
}

// Returns a copy, so the result stays valid when the player list is edited afterwards.
std::optional<PhotoPlayer> PhotoScene::ballCarrier() const {
    if (!ball) {
        return std::nullopt;
    }
    const PhotoPlayer* best = nullptr;
    double bestDistance = 0.0;
    for (const auto& player : players) {
        if (!player.included) {
            continue;
        }
        const double distance = imageDistance(player.image, *ball);
        // The strict comparison keeps the earlier player when two are equally near.
        if (!best || distance < bestDistance) {
            best = &player;
            bestDistance = distance;
        }
    }
    return best ? std::optional<PhotoPlayer>(*best) : std::nullopt;
}

std::optional<Point2> PhotoScene::attachedBallImage() const {
    if (const auto carrier = ballCarrier()) {
        return carrier->image;
    }
    return ball;
}

// With an aspect of 1.5, a horizontal step of 0.1 counts as 0.15 and a vertical one as 0.1. With
// 0.5, x keeps its weight and y counts double. Thresholds compared with this distance therefore
// mean the same length in both directions.
double PhotoScene::imageDistance(Point2 p, Point2 q) const {
    const double dx = (p.x - q.x) * std::max(aspect, 1.0);
    const double dy = (p.y - q.y) * std::max(1.0 / aspect, 1.0);
    return std::sqrt(dx * dx + dy * dy);
}

// The pointer refers into the players vector and is good only until that vector changes. An
// excluded player gives null, just like an unknown id.
const PhotoPlayer* PhotoScene::includedPlayer(std::string_view id) const {
    const auto found = std::find_if(players.begin(), players.end(), [&](const PhotoPlayer& player) {
        return player.included && player.id == id;
    });
    return found == players.end() ? nullptr : &*found;
}

// Out-of-range numbers are rejected, not clamped, and there is no tolerance: 1.0000000005 fails
// here although addPlayer would accept it.
double PhotoScene::unit(const OrderedJson& value) {
    if (!value.is_number()) {
        invalid();
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0.0 || number > 1.0) {
        invalid();
    }
    return number;
}

Point2 PhotoScene::point(const OrderedJson& value) {
    if (!value.is_object()) {
        invalid();
    }
    return {unit(PhotoScene::entry(value, "x")), unit(PhotoScene::entry(value, "y"))};
}

std::uint32_t PhotoScene::color(const OrderedJson& value) {
    if (!value.is_string()) {
        invalid();
    }
    const std::string& hex = value.get_ref<const std::string&>();
    // The digits are checked one by one because std::stoul alone would also accept a sign or
    // leading spaces and stop quietly at the first bad character.
    if (hex.size() != 7 || hex[0] != '#' || !std::all_of(hex.begin() + 1, hex.end(), isHexDigit)) {
        invalid();
    }
    // Six digits leave the top byte zero, and the mask sets it to full alpha: "#1a2b3c" becomes
    // 0xFF1A2B3C.
    return static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16)) | 0xFF000000u;
}

// The comparison is exact, so case and spaces matter.
std::string PhotoScene::choice(const OrderedJson& value, std::span<const std::string_view> allowed) {
    if (!value.is_string() ||
        std::find(allowed.begin(), allowed.end(), value.get_ref<const std::string&>()) == allowed.end()) {
        invalid();
    }
    return value.get<std::string>();
}

// The length is counted in UTF-16 units, not bytes: an accented letter counts once, and a
// character beyond U+FFFF counts twice.
std::string PhotoScene::text(const OrderedJson& value, std::size_t maxLength) {
    if (!value.is_string() || corvane::text::utf16Length(value.get_ref<const std::string&>()) > maxLength) {
        invalid();
    }
    return value.get<std::string>();
}

// Returns a reference either into the row or to one shared null that lives as long as the program.
// Do not pass a temporary row and keep the result.
const OrderedJson& PhotoScene::entry(const OrderedJson& row, const char* key) {
    static const OrderedJson missing;
    const auto found = row.find(key);
    return found == row.end() ? missing : *found;
}

std::optional<std::string> PhotoScene::linkedPlayerId(const OrderedJson& row, const char* key) {
    const OrderedJson& value = entry(row, key);
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

// A missing or null link never drops a row, but a link that is not a text does, although
// linkedPlayerId reports that same value as no link.
bool PhotoScene::linksDroppedPlayer(const OrderedJson& row, const char* first, const char* second,
                                    const std::function<bool(const std::string&)>& kept) {
    for (const char* key : {first, second}) {
        const OrderedJson& value = entry(row, key);
        if (!value.is_null() && (!value.is_string() || !kept(value.get<std::string>()))) {
            return true;
        }
    }
    return false;
}

// Returns copies, so callers can loop over the result or keep it without tying it to the reply's
// lifetime.
std::vector<OrderedJson> PhotoScene::rows(const OrderedJson& value, std::size_t maxCount) {
    if (!value.is_array() || value.size() > maxCount) {
        invalid();
    }
    std::vector<OrderedJson> copies;
    copies.reserve(value.size());
    for (const OrderedJson& element : value) {
        if (!element.is_object()) {
            invalid();
        }
        copies.push_back(element);
    }
    return copies;
}

}  // namespace corvane::tactics
