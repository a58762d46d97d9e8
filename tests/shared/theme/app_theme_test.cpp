/*
 * Pins theme colours, text sizes and button measures to exact values, and checks the rules that
 * choose or derive them: palette wrapping, blending, ink by luminance and the phone variant.
 * Colours are written as 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include "shared/theme/app_theme.h"
#include "shared/theme/system_color_scheme.h"

namespace corvane {
namespace {

TEST(AppSemanticColors, PeerColorWrapsBothWays) {
    const AppSemanticColors& colors = AppTheme::light().semantic;
    EXPECT_EQ(colors.peerColor(8), colors.peerColor(0));
    // The palette has eight entries. In C++ -1 % 8 is -1, so a negative index needs correcting to
    // reach 7; -17 also leaves -1 and lands on 7.
    EXPECT_EQ(colors.peerColor(-1), colors.peerColor(7));
    EXPECT_EQ(colors.peerColor(-17), colors.peerColor(7));
    EXPECT_EQ(colors.peerColor(0), 0xFF1666B5u);
}

TEST(AppSemanticColors, LerpKeepsThisSetWithoutOtherAndWrapsAShorterPalette) {
    const AppSemanticColors& light = AppTheme::light().semantic;
    // Without another set there is nothing to blend towards, so the fraction is ignored.
    EXPECT_EQ(light.lerp(nullptr, 0.5), light);
    AppSemanticColors other = AppTheme::dark().semantic;
    // The result keeps this set's eight entries, and the shorter palette repeats: entry 2 takes
    // colour 2 % 2 = 0, black, and entry 3 takes colour 1, white.
    other.peerPalette = {0xFF000000, 0xFFFFFFFF};
    const AppSemanticColors end = light.lerp(&other, 1.0);
    EXPECT_EQ(end.peerPalette.size(), 8u);
    EXPECT_EQ(end.peerPalette[2], 0xFF000000u);
    EXPECT_EQ(end.peerPalette[3], 0xFFFFFFFFu);
    EXPECT_EQ(end.success, other.success);
    EXPECT_EQ(light.lerp(&other, 0).success, light.success);
}

TEST(AppColors, InkAndOverlayAccent) {
    // The threshold belongs to the dark ink: exactly 0.4 gets it, anything just below gets white.
    EXPECT_EQ(AppColors::inkForLuminance(0.4), 0xFF020C19u);
    EXPECT_EQ(AppColors::inkForLuminance(0.3999), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::inkOnFill(0xFFFFFFFF), 0xFF020C19u);
    EXPECT_EQ(AppColors::inkOnFill(0xFF091524), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::fieldOverlayAccent(AppTheme::light().scheme), 0xFF00BDB2u);
    EXPECT_EQ(AppColors::fieldOverlayAccent(AppTheme::dark().scheme), 0xFF00BDB2u);
}

TEST(AppTheme, PhoneVariantIsStable) {
    const AppTheme phone = AppTheme::forPhone(AppTheme::light());
    EXPECT_EQ(phone.textTheme.bodyMedium.size, 12);
    EXPECT_EQ(phone.textTheme.titleSmall.lineHeight, 16);
    // Applying the phone variant twice must not shrink the text again.
    EXPECT_EQ(AppTheme::forPhone(phone).textTheme, phone.textTheme);
    // Deriving the phone variant leaves the light theme at its own sizes.
    EXPECT_EQ(AppTheme::light().textTheme.titleSmall.size, 14);
    EXPECT_NEAR(AppTheme::light().textTheme.titleSmall.lineHeight, 20, 0.01);
    EXPECT_EQ(AppTheme::light().textTheme.bodyLarge.family, "Inter");
    EXPECT_EQ(AppTheme::dark().textTheme.bodyLarge.color, 0xFFF7F9FCu);
    EXPECT_EQ(AppTheme::dark().scaffoldBackground, 0xFF020C19u);
}

TEST(AppButtonStyles, FixedHeightsAndPadding) {
    const ButtonMetrics filled = AppButtonStyles::filled(40);
    // Equal minimum and maximum fix the height, so no vertical padding is needed to reach it.
    EXPECT_EQ(filled.minHeight, 40);
    EXPECT_EQ(filled.maxHeight, 40);
    EXPECT_EQ(filled.verticalPadding, 0);
    EXPECT_EQ(filled.horizontalPadding, 16);
    EXPECT_FALSE(filled.maxWidth);
    EXPECT_EQ(AppButtonStyles::outlined(40, 12).horizontalPadding, 12);
    EXPECT_EQ(AppButtonStyles::outlinedIcon(36).radius, 8);
    EXPECT_EQ(AppButtonStyles::icon(36).maxWidth, 36);
}

TEST(AppTheme, OverlayStyleAndMenus) {
    const SystemUiOverlayStyle dark = AppTheme::overlayStyleFor(Brightness::dark);
    // The icons take the opposite brightness so that they stand out on a dark background.
    EXPECT_EQ(dark.statusBarIconBrightness, Brightness::light);
    // Zero has an alpha of zero, which makes the bar fully transparent.
    EXPECT_EQ(dark.statusBarColor, 0u);
    EXPECT_EQ(AppTheme::menuSurfaceOf(AppTheme::light().scheme), 0xFAE8EEF5u);
    EXPECT_EQ(AppElevationLevel::floating.shadows().front().color, 0x4D0A1524u);
    EXPECT_EQ(AppElevation::selected(0xFF00BDB2).size(), 2u);
}

TEST(SystemColorScheme, DarkBelowHalfLightness) {
    // Both greys lie far from the midpoint: 0x20 is 32 of 255 and 0xef is 239.
    EXPECT_TRUE(isDarkWindowColor(QColor("#202020")));
    EXPECT_FALSE(isDarkWindowColor(QColor("#efefef")));
}

}  // namespace
}  // namespace corvane
