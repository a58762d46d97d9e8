#pragma once

// Which parts of the presentation chrome and its bottom dock show, and the dock's clock and track.
// The layout classes come from the layout adapter; the chrome's other inputs from the workspace.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <cstdint>
#include <string>

namespace corvane::matches {

struct MatchChromeLayoutClass {
    /// Under 700 logical pixels.
    bool compactWidth = false;
    /// Windows, macOS or Linux: pointer input.
    bool desktopPlatform = true;
    /// A phone held in landscape.
    bool phoneLandscape = false;

    /// Compact width on a touch platform, or a phone held in landscape.
    bool phoneChrome() const { return (compactWidth && !desktopPlatform) || phoneLandscape; }
};

struct MatchChromeInputs {
    MatchChromeLayoutClass layout;
    bool hasPosition = false;
    bool hasOurTeam = false;
    bool showTypeRail = false;
    bool showSwipeHint = false;
    bool showAssignHint = false;
    bool hasPreviousTactic = false;
    bool hasNextTactic = false;
};

/// The chrome's layers that show, in stacking order.
struct MatchChromeParts {
    Q_GADGET
    QML_VALUE_TYPE(matchChromeParts)
    Q_PROPERTY(bool phoneChrome MEMBER phoneChrome)
    Q_PROPERTY(bool teamCard MEMBER teamCard)
    Q_PROPERTY(bool previousChevron MEMBER previousChevron)
    Q_PROPERTY(bool nextChevron MEMBER nextChevron)
    Q_PROPERTY(bool typeRail MEMBER typeRail)
    Q_PROPERTY(bool swipeHint MEMBER swipeHint)
    Q_PROPERTY(bool categorySwipeHint MEMBER categorySwipeHint)
    Q_PROPERTY(bool dock MEMBER dock)
    Q_PROPERTY(bool showPager MEMBER showPager)
    Q_PROPERTY(bool assignHint MEMBER assignHint)

public:
    bool phoneChrome = false;
    bool teamCard = false;
    bool previousChevron = false;
    bool nextChevron = false;
    bool typeRail = false;
    /// The two-line hint with its close button.
    bool swipeHint = false;
    /// The one-line hint of phone chrome.
    bool categorySwipeHint = false;
    bool dock = false;
    /// The dock steps with its own arrows (desktop and phone chrome); tablets use the chevrons.
    bool showPager = false;
    bool assignHint = false;

    bool operator==(const MatchChromeParts&) const = default;
};

MatchChromeParts matchChromeParts(const MatchChromeInputs& inputs);

namespace MatchBottomDockRules {

/// The vertical room the dock takes above the bottom edge.
int extentOf(bool phoneChrome);
/// Whole seconds as minutes and two-digit seconds: 65 000 gives "1:05".
std::string clock(std::int64_t ms);
/// "0:07 / 1:05".
std::string clockLine(std::int64_t elapsedMs, std::int64_t totalMs);
/// A track is there to draw when the clip has a length or frames.
bool hasTrack(std::int64_t totalMs, std::size_t frameStartCount);

/// What fits in the width left for the track.
struct TrackParts {
    Q_GADGET
    QML_VALUE_TYPE(matchTrackParts)
    Q_PROPERTY(bool track MEMBER track)
    Q_PROPERTY(bool clock MEMBER clock)
    Q_PROPERTY(double trackWidth MEMBER trackWidth)

public:
    bool track = false;
    bool clock = false;
    /// The scrub track's own width.
    double trackWidth = 0;

    bool operator==(const TrackParts&) const = default;
};
/// Nothing under 48; the track from 48, at most 180 wide; the clock beside it from 120.
TrackParts trackParts(double availableWidth, double clockWidth);
/// The dock is the bare page label, without a panel.
bool bareLabel(bool showPager, bool hasAnimation);
/// The panel spans the whole width (else it takes its content's width, centred).
bool fullWidth(bool phoneChrome, bool hasAnimation, bool trackShown);

}  // namespace MatchBottomDockRules

}  // namespace corvane::matches
