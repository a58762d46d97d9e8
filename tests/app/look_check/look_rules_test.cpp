// The look rules on small scenes whose faults are known, so that a rule that stops seeing a fault
// (or starts seeing one that is not there) shows here rather than as a quiet pass of the whole app.
#include <gtest/gtest.h>

#include <QMarginsF>

#include "tests/support/control_look.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

// Keeps only the text of each fault, in the order the rule reported it. Tests that compare the
// result with a whole vector therefore check the order and the count too: an extra fault fails
// them just as a missing one does.
std::vector<std::string> whatOf(const std::vector<testing::LookFault>& faults) {
    std::vector<std::string> what;
    for (const auto& fault : faults) {
        what.push_back(fault.what);
    }
    return what;
}

TEST(LookRules, AnIconThatDrawsNothingOrInItsGroundsColourIsBlank) {
    // Each theme gets its own fixture and scene, because a glyph that stands out from
    // Theme.surface in one theme could be lost in the other. The trace names the theme in any
    // failure.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        testing::KitFixture kit(dark);
        // An ASSERT, not an EXPECT: if the QML does not load, the test ends here instead of
        // judging a null root. Names are what the checks below look for, so each must stay
        // distinct within the scene.
        ASSERT_NE(kit.load(R"(
            Rectangle {
                color: Theme.surface
                Row {
                    ToolIconButton { key: "drawn"; icon: "tune"; label: "Filters" }
                    ToolIconButton { key: "unknown"; icon: "no-such-icon"; label: "Nothing" }
                    ToolIconButton { key: "same-ink"; icon: "tune"; label: "Same"; color: Theme.surface }
                    // Disabled, the glyph is faint but there.
                    ToolIconButton { key: "dimmed"; icon: "chevron-right"; label: "Next"; actionable: false }
                    AppGradientButton { key: "labelled"; label: "Save" }
                    // The style's button draws a kit icon by name.
                    Button { objectName: "named"; text: "Add"; icon.name: "add" }
                }
                // Under a panel: nothing of it shows, which the layout checks see, not this one.
                Rectangle {
                    y: 100; width: 44; height: 44; color: Theme.surface
                    ToolIconButton { key: "covered"; icon: "no-such-icon"; label: "Under"; z: -1 }
                }
                // Behind a modal's scrim: dimmed on purpose, not judged.
                Item {
                    y: 200; width: 44; height: 44
                    ToolIconButton { key: "scrimmed"; icon: "no-such-icon"; label: "Behind" }
                    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
                }
                // Scrolled all but a sliver out of a clipping list: too little shows to judge.
                Item {
                    y: 160; width: 44; height: 16; clip: true
                    ToolIconButton { key: "clipped"; y: -30; icon: "no-such-icon"; label: "Clipped" }
                }
            })"),
                  nullptr)
            << kit.error;
        // The rule judges grabbed pixels, so the scene has to come to rest before the grab; a
        // frame taken halfway through a transition could show a glyph fainter than it ends up.
        kit.settleTransitions();
        const std::vector<std::string> faults =
            whatOf(testing::blankIcons(kit.root, kit.window().grabWindow()));
        // Matches anywhere in the fault text, not just at its start, so a bare control name is
        // enough to prove that no fault mentions it.
        const auto has = [&](const std::string& start) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
                return fault.find(start) != std::string::npos;
            });
        };
        // The two ways to be blank: here the icon name is unknown, and below a real icon is inked
        // in Theme.surface, the same colour as the Rectangle behind it.
        EXPECT_TRUE(has("icon draws no pixels apart from its ground: unknown"))
            << ::testing::PrintToString(faults);
        EXPECT_TRUE(has("icon draws no pixels apart from its ground: same-ink"))
            << ::testing::PrintToString(faults);
        EXPECT_FALSE(has("named")) << ::testing::PrintToString(faults);
        EXPECT_FALSE(has(": drawn ")) << ::testing::PrintToString(faults);
        EXPECT_FALSE(has("labelled")) << ::testing::PrintToString(faults);
        // With z: -1 the button is painted beneath its own parent's fill, so its missing icon must
        // go unreported here.
        EXPECT_FALSE(has("covered")) << ::testing::PrintToString(faults);
        EXPECT_FALSE(has("dimmed")) << ::testing::PrintToString(faults);
        // The list shows 16 pixels and the button starts 30 above it, so at most its rows 30 to 46
        // are visible.
        EXPECT_FALSE(has("clipped")) << ::testing::PrintToString(faults);
        EXPECT_FALSE(has("scrimmed")) << ::testing::PrintToString(faults);
    }
}

TEST(LookRules, TextsOverEachOtherOverlapUnlessOneLiesBehindAScrim) {
    testing::KitFixture kit;
    // Both pairs of texts are offset by the same 10 pixels and would collide alike. Only the
    // second has a translucent Rectangle declared between them, which paints over the first text
    // and under the second.
    ASSERT_NE(kit.load(R"(
        Item {
            Text { objectName: "under"; text: "Corner press"; font.pixelSize: 20 }
            Text { objectName: "over"; x: 10; text: "Overload"; font.pixelSize: 20 }
            Item {
                y: 100; width: 300; height: 100
                Text { objectName: "dimmed"; text: "Corner press"; font.pixelSize: 20 }
                Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
                Text { objectName: "dialog-title"; x: 10; text: "Export tactics"; font.pixelSize: 20 }
            }
        })"),
              nullptr)
        << kit.error;
    kit.settleTransitions();
    const std::vector<std::string> faults = testing::layoutFaults(kit.root, QSize(800, 600));
    // Comparing the whole list also proves that "dimmed" and "dialog-title" give no fault.
    EXPECT_EQ(faults, std::vector<std::string>{"overlap: under \"Corner press\" / over \"Overload\""});
}

TEST(LookRules, AFilledFieldMustStillShowItsLabel) {
    testing::KitFixture kit;
    // Bare fields, whose placeholder is their only label, and the kit's field, whose label stays.
    ASSERT_NE(kit.load(R"(
        import QtQuick.Templates as T
        Column {
            T.TextField { objectName: "empty"; width: 200; height: 40; placeholderText: "Name" }
            T.TextField { objectName: "filled"; width: 200; height: 40; placeholderText: "Name"; text: "Corner press" }
            Item {
                width: 300; height: 70
                Text { text: "Team"; y: 0 }
                T.TextField { objectName: "labelled"; y: 20; width: 200; height: 40; placeholderText: "Team"; text: "Rovers" }
            }
            TextField { objectName: "kit"; width: 200; label: "Name"; text: "Corner press" }
        })"),
              nullptr)
        << kit.error;
    // Only "filled" has lost its label, since its value takes the placeholder's place. "empty"
    // still shows its placeholder, "labelled" has a Text with the same word above it, and "kit"
    // carries its own label.
    EXPECT_EQ(whatOf(testing::hiddenLabels(kit.root)),
              std::vector<std::string>{"label \"Name\" not shown over its value: filled"});
}

TEST(LookRules, AControlsLookAndIconAreReadFromItsTypeWhenItHasNoVariant) {
    testing::KitFixture kit;
    ASSERT_NE(kit.load(R"(
        Column {
            AppGradientButton { key: "filled"; label: "Save"; icon: "save" }
            AppOutlinedButton { key: "outlined"; label: "Import" }
            AppOutlinedButton { key: "outlined-icon"; icon: "checklist" }
            ToolIconButton { key: "round"; icon: "close"; label: "Close" }
            GlassCircleButton { objectName: "glass"; icon: "arrow-back" }
            Button { objectName: "text"; text: "Cancel"; variant: "text" }
            Button { objectName: "plain"; text: "Create" }
        })"),
              nullptr)
        << kit.error;
    // Keyed by objectName, so the order of the controls does not matter, but two with the same
    // name would collapse into one entry. Controls declared with key are looked up the same way,
    // so the test relies on key reaching objectName.
    std::map<std::string, std::pair<std::string, std::string>> seen;
    for (const testing::ShownControl& shown : testing::shownControls(kit.root)) {
        seen[shown.control->objectName().toStdString()] = {testing::variantOf(shown).toStdString(),
                                                           testing::iconOf(shown).toStdString()};
    }
    // The whole map is compared, so an additional control reported from inside a kit button would
    // fail too. "plain" sets no variant and must read as "filled"; an outlined button with an icon
    // must read as "outlinedIcon".
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"filled", {"filled", "save"}},
        {"outlined", {"outlined", ""}},
        {"outlined-icon", {"outlinedIcon", "checklist"}},
        {"round", {"icon", "close"}},
        {"glass", {"glass", "arrow-back"}},
        {"text", {"text", ""}},
        {"plain", {"filled", ""}}};
    EXPECT_EQ(seen, expected);

    // Controls without a row, such as "glass", must give no fault.
    testing::LookTable table;
    table.controls.push_back({"round", {"outlinedIcon"}, QStringLiteral("close"), {}, {}, {}});
    // The scene shows "save" where this row wants "add", but the row is tied to "phone", so the
    // mismatch must appear in the phone run and stay out of the desktop one.
    table.controls.push_back(
        {"filled", {"filled"}, QStringLiteral("add"), {}, {QStringLiteral("phone")}, {}});
    // Any one of several looks will do, and nullopt leaves the icon unjudged.
    table.controls.push_back(
        {"plain", {"filled", "tonal"}, std::nullopt, QStringLiteral("elsewhere"), {}, {}});
    EXPECT_EQ(whatOf(testing::wrongLooks(kit.root, table, QStringLiteral("desktop"))),
              std::vector<std::string>{"round is \"icon\", not \"outlinedIcon\""});
    // The faults come in the order of the scene, "filled" before "round", although the table lists
    // "round" first.
    EXPECT_EQ(whatOf(testing::wrongLooks(kit.root, table, QStringLiteral("phone"))),
              (std::vector<std::string>{"filled shows icon \"save\", not \"add\"",
                                        "round is \"icon\", not \"outlinedIcon\""}));
}

TEST(LookRules, NothingStandsUnderAnInsetUnlessItsViewScrollsItOut) {
    testing::KitFixture kit;
    ASSERT_NE(kit.load(R"(
        Item {
            Text { objectName: "status-text"; y: 10; text: "Notifications" }
            Button { objectName: "home-button"; y: 320; text: "Save" }
            Text { objectName: "clear"; y: 100; text: "Clear of both" }
            Text { objectName: "gone"; x: 500; y: 100; text: "Past the right edge" }
            Flickable {
                y: 60; width: 300; height: 300; contentHeight: 900; clip: true
                Button { objectName: "scrolled"; y: 290; text: "Reached by scrolling" }
            }
        })",
                       {400, 400}),
              nullptr)
        << kit.error;
    // QMarginsF takes left, top, right, bottom, so the clear band runs from y 47 to 366 in the 400
    // high window. "status-text" starts at 10, above it. "scrolled" starts at 60 + 290 = 350 and
    // would run into the bottom inset, but its Flickable has 900 of content in a 300 view and can
    // bring it up.
    EXPECT_EQ(testing::insetFaults(kit.root, {400, 400}, QMarginsF(0, 47, 0, 34)),
              (std::vector<std::string>{"under an inset: status-text \"Notifications\"",
                                        "outside the window: gone \"Past the right edge\"",
                                        "under an inset: home-button \"Save\""}));
    // Without insets the window's edge still counts: "gone" starts at x 500 in a window 400 wide.
    EXPECT_EQ(testing::insetFaults(kit.root, {400, 400}, QMarginsF()),
              std::vector<std::string>{"outside the window: gone \"Past the right edge\""});
}

}  // namespace
}  // namespace corvane
