#include <gtest/gtest.h>

#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;
using testing::waitUntil;

TEST(AppPopupMenuButton, BuildsItsEntriesOnOpenAndReportsThePick) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        property var picked: null
        AppPopupMenuButton {
            key: "card-menu"
            tooltip: "More"
            entries: [{ value: "edit", text: "Edit", key: "menu-edit" }, { divider: true },
                      { value: "delete", text: "Delete", enabled: false, key: "menu-delete" }]
            onSelected: v => parent.picked = v
        }
    })"),
              nullptr)
        << f.error;
    QQuickItem* button = f.find("card-menu");
    EXPECT_DOUBLE_EQ(button->width(), 40);
    f.click(button);
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("menu-edit") != nullptr; }));
    EXPECT_NE(f.anywhere("menu-divider"), nullptr) << "dividers pass through";
    EXPECT_DOUBLE_EQ(f.anywhere("menu-edit")->property("radius").toDouble(), 10);
    f.click(f.anywhere("menu-delete"));
    EXPECT_TRUE(f.root->property("picked").isNull()) << f.root->property("picked").toString().toStdString();
    f.click(f.anywhere("menu-edit"));
    EXPECT_EQ(f.root->property("picked").toString(), "edit");
    EXPECT_TRUE(waitUntil([&] { return !button->property("opened").toBool(); }));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(AppDropdown, KeepsItsOwnValueAndAMenuAsWideAsTheField) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Column {
        property var changes: []
        property var given: "none"
        AppDropdown {
            key: "sport"
            width: 260
            value: parent.given
            hint: "Pick a sport"
            items: [{ value: "football", text: "Football" }, { value: "rugby", text: "Rugby" },
                    { value: "futsal", text: "Futsal", enabled: false }]
            onPicked: v => parent.changes = parent.changes.concat([v])
        }
        AppDropdown { key: "readonly"; width: 200; value: "a"; actionable: false; items: [{ value: "a", text: "A" }] }
    })"),
              nullptr)
        << f.error;
    QQuickItem* dropdown = f.find("sport");
    QQuickItem* shown = KitFixture::find(dropdown, "dropdown-value");
    EXPECT_EQ(dropdown->property("selectedIndex").toInt(), -1);
    EXPECT_EQ(shown->property("text").toString(), "Pick a sport");

    f.click(dropdown);
    ASSERT_TRUE(waitUntil([&] { return dropdown->property("opened").toBool(); }));
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-item-0")->width() > 0; }));
    EXPECT_FALSE(f.anywhere("menu-item-0")->property("selected").toBool());
    EXPECT_FALSE(f.anywhere("menu-item-2")->property("itemEnabled").toBool())
        << "a disabled item stays visible";
    f.click(f.anywhere("menu-item-2"));
    EXPECT_TRUE(f.root->property("changes").toList().isEmpty()) << "but cannot be picked";
    f.click(f.anywhere("menu-item-1"));
    EXPECT_EQ(f.root->property("changes").toStringList(), QStringList{"rugby"});
    EXPECT_EQ(shown->property("text").toString(), "Rugby") << "the pick shows before the caller rebuilds";

    // A later value from the caller does not change a living dropdown.
    f.root->setProperty("given", "football");
    EXPECT_EQ(shown->property("text").toString(), "Rugby");

    // The menu follows the field's width on the next layout.
    dropdown->setWidth(320);
    EXPECT_TRUE(waitUntil([&] { return dropdown->property("menuWidth").toDouble() == 320; }));
    f.click(dropdown);
    ASSERT_TRUE(waitUntil([&] { return dropdown->property("opened").toBool(); }));
    QQuickItem* popupItem = f.anywhere("menu-item-1");
    EXPECT_TRUE(popupItem->property("selected").toBool());
    // The rows span the menu, whose padding is 6 on each side.
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-item-1")->width() == 320 - 12; }));

    QQuickItem* readOnly = f.find("readonly");
    f.click(readOnly);
    EXPECT_FALSE(readOnly->property("opened").toBool());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(AppFilterChip, ToggleReportsTheNewFlagAndTheMenuItsOption) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Row {
        property var flags: []
        property var chosen: null
        AppFilterChip { key: "fav"; label: "Favorite"; selected: true; onToggled: v => parent.flags = parent.flags.concat([v]) }
        AppFilterMenu {
            key: "sort-filter"
            label: "Sort"
            valueLabel: "Recent"
            options: [{ value: "recent", label: "Recent" }, { value: "name", label: "Name" }]
            onSelected: v => parent.chosen = v
        }
    })"),
              nullptr)
        << f.error;
    f.click(f.find("fav"));
    EXPECT_EQ(f.root->property("flags").toList(), QVariantList{false});
    QQuickItem* menu = f.find("sort-filter");
    EXPECT_GE(menu->height(), 44);
    f.click(menu);
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("menu-item-1") != nullptr; }));
    EXPECT_DOUBLE_EQ(f.anywhere("menu-item-1")->height(), 48);
    EXPECT_FALSE(f.anywhere("menu-item-0")->property("selected").toBool())
        << "the current choice is not marked";
    f.click(f.anywhere("menu-item-1"));
    EXPECT_EQ(f.root->property("chosen").toString(), "name");
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
