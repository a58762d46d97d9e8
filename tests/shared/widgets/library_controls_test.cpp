/*
 * Loads small QML snippets with the library's filter bar, layout switch and play type tabs, then
 * finds items by object name, clicks them and reads back their properties. Handlers in the
 * snippets write what they receive into properties of the root item, which is how a signal reaches
 * the C++ checks. Loading must succeed before anything else is read, so it is a fatal check. Each
 * test ends by demanding that no QML warning came up, so a broken binding fails it even when the
 * visible results are right.
 */
#include <gtest/gtest.h>

#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;
using testing::waitUntil;

TEST(LibraryFilterBar, CollapsedButtonAndChips) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property int opened: 0
        width: 500
        LibraryFilterBar { objectName: "bare"; width: 500; collapsed: true; leading: Component { TextField {} } }
        LibraryFilterBar {
            objectName: "custom"
            width: 500
            collapsed: true
            activeFiltersLabel: "2 filters"
            opensSheet: false; onFiltersRequested: parent.opened++
            leading: Component { TextField {} }
            chips: [Component { AppFilterChip { label: "Attack"; selected: true; actionable: false } }]
        }
        LibraryFilterBar {
            objectName: "sheet"
            width: 500
            collapsed: true
            leading: Component { TextField {} }
            filters: [Component { AppFilterChip { objectName: "fav-filter"; label: "Favorite"; actionable: false } }]
        }
    })"),
              nullptr)
        << f.error;
    QQuickItem* bare = f.find("bare");
    // The bars use the same inner object names, so the search has to start from one bar; a search
    // from the root could not tell them apart.
    EXPECT_EQ(KitFixture::find(bare, "library-filters"), nullptr) << "no filters, no action: no button";
    EXPECT_FALSE(KitFixture::find(bare, "library-filter-chips")->isVisible()) << "no chips: no second line";

    QQuickItem* custom = f.find("custom");
    QQuickItem* button = KitFixture::find(custom, "library-filters");
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->height(), 44);
    EXPECT_TRUE(KitFixture::find(custom, "library-filter-chips")->isVisible());
    f.click(button);
    EXPECT_EQ(f.root->property("opened").toInt(), 1);
    EXPECT_EQ(f.anywhere("filters-sheet"), nullptr) << "the action replaces the sheet";

    QQuickItem* sheetButton = KitFixture::find(f.find("sheet"), "library-filters");
    ASSERT_NE(sheetButton, nullptr);
    // Without an `activeFiltersLabel` the button is 44 wide. For the labelled one above only the
    // height is fixed, as its text sets the width.
    EXPECT_DOUBLE_EQ(sheetButton->width(), 44);
    f.click(sheetButton);
    // The sheet need not be there as soon as the click returns, so its arrival is waited for.
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("filters-sheet") != nullptr; }));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(LibraryLayoutToggle, CallsTheChosenLayout) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        property string chosen: ""
        LibraryLayoutToggle { grid: true; onLayoutPicked: grid => parent.chosen = grid ? "grid" : "list" }
    })"),
              nullptr)
        << f.error;
    EXPECT_DOUBLE_EQ(f.find("library-layout-toggle")->height(), 44);
    // Compared with the theme's own colour, so a new palette does not break the test.
    EXPECT_EQ(
        KitFixture::find(f.find("library-layout-grid"), "layout-icon")->property("color").value<QColor>(),
        f.theme()->primary());
    // The switch reports the wanted layout as a boolean, true for grid; the snippet's handler
    // turns it into text.
    f.click(f.find("library-layout-list"));
    EXPECT_EQ(f.root->property("chosen").toString(), "list");
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(PlayTypeTabs, CountsSelectionAndTaps) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property var taps: []
        PlayTypeTabs { width: 320; selected: "attack"; counts: ({ attack: 0, defense: 0 }); attackKey: "tab-attack"; defenseKey: "tab-defense"
                       onTypeSelected: t => parent.taps = parent.taps.concat([t]) }
        PlayTypeTabs { width: 320; selected: "other"; joined: true; attackKey: "j-attack"; defenseKey: "j-defense" }
        PlayTypeTabs { height: 120; vertical: true; attackKey: "r-attack"; defenseKey: "r-defense" }
    })",
                     {800, 800}),
              nullptr)
        << f.error;
    // A count of zero is shown as "0", not hidden.
    EXPECT_EQ(KitFixture::find(f.find("tab-attack"), "play-type-count")->property("text").toString(), "0");
    EXPECT_EQ(KitFixture::find(f.find("tab-defense"), "play-type-count")->property("text").toString(), "0");
    EXPECT_TRUE(f.find("tab-attack")->property("selectedTab").toBool());
    // This tab is already selected, yet the tap must still be reported, as the first entry of
    // `taps` shows.
    f.click(f.find("tab-attack"));
    f.click(f.find("tab-defense"));
    EXPECT_EQ(f.root->property("taps").toStringList(), (QStringList{"attack", "defense"}));
    // New counts (each keystroke of a search) show on the tabs there are, not on new ones.
    QQuickItem* attack = f.find("tab-attack");
    // Climbs from the tab over its container to the PlayTypeTabs item that owns `counts`. Another
    // level of nesting in the component would make this reach the wrong item.
    QQuickItem* tabs = attack->parentItem()->parentItem();
    tabs->setProperty("counts", QVariant::fromValue(QVariantMap{{"attack", 12}, {"defense", 3}}));
    // The same pointer means the tab was updated in place; rebuilt tabs would be new items.
    EXPECT_EQ(f.find("tab-attack"), attack);
    EXPECT_EQ(KitFixture::find(attack, "play-type-count")->property("text").toString(), "12");
    EXPECT_EQ(KitFixture::find(f.find("tab-defense"), "play-type-count")->property("text").toString(), "3");
    // "other" names neither tab, so none is marked, with no fallback to the first.
    EXPECT_FALSE(f.find("j-attack")->property("selectedTab").toBool());
    EXPECT_FALSE(f.find("j-defense")->property("selectedTab").toBool());
    QQuickItem* railContent = KitFixture::find(f.find("r-attack"), "rail-content");
    EXPECT_LT(railContent->scale(), 1) << "labels shrink in a short rail";
    // The snippet gives the rail only a height; the width of 44 is its own.
    EXPECT_DOUBLE_EQ(f.find("play-type-rail")->width(), 44);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
