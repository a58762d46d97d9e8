/*
 * Computes the rugby goals, post pads, flag posts, dashed lines and grass bands from a few fixed
 * coordinates. Whatever depends on an end starts from tryLine, and intoPitch gives the sign that
 * mirrors offsets for the far end. Goal members and pads are first described as boxes and then
 * turned into faces, while dashes are two-point polylines built around their centres. No state is
 * kept between calls.
 */
#include "core/surfaces/rugby_pitch_paths.h"

#include <initializer_list>

#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

using internal::intoPitch;

constexpr double kTryLineFar = 100.0;
// Inner faces of the posts, 5.6 m apart. The outer faces in goalMembers are literals and do not
// follow these.
constexpr double kRugbyLeftPost = 32.2;
constexpr double kRugbyRightPost = 37.8;
constexpr double kMemberHalf = 0.08;
constexpr double kPadHalf = 0.18;
// Also the lower end of the post members and the height of the flag posts, so a change here moves
// all three.
constexpr double kPadTop = 1.2;

double tryLine(int end) {
    return internal::endLineY(end, kTryLineFar);
}

std::vector<PitchPolyline> facesOf(const std::vector<PitchBoxBounds>& boxes) {
    std::vector<PitchPolyline> faces;
    for (const PitchBoxBounds& box : boxes) {
        internal::append(faces, RugbyPitchPaths::detail::boxFaces(box));
    }
    return faces;
}

std::vector<PitchPolyline> dashesAcross(double y, std::initializer_list<double> centres) {
    std::vector<PitchPolyline> dashes;
    for (const double c : centres) {
        dashes.push_back({{c - 2.5, y, 0.0}, {c + 2.5, y, 0.0}});
    }
    return dashes;
}

std::vector<PitchPolyline> joined(std::vector<PitchPolyline> first,
                                  const std::vector<PitchPolyline>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

std::vector<PitchSegment> RugbyPitchPaths::goalFrame(int end) {
    const double g = tryLine(end);
    return {{{kRugbyLeftPost, g, 0.0}, {kRugbyLeftPost, g, 9.0}},
            {{kRugbyRightPost, g, 0.0}, {kRugbyRightPost, g, 9.0}},
            {{kRugbyLeftPost, g, 3.0}, {kRugbyRightPost, g, 3.0}}};
}

std::vector<PitchBoxBounds> RugbyPitchPaths::detail::goalMembers(int end) {
    const double g = tryLine(end);
    const double y0 = g - kMemberHalf;
    const double y1 = g + kMemberHalf;
    // The posts begin at the pad top, so post and pad do not overlap. 32.04 is 32.2 - 0.16, twice
    // kMemberHalf; the crossbar hangs from 3.0 down to 2.84.
    return {{32.04, kRugbyLeftPost, y0, y1, kPadTop, 9.0},
            {kRugbyRightPost, 37.96, y0, y1, kPadTop, 9.0},
            {kRugbyLeftPost, kRugbyRightPost, y0, y1, 2.84, 3.0}};
}

std::vector<PitchPolyline> RugbyPitchPaths::goalFrameFaces(int end) {
    return facesOf(detail::goalMembers(end));
}

std::vector<std::pair<double, double>> RugbyPitchPaths::detail::postXs() {
    // Each range is 0.36 wide and centred on its post: 32.12 ± 0.18 and 37.88 ± 0.18. Keep these
    // in step with kPadHalf and the post positions.
    return {{31.94, 32.30}, {37.70, 38.06}};
}

std::vector<PitchBoxBounds> RugbyPitchPaths::detail::paddingMembers(int end) {
    const double g = tryLine(end);
    std::vector<PitchBoxBounds> pads;
    for (const auto& [x0, x1] : detail::postXs()) {
        pads.push_back({x0, x1, g - kPadHalf, g + kPadHalf, 0.0, kPadTop});
    }
    return pads;
}

std::vector<PitchPolyline> RugbyPitchPaths::goalPaddingFaces(int end) {
    return facesOf(detail::paddingMembers(end));
}

std::vector<PitchPolyline> RugbyPitchPaths::detail::boxFaces(const PitchBoxBounds& box) {
    return BasketballPitchPaths::detail::boxFaces(box);
}

std::vector<PitchSegment> RugbyPitchPaths::flagPosts() {
    std::vector<PitchSegment> posts;
    const auto add = [&posts](double x, double y) {
        posts.push_back({{x, y, 0.0}, {x, y, kPadTop}});
    };
    for (const double x : {0.0, 70.0}) {
        for (const double y : {-22.0, 0.0, 100.0, 122.0}) {
            add(x, y);
        }
    }
    for (const double x : {-2.0, 72.0}) {
        for (const double y : {22.0, 50.0, 78.0}) {
            add(x, y);
        }
    }
    return posts;
}

std::vector<PitchPolyline> RugbyPitchPaths::detail::dashedAlong(double x) {
    std::vector<PitchPolyline> dashes;
    // The centres mirror around halfway: 7.5 and 92.5, 22 and 78, 40 and 60. The outermost dashes
    // cover 5 to 10 and 90 to 95, so they touch the lines of fiveMetreFromTry.
    for (const double c : {7.5, 22.0, 40.0, 50.0, 60.0, 78.0, 92.5}) {
        dashes.push_back({{x, c - 2.5, 0.0}, {x, c + 2.5, 0.0}});
    }
    return dashes;
}

std::vector<PitchPolyline> RugbyPitchPaths::detail::dashedAcross(double y) {
    return dashesAcross(y, {5.0, 15.0, 25.0, 35.0, 45.0, 55.0, 65.0});
}

std::vector<PitchPolyline> RugbyPitchPaths::fiveMetreFromTouch() {
    return joined(detail::dashedAlong(5.0), detail::dashedAlong(65.0));
}

std::vector<PitchPolyline> RugbyPitchPaths::fifteenMetreFromTouch() {
    return joined(detail::dashedAlong(15.0), detail::dashedAlong(55.0));
}

std::vector<PitchPolyline> RugbyPitchPaths::fiveMetreFromTry(int end) {
    // y is 5 for end 0 and 95 for the far end. No dash covers x 32.5 to 37.5, in front of the
    // goal.
    return dashesAcross(tryLine(end) + 5 * intoPitch(end), {5.0, 15.0, 30.0, 40.0, 55.0, 65.0});
}

double RugbyPitchPaths::detail::deadY(int end) {
    return tryLine(end) - 22 * intoPitch(end);
}

std::vector<PitchPolyline> RugbyPitchPaths::grassStripes() {
    std::vector<PitchPolyline> stripes;
    // Neighbouring bands share an edge: band 0 runs from -22 to -10 and band 11 from 110 to 122,
    // 144 m in all.
    for (int i = 0; i < 12; ++i) {
        const double y0 = 12.0 * i - 22;
        const double y1 = 12.0 * (i + 1) - 22;
        stripes.push_back({{0.0, y0, 0.0}, {70.0, y0, 0.0}, {70.0, y1, 0.0}, {0.0, y1, 0.0}});
    }
    return stripes;
}

}  // namespace corvane::surfaces
