/*
 * Loads small QML scenes with the chrome controls and checks what they show, how large they are
 * and which taps they take. Each test makes its own KitFixture, loads a scene, looks up items by
 * key or objectName and reads their properties. Loading must succeed before any lookup, as the
 * items found are used without a null check. A scene can load and still report QML warnings, so
 * each test ends by requiring that there are none.
 */
#include <gtest/gtest.h>

#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;

TEST(ChromeAction, BadgeStatesSizesAndDisabledSelectedLook) {
    KitFixture f;
    // The load is asserted and not just expected, because a null root would make all the lookups
    // below meaningless; the fixture's error text is printed instead.
    ASSERT_NE(f.load(R"(Row {
        ChromeAction { key: "none"; icon: "comment"; label: "Comments" }
        ChromeAction { key: "seven"; icon: "comment"; label: "Comments"; badgeCount: 7 }
        ChromeAction { key: "many"; icon: "comment"; label: "Comments"; badgeCount: 100 }
        ChromeAction { key: "off"; icon: "edit"; label: "Draw"; selected: true; actionable: false }
        ChromeAction { key: "compact"; icon: "edit"; label: "Draw"; compact: true; showLabel: true }
        ChromeAction { key: "labelled"; icon: "edit"; label: "Draw"; showLabel: true }
    })",
                     {1000, 200}),
              nullptr)
        << f.error;
    // The badge parts have the same names in every action, so they are searched for inside one
    // action and not from the root. The hidden badge still exists as an item.
    EXPECT_FALSE(KitFixture::find(f.find("none"), "chrome-action-badge")->isVisible());
    EXPECT_EQ(KitFixture::find(f.find("seven"), "chrome-action-badge-text")->property("text").toString(),
              "7");
    // Counts of three digits are cut to "99+", which keeps the badge narrow.
    EXPECT_EQ(KitFixture::find(f.find("many"), "chrome-action-badge-text")->property("text").toString(),
              "99+");

    QQuickItem* off = f.find("off");
    EXPECT_TRUE(KitFixture::find(off, "chrome-action-background")->isVisible()) << "keeps its background";
    // Being disabled fades both the text and the icon to 34 %, while the background that marks the
    // selection stays.
    EXPECT_NEAR(off->property("ink").value<QColor>().alphaF(), 0.34, 0.01);
    EXPECT_NEAR(off->property("iconInk").value<QColor>().alphaF(), 0.34, 0.01);

    // This action asks for its label with showLabel, but compact wins.
    QQuickItem* compact = f.find("compact");
    EXPECT_DOUBLE_EQ(compact->height(), 36);
    EXPECT_FALSE(compact->property("labelShown").toBool()) << "a compact action never shows its label";
    EXPECT_DOUBLE_EQ(f.find("labelled")->height(), 52);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(ChromeCluster, VerticalClusterShrinksToAShortColumn) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        ChromeCluster {
            objectName: "tools"
            vertical: true
            availableHeight: 120
            actions: [
                Component { ChromeRailItem { icon: "person"; label: "Players" } },
                Component { ChromeRailItem { icon: "sports"; label: "Ball" } },
                Component { ChromeRailItem { icon: "edit"; label: "Arrows"; selected: true } },
                Component { ChromeRailItem { icon: "comment"; label: "Notes"; actionable: false } }
            ]
        }
        ChromeCluster { objectName: "row"; y: 300; pill: true; separators: true
            actions: [Component { ChromeAction { icon: "undo"; label: "Undo"; actionable: false } }, Component { ChromeAction { icon: "redo"; label: "Redo"; actionable: false } }] }
    })"),
              nullptr)
        << f.error;
    QQuickItem* tools = f.find("tools");
    // Four rail items of 48 px make 192 px, while only 120 px are available.
    EXPECT_DOUBLE_EQ(tools->property("naturalHeight").toDouble(), 4 * 48);
    EXPECT_NEAR(tools->property("fit").toDouble(), 120.0 / 192.0, 1e-9);
    // The cluster is shrunk through its scale, here 120 / 192 = 0.625, so its height alone is not
    // the height seen on screen.
    EXPECT_NEAR(tools->height() * tools->scale(), 120, 1e-6);
    QQuickItem* row = f.find("row");
    EXPECT_DOUBLE_EQ(row->height(), 40);
    EXPECT_NE(KitFixture::find(row, "chrome-separator"), nullptr);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(ChromeIdentityCard, PartsShownByWidth) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        ChromeIdentityCard { key: "wide"; width: 300; framed: true; type: "defense"; badge: "Press"; title: "High press"; pageLabel: "1 / 3" }
        ChromeIdentityCard { key: "narrow"; width: 239; framed: true; type: "attack"; badge: "Press"; title: "High press"; pageLabel: "1 / 3" }
        ChromeIdentityCard { key: "compact"; width: 150; compact: true; type: "attack"; badge: "Press"; title: "Break"; pageLabel: "1 / 3" }
    })"),
              nullptr)
        << f.error;
    QQuickItem* wide = f.find("wide");
    // The badge fits at a width of 300 but gives way at 239, so the title keeps its room. The page
    // label is hidden at both widths.
    EXPECT_TRUE(KitFixture::find(wide, "identity-badge")->isVisible());
    EXPECT_FALSE(KitFixture::find(wide, "identity-page")->isVisible());
    EXPECT_EQ(wide->property("typeLabel").toString(), "DEFENSE");
    QQuickItem* narrow = f.find("narrow");
    EXPECT_FALSE(KitFixture::find(narrow, "identity-badge")->isVisible());
    EXPECT_FALSE(KitFixture::find(narrow, "identity-page")->isVisible());
    QQuickItem* compact = f.find("compact");
    EXPECT_DOUBLE_EQ(compact->height(), 40);
    EXPECT_TRUE(KitFixture::find(compact, "identity-type-mark")->isVisible());
    EXPECT_FALSE(KitFixture::find(compact, "identity-plain-page")->isVisible());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(ChromeOverlay, EmptyAreasPassTapsToTheBoardButtonsKeepTheirs) {
    KitFixture f;
    // Later siblings lie on top in QML, so the overlay covers the whole board area and a tap
    // reaches the board only if the overlay lets it through.
    ASSERT_NE(f.load(R"(Item {
        id: screen
        property int boardTaps: 0
        property int buttonTaps: 0
        MouseArea { objectName: "board"; anchors.fill: parent; onClicked: parent.boardTaps++ }
        ChromeOverlay {
            anchors.fill: parent
            GlassCircleButton { key: "chrome-button"; x: 20; y: 20; icon: "add"; onActivated: screen.buttonTaps++ }
        }
    })"),
              nullptr)
        << f.error;
    // A point far from the button at (20, 20), where the overlay is empty.
    f.click(f.find("chrome-overlay"), QPointF(400, 400));
    EXPECT_EQ(f.root->property("boardTaps").toInt(), 1);
    f.click(f.find("chrome-button"));
    EXPECT_EQ(f.root->property("buttonTaps").toInt(), 1);
    // Still 1 from the first tap: the button's tap must not reach the board as well.
    EXPECT_EQ(f.root->property("boardTaps").toInt(), 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
