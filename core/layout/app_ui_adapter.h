#pragma once

// The layout adapter every screen reads: a width class and a form factor computed from the window
// size and the platform, with the flags derived from them.
#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

enum class TargetPlatform { windows, macOS, gnuLinux, android, iOS, fuchsia };

/// The platform this build runs on, unless `setTargetPlatformOverride` (or the environment variable
/// CORVANE_TARGET_PLATFORM: "android", "ios", …) says otherwise: that is how tests and screenshots get
/// phone and tablet layouts on a desktop; the form factor then follows the window size.
TargetPlatform currentTargetPlatform();
void setTargetPlatformOverride(std::optional<TargetPlatform> platform);
std::optional<TargetPlatform> parseTargetPlatform(std::string_view name);

enum class LayoutWidthClass { compact, medium, expanded };
enum class AppFormFactor { desktop, tablet, phone };

struct LogicalSize {
    double width = 0;
    double height = 0;
};

/// compact below 700 logical pixels, medium up to 1023, expanded beyond (and for a width that is not
/// a number).
LayoutWidthClass widthClassFor(double width);
bool isDesktopPlatform(TargetPlatform platform);

struct AppUiAdapter {
    LayoutWidthClass widthClass = LayoutWidthClass::expanded;
    AppFormFactor formFactor = AppFormFactor::desktop;
    /// The sign-in screen offers working without an account.
    bool offlineAvailable = true;
    /// The sign-in screen offers signing in with Apple.
    bool appleSignInAvailable = false;
    /// The side rail is used: on desktop platforms, and whenever the width is not compact.
    bool sideRail = true;
    bool desktopPlatform = true;

    static AppUiAdapter from(TargetPlatform platform, LogicalSize size);
    /// Desktop on Windows, macOS and Linux; otherwise tablet when the shorter side is 600 or more,
    /// else phone.
    static AppFormFactor formFactorFor(TargetPlatform platform, LogicalSize size);

    /// The phone bottom bar instead of the rail (and the phone theme).
    bool useBottomNavigation() const { return widthClass == LayoutWidthClass::compact && !sideRail; }
    /// A phone held sideways: compact chrome, the phone theme and the landscape inset correction.
    bool usePhoneLandscapeChrome() const {
        return formFactor == AppFormFactor::phone && !useBottomNavigation();
    }
    bool usesSplitSettingsLayout() const { return formFactor != AppFormFactor::phone; }

    bool operator==(const AppUiAdapter&) const = default;
};

/// Insets in logical pixels.
struct EdgeInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const EdgeInsets&) const = default;
};

/// A region of the display that content should avoid; only cutouts matter here.
struct DisplayFeature {
    enum class Kind { cutout, fold, hinge };
    Kind kind = Kind::cutout;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// The safe-area insets of a phone held in landscape, where the system reserves the same inset on
/// both sides although only one side has a cutout: the side without it is cleared.
struct PhoneLandscapeInsets {
    EdgeInsets padding;
    EdgeInsets viewPadding;

    static PhoneLandscapeInsets resolve(const std::vector<DisplayFeature>& displayFeatures,
                                        const EdgeInsets& padding, LogicalSize size,
                                        const EdgeInsets& viewPadding);
    bool differsFrom(const EdgeInsets& currentPadding, const EdgeInsets& currentViewPadding) const {
        return !(padding == currentPadding) || !(viewPadding == currentViewPadding);
    }
};

}  // namespace corvane
