#pragma once

// The visual language: two fixed colour schemes (light and dark), the page background, the semantic
// colours beyond the standard roles, one typeface with a fixed type scale (and a smaller phone
// scale), shadow levels and the metrics of buttons and menus. Plain values; `ThemeObject` shows them
// to QML.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

enum class Brightness { light, dark };

namespace argb {
constexpr Argb withOpacity(Argb color, double opacity) {
    const auto alpha = static_cast<Argb>(opacity * 255.0 + 0.5);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}
/// Linear interpolation of each channel at `t`.
Argb lerp(Argb from, Argb to, double t);
/// Relative luminance (sRGB, 0 to 1).
double luminance(Argb color);
}  // namespace argb

/// The standard colour roles.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    Argb primary = 0, onPrimary = 0, secondary = 0, onSecondary = 0, tertiary = 0, onTertiary = 0;
    Argb error = 0, onError = 0, surface = 0, onSurface = 0, surfaceContainer = 0;
    Argb surfaceContainerHighest = 0, onSurfaceVariant = 0, outline = 0, outlineVariant = 0;
    Argb shadow = 0, scrim = 0, inverseSurface = 0, onInverseSurface = 0, inversePrimary = 0;
    Argb surfaceTint = 0;

    bool operator==(const ColorScheme&) const = default;
};

/// The named colours beyond the standard roles, and the palette of live-session participants.
struct AppSemanticColors {
    Argb success = 0, warning = 0, boardHighlight = 0, calibrationMarker = 0, chromeBackground = 0;
    Argb glassFill = 0, chromeCard = 0, chromeForeground = 0, chromeBorder = 0, canvas = 0;
    Argb navigationBackground = 0, previewBackground = 0, inputFill = 0, divider = 0, controlBorder = 0;
    Argb focusOutline = 0, mutedText = 0, disabledText = 0, accent = 0, onPeer = 0;
    std::vector<Argb> peerPalette;

    /// The palette entry of `index` modulo the palette length (negative indexes too).
    Argb peerColor(long long index) const;
    /// Every colour interpolated towards `other` at `t`, the palette entry by entry (wrapping round a
    /// shorter palette); this set unchanged when `other` is absent.
    AppSemanticColors lerp(const AppSemanticColors* other, double t) const;

    bool operator==(const AppSemanticColors&) const = default;
};

/// One text style. Every style names the typeface and has an explicit size and line height.
struct AppTextStyle {
    std::string family = "Inter";
    double size = 14;
    /// Line height in logical pixels.
    double lineHeight = 20;
    int weight = 400;
    double letterSpacing = 0;
    Argb color = 0;

    bool operator==(const AppTextStyle&) const = default;
};

struct AppTextTheme {
    AppTextStyle displayLarge, displayMedium, displaySmall;
    AppTextStyle headlineLarge, headlineMedium, headlineSmall;
    AppTextStyle titleLarge, titleMedium, titleSmall;
    AppTextStyle bodyLarge, bodyMedium, bodySmall;
    AppTextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const AppTextTheme&) const = default;
};

/// The toolkit's default type scale, in `color`.
AppTextTheme defaultTextTheme(Argb color);
/// The app's type scale over `base`: the typeface everywhere, the fixed sizes of the desktop or the
/// phone scale, the base colours kept.
AppTextTheme buildAppTextTheme(const AppTextTheme& base, bool phone = false);

struct AppElevationLevel {
    double blur = 0;
    double offsetY = 0;
    double opacity = 0;

    static const AppElevationLevel low;
    static const AppElevationLevel raised;
    static const AppElevationLevel floating;
    static const AppElevationLevel modal;

    struct Shadow {
        Argb color = 0;
        double offsetX = 0;
        double offsetY = 0;
        double blur = 0;
        double spread = 0;
        bool operator==(const Shadow&) const = default;
    };
    /// One shadow of `color` at the level's opacity.
    std::vector<Shadow> shadows(Argb color = 0xFF0A1524) const;

    bool operator==(const AppElevationLevel&) const = default;
};

namespace AppElevation {
/// A spread-1 outline at 55 % and a blur-20 glow at 14 % of `color`.
std::vector<AppElevationLevel::Shadow> selected(Argb color);
}  // namespace AppElevation

/// The metrics of a button style.
struct ButtonMetrics {
    double minWidth = 0;
    /// Unbounded when absent.
    std::optional<double> maxWidth;
    double minHeight = 0;
    std::optional<double> maxHeight;
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double radius = 0;
    bool shrinkWrap = true;

    bool operator==(const ButtonMetrics&) const = default;
};

namespace AppButtonStyles {
/// A fixed height, that horizontal padding on each side and no vertical padding.
ButtonMetrics filled(double height, double horizontal = 16);
ButtonMetrics outlined(double height, double horizontal = 22);
/// A square of `side` with zero padding.
ButtonMetrics icon(double side);
ButtonMetrics outlinedIcon(double side);
}  // namespace AppButtonStyles

/// The system bars' style on phones.
struct SystemUiOverlayStyle {
    Argb statusBarColor = 0;
    Argb navigationBarColor = 0;
    Argb navigationBarDividerColor = 0;
    bool statusBarContrastEnforced = false;
    bool navigationBarContrastEnforced = false;
    Brightness statusBarBrightness = Brightness::light;
    Brightness statusBarIconBrightness = Brightness::dark;
    Brightness navigationBarIconBrightness = Brightness::dark;

    bool operator==(const SystemUiOverlayStyle&) const = default;
};

struct AppTheme {
    Brightness brightness = Brightness::light;
    ColorScheme scheme;
    Argb scaffoldBackground = 0;
    AppSemanticColors semantic;
    AppTextTheme textTheme;
    AppTextTheme primaryTextTheme;
    bool phone = false;

    static const AppTheme& light();
    static const AppTheme& dark();
    /// The same theme with the phone type scale.
    static AppTheme forPhone(const AppTheme& theme);
    static SystemUiOverlayStyle overlayStyleFor(Brightness brightness);

    static constexpr double menuRadius = 10;
    /// The surface container at 98 %.
    static Argb menuSurfaceOf(const ColorScheme& scheme);
    static Argb menuItemSelectedFillOf(const ColorScheme& scheme);
    static Argb menuItemOverlayOf(const ColorScheme& scheme);

    bool operator==(const AppTheme&) const = default;
};

namespace AppColors {
/// Dark ink (0xFF020C19) on fills whose luminance is 0.4 or more, else white.
Argb inkOnFill(Argb fill);
Argb inkForLuminance(double luminance);
/// The accent of marks drawn over the pitch: primary in a dark scheme, else the inverse primary.
Argb fieldOverlayAccent(const ColorScheme& scheme);
}  // namespace AppColors

}  // namespace corvane
