/*
 * Loads the match catalog picker's QML view over hand-made tactic rows and checks both what it
 * renders and what its C++ model reports. PickerHost turns a MatchCatalogSource into a loaded view
 * and exposes that view's own model, so a test can click cards by object name or call the model's
 * setters. After a setter the tests call settle() before reading rendered text, while values read
 * straight from the model need no such wait. The expected counts and orders come from the small
 * library in mixedLibrary, so a change to its rows changes the numbers in several tests.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <chrono>

#include "core/sports/sport_registry.h"
#include "features/matches/presentation/workspace/views/match_catalog_picker_model.h"
#include "tests/features/matches/presentation/workspace/views/views_fixture.h"
#include "tests/support/layout_audit.h"

namespace corvane::matches {
namespace {

using namespace std::chrono_literals;
using testing::kDesktop;
using testing::kPhone;
using testing::kPhoneLandscape;
using testing::ViewsFixture;

// One fixed instant serves as the rows' time base and as the source's "now", so ages between them
// stay the same on every run.
const Timestamp kNow = time::fromEpochMilliseconds(1'700'000'000'000);

// Builds a draft row that differs only in the fields a test cares about. Creation is set 100 days
// before kNow, well ahead of the update times used here, which lie at most four hours back.
db::Tactic libraryTactic(const std::string& id, const std::string& name, const std::string& category,
                         const std::string& playType, Timestamp updatedAt = kNow) {
    // Value-initialised, so columns not assigned below start out zero or empty instead of
    // indeterminate.
    db::Tactic row{};
    row.id = id;
    row.workspaceId = "w1";
    row.name = name;
    row.category = category;
    row.playType = playType;
    row.phaseSide = "centre";
    row.style = "mixed";
    // The column holds text, and this is an empty JSON array, not an empty string.
    row.tags = "[]";
    row.status = "draft";
    row.createdAt = kNow - 100 * 24h;
    row.updatedAt = updatedAt;
    return row;
}

/// The workspace's tactics, most recently updated first, as the provider lists them.
MatchCatalogSource libraryOf(std::vector<db::Tactic> tactics, std::set<std::string> added = {}) {
    // Nothing here sorts the rows, so a caller has to pass them newest first to keep the promised
    // order.
    MatchCatalogSource::Data data;
    data.library.tactics = std::move(tactics);
    data.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
    data.now = kNow;
    data.addedSourceIds = std::move(added);
    return MatchCatalogSource(std::move(data));
}

// Three attack rows (t1, t3, t4) and one defense row (t2), with t1 and t4 in corners. The update
// times step back one hour per row to keep the newest-first order, and t4 is marked as already
// added to the match.
MatchCatalogSource mixedLibrary() {
    return libraryOf({libraryTactic("t1", "Near-post flick", "corners", "attack", kNow - 1h),
                      libraryTactic("t2", "High press", "open_play", "defense", kNow - 2h),
                      libraryTactic("t3", "Wide overload", "open_play", "attack", kNow - 3h),
                      libraryTactic("t4", "Short corner", "corners", "attack", kNow - 4h)},
                     {"t4"});
}

// Keeps the fixture and the model together for one loaded picker. The load is checked with EXPECT
// because gtest's ASSERT macros return from the function and cannot be used in a constructor.
struct PickerHost {
    PickerHost(const corvane::matches::testing::ViewLayout& layout, const MatchCatalogSource& source) {
        // This has to come before load: the QML text binds source to this name, which is looked up
        // when the view is created.
        f.kit.engine().rootContext()->setContextProperty("sourceUnderTest", QVariant::fromValue(source));
        EXPECT_NE(f.load("MatchCatalogPicker",
                         QByteArray(" source: sourceUnderTest\n widthClass: \"") + layout.widthClass +
                             "\"\n desktopPlatform: " + (layout.desktopPlatform ? "true" : "false") +
                             "\n phoneLandscape: " + (layout.phoneLandscape ? "true" : "false") + "\n",
                         layout),
                  nullptr)
            << f.kit.error << f.kit.firstWarning();
        // Borrowed from the view's property and never deleted here, so use it only while f keeps
        // the view loaded.
        model = f.view->property("model").value<MatchCatalogPickerModel*>();
    }
    // These helpers dereference shown() directly, so the named item must be on screen when they
    // are called.
    QString text(const char* name) { return f.shown(name)->property("text").toString(); }
    QString addLabel() { return f.shown("match-catalog-add")->property("label").toString(); }
    bool addEnabled() { return f.shown("match-catalog-add")->property("actionable").toBool(); }
    ViewsFixture f;
    MatchCatalogPickerModel* model = nullptr;
};

TEST(MatchCatalogPicker, AWorkspaceWithoutTacticsSaysSoUnderBothTabs) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        PickerHost host(layout, libraryOf({}));
        // With no rows at all the message ignores the tab, unlike the filtered case, which names
        // the play type. The switch to defense below must therefore leave the text unchanged.
        EXPECT_EQ(host.text("match-catalog-empty"), "Create a tactic in the catalog first.");
        host.model->setPlayType("defense");
        host.f.kit.settle();
        EXPECT_EQ(host.text("match-catalog-empty"), "Create a tactic in the catalog first.");
        EXPECT_EQ(host.addLabel(), "Add tactics");
        EXPECT_FALSE(host.addEnabled());
        // Comparing presence with the flag tests both directions: the hint must exist on a desktop
        // platform and be absent on the phone layouts.
        EXPECT_EQ(host.f.shown("match-catalog-hint") != nullptr, layout.desktopPlatform);
    }
}

TEST(MatchCatalogPicker, ANarrowWindowShowsTheSearchHintAndTheFooterHintWhole) {
    // A desktop window as narrow as a phone keeps the regular form: the count steps below the
    // search field and the footer's hint above its buttons, rather than either being cut.
    constexpr corvane::matches::testing::ViewLayout narrow{"narrow desktop", {390, 844}, "compact", true, false};
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        PickerHost host(narrow, mixedLibrary());
        ASSERT_TRUE(host.f.kit.catalog().setLocaleCode(QString::fromLatin1(language)));
        // The language changes after loading, so the new strings have to be laid out before any
        // width is measured.
        host.f.kit.settle();
        for (const char* part : {"match-catalog-hint", "match-catalog-selected", "match-catalog-add",
                                 "match-catalog-cancel"}) {
            QQuickItem* shown = host.f.shown(part);
            ASSERT_NE(shown, nullptr) << part;
            EXPECT_EQ(corvane::testing::cutTexts(shown), std::vector<std::string>{}) << part;
        }
        QQuickItem* search = host.f.shown("match-catalog-search");
        ASSERT_NE(search, nullptr);
        QFontMetricsF metrics(search->property("font").value<QFont>());
        // The room for the hint is the field's width less both paddings, compared with the hint's
        // width in the field's own font. A field 300 wide with paddings of 40 and 10 could hold a
        // hint of up to 250.
        EXPECT_GE(search->width() - search->property("leftPadding").toReal() - search->property("rightPadding").toReal(),
                  metrics.horizontalAdvance(search->property("placeholderText").toString()))
            << "the search field's hint is cut";
        const std::vector<std::string> faults = corvane::testing::layoutFaults(host.f.view, narrow.size);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST(MatchCatalogPicker, RailsPerCategoryWithAddedTacticsDimmedAndCounted) {
    for (const auto& layout : {kDesktop, kPhone, kPhoneLandscape}) {
        SCOPED_TRACE(layout.name);
        PickerHost host(layout, mixedLibrary());
        // The already added t4 is counted along with t1 and t3, and the corners heading likewise
        // says 2 tactics for t1 and t4.
        EXPECT_EQ(host.model->attackCount(), 3);
        EXPECT_EQ(host.model->defenseCount(), 1);
        QQuickItem* corners = host.f.shown("match-catalog-rail-corners");
        ASSERT_NE(corners, nullptr);
        EXPECT_EQ(corvane::testing::findItem(corners, "match-catalog-rail-heading", true)
                      ->property("text")
                      .toString(),
                  QString::fromUtf8("CORNERS  ·  2 tactics"));
        EXPECT_EQ(host.f.shown("match-catalog-category-corners") != nullptr, true);
        // Compared by layout name: this item is expected on both phone layouts and must be missing
        // on the desktop one.
        EXPECT_EQ(host.f.shown("match-catalog-grid-corners") != nullptr,
                  layout.name != std::string("desktop"));
        QQuickItem* added = host.f.shown("match-catalog-tactic-t4");
        ASSERT_NE(added, nullptr);
        EXPECT_DOUBLE_EQ(added->opacity(), 0.55);
        EXPECT_EQ(
            corvane::testing::findItem(added, "match-catalog-detail", true)->property("text").toString(),
            "Already added");
        // The click really lands on the dimmed card, so this shows that the selection refuses it,
        // not merely that it looks disabled.
        host.f.kit.click(added);
        EXPECT_EQ(host.model->selectedCount(), 0) << "an added card cannot be picked";
    }
}

TEST(MatchCatalogPicker, SelectionsAcrossRailsAndTypesAreAddedInLibraryOrder) {
    PickerHost host(kDesktop, mixedLibrary());
    QSignalSpy added(host.f.view, SIGNAL(added(QVariant)));
    host.f.click("match-catalog-tactic-t3");
    // t2 is a defense tactic, so its card can be clicked only after the tab changes. The pick of
    // t3 made under attack has to survive both switches.
    host.model->setPlayType("defense");
    host.f.kit.settle();
    host.f.click("match-catalog-tactic-t2");
    host.model->setPlayType("attack");
    host.f.kit.settle();
    host.f.click("match-catalog-tactic-t1");
    EXPECT_EQ(host.text("match-catalog-selected"), "3 selected");
    EXPECT_EQ(host.addLabel(), "Add 3 tactics");
    EXPECT_EQ(host.text("match-catalog-hint"), "3 tactics will be added to this match.");
    host.f.click("match-catalog-tactic-t1");  // tapping again deselects
    EXPECT_EQ(host.text("match-catalog-selected"), "2 selected");
    host.f.click("match-catalog-add");
    ASSERT_EQ(added.count(), 1);
    // The picks left were made in the order t3, t2, yet the signal carries t2 first because the
    // library lists it first.
    EXPECT_EQ(added.at(0).at(0).toStringList(), (QStringList{"t2", "t3"}));
}

TEST(MatchCatalogPicker, SearchFiltersAndClearFiltersKeepsTheSearchAndTab) {
    PickerHost host(kDesktop, mixedLibrary());
    host.model->setSearch("press");
    host.f.kit.settle();
    // "press" matches only t2, High press, which is a defense tactic. The attack tab is empty and
    // its message names that tab, while defenseCount still reports the match on the other one.
    EXPECT_EQ(host.text("match-catalog-empty"), "No attack tactics match those filters.");
    EXPECT_EQ(host.model->defenseCount(), 1);
    host.model->setSearch("zzz");
    host.f.kit.settle();
    // Nothing matches under either tab now, so the message drops the play type.
    EXPECT_EQ(host.text("match-catalog-empty"), "No tactics match those filters.");

    host.model->setSearch("");
    host.model->setPlayType("defense");
    host.model->applyFilter("usedIn");
    host.model->applyFilter("sortByName");
    EXPECT_EQ(host.model->query().usedIn, tactics::TacticLibraryUsedFilter::used);
    // The search is set after the filters so that clear has something to keep: it must reset
    // usedIn and the sort but leave "high" and the defense tab alone.
    host.model->setSearch("high");
    host.model->applyFilter("clear");
    EXPECT_EQ(host.model->query().usedIn, tactics::TacticLibraryUsedFilter::any);
    EXPECT_EQ(host.model->query().sort, tactics::TacticLibrarySort::recent);
    EXPECT_EQ(host.model->search(), "high");
    EXPECT_EQ(host.model->playType(), "defense");
}

TEST(MatchCatalogPicker, ASelectedTacticGoneFromTheLibraryStillCountsAsSelectedButIsNotAdded) {
    PickerHost host(kDesktop, mixedLibrary());
    host.f.click("match-catalog-tactic-t3");
    host.f.click("match-catalog-tactic-t1");
    // The new library holds t1 but not t3. The selection still remembers both, giving "2
    // selected", while the button counts only those it can find and offers to add 1.
    host.f.set("source",
               QVariant::fromValue(libraryOf({libraryTactic("t1", "Near-post flick", "corners", "attack")})));
    EXPECT_EQ(host.text("match-catalog-selected"), "2 selected");
    EXPECT_EQ(host.addLabel(), "Add 1 tactic");
    QSignalSpy closed(host.f.view, SIGNAL(closed()));
    host.f.click("match-catalog-cancel");
    host.f.click("match-catalog-close");
    // Cancel and close each emit the same signal once. The view does not take itself away on the
    // first, which is why the second button can still be clicked.
    EXPECT_EQ(closed.count(), 2);
}

}  // namespace
}  // namespace corvane::matches
