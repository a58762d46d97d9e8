/*
 * Drives the kit's menus, dropdowns, chips and list rows in a window: QML is loaded from a string,
 * clicked and typed at, then read back through properties, scene geometry and grabbed pixels. A
 * fresh KitFixture per test, or per theme in the looks test, supplies the window, root item, theme
 * and collected warnings, so the one thing a test must undo itself is a platform override. Opening
 * and closing take time, so state is polled with waitUntil, and transitions are settled before
 * popup geometry is compared with the window. Page items are looked up with find, popup items with
 * anywhere.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QTest>

#include "core/layout/app_ui_adapter.h"
#include "tests/support/ink_pixels.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::drawnIn;
using testing::KitFixture;
using testing::sceneRect;
using testing::waitUntil;

// Selections reach the root through onSelected, so `picked` stays null until the button reports a
// value. The entries are one enabled, one divider and one disabled; the two items carry their own
// keys, which is how the clicks below find them without counting rows.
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
    // Has to come before the lookups inside the menu: they dereference what they get, and the
    // entries may not exist until the button has opened.
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("menu-edit") != nullptr; }));
    EXPECT_NE(f.anywhere("menu-divider"), nullptr) << "dividers pass through";
    EXPECT_DOUBLE_EQ(f.anywhere("menu-edit")->property("radius").toDouble(), 10);
    // The disabled entry is clicked first, while `picked` is still null, so a wrong report would
    // show. The same opening then serves the click on "menu-edit", so the refused click must not
    // have closed the menu.
    f.click(f.anywhere("menu-delete"));
    EXPECT_TRUE(f.root->property("picked").isNull()) << f.root->property("picked").toString().toStdString();
    f.click(f.anywhere("menu-edit"));
    EXPECT_EQ(f.root->property("picked").toString(), "edit");
    EXPECT_TRUE(waitUntil([&] { return !button->property("opened").toBool(); }));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// One dropdown is followed from empty through opened, refused, picked and resized to opened again.
// The steps build on each other: the row expected to be marked at the second opening is the one
// picked during the first.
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
    // `given` starts as "none", which matches none of the three items, so the index is -1 and the
    // field shows the hint in place of a choice.
    EXPECT_EQ(dropdown->property("selectedIndex").toInt(), -1);
    EXPECT_EQ(shown->property("text").toString(), "Pick a sport");

    f.click(dropdown);
    ASSERT_TRUE(waitUntil([&] { return dropdown->property("opened").toBool(); }));
    // `opened` can turn true before the rows are laid out, so a row's width is polled as well; a
    // row without a size would give the clicks below nothing to hit.
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-item-0")->width() > 0; }));
    EXPECT_FALSE(f.anywhere("menu-item-0")->property("selected").toBool());
    EXPECT_FALSE(f.anywhere("menu-item-2")->property("itemEnabled").toBool())
        << "a disabled item stays visible";
    f.click(f.anywhere("menu-item-2"));
    EXPECT_TRUE(f.root->property("changes").toList().isEmpty()) << "but cannot be picked";
    f.click(f.anywhere("menu-item-1"));
    // Exactly one entry: the refused click added none and the pick of row 1 was reported once. The
    // handler uses concat because assigning a new array makes the `var` property change, while
    // pushing into the old array would signal nothing.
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
    // Item 1 is rugby, the earlier pick, while `given` now says football, which is item 0. The
    // mark therefore has to come from the dropdown's own value and not from the caller's.
    EXPECT_TRUE(popupItem->property("selected").toBool());
    // The rows span the menu, whose padding is 6 on each side.
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-item-1")->width() == 320 - 12; }));

    QQuickItem* readOnly = f.find("readonly");
    // An item is there to choose, so only `actionable: false` keeps this click from opening the
    // menu.
    f.click(readOnly);
    EXPECT_FALSE(readOnly->property("opened").toBool());
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// The closed dropdown is drawn as the text field beside it: the same fill, the outline border, and
// a label that floats above the choice; open, its border is the focused outline. A toggle chip that
// is off is clear with an outline side, on it is filled and ringed in the primary colour.
TEST(AppDropdown, TheClosedFieldLooksLikeATextFieldAndTheChipsAreOutlinedUntilSelected) {
    // Expected colours are read from the fixture's theme instead of being written as constants, so
    // one set of checks serves both themes. SCOPED_TRACE puts the theme's name on a failure.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitFixture f(dark);
        ASSERT_NE(f.load(R"(Rectangle {
            color: Theme.surface
            AppDropdown { objectName: "chosen"; x: 20; y: 20; width: 240; label: "Sport"; value: "rugby"
                          items: [{ value: "football", text: "Football" }, { value: "rugby", text: "Rugby" }] }
            AppDropdown { objectName: "none"; x: 280; y: 20; width: 240; label: "Sport"; hint: "Pick one"
                          items: [{ value: "football", text: "Football" }] }
            TextField { objectName: "field"; x: 20; y: 100; width: 240; label: "Name"; text: "Riverside" }
            AppFilterChip { objectName: "off"; x: 20; y: 180; label: "Favorite" }
            AppFilterChip { objectName: "on"; x: 160; y: 180; label: "Shared"; selected: true }
        })"),
                  nullptr)
            << f.error;
        // Looks in two steps, first the named item and then the part inside it, because names such
        // as "dropdown-field" occur once in each dropdown on the page.
        const auto part = [&](const char* item, const char* name) {
            return KitFixture::find(f.find(item), QString::fromLatin1(name));
        };
        // `border` is a grouped property: the variant holds a pointer to an object, whose colour
        // and width are then read as properties of their own.
        const auto border = [](QQuickItem* item) { return item->property("border").value<QObject*>(); };
        QQuickItem* field = part("chosen", "dropdown-field");
        EXPECT_EQ(field->property("color").value<QColor>(), f.theme()->withOpacity(f.theme()->inputFill(), 0.65));
        EXPECT_EQ(border(field)->property("color").value<QColor>(), f.theme()->outline());
        // Grabbed before anything is opened, so the pixels compared below show both fields at
        // rest.
        const QImage closed = f.window().grabWindow();
        // Samples one pixel 4 in from the left edge at half height, which keeps clear of the
        // corners. For an item at x 20 that is x 24 in the root's coordinates.
        const auto inside = [&](const QImage& frame, const char* name) {
            const QQuickItem* item = f.find(name);
            return frame.pixelColor(item->mapToScene(QPointF(4, item->height() / 2)).toPoint());
        };
        // The two pixels are compared with each other and not with a theme colour: the fill has
        // 0.65 opacity, so what reaches the screen is a blend with the surface behind it.
        EXPECT_EQ(inside(closed, "chosen"), inside(closed, "field"));
        EXPECT_DOUBLE_EQ(f.find("chosen")->height(), f.find("field")->height());

        // Chosen: the label is up in the label style; nothing chosen: it rests inside, hint-coloured.
        QQuickItem* label = part("chosen", "dropdown-label");
        EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), f.theme()->labelMedium().font.pixelSize());
        // The label has to end where the value begins, with less than one pixel of overlap
        // allowed. Both y values are relative to a parent, so the comparison holds only while
        // label and value share one.
        EXPECT_LT(label->y() + label->height(), part("chosen", "dropdown-value")->y() + 1);
        QQuickItem* resting = part("none", "dropdown-label");
        EXPECT_EQ(resting->property("color").value<QColor>(), f.theme()->mutedText());
        EXPECT_FALSE(part("none", "dropdown-value")->isVisible()) << "the hint waits for the label to rise";

        f.click(f.find("none"));
        ASSERT_TRUE(testing::waitUntil([&] { return f.find("none")->property("opened").toBool(); }));
        EXPECT_EQ(border(part("none", "dropdown-field"))->property("color").value<QColor>(), f.theme()->focusOutline());
        EXPECT_DOUBLE_EQ(border(part("none", "dropdown-field"))->property("width").toDouble(), 2);
        EXPECT_EQ(part("none", "dropdown-value")->property("text").toString(), "Pick one");
        // The menu is closed and its transitions are settled before the next grab; a popup still
        // fading over the page could tint the chip pixels sampled from that frame.
        QTest::keyClick(&f.window(), Qt::Key_Escape);
        ASSERT_TRUE(testing::waitUntil([&] { return !f.find("none")->property("opened").toBool(); }));
        f.settleTransitions();

        // The chips: the page shows through an unselected one, inside its outline.
        const QImage frame = f.window().grabWindow();
        QQuickItem* off = f.find("off");
        // Sampled 8 in from the left at half height. The pixel has to equal the page's surface
        // exactly, so even a faint fill in another colour would fail here.
        EXPECT_EQ(frame.pixelColor(off->mapToScene(QPointF(8, off->height() / 2)).toPoint()), f.theme()->surface());
        EXPECT_EQ(border(part("off", "filter-chip-fill"))->property("color").value<QColor>(), f.theme()->outline());
        EXPECT_DOUBLE_EQ(border(part("off", "filter-chip-fill"))->property("width").toDouble(), 1);
        QQuickItem* on = f.find("on");
        EXPECT_EQ(frame.pixelColor(on->mapToScene(QPointF(8, on->height() / 2)).toPoint()), f.theme()->primary());
        EXPECT_EQ(border(part("on", "filter-chip-fill"))->property("color").value<QColor>(), f.theme()->primary());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

// The chip starts selected, so one click must report false, the flag it changes to and not the one
// it had. The menu chip reports the option's `value` ("name"), not the label shown to the user.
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
    // `valueLabel` says "Recent", the label of option 0, yet that row is expected without a mark:
    // the text on the chip does not select an option.
    EXPECT_FALSE(f.anywhere("menu-item-0")->property("selected").toBool())
        << "the current choice is not marked";
    f.click(f.anywhere("menu-item-1"));
    EXPECT_EQ(f.root->property("chosen").toString(), "name");
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Three buttons in a 320 by 260 window cover a menu that must flip on both axes, on one, and on
// none. For each, the menu has to lie inside the window and share an edge with its button on
// either axis.
TEST(KitMenuPopup, StaysInsideASmallWindowByOpeningFromTheButtonsOtherEdges) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        readonly property var rows: [{ value: 1, text: "Duplicate" }, { value: 2, text: "Rename" },
                                     { value: 3, text: "Delete" }]
        AppPopupMenuButton { key: "corner"; x: parent.width - width - 12; y: parent.height - height - 12; entries: parent.rows }
        AppPopupMenuButton { key: "right"; x: parent.width - width - 12; y: 12; entries: parent.rows }
        AppPopupMenuButton { key: "origin"; x: 10; y: 10
                             entries: [{ value: 1, text: "Duplicate", key: "current", selected: true }] }
    })",
                     QSize(320, 260)),
              nullptr)
        << f.error;
    const QRectF window(0, 0, 320, 260);
    // Opens the menu and hands back its surface once the transitions are over, so that its
    // rectangle is final. The checks are EXPECT because a gtest ASSERT can return only from a void
    // function; the caller asserts that the pointer is not null.
    const auto openedMenu = [&](const char* key) -> QQuickItem* {
        f.click(f.find(key));
        EXPECT_TRUE(waitUntil([&] { return f.find(key)->property("opened").toBool(); }));
        f.settleTransitions();
        return f.anywhere("menu-surface");
    };
    // Waits for the surface to disappear as well as for `opened` to turn false. The three menus
    // share the name "menu-surface", so a leftover one could be taken for the next button's menu.
    const auto close = [&](const char* key) {
        f.pressKey(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !f.find(key)->property("opened").toBool(); }));
        EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-surface") == nullptr; }));
    };
    // A flip on an axis means that the menu lines up with the button's far edge there: right edges
    // meet for `flippedX`, bottom edges for `flippedY`. Without a flip the left or top edges meet.
    struct Case {
        const char* key;
        bool flippedX;
        bool flippedY;
    };
    for (const Case& c : {Case{"corner", true, true}, Case{"right", true, false}, Case{"origin", false, false}}) {
        SCOPED_TRACE(c.key);
        QQuickItem* menu = openedMenu(c.key);
        ASSERT_NE(menu, nullptr);
        const QRectF shown = sceneRect(menu);
        const QRectF button = sceneRect(f.find(c.key));
        EXPECT_TRUE(window.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                            << shown.height();
        // With a root that fills the window, the corner button ends at 320 - 12 = 308 and 260 - 12
        // = 248, so its menu must end at 308 and 248 too and grow left and up from there.
        EXPECT_DOUBLE_EQ(c.flippedX ? shown.right() : shown.left(), c.flippedX ? button.right() : button.left());
        EXPECT_DOUBLE_EQ(c.flippedY ? shown.bottom() : shown.top(), c.flippedY ? button.bottom() : button.top());
        // A 1-pixel outline side, radius 10.
        EXPECT_EQ(menu->property("border").value<QObject*>()->property("width").toInt(), 1);
        EXPECT_EQ(menu->property("border").value<QObject*>()->property("color").value<QColor>(), f.theme()->outline());
        EXPECT_DOUBLE_EQ(menu->property("radius").toDouble(), 10);
        close(c.key);
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// A long menu on a phone: every row shows its whole text, and the rows stay clear of the status
// bar and the home indicator whether the menu opens down from the top or up from the bottom.
TEST(KitMenuPopup, IsAsWideAsItsLongestRowAndKeepsClearOfThePhonesInsets) {
    // Clears the override from a destructor, so it also happens when an ASSERT leaves the test
    // early. Being declared before the fixture, it is destroyed after it, and the platform does
    // not change under a living page.
    struct PlatformReset {
        ~PlatformReset() { setTargetPlatformOverride(std::nullopt); }
    } reset;
    // Set before the fixture exists, so that the page is built as a phone page from the start.
    setTargetPlatformOverride(TargetPlatform::android);
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        readonly property var rows: {
            const names = ["Full · Broadcast", "End A · Corner, focused on the near post", "Players", "Objects"]
            let all = []
            for (let i = 0; i < 24; ++i) all.push({ value: i, text: names[i % names.length] })
            return all
        }
        AppPopupMenuButton { key: "top"; x: parent.width - width - 12; y: 2; entries: parent.rows }
        AppPopupMenuButton { key: "bottom"; x: 12; y: parent.height - height - 2; entries: parent.rows }
    })",
                     QSize(390, 844)),
              nullptr)
        << f.error;
    // The 47 is the top inset and the 34 the bottom one. They arrive after loading but before the
    // first menu opens, so each placement has to take them into account.
    f.setSystemInsets({0, 47, 0, 34});
    for (const char* key : {"top", "bottom"}) {
        SCOPED_TRACE(key);
        f.click(f.find(key));
        ASSERT_TRUE(waitUntil([&] { return f.find(key)->property("opened").toBool(); }));
        f.settleTransitions();
        QQuickItem* surface = f.anywhere("menu-surface");
        ASSERT_NE(surface, nullptr);
        const QRectF shown = sceneRect(surface);
        EXPECT_GE(shown.top(), 47) << "under the status bar";
        // The lowest line a menu may reach is 844 - 34 = 810. The 24 rows make the menu long
        // enough to press against both limits.
        EXPECT_LE(shown.bottom(), 844 - 34) << "under the home indicator";
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), 390);
        // The texts repeat every four rows, so row 1 is the first with the longest of them. A
        // width below its implicit width would mean that the text had been cut.
        QQuickItem* longest = f.anywhere("menu-item-1");
        ASSERT_NE(longest, nullptr);
        EXPECT_GE(longest->width(), longest->implicitWidth()) << "the longest row is cut";
        f.pressKey(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return f.anywhere("menu-surface") == nullptr; }));
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

// Rows are checked first in a grabbed frame, then the same mark and fill are looked for in a menu.
// The frame has to be taken before the menu opens, or the popup could cover the rows.
TEST(ItemDelegate, TheCheckedRowAndMenuItemShowTheirMarkAndTheSelectedFill) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Rectangle {
        color: Theme.background
        Column {
            ItemDelegate { objectName: "on"; width: 240; text: "Football"; checked: true }
            ItemDelegate { objectName: "off"; width: 240; text: "Rugby" }
        }
        Button { objectName: "open"; y: 120; text: "Sort"; onClicked: sortMenu.popup(790, 590) }
        Menu {
            id: sortMenu
            MenuItem { objectName: "by-name"; text: "Name"; checkable: true; checked: true }
            MenuItem { objectName: "by-date"; text: "Date"; checkable: true }
        }
    })"),
              nullptr)
        << f.error;
    const QImage frame = f.window().grabWindow();
    QQuickItem* on = f.find("on");
    QQuickItem* mark = KitFixture::find(on, "delegate-check");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->property("name").toString(), "check");
    EXPECT_GT(sceneRect(mark).left(), sceneRect(on).center().x()) << "the mark stands at the row's end";
    // `background` is a property holding an item, so the colour is read through that item and not
    // from the row itself.
    const QColor selected = on->property("background").value<QQuickItem*>()->property("color").value<QColor>();
    EXPECT_EQ(selected, f.theme()->menuItemSelectedFill());
    // The mark is drawn in the primary colour over the selected fill.
    const QColor fill = frame.pixelColor(on->mapToScene({4, on->height() / 2}).toPoint());
    // The selected fill has to be seen on screen: were the sampled pixel equal to the page
    // background, a fill present only as a property would go unnoticed.
    EXPECT_NE(fill, f.theme()->background());
    EXPECT_TRUE(drawnIn(frame, sceneRect(mark), fill, f.theme()->primary()));
    QQuickItem* off = f.find("off");
    EXPECT_FALSE(KitFixture::find(off, "delegate-check")->isVisible());
    // An unchecked row is fully transparent, which differs from being painted in the page's
    // colour: whatever lies behind it shows through.
    EXPECT_EQ(off->property("background").value<QQuickItem*>()->property("color").value<QColor>().alpha(), 0);

    f.click(f.find("open"));
    // Existence alone would not prove that the menu is open, because its items are declared in the
    // page's QML and may be found while it is shut. Visibility is therefore part of the condition.
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("by-name") != nullptr && f.anywhere("by-name")->isVisible(); }));
    EXPECT_TRUE(KitFixture::find(f.anywhere("by-name"), "menu-check")->isVisible());
    EXPECT_FALSE(KitFixture::find(f.anywhere("by-date"), "menu-check")->isVisible());
    EXPECT_EQ(f.anywhere("by-name")->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
              f.theme()->menuItemSelectedFill());
    // Opened at the window's bottom right corner, the menu still stands inside it.
    f.settleTransitions();
    // The popup was asked for at 790, 590, only 10 from the right and bottom edges of this 800 by
    // 600 window. Both items can lie inside it only if the menu was moved from that point.
    const QRectF window(0, 0, 800, 600);
    EXPECT_TRUE(window.contains(sceneRect(f.anywhere("by-name"))));
    EXPECT_TRUE(window.contains(sceneRect(f.anywhere("by-date"))));
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
