// The motion figures, anchors and carry styles of the sports.
#include <array>

#include "core/sports/internal/enum_names.h"
#include "core/sports/sport_profile_advanced.h"

namespace corvane::sports {

namespace {

using enum MovementStyle;

// clang-format off
const SportMotionProfile& fullSizeMotion() {
    // Football and rugby share this profile. The unlabelled numbers in smallCourtMotion follow the
    // same order.
    static const SportMotionProfile profile{
        {{walk, 1.6}, {jog, 3.5}, {run, 6.5}, {sprint, 9.5}, {cut, 5.0}, {backpedal, 3.0}},
        3.5, 4.5,       // acceleration, deceleration
        250, 300, 350,  // release, relay gap, control
        11.0, 22.0, 30.0,  // pass, shot, fastest ball
    };
    return profile;
}

const SportMotionProfile& smallCourtMotion() {
    static const SportMotionProfile profile{
        {{walk, 1.4}, {jog, 3.0}, {run, 5.5}, {sprint, 8.0}, {cut, 4.5}, {backpedal, 2.8}},
        3.8, 5.0,
        200, 250, 250,
        7.5, 11.0, 15.0,
    };
    return profile;
}
// clang-format on

constexpr std::array<std::string_view, 6> kStyleNames = {"walk", "jog", "run", "sprint", "cut", "backpedal"};

// The comparison is exact, so ids must be given in lower case as listed.
bool isOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
    for (const std::string_view candidate : ids) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view name(MovementStyle style) {
    // The style is the index into kStyleNames, so the names must stay in the order of
    // MovementStyle.
    return internal::enumName(kStyleNames, style);
}

std::optional<MovementStyle> movementStyleNamed(std::string_view text) {
    return internal::enumNamed<MovementStyle>(kStyleNames, text);
}

AnchorSpec AnchorSpec::of(std::string_view sportId, const PitchSpec& pitch) {
    const double playerHeight = pitch.playerHeightMeters();
    AnchorSpec anchorSet;
    // Hand carrying and court size are separate choices: rugby carries by hand but takes the large
    // distances below, and futsal takes the small ones without hand carrying.
    anchorSet.handCarry = isOneOf(sportId, {"basketball", "handball", "rugby"});
    if (isOneOf(sportId, {"basketball", "handball", "futsal"})) {
        anchorSet.snapM = 0.85;
        anchorSet.freeSnapM = 0.35;
        anchorSet.footSearchM = 1.0;
        anchorSet.pathMatchM = 1.2;
    } else {
        // Football, rugby and any id not named above end here.
        anchorSet.snapM = 3.4;
        anchorSet.freeSnapM = 1.36;
        anchorSet.footSearchM = 3.4;
        anchorSet.pathMatchM = 5.44;
    }
    anchorSet.footAttachM = 0.816;
    // A player height of 2.0 m would give 1.24 m; sports played with the feet get 0.
    anchorSet.handCarryHeightM = anchorSet.handCarry ? playerHeight * 0.62 : 0.0;
    return anchorSet;
}

namespace SportProfileAdvanced {

const SportMotionProfile& motion(const SportProfile& profile) {
    // Here the full-size sports are the named ones and every other id gets the small-court
    // figures, so a new sport must be placed both here and in AnchorSpec::of.
    return isOneOf(profile.id(), {"football", "rugby"}) ? fullSizeMotion() : smallCourtMotion();
}

AnchorSpec anchors(const SportProfile& profile) {
    return AnchorSpec::of(profile.id(), profile.pitch());
}

BallCarryStyle carryStyle(const SportProfile& profile) {
    const std::string& id = profile.id();
    if (id == "basketball") {
        return BallCarryStyle::bounceDribble;
    }
    if (id == "handball") {
        return BallCarryStyle::heldOrBounce;
    }
    if (id == "rugby") {
        return BallCarryStyle::carried;
    }
    // Football, futsal and any other id end here. The three ids tested above are the same ones
    // that set handCarry, and the two lists should change together.
    return BallCarryStyle::footClose;
}

}  // namespace SportProfileAdvanced

}  // namespace corvane::sports
