/*
 * Derives the layout from a platform and a window size, and corrects the insets of a phone held
 * sideways. The platform is the build's own unless the one process-wide override holds a value;
 * `AppUiAdapter::from` takes it as an argument and does not consult that override itself. The
 * inset correction is separate: it picks the side without a cutout from the display features, or
 * from the padding when they don't decide, and clears that side.
 */
#include "core/layout/app_ui_adapter.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <string>

namespace corvane {

namespace {

constexpr TargetPlatform kBuildPlatform =
#if defined(_WIN32)
    TargetPlatform::windows;
#elif defined(__APPLE__)
    TargetPlatform::macOS;
#else
    TargetPlatform::gnuLinux;
#endif

// The environment is read once, on the first call, and the setter writes to the same slot. Setting
// an empty override therefore also drops the environment's choice for the rest of the run, and an
// unknown name there counts as no override.
std::optional<TargetPlatform>& platformOverride() {
    static std::optional<TargetPlatform> value = [] {
        const char* name = std::getenv("CORVANE_TARGET_PLATFORM");
        return name != nullptr ? parseTargetPlatform(name) : std::nullopt;
    }();
    return value;
}

enum class Side { left, right };

std::optional<Side> cutoutSide(const std::vector<DisplayFeature>& features, double width) {
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(width > 0)) {
        return std::nullopt;
    }
    const DisplayFeature* leftmost = nullptr;
    const DisplayFeature* rightmost = nullptr;
    for (const DisplayFeature& feature : features) {
        if (feature.kind != DisplayFeature::Kind::cutout) {
            continue;
        }
        if (leftmost == nullptr || feature.left < leftmost->left) {
            leftmost = &feature;
        }
        if (rightmost == nullptr || feature.right > rightmost->right) {
            rightmost = &feature;
        }
    }
    if (leftmost == nullptr) {
        return std::nullopt;
    }
    // Distances run from each edge to the centre of the cutout nearest it. At width 800 a cutout
    // from 0 to 40 gives 20 and 780 against a threshold of 280, so it is on the left; one from 380
    // to 420 gives 400 on both sides and belongs to neither.
    const double fromLeft = (leftmost->left + leftmost->right) / 2;
    const double fromRight = width - (rightmost->left + rightmost->right) / 2;
    const double threshold = width * 0.35;
    if (fromLeft < fromRight && fromLeft < threshold) {
        return Side::left;
    }
    if (fromLeft > fromRight && fromRight < threshold) {
        return Side::right;
    }
    return std::nullopt;
}

std::optional<Side> unusedSide(const std::vector<DisplayFeature>& features, double width,
                               const EdgeInsets& viewPadding) {
    if (const auto cutout = cutoutSide(features, width)) {
        return *cutout == Side::left ? Side::right : Side::left;
    }
    // Without a decisive cutout, near-equal insets on both sides suggest that one of them is only
    // a mirror: 44 and 44 qualify, 24 and 41 do not. Nothing tells which one, so the right is
    // taken as unused.
    const bool mirrored = viewPadding.left >= 24 && viewPadding.right >= 24 &&
                          std::abs(viewPadding.left - viewPadding.right) <= 16;
    return mirrored ? std::optional(Side::right) : std::nullopt;
}

EdgeInsets cleared(EdgeInsets insets, Side side) {
    (side == Side::left ? insets.left : insets.right) = 0;
    return insets;
}

}  // namespace

TargetPlatform currentTargetPlatform() {
    return platformOverride().value_or(kBuildPlatform);
}

void setTargetPlatformOverride(std::optional<TargetPlatform> platform) {
    platformOverride() = platform;
}

std::optional<TargetPlatform> parseTargetPlatform(std::string_view name) {
    std::string lower(name);
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "windows") return TargetPlatform::windows;
    if (lower == "macos") return TargetPlatform::macOS;
    if (lower == "linux") return TargetPlatform::gnuLinux;
    if (lower == "android") return TargetPlatform::android;
    if (lower == "ios") return TargetPlatform::iOS;
    if (lower == "fuchsia") return TargetPlatform::fuchsia;
    return std::nullopt;
}

LayoutWidthClass widthClassFor(double width) {
    if (std::isnan(width)) {
        return LayoutWidthClass::expanded;
    }
    if (width < 700) {
        return LayoutWidthClass::compact;
    }
    // Fractions count: 1023.5 is already expanded.
    return width <= 1023 ? LayoutWidthClass::medium : LayoutWidthClass::expanded;
}

bool isDesktopPlatform(TargetPlatform platform) {
    return platform == TargetPlatform::windows || platform == TargetPlatform::macOS ||
           platform == TargetPlatform::gnuLinux;
}

AppFormFactor AppUiAdapter::formFactorFor(TargetPlatform platform, LogicalSize size) {
    if (isDesktopPlatform(platform)) {
        return AppFormFactor::desktop;
    }
    // Taking the shorter side keeps the form factor the same when the device turns: 932 by 430 and
    // 430 by 932 are both a phone.
    return std::min(size.width, size.height) >= 600 ? AppFormFactor::tablet : AppFormFactor::phone;
}

AppUiAdapter AppUiAdapter::from(TargetPlatform platform, LogicalSize size) {
    AppUiAdapter adapter;
    adapter.widthClass = widthClassFor(size.width);
    adapter.formFactor = formFactorFor(platform, size);
    adapter.offlineAvailable = true;
    adapter.appleSignInAvailable = platform == TargetPlatform::iOS || platform == TargetPlatform::macOS;
    adapter.desktopPlatform = isDesktopPlatform(platform);
    // Must follow the two fields it reads. A phone 430 wide gets no rail and so the bottom bar;
    // turned to 932 it is medium, gets the rail and thereby the landscape chrome. A desktop window
    // 430 wide keeps its rail.
    adapter.sideRail = adapter.desktopPlatform || adapter.widthClass != LayoutWidthClass::compact;
    return adapter;
}

PhoneLandscapeInsets PhoneLandscapeInsets::resolve(const std::vector<DisplayFeature>& displayFeatures,
                                                   const EdgeInsets& padding, LogicalSize size,
                                                   const EdgeInsets& viewPadding) {
    PhoneLandscapeInsets result{padding, viewPadding};
    // The side is judged from `viewPadding` alone but cleared in both insets, so the two stay
    // consistent. Without a decision both go back as they came.
    if (const auto side = unusedSide(displayFeatures, size.width, viewPadding)) {
        result.padding = cleared(padding, *side);
        result.viewPadding = cleared(viewPadding, *side);
    }
    return result;
}

}  // namespace corvane
