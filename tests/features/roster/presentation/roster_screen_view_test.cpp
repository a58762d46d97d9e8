/*
 * Drives the roster's QML screen through a real view model and repository and checks what shows,
 * what it says and what can be reached. The fixture stores five players, then each test builds a
 * model, publishes it to the QML engine, loads the screen at a chosen size and acts on the model
 * or on items found by object name. Lookups go through find for items of the loaded screen and
 * through anywhere for dialogs and sheets. Results are read back from the items, the model or the
 * stored player. Work finishes on later turns of the event loop, so many steps settle or wait
 * before they check.
 */
#include <QQmlContext>
#include <QTest>

#include "features/roster/presentation/roster_screen_model.h"
#include "shared/widgets/board/board_qml.h"
#include "tests/features/roster/data/player_fixture.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"

// Qt's build generates this function for the QML module Corvane.Roster, turning the dots of the
// URI into underscores. It is declared outside the namespaces because the generated symbol is
// global.
void qml_register_types_Corvane_Roster();

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::KitFixture;
using ::corvane::testing::waitUntil;

// One form of the screen: a window size and the two flags handed to the QML. The flags are not
// worked out from the size, so each row must keep the two in step.
struct Layout {
    const char* name;
    QSize size;
    bool phone;
    bool landscape;
};
// Some tests pick rows by position: 0 is the desktop, 1 the phone, 2 the phone on its side. A row
// inserted ahead of these would send them to another form. The last row has phone false, so only
// !phone && !landscape singles out the desktop.
const std::vector<Layout> kLayouts{
    {"desktop", {1280, 800}, false, false},
    {"phone", {390, 844}, true, false},
    {"phone-landscape", {844, 390}, false, true},
};

// The roster screen over a real roster in each layout; with CORVANE_SHOTS_DIR set, a screenshot of
// each layout in both themes goes there.
class RosterScreenViewTest : public PlayerRepositoryTest {
protected:
    // The base set-up runs first because it provides the repository used here. Each player is
    // created before the next, and the tests rely on the ids following that order: Ben Stone is
    // p2, Dan Arrow p4 and Eli Wall p5.
    void SetUp() override {
        PlayerRepositoryTest::SetUp();
        // Eli Wall has no shirt number, so every loaded squad also holds a player without one.
        const std::vector<std::pair<const char*, std::optional<std::int64_t>>> squad{
            {"Alex Keeper", 1},
            {"Ben Stone", 4},
            {"Cal Swift", 8},
            {"Dan Arrow", 9},
            {"Eli Wall", std::nullopt}};
        for (const auto& [name, number] : squad) {
            PlayerRepository::NewPlayer next = newPlayer(name, number);
            await(repository->create(next));
        }
        // Both registrations come before any engine loads QML that imports these types. SetUp runs
        // per test, so they repeat when several tests share a process.
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Roster();
    }

    // Returns a model over the team's live roster, already named and marked as found, so the
    // screen skips its loading state. Draining the events lets the first rows arrive. The caller
    // owns the model, and the QML holds only a pointer to it, so tests declare it before the
    // KitFixture: locals are destroyed in reverse, which takes the engine down first.
    std::unique_ptr<RosterScreenModel> modelOf(const std::string& teamId) {
        // The options can also carry a callback that archives the team. It is left out here, so
        // the test of that action builds its own model.
        auto model = std::make_unique<RosterScreenModel>(
            RosterScreenModel::Options{repository, repository->watchRoster(teamId), "football", en.get()});
        model->setTeamName("Riverside Rovers");
        model->setTeamFound(true);
        ::corvane::testing::drainEvents();
        return model;
    }

    // Publishes the model as a context property, then loads a small document that binds to it. The
    // property has to be set first, as the binding looks the name up while the screen is created.
    // For the phone row the flags read "phone: true; landscape: false". The compact flag is not
    // passed and keeps the screen's default. Callers treat a null result as a failed load and
    // print f.error.
    QQuickItem* load(KitFixture& f, RosterScreenModel& model, const Layout& layout) {
        f.engine().rootContext()->setContextProperty("testRosterModel", &model);
        const QByteArray body =
            QByteArray("import Corvane.Roster\nRosterScreen { rosterModel: testRosterModel; phone: ") +
            (layout.phone ? "true" : "false") + "; landscape: " + (layout.landscape ? "true" : "false") +
            " }";
        QQuickItem* root = f.load(body, layout.size);
        f.settle();
        return root;
    }

    // Swipes across the row by dx pixels, leftwards when negative. The assertion ends only this
    // helper and not the calling test, so callers check the row themselves beforehand.
    static void swipe(KitFixture& f, QQuickItem* row, qreal dx) {
        ASSERT_NE(row, nullptr);
        ::corvane::testing::swipeAcross(&f.window(), row, dx);
        f.settle();
    }
    /// Waits for the player's delete confirmation to show, then confirms.
    static void confirmDelete(KitFixture& f) {
        // The item is looked up again on each try, since the dialog appears only some time after
        // the swipe. One that exists but is still hidden does not count yet.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* confirm = f.anywhere("roster-delete-player-confirm");
            return confirm != nullptr && confirm->isVisible();
        }));
        f.click(f.anywhere("roster-delete-player-confirm"));
    }

    // Models receive a raw pointer to these texts, so the texts must outlive them. As a fixture
    // member they last until the test body, and the models in it, are gone.
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

TEST_F(RosterScreenViewTest, EachLayoutListsTheSquadAndTheSearchNarrowsIt) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // Model and engine are new for each layout, so a query or theme set in one pass cannot
        // leak into the next.
        const auto model = modelOf("t1");
        KitFixture f;
        ASSERT_NE(load(f, *model, layout), nullptr) << f.error;
        EXPECT_EQ(f.find("roster-title")->property("text").toString(), "Squad");
        ASSERT_NE(f.find("player-card-p1"), nullptr);
        // SetUp gives only a name and a number, so the CM comes from newPlayer's defaults.
        EXPECT_EQ(f.find("player-card-meta-p4")->property("text").toString(), QString::fromUtf8("#9 · CM"));
        // True for the desktop row alone. The two phone forms sort through the overflow menu or
        // the filters sheet instead.
        EXPECT_EQ(f.find("roster-sort")->isVisible(), !layout.phone && !layout.landscape);
        EXPECT_TRUE(f.find("roster-add-player")->isVisible());
        EXPECT_FALSE(f.find("roster-search-clear")->isVisible());
        f.saveShot(std::string("roster-") + layout.name + "-light");
        f.theme()->setDark(true);
        f.saveShot(std::string("roster-") + layout.name + "-dark");
        f.theme()->setDark(false);

        // None of the five names matches, so the list hides and the empty state speaks of the
        // search. An empty squad gets other words from the same item.
        model->setQuery("nobody");
        f.settle();
        EXPECT_TRUE(f.find("roster-search-clear")->isVisible());
        EXPECT_FALSE(f.find("roster-players")->isVisible());
        EXPECT_TRUE(f.find("roster-empty")->isVisible());
        EXPECT_EQ(f.find("roster-empty")->property("message").toString(), "No players match that search.");
        // The way back is tested from the item to the model: one click empties the query and
        // brings the list back.
        f.click(f.find("roster-search-clear"));
        EXPECT_EQ(model->query(), "");
        EXPECT_TRUE(f.find("roster-players")->isVisible());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

TEST_F(RosterScreenViewTest, TheHeroAndTheToolbarTakeTheFormOfEachLayout) {
    // A size with its flags, followed by what the screen should make of them. The logo is a width
    // in pixels, and the last four fields say whether the sort heading, the scrolling sort, the
    // hero's positions and the players header are visible.
    struct Case {
        const char* name;
        QSize size;
        bool phone, landscape, compact;
        int logo;
        bool sortHeading, stacked, positions, playersHeader;
    };
    // The two sort forms exclude each other, and the phone forms have neither. The compact and
    // phone rows both pass compact as true, yet the logo is 88 wide in one and 64 in the other, so
    // the phone flag wins over compact.
    const Case cases[] = {
        {"desktop", {1440, 900}, false, false, false, 112, true, false, true, false},
        {"tablet", {1024, 768}, false, false, false, 112, true, false, true, false},
        {"compact", {560, 900}, false, false, true, 88, false, true, true, false},
        {"phone", {390, 844}, true, false, true, 64, false, false, false, true},
        {"phone-landscape", {844, 390}, false, true, false, 52, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = modelOf("t1");
        // Set before loading, so the hero is created with its kit colour and the screenshots show
        // it.
        model->setTeamLook(QString(), QStringLiteral("#0A66D8"));
        KitFixture f;
        f.engine().rootContext()->setContextProperty("testRosterModel", model.get());
        // Written out here because load has no parameter for compact.
        const QByteArray body = QByteArray("import Corvane.Roster\nRosterScreen { rosterModel: testRosterModel; phone: ") +
                                (c.phone ? "true" : "false") + "; landscape: " + (c.landscape ? "true" : "false") +
                                "; compact: " + (c.compact ? "true" : "false") + " }";
        ASSERT_NE(f.load(body, c.size), nullptr) << f.error;
        EXPECT_EQ(f.find("team-hero-logo")->width(), c.logo);
        EXPECT_EQ(f.find("roster-sort-heading")->isVisible(), c.sortHeading);
        EXPECT_EQ(f.find("roster-sort-scroll")->isVisible(), c.stacked);
        const QQuickItem* positions = f.find("team-hero-positions");
        // This item may be absent as well as hidden, and both count as not shown. The neighbouring
        // checks read their items directly and so need them to exist.
        EXPECT_EQ(positions != nullptr && positions->isVisible(), c.positions);
        EXPECT_EQ(f.find("roster-players-header")->isVisible(), c.playersHeader);
        if (c.playersHeader) {
            EXPECT_EQ(f.find("roster-players-count")->property("text").toString(), "5 players");
        }
        // The scrolling page has a different name in landscape, so finding it tells which of the
        // two page forms was built.
        EXPECT_NE(f.find(c.landscape ? "squad-landscape-scroll" : "squad-scroll"), nullptr);
        f.saveShot(std::string("roster-hero-") + c.name + "-light");
        f.theme()->setDark(true);
        f.saveShot(std::string("roster-hero-") + c.name + "-dark");
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

TEST_F(RosterScreenViewTest, AnEmptySquadOffersTheFirstPlayerAndAViewerNoAdd) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // SetUp adds no player to t2, so the empty state shows from the start and without a query.
        const auto model = modelOf("t2");
        KitFixture f;
        ASSERT_NE(load(f, *model, layout), nullptr) << f.error;
        QQuickItem* empty = f.find("roster-empty");
        ASSERT_TRUE(empty->isVisible());
        EXPECT_EQ(empty->property("title").toString(), "Build your squad");
        EXPECT_EQ(empty->property("actionLabel").toString(), "Add first player");
        EXPECT_EQ(empty->property("icon").toString(), "groups");
        f.saveShot(std::string("roster-empty-") + layout.name + "-light");
        // Write access is withdrawn while the screen is open. The pointer to the empty state is
        // kept across the change, so the item has to update in place.
        model->setCanWrite(false);
        f.settle();
        EXPECT_FALSE(f.find("roster-add-player")->isVisible());
        EXPECT_FALSE(empty->property("showAction").toBool());
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

TEST_F(RosterScreenViewTest, AFullAndAnEmptySquadOverlapNothingAndKeepEveryControlInReachAtEverySize) {
    // Desktop windows down to a phone's sizes take the compact rules without a phone's platform.
    struct Case {
        const char* name;
        QSize size;
        bool phone, landscape, compact;
    };
    // The sizes 390x844 and 844x390 appear twice, once as a plain window and once with a phone
    // flag, so both forms are audited at the same size.
    const Case cases[] = {
        {"1440x900", {1440, 900}, false, false, false},  {"1024x768", {1024, 768}, false, false, false},
        {"390x844", {390, 844}, false, false, true},     {"844x390", {844, 390}, false, false, false},
        {"phone", {390, 844}, true, false, true},        {"phone-landscape", {844, 390}, false, true, false},
    };
    for (const Case& c : cases) {
        // Six cases with two teams each make twelve loads, each with its own model and engine.
        for (const char* team : {"t1", "t2"}) {
            SCOPED_TRACE(std::string(c.name) + " " + team);
            const auto model = modelOf(team);
            KitFixture f;
            f.engine().rootContext()->setContextProperty("testRosterModel", model.get());
            const QByteArray body =
                QByteArray("import Corvane.Roster\nRosterScreen { rosterModel: testRosterModel; phone: ") +
                (c.phone ? "true" : "false") + "; landscape: " + (c.landscape ? "true" : "false") +
                "; compact: " + (c.compact ? "true" : "false") + " }";
            QQuickItem* root = f.load(body, c.size);
            ASSERT_NE(root, nullptr) << f.error;
            f.settle();
            // Both audits return a list of findings instead of a yes or no, so a failure prints
            // what was found.
            const std::vector<std::string> faults = ::corvane::testing::layoutFaults(root, c.size);
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
            const std::vector<std::string> cut = ::corvane::testing::cutTexts(root);
            EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
            // The search leads with its icon inside the field.
            const QQuickItem* search = f.find("roster-search");
            const QQuickItem* icon = f.find("roster-search-icon");
            ASSERT_TRUE(icon != nullptr && icon->isVisible());
            // Both rectangles are mapped to scene coordinates, since each item's own start at its
            // own corner. The icon must lie wholly within the field.
            EXPECT_TRUE(search->mapRectToScene(QRectF(0, 0, search->width(), search->height()))
                            .contains(icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()))));
            // The team is a plain char pointer. Turning one side into a std::string compares the
            // text and not the addresses.
            const std::string shot = std::string("roster-window-") + c.name + (team == std::string("t1") ? "" : "-empty");
            f.saveShot(shot + "-light");
            f.theme()->setDark(true);
            f.saveShot(shot + "-dark");
            f.theme()->setDark(false);
            // The end of the page brings the last player, or the empty state's action, into the window.
            QQuickItem* page = f.find(c.landscape ? "squad-landscape-scroll" : "squad-scroll");
            ASSERT_NE(page, nullptr);
            // The furthest scroll offset is the content's height less the page's: 1500 in a page
            // of 844 gives 656. For content shorter than the page the difference is negative, and
            // max holds it at 0.
            page->setProperty("contentY", std::max(0.0, page->property("contentHeight").toReal() - page->height()));
            f.settle();
            const char* last = team == std::string("t1") ? "player-card-p5" : "roster-empty";
            EXPECT_TRUE(::corvane::testing::shownWhole(f.find(last), c.size)) << last << " stays out of reach";
            EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
        }
    }
}

TEST_F(RosterScreenViewTest, TheHeroCountsTheLinesAndItsMetricsToggleTheFilter) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const auto model = modelOf("t1");
        KitFixture f;
        ASSERT_NE(load(f, *model, layout), nullptr) << f.error;
        // Nothing has set a kind yet, so CLUB is what the model starts with. The switch to an
        // opponent comes at the end of the loop.
        EXPECT_EQ(f.find("team-hero-badge")->property("text").toString(), "CLUB");
        EXPECT_EQ(f.find("team-hero-name")->property("text").toString(), "Riverside Rovers");
        EXPECT_EQ(
            f.find("team-hero-squad")->property("text").toString(),
            layout.landscape ? QString("5 players") : QString::fromUtf8("Squad overview  •  5 players"));
        ASSERT_NE(f.find("hero-line-GK"), nullptr);  // every line, zeros included
        const QQuickItem* positions = f.find("team-hero-positions");
        EXPECT_EQ(positions != nullptr && positions->isVisible(), !layout.phone && !layout.landscape);
        f.click(f.find("hero-line-MF"));
        // The filter is read from the model's state, which shows that the click went all the way
        // through the hero's metric.
        EXPECT_TRUE(model->state().filter.isLineSelected("MF"));
        f.click(f.find("hero-line-MF"));  // a second tap clears it
        EXPECT_TRUE(model->state().filter.isEmpty());
        model->setTeamKind("opponent");
        f.settle();
        EXPECT_EQ(f.find("team-hero-badge")->property("text").toString(), "OPPONENT");
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

TEST_F(RosterScreenViewTest, ALongPressSelectsAndTheTitleCountsTheSelection) {
    const auto model = modelOf("t1");
    KitFixture f;
    ASSERT_NE(load(f, *model, kLayouts[0]), nullptr) << f.error;
    // The model is told directly, since the gesture itself is not under test. From here a tap on a
    // card changes the selection.
    model->longPress("p2");
    f.settle();
    EXPECT_EQ(f.find("roster-title")->property("text").toString(), "1 selected");
    EXPECT_TRUE(f.find("player-card-check-p2")->isVisible());
    EXPECT_TRUE(f.find("player-card-check-p2")->property("checked").toBool());
    f.click(f.find("player-card-p3"));  // a tap while selecting toggles
    EXPECT_EQ(model->selectedCount(), 2);
    EXPECT_FALSE(f.find("roster-add-player")->isVisible());
    EXPECT_FALSE(f.find("team-archive")->isVisible());  // the team's actions give way to the selection's
    f.saveShot("roster-selecting-desktop-light");

    // Select all, then Delete asks and archives the two players still selected after a toggle.
    EXPECT_EQ(f.find("roster-select-all")->property("label").toString(), "Select all");
    // With two of five selected the button still selects all. Once all five are, the same button
    // clears, and its label tells which of the two a click will do.
    f.click(f.find("roster-select-all"));
    EXPECT_EQ(f.find("roster-select-all")->property("label").toString(), "Clear selection");
    f.click(f.find("roster-select-all"));
    EXPECT_EQ(model->selectedCount(), 0);
    // An empty selection leaves the button disabled, so there is nothing to confirm.
    EXPECT_FALSE(f.find("roster-delete-selection")->isEnabled());
    model->toggleSelected("p2");
    f.settle();
    f.click(f.find("roster-delete-selection"));
    ASSERT_NE(f.anywhere("roster-remove-confirm"), nullptr);
    EXPECT_EQ(f.anywhere("roster-remove-dialog-message")->property("text").toString(),
              "Remove Ben Stone from this squad?");
    f.click(f.anywhere("roster-remove-confirm"));
    // The archive runs asynchronously, so the player is read only after the model has left
    // selection mode.
    ASSERT_TRUE(waitUntil([&] { return !model->selecting(); }));
    EXPECT_TRUE(player("p2").isArchived);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST_F(RosterScreenViewTest, TheAppBarArchivesTheTeamAfterAskingAndWaitsForAMissingTeam) {
    int archived = 0;
    // Not built by modelOf, because this test needs the archive callback and a team that is not
    // yet marked as found.
    auto model = std::make_unique<RosterScreenModel>(
        RosterScreenModel::Options{repository, repository->watchRoster("t1"), "football", en.get(), [&] {
                                       // Counts the calls and returns a future that is already
                                       // finished, so the model can go on without any database
                                       // write.
                                       ++archived;
                                       return QtFuture::makeReadyFuture();
                                   }});
    model->setTeamName("Riverside Rovers");
    KitFixture f;
    ASSERT_NE(load(f, *model, kLayouts[0]), nullptr) << f.error;
    // Until the team is found only "Team" and the progress show.
    EXPECT_EQ(f.find("roster-title")->property("text").toString(), "Team");
    // The name was set before loading, yet it stays out of the title: being found is what counts.
    EXPECT_TRUE(f.find("roster-loading")->isVisible());
    EXPECT_FALSE(f.find("squad-scroll")->isVisible());
    EXPECT_FALSE(f.find("team-archive")->isVisible());

    model->setTeamFound(true);
    f.settle();
    EXPECT_FALSE(f.find("roster-loading")->isVisible());
    bool removed = false;
    // Connected before the click, so the signal cannot slip past.
    QObject::connect(model.get(), &RosterScreenModel::teamRemoved, [&] { removed = true; });
    f.click(f.find("team-archive"));
    EXPECT_EQ(f.anywhere("team-archive-dialog-message")->property("text").toString(),
              "Archive Riverside Rovers and remove it from this library?");
    f.saveShot("roster-archive-dialog-desktop-light");
    f.click(f.anywhere("team-archive-confirm"));
    ASSERT_TRUE(waitUntil([&] { return removed; }));
    EXPECT_EQ(archived, 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST_F(RosterScreenViewTest, ASwipedPlayerLeavesOnlyOnceTheArchiveIsStored) {
    // One player of the squad for each layout: the archive of one stays.
    const std::vector<std::tuple<Layout, const char*, const char*, const char*>> cases{
        {kLayouts[0], "p2", "player-swipe-Ben Stone-4", "Ben Stone"},
        {kLayouts[1], "p3", "player-swipe-Cal Swift-8", "Cal Swift"},
        {kLayouts[2], "p4", "player-swipe-Dan Arrow-9", "Dan Arrow"},
    };
    for (const auto& [layout, id, key, name] : cases) {
        SCOPED_TRACE(layout.name);
        const auto model = modelOf("t1");
        KitFixture f;
        ASSERT_NE(load(f, *model, layout), nullptr) << f.error;
        QQuickItem* row = f.find(key);
        ASSERT_NE(row, nullptr);
        // The part of the row that slides. Its x is the distance moved, so 0 means it is at rest.
        QQuickItem* surface = KitFixture::find(row, "swipe-surface");

        // Cancelled, the row slides back.
        swipe(f, row, -row->width() * 0.6);
        ASSERT_TRUE(waitUntil([&] { return f.anywhere("roster-delete-player-confirm") != nullptr; }));
        EXPECT_EQ(f.anywhere("roster-delete-player-dialog-message")->property("text").toString(),
                  QStringLiteral("Remove %1 from this squad?").arg(QString::fromUtf8(name)));
        f.saveShot(std::string("roster-swipe-dialog-") + layout.name + "-light");
        f.click(f.anywhere("roster-delete-player-confirm-cancel"));
        // Both conditions are needed: the surface is back at its place and the row no longer waits
        // for an answer.
        ASSERT_TRUE(waitUntil([&] { return surface->x() == 0 && !row->property("waiting").toBool(); }));
        EXPECT_FALSE(player(id).isArchived);

        // A refused archive keeps the row where it was (also on wide layouts).
        setRole("viewer");
        // Only the fixture's role has changed, not the model's canWrite. The swipe and the dialog
        // therefore still work, and the refusal comes from the write.
        swipe(f, row, -row->width() * 0.6);
        confirmDelete(f);
        ASSERT_TRUE(waitUntil([&] { return surface->x() == 0 && !row->property("waiting").toBool(); }));
        EXPECT_FALSE(row->property("removed").toBool());
        EXPECT_FALSE(player(id).isArchived);
        setRole("editor");

        swipe(f, row, -row->width() * 0.6);
        confirmDelete(f);
        // The id is a structured binding, which C++17 does not let a lambda capture by default.
        // Naming it in an init capture gets round that.
        ASSERT_TRUE(waitUntil([&, &id = id] { return player(id).isArchived; }));
        // The card leaves the screen separately from the stored change, so it gets its own wait.
        ASSERT_TRUE(waitUntil([&, &id = id] {
            return f.find(QStringLiteral("player-card-%1").arg(QString::fromUtf8(id)).toUtf8().constData()) ==
                   nullptr;
        }));
    }
}

TEST_F(RosterScreenViewTest, ThePhoneMenuSortsAndImportsAndTheSheetAppliesOnlyOnShow) {
    const auto model = modelOf("t1");
    model->setLinked(true);
    model->setOnline(false);
    KitFixture f;
    ASSERT_NE(load(f, *model, kLayouts[1]), nullptr) << f.error;
    EXPECT_FALSE(f.find("roster-import")->isVisible());  // on phones the import is in the menu
    EXPECT_TRUE(f.find("roster-filters")->isVisible());
    QQuickItem* overflow = f.find("roster-overflow");
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->property("tooltip").toString(), "More");
    const QVariantList entries = overflow->property("entries").toList();
    // A fatal check, because the entry at index 3 is read next.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[3].toMap().value("value").toString(), "import");
    EXPECT_FALSE(entries[3].toMap().value("enabled").toBool());  // offline
    // Raises the menu's signal by name, with the argument as a QVariant, so the choice is tested
    // without opening the menu.
    QMetaObject::invokeMethod(overflow, "selected", Q_ARG(QVariant, QVariant(QStringLiteral("name"))));
    EXPECT_EQ(model->sort(), "name");

    // The kit's sheet, at most 640 wide and 80 % high; a drag down by its handle drops the draft.
    f.click(f.find("roster-filters"));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("roster-filters-sheet") != nullptr; }));
    // The sheet slides in, and both the measurements and the drag need it to have come to rest.
    f.settleTransitions();
    QQuickItem* frame = f.anywhere("app-bottom-sheet");
    ASSERT_NE(frame, nullptr);
    EXPECT_LE(frame->width(), 640);
    // The limit applies to the item two parents above the frame. In a window 844 high it is 675.2,
    // with half a pixel allowed for rounding.
    EXPECT_LE(frame->parentItem()->parentItem()->height(), f.window().height() * 0.8 + 0.5);
    // The draft now says position while the model still says name, so the check after the drag can
    // tell a dropped draft from an applied one.
    f.anywhere("roster-filters-sheet")->property("sheetModel").value<RosterFilterSheetModel*>()->setSort("position");
    QQuickItem* strip = f.anywhere("sheet-drag-strip");
    ASSERT_NE(strip, nullptr);
    const QPoint handle = strip->mapToScene(QPointF(strip->width() / 2, 10)).toPoint();
    f.drag(handle, handle + QPoint(0, 300));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("roster-filters-sheet") == nullptr; }));
    EXPECT_EQ(model->sort(), "name");

    // The sheet edits a draft; Show applies the line and the sort together.
    f.click(f.find("roster-filters"));
    ASSERT_TRUE(waitUntil([&] { return f.anywhere("roster-filters-sheet") != nullptr; }));
    f.saveShot("roster-filters-phone-light");
    RosterFilterSheetModel* sheet =
        f.anywhere("roster-filters-sheet")->property("sheetModel").value<RosterFilterSheetModel*>();
    ASSERT_NE(sheet, nullptr);
    sheet->setSort("number");
    EXPECT_EQ(model->sort(), "name");
    sheet->apply();
    EXPECT_EQ(model->sort(), "number");
    // A closed sheet may be destroyed or merely hidden, and either ends the wait.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* body = f.anywhere("roster-filters-sheet");
        return body == nullptr || !body->isVisible();
    }));

    // In landscape the filters button is outlined with its tune icon and label, and the segmented
    // sort gives way to it; the row reads search, filters, add, import.
    KitFixture wide;
    // A second engine shows the same model while the first is still alive, so the link and the
    // offline state carry over.
    ASSERT_NE(load(wide, *model, kLayouts[2]), nullptr) << wide.error;
    QQuickItem* filters = wide.find("roster-filters");
    EXPECT_EQ(filters->property("label").toString(), "Filters");
    EXPECT_EQ(filters->property("icon").toString(), "tune");
    EXPECT_FALSE(wide.find("roster-sort")->isVisible());
    EXPECT_FALSE(wide.find("roster-overflow")->isVisible());
    EXPECT_TRUE(wide.find("roster-import")->isVisible());
    // The left edge in scene coordinates, so that items with different parents can be compared.
    const auto xOf = [&](const char* name) { return wide.find(name)->mapToScene(QPointF(0, 0)).x(); };
    EXPECT_LT(xOf("roster-search"), xOf("roster-filters"));
    EXPECT_LT(xOf("roster-filters"), xOf("roster-add-player"));
    EXPECT_LT(xOf("roster-add-player"), xOf("roster-import"));

    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane::roster::testing
