/*
 * Pure functions that turn layout and workspace flags into the chrome's visibility flags, and
 * times and widths into the dock's clock text and track size. They share no state, so they can be
 * called in any order and the same inputs give the same result.
 */
#include "features/matches/presentation/workspace/views/match_chrome_rules.h"

#include <algorithm>

namespace corvane::matches {

namespace {

constexpr double kTrackMinWidth = 48;
constexpr double kClockMinWidth = 120;
constexpr double kTrackMaxWidth = 180;
constexpr double kClockGap = 10;

}  // namespace

MatchChromeParts matchChromeParts(const MatchChromeInputs& in) {
    const bool phone = in.layout.phoneChrome();
    const bool desktop = in.layout.desktopPlatform;
    MatchChromeParts parts;
    parts.phoneChrome = phone;
    parts.teamCard = !phone && in.hasOurTeam && in.hasPosition;
    // Chevrons need a touch platform outside phone chrome, the exact opposite of showPager below,
    // so the two ways of stepping never show together.
    parts.previousChevron = !desktop && !phone && in.hasPreviousTactic;
    parts.nextChevron = !desktop && !phone && in.hasNextTactic;
    parts.typeRail = in.showTypeRail && !phone;
    // The two swipe hints differ only in the phone test, so at most one of them shows.
    parts.swipeHint = in.showSwipeHint && !desktop && !phone;
    parts.categorySwipeHint = in.showSwipeHint && !desktop && phone;
    parts.dock = in.hasPosition;
    parts.showPager = desktop || phone;
    parts.assignHint = in.showAssignHint;
    return parts;
}

namespace MatchBottomDockRules {

int extentOf(bool phoneChrome) {
    return phoneChrome ? 48 : 88;
}

std::string clock(std::int64_t ms) {
    // Negative times count as zero and part seconds are dropped: 65 999 gives 65 seconds, so
    // "1:05". Minutes are not split into hours: 3 600 000 gives "60:00".
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string clockLine(std::int64_t elapsedMs, std::int64_t totalMs) {
    return clock(elapsedMs) + " / " + clock(totalMs);
}

bool hasTrack(std::int64_t totalMs, std::size_t frameStartCount) {
    return totalMs > 0 || frameStartCount > 0;
}

TrackParts trackParts(double availableWidth, double clockWidth) {
    TrackParts parts;
    // Written as a negated comparison so that a NaN width also ends here, with no track.
    if (!(availableWidth >= kTrackMinWidth)) {
        return parts;
    }
    parts.track = true;
    parts.clock = availableWidth >= kClockMinWidth;
    // A width of 200 with a clock of 60 leaves 130 for the track; at 119 the clock is dropped and
    // the track takes all 119.
    const double room = parts.clock ? availableWidth - clockWidth - kClockGap : availableWidth;
    parts.trackWidth = std::clamp(room, kTrackMinWidth, kTrackMaxWidth);
    return parts;
}

bool bareLabel(bool showPager, bool hasAnimation) {
    return !showPager && !hasAnimation;
}

bool fullWidth(bool phoneChrome, bool hasAnimation, bool trackShown) {
    return phoneChrome || (hasAnimation && trackShown);
}

}  // namespace MatchBottomDockRules

}  // namespace corvane::matches

#include "moc_match_chrome_rules.cpp"
