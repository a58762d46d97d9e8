/*
 * The picker's QML body is loaded over a scripted proxy and checked through the texts, enabled
 * states and clicks of its named items, first alone and then inside the sheet that a pick request
 * opens. PickerSheet joins proxy, model and view for the body tests and keeps what the model's
 * closing callback delivers. The host tests instead call pick on the SportsCatalogSheets installed
 * in the engine and watch the returned future. Loading and opening finish through the event loop,
 * so the tests wait for an item or a future before they read results.
 */
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "features/import/presentation/sports_catalog_picker_model.h"
#include "features/import/presentation/sports_catalog_sheets.h"
#include "l10n/app_localizations.h"
#include "tests/features/import/presentation/scripted_proxy.h"
#include "tests/support/screen_harness.h"
#include "tests/support/test_values.h"

// Qt's build generates this registration function for the QML module, in the global namespace, so
// the declaration has to stay outside corvane::import to name the same function.
void qml_register_types_Corvane_Import();

namespace corvane::import {
namespace {

using ::corvane::testing::KitFixture;
using ::corvane::testing::waitUntil;

// Ben Wall has no number, so the list is also shown with a player whose number is absent.
constexpr const char* kSquadWithNumbers =
    R"({"response": [{"team": {"id": 9001, "name": "Rovers"}, "players": [
    {"id": 1, "name": "Alex Keeper", "number": 1, "position": "Goalkeeper"},
    {"id": 2, "name": "Ben Stone", "number": 4, "position": "Defender"},
    {"id": 3, "name": "Ben Wall", "position": "Defender"}]}]})";

// The sheet's body over a proxy that answers a squad; what it closes with is kept.
struct PickerSheet : testing::ScriptedProxy {
    // With squad false no reply is stored, so the squad request fails and the body has to show its
    // prompt for an absent squad.
    explicit PickerSheet(std::optional<std::string> teamId, bool squad = true) {
        qml_register_types_Corvane_Import();
        if (squad) {
            replies["players/squads?team=9001"] = kSquadWithNumbers;
        }
        SportsCatalogPickerState::Options options{SportsCatalogLevel::player,
                                                  "football",
                                                  std::move(teamId),
                                                  2024,
                                                  std::string("Rovers"),
                                                  true,
                                                  [this] { return client; },
                                                  en.get(),
                                                  [] {
                                                      return 2026;
                                                  }};
        model = std::make_unique<SportsCatalogPickerModel>(
            std::move(options), [this](std::optional<std::vector<SportsCatalogItem>> items) {
                // The flag is kept beside the value because closedWith is empty both before
                // closing and after closing with nothing.
                closedWith = std::move(items);
                closed = true;
            });
        // The QML text in load refers to testPicker by name, so the property must be set before
        // load is called.
        f.engine().rootContext()->setContextProperty("testPicker", model.get());
    }
    QQuickItem* load(QSize size) {
        QQuickItem* root =
            f.load("import Corvane.Import\nSportsCatalogPicker { pickerModel: testPicker }", size);
        return root;
    }
    // The named item must already exist, since the pointer from find is used directly.
    QString text(const char* name) { return f.find(name)->property("text").toString(); }

    // Members are destroyed in reverse order. The model calls its callback when it is dropped
    // without having closed, and that callback writes closedWith and closed, so these and the
    // texts must stay declared before the model.
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    std::optional<std::vector<SportsCatalogItem>> closedWith;
    bool closed = false;
    std::unique_ptr<SportsCatalogPickerModel> model;
    // Last, so that the view goes before the model it shows.
    KitFixture f;
};

TEST(SportsCatalogPickerView, ATeamsSquadListsFiltersAndClosesWithTheSelection) {
    // A new sheet is built for each theme, so no query or selection carries over from the light
    // pass to the dark one.
    for (const bool dark : {false, true}) {
        PickerSheet sheet(std::string("9001"));
        sheet.f.theme()->setDark(dark);
        ASSERT_NE(sheet.load({640, 680}), nullptr) << sheet.f.error;
        // The item names end in the player's id, not the row's position: 1 is Alex Keeper, 2 is
        // Ben Stone and 3 is Ben Wall.
        ASSERT_TRUE(waitUntil([&] { return sheet.f.find("catalog-result-2") != nullptr; }));
        EXPECT_EQ(sheet.text("catalog-title"), "Import squad players");
        EXPECT_EQ(sheet.text("catalog-team-name"), "Rovers");
        EXPECT_EQ(sheet.text("catalog-add-listed"), "Add all (3)");
        EXPECT_FALSE(sheet.f.find("catalog-add-selected")->isEnabled());
        sheet.f.saveShot(std::string("catalog-picker-squad-") + (dark ? "dark" : "light"));

        // The filter takes the listed rows from three to two, and the button's wording changes
        // from all to visible along with the count.
        sheet.model->setQuery(QStringLiteral("ben"));
        sheet.f.settle();
        EXPECT_EQ(sheet.f.find("catalog-result-1"), nullptr);
        EXPECT_EQ(sheet.text("catalog-add-listed"), "Add visible (2)");
        // The same button selects and clears: once both visible rows are selected, it offers to
        // clear them.
        sheet.f.click(sheet.f.find("catalog-select-all"));
        EXPECT_EQ(sheet.text("catalog-selected-count"), "2 selected");
        EXPECT_EQ(sheet.text("catalog-select-all"), "Clear visible");
        // Unticking id 3 takes the count from 2 to 1 and leaves Ben Stone as the one item the
        // sheet closes with.
        sheet.f.click(sheet.f.find("catalog-check-3"));
        EXPECT_EQ(sheet.text("catalog-add-selected"), "Add selected (1)");
        sheet.f.saveShot(std::string("catalog-picker-selected-") + (dark ? "dark" : "light"));
        sheet.f.click(sheet.f.find("catalog-add-selected"));
        ASSERT_TRUE(sheet.closed);
        ASSERT_TRUE(sheet.closedWith.has_value());
        ASSERT_EQ(sheet.closedWith->size(), 1U);
        EXPECT_EQ(sheet.closedWith->front().name, "Ben Stone");
        EXPECT_TRUE(sheet.f.warnings.empty()) << sheet.f.firstWarning();
    }
}

TEST(SportsCatalogPickerView, ADroppedPickerClosesWithNothingOnce) {
    int calls = 0;
    // Starts as a present but empty list, so finding no value at the end proves the callback
    // replaced it.
    std::optional<std::vector<SportsCatalogItem>> items{std::vector<SportsCatalogItem>{}};
    SportsCatalogPickerState::Options options;
    options.sportId = "football";
    auto model = std::make_unique<SportsCatalogPickerModel>(
        std::move(options), [&](std::optional<std::vector<SportsCatalogItem>> given) {
            ++calls;
            items = std::move(given);
        });
    // Destroying the model is the only thing that can trigger the callback here, as nothing was
    // picked or dismissed before. A flow waiting for an answer thus gets one even when its picker
    // disappears.
    model.reset();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(items.has_value());
}

TEST(SportsCatalogPickerView, TheBodySaysWhatIsMissing) {
    struct Case {
        const char* name;
        std::optional<std::string> teamId;
        bool squad;
        const char* prompt;
    };
    // The first case has a team whose squad request fails; the second has no team, so the body
    // invites a search by name.
    const Case cases[] = {
        {"no squad found", std::string("9001"), false, "No squad found for this team."},
        {"no team", std::nullopt, false, "Search by name. At least three letters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = std::make_unique<PickerSheet>(c.teamId, c.squad);
        ASSERT_NE(sheet->load({390, 600}), nullptr) << sheet->f.error;
        ASSERT_TRUE(waitUntil([&] { return sheet->text("catalog-prompt") == c.prompt; }));
        EXPECT_TRUE(sheet->f.find("catalog-prompt")->isVisible());
        EXPECT_TRUE(sheet->f.warnings.empty()) << sheet->f.firstWarning();
    }
}

/// Asks the host for a football club pick, as the create-team flow does.
QFuture<std::optional<std::vector<SportsCatalogItem>>> pickFootball(SportsCatalogSheets& sheets,
                                                                     const AppLocalizations& en) {
    SportsCatalogPickerState::Options options;
    options.sportId = "football";
    // Only the address is passed on, so the caller must keep the texts alive while the picker is
    // in use.
    options.localizations = &en;
    options.currentYear = [] {
        return 2026;
    };
    return sheets.pick(std::move(options));
}

// The sheet listens to the very host the flows ask, not to one QML made for itself; a dismissal
// hands the flow nothing.
TEST(SportsCatalogSheetHost, APickRequestedInCodeOpensTheSheet) {
    qml_register_types_Corvane_Import();
    KitFixture f;
    // Installed before the scene is loaded, so that the SportsCatalogSheet created by the QML
    // finds this host.
    SportsCatalogSheets* sheets = installSportsCatalogSheets(f.engine());
    QQuickItem* root =
        f.load("import QtQuick\nimport Corvane.Import\nItem { SportsCatalogSheet {} }", {640, 680});
    ASSERT_NE(root, nullptr) << f.error;
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // The scene holds nothing but the closed sheet, so a picker that appears after this call was
    // opened by it.
    QFuture<std::optional<std::vector<SportsCatalogItem>>> picked = pickFootball(*sheets, *en);
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("sports-catalog-picker") != nullptr; }));
    EXPECT_NE(f.anywhere("app-bottom-sheet"), nullptr) << "the picker stands in the kit's modal sheet";
    QTest::keyClick(&f.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return picked.isFinished(); }));
    EXPECT_FALSE(picked.result().has_value());
    // The future may finish while the sheet is still on its way out, so the picker's removal is
    // waited for separately.
    EXPECT_TRUE(waitUntil([&] { return f.anywhere("sports-catalog-picker") == nullptr; }));
}

// The sheet stands inside the safe area: its surface reaches the window's bottom edge, the picker in
// it ends above the home indicator or gesture bar, and both keep clear of a sideways phone's sides.
TEST(SportsCatalogSheetHost, TheSheetKeepsThePickerClearOfTheSafeArea) {
    // Restores the platform in its destructor, so a failed ASSERT, which returns from the test at
    // once, cannot leave the override set for later tests.
    struct PlatformReset {
        ~PlatformReset() { setTargetPlatformOverride(std::nullopt); }
    };
    const struct {
        const char* name;
        QSize window;
        double left, top, right, bottom;
        // Where the picker ends above the window's bottom edge: sideways, the kit's sheet takes
        // its own handle's strip in place of the gesture bar's inset.
        double keptBottom;
    } cases[] = {{"phone", {390, 844}, 0, 47, 0, 34, 34}, {"phone landscape", {844, 390}, 20, 0, 20, 21, 0}};
    qml_register_types_Corvane_Import();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformReset reset;
        setTargetPlatformOverride(TargetPlatform::android);
        KitFixture f;
        SportsCatalogSheets* sheets = installSportsCatalogSheets(f.engine());
        QQuickItem* root = f.load(R"(import QtQuick
import Corvane.Theme
import Corvane.Import
Item {
    id: host
    Binding { target: AppUi; property: "window"; value: host.Window.window }
    SportsCatalogSheet {}
})",
                                  c.window);
        ASSERT_NE(root, nullptr) << f.error;
        // The insets are in place before the pick, so the sheet already opens with them.
        f.setSystemInsets({c.left, c.top, c.right, c.bottom});
        std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
        QFuture<std::optional<std::vector<SportsCatalogItem>>> picked = pickFootball(*sheets, *en);
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("sports-catalog-sheet") != nullptr; }));
        // Positions are read only once the scene has settled, since a box taken while the sheet is
        // opening would not be its final one.
        f.settle();
        // Maps an item's own rectangle to scene coordinates, so that boxes of items with different
        // parents can be compared with each other and with the window's edges.
        const auto boxOf = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem* body = f.anywhere("app-bottom-sheet");
        ASSERT_NE(body, nullptr);
        // The kit's sheet: its body's frame item, drawn with the surface as background.
        const QRectF surface = boxOf(body->parentItem()->parentItem());
        const QRectF shown = boxOf(body);
        const QRectF picker = boxOf(f.anywhere("sports-catalog-picker"));
        EXPECT_EQ(surface.bottom(), c.window.height());
        // Upright the picker ends at 844 - 34 = 810; sideways it ends at 390 - 0 = 390, level with
        // the body's end as checked next.
        EXPECT_EQ(picker.bottom(), c.window.height() - c.keptBottom);
        EXPECT_EQ(picker.bottom(), shown.bottom()) << "the sheet's body cuts off the picker's end";
        EXPECT_GE(surface.top(), c.top);
        EXPECT_GE(surface.left(), c.left);
        EXPECT_LE(surface.right(), c.window.width() - c.right);
        // The sheet may take at most 80 percent of the window's height, with half a pixel for
        // rounding: 390 * 0.8 + 0.5 = 312.5 sideways.
        EXPECT_LE(surface.height(), c.window.height() * 0.8 + 0.5);
        QTest::keyClick(&f.window(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return picked.isFinished(); }));
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

}  // namespace
}  // namespace corvane::import
