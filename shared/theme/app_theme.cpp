/*
 * Builds the light and dark themes from fixed colour tables and a type scale, and derives smaller
 * values from them: shadows, button sizes, menu fills and readable ink. `AppTheme::light` and
 * `AppTheme::dark` run `build` once and keep the result; `build` joins a scheme with its semantic
 * colours and passes `defaultTextTheme` through `buildAppTextTheme`, once for text on the surface
 * and once for text on the primary colour. `AppTheme::forPhone` repeats that last step on a copy.
 * The other functions depend on their arguments alone, and several treat a colour of 0 as unset.
 */
#include "shared/theme/app_theme.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace argb {

// Alpha is blended like the colour channels, without premultiplying. `t` may lie outside 0 to 1:
// the line is then extended and the clamp keeps each channel a byte. Halfway from 0x00 to 0xFF is
// 127.5, which rounds to 128.
Argb lerp(Argb from, Argb to, double t) {
    Argb result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        const double value = std::clamp(std::round(a + (b - a) * t), 0.0, 255.0);
        result |= static_cast<Argb>(value) << shift;
    }
    return result;
}

// Alpha plays no part, so a translucent colour counts as opaque. The weights add up to 1 and apply
// to linear light, so the sRGB encoding is undone first. 0xFF08C7C5 comes to about 0.45.
double luminance(Argb color) {
    // The mask inside lets the caller pass the whole shifted colour: `color >> 16` still carries
    // alpha above red, and the mask drops it.
    const auto linear = [](Argb channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color >> 16) + 0.7152 * linear(color >> 8) + 0.0722 * linear(color);
}

}  // namespace argb

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;

// The inverse roles mirror `darkScheme`: `inverseSurface`, `onInverseSurface` and `inversePrimary`
// hold that scheme's surface, text and primary colours, and the reverse is true there. Change such
// a colour in both places.
ColorScheme lightScheme() {
    ColorScheme s;
    s.brightness = Brightness::light;
    s.primary = 0xFF091524;
    s.onPrimary = kWhite;
    s.secondary = 0xFF08C7C5;
    s.onSecondary = 0xFF020C19;
    s.tertiary = 0xFFD97706;
    s.onTertiary = 0xFF0A1524;
    s.error = 0xFFC83F49;
    s.onError = kWhite;
    s.surface = kWhite;
    s.onSurface = 0xFF0A1524;
    s.surfaceContainer = 0xFFE8EEF5;
    s.surfaceContainerHighest = 0xFFDCE5EF;
    s.onSurfaceVariant = 0xFF56667A;
    s.outline = 0xFFD4DEE9;
    s.outlineVariant = 0xFFE4EBF3;
    s.shadow = 0xFF0A1524;
    s.scrim = 0xB800050E;
    s.inverseSurface = 0xFF071526;
    s.onInverseSurface = 0xFFF7F9FC;
    s.inversePrimary = 0xFF00BDB2;
    s.surfaceTint = 0x00000000;
    return s;
}

ColorScheme darkScheme() {
    ColorScheme s;
    s.brightness = Brightness::dark;
    s.primary = 0xFF00BDB2;
    s.onPrimary = 0xFF091524;
    s.secondary = 0xFF08C7C5;
    s.onSecondary = 0xFF020C19;
    s.tertiary = 0xFFFFB547;
    s.onTertiary = 0xFF07111E;
    s.error = 0xFFFF5263;
    s.onError = kWhite;
    s.surface = 0xFF071526;
    s.onSurface = 0xFFF7F9FC;
    s.surfaceContainer = 0xFF0A1A2C;
    s.surfaceContainerHighest = 0xFF102238;
    s.onSurfaceVariant = 0xFFA9B7CA;
    s.outline = 0xFF294158;
    s.outlineVariant = 0xFF1B3045;
    s.shadow = kBlack;
    s.scrim = 0xB800050E;
    s.inverseSurface = kWhite;
    s.onInverseSurface = 0xFF0A1524;
    s.inversePrimary = 0xFF091524;
    s.surfaceTint = 0x00000000;
    return s;
}

// These values are also the starting point of `darkSemantic`, so a change here reaches the dark
// theme unless that function overrides the field.
AppSemanticColors lightSemantic() {
    AppSemanticColors c;
    c.success = 0xFF16794A;
    c.warning = 0xFFB45309;
    c.boardHighlight = 0xFFD97706;
    c.calibrationMarker = 0xFF08C7C5;
    // The three dark chrome fills share one RGB value and differ in alpha: 0xE6 is about 90 %,
    // 0xC4 about 77 % and 0x99 is 60 %.
    c.chromeBackground = 0xE607111E;
    c.glassFill = 0xC407111E;
    c.chromeCard = 0x9907111E;
    c.chromeForeground = 0xFFF5F8FC;
    c.chromeBorder = 0x4DFFFFFF;
    c.canvas = 0xFFF3F6FA;
    c.navigationBackground = kWhite;
    c.previewBackground = 0xFFE8F0F8;
    c.inputFill = 0xFFDCE5EF;
    c.divider = 0xFFE4EBF3;
    c.controlBorder = 0xFFB7C6D6;
    c.focusOutline = 0xFF091524;
    c.mutedText = 0xFF74859B;
    c.disabledText = 0xFF8A97A8;
    c.accent = 0xFF08C7C5;
    c.onPeer = kWhite;
    c.peerPalette = {0xFF1666B5, 0xFFAA4715, 0xFF0E7531, 0xFFA818C5,
                     0xFF7D610F, 0xFF0E7169, 0xFFC0186C, 0xFF38720E};
    return c;
}

// The chrome and glass colours, `calibrationMarker`, `mutedText`, `accent` and `onPeer` stay as in
// the light set. The palette has the same length in both, so a participant's index picks the same
// slot when the theme changes.
AppSemanticColors darkSemantic() {
    AppSemanticColors c = lightSemantic();
    c.success = 0xFF19DF83;
    c.warning = 0xFFF5B942;
    c.boardHighlight = 0xFFFFB547;
    c.canvas = 0xFF020C19;
    c.navigationBackground = 0xFF031221;
    c.previewBackground = 0xFF031526;
    c.inputFill = 0xFF102238;
    c.divider = 0xFF1B3045;
    c.controlBorder = 0xFF3A5874;
    c.focusOutline = 0xFF00BDB2;
    c.disabledText = 0xFF526176;
    c.peerPalette = {0xFF1973CD, 0xFFC05018, 0xFF108437, 0xFFBE1BDE,
                     0xFF8D6E11, 0xFF108077, 0xFFD91B7A, 0xFF3F8210};
    return c;
}

AppTextStyle style(double size, double lineHeight, int weight, double letterSpacing, Argb color) {
    AppTextStyle s;
    s.size = size;
    s.lineHeight = lineHeight;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    s.color = color;
    return s;
}

/// A styled entry: the typeface and the given metrics over the base style's colour.
AppTextStyle appStyle(const AppTextStyle& base, double size, double lineHeight, int weight, double spacing) {
    AppTextStyle s = base;
    s.family = "Inter";
    s.size = size;
    s.lineHeight = lineHeight;
    s.weight = weight;
    s.letterSpacing = spacing;
    return s;
}

AppTextStyle withFamily(AppTextStyle s) {
    s.family = "Inter";
    return s;
}

// The two text themes differ in colour alone: one is written on the surface, the other on fills of
// the primary colour.
AppTheme build(Brightness brightness, const ColorScheme& scheme, Argb background,
               const AppSemanticColors& semantic, bool phone) {
    AppTheme theme;
    theme.brightness = brightness;
    theme.scheme = scheme;
    theme.scaffoldBackground = background;
    theme.semantic = semantic;
    theme.phone = phone;
    theme.textTheme = buildAppTextTheme(defaultTextTheme(scheme.onSurface), phone);
    theme.primaryTextTheme = buildAppTextTheme(defaultTextTheme(scheme.onPrimary), phone);
    return theme;
}

}  // namespace

Argb AppSemanticColors::peerColor(long long index) const {
    // The early return also keeps the modulo below from dividing by zero.
    if (peerPalette.empty()) {
        return 0;
    }
    const auto length = static_cast<long long>(peerPalette.size());
    // C++ gives a negative remainder for a negative index, hence the added length and second
    // modulo. With eight entries, -1 becomes -1, then 7; 9 becomes 1, then 9, then 1. The length
    // is made signed first because an unsigned one would turn -1 into a huge number.
    return peerPalette[static_cast<std::size_t>(((index % length) + length) % length)];
}

AppSemanticColors AppSemanticColors::lerp(const AppSemanticColors* other, double t) const {
    if (other == nullptr) {
        return *this;
    }
    AppSemanticColors r = *this;
    // A colour missing from this table would keep this set's value at every `t`, so a new `Argb`
    // member has to be added here too.
    Argb AppSemanticColors::*fields[] = {
        &AppSemanticColors::success,       &AppSemanticColors::warning,
        &AppSemanticColors::boardHighlight, &AppSemanticColors::calibrationMarker,
        &AppSemanticColors::chromeBackground, &AppSemanticColors::glassFill,
        &AppSemanticColors::chromeCard,    &AppSemanticColors::chromeForeground,
        &AppSemanticColors::chromeBorder,  &AppSemanticColors::canvas,
        &AppSemanticColors::navigationBackground, &AppSemanticColors::previewBackground,
        &AppSemanticColors::inputFill,     &AppSemanticColors::divider,
        &AppSemanticColors::controlBorder, &AppSemanticColors::focusOutline,
        &AppSemanticColors::mutedText,     &AppSemanticColors::disabledText,
        &AppSemanticColors::accent,        &AppSemanticColors::onPeer};
    for (auto field : fields) {
        r.*field = argb::lerp(this->*field, other->*field, t);
    }
    // The result keeps this palette's length. Against a palette of three, entry 5 blends with
    // entry 2; against an empty one the loop does not run and the colours stay.
    for (std::size_t i = 0; i < r.peerPalette.size() && !other->peerPalette.empty(); ++i) {
        r.peerPalette[i] = argb::lerp(peerPalette[i], other->peerPalette[i % other->peerPalette.size()], t);
    }
    return r;
}

AppTextTheme defaultTextTheme(Argb color) {
    AppTextTheme t;
    t.displayLarge = style(57, 64, 400, -0.25, color);
    t.displayMedium = style(45, 52, 400, 0, color);
    t.displaySmall = style(36, 44, 400, 0, color);
    t.headlineLarge = style(32, 40, 400, 0, color);
    t.headlineMedium = style(28, 36, 400, 0, color);
    t.headlineSmall = style(24, 32, 400, 0, color);
    t.titleLarge = style(22, 28, 400, 0, color);
    t.titleMedium = style(16, 24, 500, 0.15, color);
    t.titleSmall = style(14, 20, 500, 0.1, color);
    t.bodyLarge = style(16, 24, 400, 0.5, color);
    t.bodyMedium = style(14, 20, 400, 0.25, color);
    t.bodySmall = style(12, 16, 400, 0.4, color);
    t.labelLarge = style(14, 20, 500, 0.1, color);
    t.labelMedium = style(12, 16, 500, 0.5, color);
    t.labelSmall = style(11, 16, 500, 0.5, color);
    return t;
}

// Apart from three styles that keep their base metrics, sizes are replaced, not scaled. Running it
// on a theme that has already been through it is therefore harmless, which `forPhone` relies on.
AppTextTheme buildAppTextTheme(const AppTextTheme& base, bool phone) {
    AppTextTheme t = base;
    t.displayMedium = withFamily(base.displayMedium);
    t.displaySmall = withFamily(base.displaySmall);
    t.headlineSmall = withFamily(base.headlineSmall);
    if (phone) {
        t.displayLarge = appStyle(base.displayLarge, 24, 30, 700, -0.8);
        t.headlineLarge = appStyle(base.headlineLarge, 20, 26, 700, -0.5);
        t.headlineMedium = appStyle(base.headlineMedium, 17, 22, 600, -0.2);
        t.titleLarge = appStyle(base.titleLarge, 20, 26, 600, -0.1);
        t.titleMedium = appStyle(base.titleMedium, 14, 18, 600, -0.1);
        t.titleSmall = appStyle(base.titleSmall, 12, 16, 600, 0);
        t.bodyLarge = appStyle(base.bodyLarge, 13, 18, 400, 0);
        t.bodyMedium = appStyle(base.bodyMedium, 12, 16, 400, 0);
        t.bodySmall = appStyle(base.bodySmall, 11, 15, 400, 0);
        t.labelLarge = appStyle(base.labelLarge, 12, 16, 600, 0);
        t.labelMedium = appStyle(base.labelMedium, 11, 14, 600, 0);
        t.labelSmall = appStyle(base.labelSmall, 10, 13, 600, 0.3);
        return t;
    }
    t.displayLarge = appStyle(base.displayLarge, 38, 46, 700, -0.8);
    t.headlineLarge = appStyle(base.headlineLarge, 30, 38, 700, -0.5);
    t.headlineMedium = appStyle(base.headlineMedium, 22, 30, 600, -0.2);
    t.titleLarge = appStyle(base.titleLarge, 20, 26, 600, -0.1);
    t.titleMedium = appStyle(base.titleMedium, 18, 26, 600, -0.1);
    // This desktop style takes its size and weight from the base, with 14 standing in for a size
    // of zero or less. The line height follows the size: 14 gives 14 × 1.4286, about 20.
    const double titleSmallSize = base.titleSmall.size > 0 ? base.titleSmall.size : 14;
    t.titleSmall = appStyle(base.titleSmall, titleSmallSize, titleSmallSize * 1.4286, base.titleSmall.weight, 0);
    t.bodyLarge = appStyle(base.bodyLarge, 17, 26, 400, 0);
    t.bodyMedium = appStyle(base.bodyMedium, 15, 22, 400, 0);
    t.bodySmall = appStyle(base.bodySmall, 13, 19, 400, 0);
    t.labelLarge = appStyle(base.labelLarge, 14, 20, 600, 0);
    t.labelMedium = appStyle(base.labelMedium, 13, 18, 600, 0);
    t.labelSmall = appStyle(base.labelSmall, 11, 15, 600, 0.3);
    return t;
}

// The values are blur, vertical offset and opacity, in the order the struct declares them.
const AppElevationLevel AppElevationLevel::low{2, 1, 0.28};
const AppElevationLevel AppElevationLevel::raised{12, 6, 0.35};
const AppElevationLevel AppElevationLevel::floating{18, 6, 0.30};
const AppElevationLevel AppElevationLevel::modal{32, 12, 0.42};

// The opacity replaces the alpha of `color` and does not multiply it, so a half-transparent colour
// gives the same shadow as an opaque one.
std::vector<AppElevationLevel::Shadow> AppElevationLevel::shadows(Argb color) const {
    return {{argb::withOpacity(color, opacity), 0, offsetY, blur, 0}};
}

std::vector<AppElevationLevel::Shadow> AppElevation::selected(Argb color) {
    return {{argb::withOpacity(color, 0.55), 0, 0, 0, 1}, {argb::withOpacity(color, 0.14), 0, 0, 20, 0}};
}

// Equal minimum and maximum pin the height, while the width stays free to grow with the label.
ButtonMetrics AppButtonStyles::filled(double height, double horizontal) {
    ButtonMetrics m;
    m.minHeight = height;
    m.maxHeight = height;
    m.horizontalPadding = horizontal;
    m.radius = 8;
    return m;
}

// Shares the geometry of `filled`; what differs is the default padding in the declaration, 22
// against 16.
ButtonMetrics AppButtonStyles::outlined(double height, double horizontal) {
    return filled(height, horizontal);
}

ButtonMetrics AppButtonStyles::icon(double side) {
    ButtonMetrics m;
    m.minWidth = side;
    m.maxWidth = side;
    m.minHeight = side;
    m.maxHeight = side;
    return m;
}

ButtonMetrics AppButtonStyles::outlinedIcon(double side) {
    ButtonMetrics m = icon(side);
    m.radius = 8;
    return m;
}

// Built on the first call and shared from then on, so callers may hold the reference for the life
// of the program.
const AppTheme& AppTheme::light() {
    static const AppTheme theme = build(Brightness::light, lightScheme(), 0xFFF3F6FA, lightSemantic(), false);
    return theme;
}

const AppTheme& AppTheme::dark() {
    static const AppTheme theme = build(Brightness::dark, darkScheme(), 0xFF020C19, darkSemantic(), false);
    return theme;
}

// Works on a copy, so the shared theme it is given is untouched. Text colours come through from
// the old text themes.
AppTheme AppTheme::forPhone(const AppTheme& theme) {
    AppTheme phone = theme;
    phone.phone = true;
    phone.textTheme = buildAppTextTheme(theme.textTheme, true);
    phone.primaryTextTheme = buildAppTextTheme(theme.primaryTextTheme, true);
    return phone;
}

// `brightness` is that of the background, so the icons take the opposite. Bar colours keep their
// default of 0, fully transparent, and the page shows behind them.
SystemUiOverlayStyle AppTheme::overlayStyleFor(Brightness brightness) {
    SystemUiOverlayStyle style;
    const Brightness icons = brightness == Brightness::dark ? Brightness::light : Brightness::dark;
    style.statusBarBrightness = brightness;
    style.statusBarIconBrightness = icons;
    style.navigationBarIconBrightness = icons;
    return style;
}

// A scheme without a container colour falls back to its surface. The alpha becomes 250 of 255.
Argb AppTheme::menuSurfaceOf(const ColorScheme& scheme) {
    return argb::withOpacity(scheme.surfaceContainer != 0 ? scheme.surfaceContainer : scheme.surface, 0.98);
}

Argb AppTheme::menuItemSelectedFillOf(const ColorScheme& scheme) {
    return argb::withOpacity(scheme.primary, 0.12);
}

Argb AppTheme::menuItemOverlayOf(const ColorScheme& scheme) {
    return argb::withOpacity(scheme.primary, 0.08);
}

// The limit itself counts as light: exactly 0.4 gets the dark ink.
Argb AppColors::inkForLuminance(double value) {
    return value >= 0.4 ? 0xFF020C19 : kWhite;
}

// 0xFF08C7C5, at about 0.45, takes dark ink; 0xFF1666B5, at about 0.13, takes white.
Argb AppColors::inkOnFill(Argb fill) {
    return inkForLuminance(argb::luminance(fill));
}

// With the two built-in schemes both branches give 0xFF00BDB2, as the light scheme's inverse
// primary is the dark scheme's primary. `onPrimary` serves a light scheme whose inverse primary is
// 0.
Argb AppColors::fieldOverlayAccent(const ColorScheme& scheme) {
    if (scheme.brightness == Brightness::dark) {
        return scheme.primary;
    }
    return scheme.inversePrimary != 0 ? scheme.inversePrimary : scheme.onPrimary;
}

}  // namespace corvane
