/*
 * Checks how platform and window size choose the layout, and how side insets are trimmed on a
 * phone held sideways. Width alone gives the width class, while platform and size together give
 * the form factor, and the navigation and settings choices build on these. The platform can be
 * overridden for the whole process, so the test that does so must clear it again. Inset trimming
 * looks at display cutouts first and at mirrored insets when no cutout is reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/layout/app_ui_adapter.h"

namespace corvane {
namespace {

TEST(LayoutWidthClass, FollowsTheBoundaries) {
    // 700 is the first medium width and 1023 is still medium. NaN compares false with any bound
    // and is expected to end up as expanded.
    const struct {
        double width;
        LayoutWidthClass expected;
    } cases[] = {{699.9, LayoutWidthClass::compact},  {700, LayoutWidthClass::medium},
                 {1023, LayoutWidthClass::medium},    {1023.5, LayoutWidthClass::expanded},
                 {NAN, LayoutWidthClass::expanded},   {0, LayoutWidthClass::compact}};
    for (const auto& c : cases) {
        EXPECT_EQ(widthClassFor(c.width), c.expected) << c.width;
    }
}

TEST(AppUiAdapter, ChoosesNavigationAndChromeByPlatformAndSize) {
    const struct {
        const char* what;
        TargetPlatform platform;
        LogicalSize size;
        LayoutWidthClass widthClass;
        AppFormFactor formFactor;
        bool bottomNavigation;
        bool landscapeChrome;
        bool splitSettings;
    } cases[] = {
        {"phone portrait", TargetPlatform::android, {390, 844}, LayoutWidthClass::compact, AppFormFactor::phone, true, false, false},
        {"phone landscape", TargetPlatform::iOS, {844, 390}, LayoutWidthClass::medium, AppFormFactor::phone, false, true, false},
        {"tablet portrait", TargetPlatform::android, {820, 1180}, LayoutWidthClass::medium, AppFormFactor::tablet, false, false, true},
        {"narrow tablet", TargetPlatform::android, {650, 900}, LayoutWidthClass::compact, AppFormFactor::tablet, true, false, true},
        {"narrow desktop", TargetPlatform::windows, {500, 700}, LayoutWidthClass::compact, AppFormFactor::desktop, false, false, true},
        {"wide desktop", TargetPlatform::gnuLinux, {1440, 900}, LayoutWidthClass::expanded, AppFormFactor::desktop, false, false, true},
    };
    for (const auto& c : cases) {
        const AppUiAdapter adapter = AppUiAdapter::from(c.platform, c.size);
        EXPECT_EQ(adapter.widthClass, c.widthClass) << c.what;
        EXPECT_EQ(adapter.formFactor, c.formFactor) << c.what;
        EXPECT_EQ(adapter.useBottomNavigation(), c.bottomNavigation) << c.what;
        EXPECT_EQ(adapter.usePhoneLandscapeChrome(), c.landscapeChrome) << c.what;
        EXPECT_EQ(adapter.usesSplitSettingsLayout(), c.splitSettings) << c.what;
        EXPECT_TRUE(adapter.offlineAvailable) << c.what;
    }
    EXPECT_TRUE(AppUiAdapter::from(TargetPlatform::macOS, {800, 600}).appleSignInAvailable);
    EXPECT_FALSE(AppUiAdapter::from(TargetPlatform::windows, {800, 600}).appleSignInAvailable);
}

TEST(TargetPlatform, OverrideGivesPhoneLayoutsOnTheDesktop) {
    setTargetPlatformOverride(TargetPlatform::android);
    EXPECT_EQ(AppUiAdapter::from(currentTargetPlatform(), {390, 844}).formFactor, AppFormFactor::phone);
    // Clearing the override returns to the real platform, which this check expects to be a
    // desktop. Leaving it set would carry over into later tests in the same process.
    setTargetPlatformOverride(std::nullopt);
    EXPECT_EQ(AppUiAdapter::from(currentTargetPlatform(), {390, 844}).formFactor, AppFormFactor::desktop);
    EXPECT_EQ(parseTargetPlatform("iOS"), TargetPlatform::iOS);
    EXPECT_EQ(parseTargetPlatform("amiga"), std::nullopt);
}

TEST(PhoneLandscapeInsets, ClearsTheSideWithoutCutout) {
    const LogicalSize landscape{844, 390};
    // The order is left, top, right, bottom. Only the right inset is expected to drop to 0 below;
    // the left 47 and the bottom 21 stay.
    const EdgeInsets mirrored{47, 0, 47, 21};
    // No cutout reported, mirrored insets: the right side is taken as unused.
    auto resolved = PhoneLandscapeInsets::resolve({}, mirrored, landscape, mirrored);
    EXPECT_EQ(resolved.padding, (EdgeInsets{47, 0, 0, 21}));
    EXPECT_EQ(resolved.viewPadding, (EdgeInsets{47, 0, 0, 21}));
    EXPECT_TRUE(resolved.differsFrom(mirrored, mirrored));

    // Insets that are not mirrored stay.
    const EdgeInsets uneven{47, 0, 20, 0};
    resolved = PhoneLandscapeInsets::resolve({}, uneven, landscape, uneven);
    EXPECT_FALSE(resolved.differsFrom(uneven, uneven));

    // A cutout centred at 30 on the left leaves the right side unused; one on the right the left.
    const DisplayFeature left{DisplayFeature::Kind::cutout, 0, 150, 60, 240};
    // The cutout spans 0 to 60, so its centre lies in the left half of the 844 wide window.
    resolved = PhoneLandscapeInsets::resolve({left}, uneven, landscape, uneven);
    EXPECT_EQ(resolved.viewPadding.right, 0);
    EXPECT_EQ(resolved.viewPadding.left, 47);
    const DisplayFeature right{DisplayFeature::Kind::cutout, 790, 150, 844, 240};
    // The centre is at 817, in the right half. The insets are mirrored, which without a cutout
    // would clear the right side, so this also shows that a cutout takes precedence.
    resolved = PhoneLandscapeInsets::resolve({right}, mirrored, landscape, mirrored);
    EXPECT_EQ(resolved.viewPadding.left, 0);
    EXPECT_EQ(resolved.viewPadding.right, 47);

    // A cutout in the middle, a hinge, or a window without width decide nothing by cutouts.
    const DisplayFeature middle{DisplayFeature::Kind::cutout, 400, 0, 444, 30};
    // The cutout's centre is 422, exactly half of 844. Uneven insets are used from here on so that
    // the rule for mirrored insets cannot act in its place.
    EXPECT_FALSE(PhoneLandscapeInsets::resolve({middle}, uneven, landscape, uneven).differsFrom(uneven, uneven));
    // The hinge covers the same 0 to 60 as the left cutout, so only its kind keeps it from
    // counting.
    const DisplayFeature hinge{DisplayFeature::Kind::hinge, 0, 0, 60, 390};
    EXPECT_FALSE(PhoneLandscapeInsets::resolve({hinge}, uneven, landscape, uneven).differsFrom(uneven, uneven));
    EXPECT_FALSE(PhoneLandscapeInsets::resolve({left}, uneven, {0, 0}, uneven).differsFrom(uneven, uneven));
}

}  // namespace
}  // namespace corvane
