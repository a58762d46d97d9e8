// The library and details screens offscreen, as the router shows them, over a real database.
// With CORVANE_SHOTS_DIR set, each loaded screen is also saved there as a PNG (run under Xvfb on
// the xcb platform to see the screens as a coach does).
#include "features/tactics/presentation/library/tactic_library_screens.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "app/bootstrap.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/layout/app_ui_adapter.h"
#include "core/sports/sport_registry.h"
#include "core/storage/shared_preferences.h"
#include "core/sync/sync_revision.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/sharing/presentation/sharing_screens.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/library/tactic_play_type_style.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/theme_object.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/tactics/shared_tactic.h"
#include "tests/support/layout_audit.h"
#include "tests/support/picture_match.h"
#include "tests/support/screen_harness.h"
#include "tests/support/swipe_gesture.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::shotsDark;
using ::corvane::testing::waitUntil;

// The rows the helpers write all carry this one moment as both their creation and update time, so
// no test can tell two tactics apart by age. One test also uses it as a deletion time, where any
// moment marks the row as deleted.
const Timestamp kScreenStart = time::fromDatabaseSeconds(1'750'000'000);

using ScreenCase = ::corvane::testing::FormFactor;
// The tests pick forms by index: 0 is the desktop, 1 the tablet, 2 the upright phone and 3 the
// phone held sideways. Add new forms at the end, or kSizes[2] quietly becomes another form and a
// phone test runs on the wrong one.
const std::vector<ScreenCase> kSizes{
    {"desktop", {1280, 800}, TargetPlatform::gnuLinux},
    ::corvane::testing::kTablet,
    ::corvane::testing::kPhone,
    ::corvane::testing::kPhoneLandscape,
};

/// A container over a database file with one football workspace, the catalog in English, and the
/// screens installed into an offscreen window that the layout adapter follows.
class LibraryScreens : public ::corvane::testing::ScreenHarness {
public:
    /// With `withoutWorkspace`, no workspace is active and the app runs with that configuration.
    LibraryScreens(WorkspaceRole role, const ScreenCase& size, bool dark = false,
                   std::optional<AppConfig> withoutWorkspace = std::nullopt,
                   std::vector<ProviderOverride> extra = {})
        : ScreenHarness(size, dark) {
        // The workspace row goes in before a test can add anything, because addTactic and addClub
        // store rows that carry the id "w1".
        await(database->insert(
            db::WorkspacesCompanion::insert("w1", "Club", "coach", kScreenStart, kScreenStart)));
        // Without a configuration from the test the app starts with a default AppConfig, and its
        // preferences live in memory, so nothing carries over from one test to the next.
        BootstrapOutcome outcome{withoutWorkspace.value_or(AppConfig{}), SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // The lambda captures its own copy of the shared pointer, so the container and the test
        // work on the same open database: a row the test writes reaches the screen through the
        // providers' own streams.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        // When withoutWorkspace is set the access value is a default-constructed WorkspaceAccess,
        // and the role passed to the constructor then has no effect.
        overrides.push_back(workspaceAccessProvider.overrideWithValue(WorkspaceAccessNotifier(
            withoutWorkspace ? WorkspaceAccess() : ::corvane::testing::workspaceAccessAs(role))));
        // What other coaches share with the user comes from the test.
        overrides.push_back(
            sharing::sharedTacticsProvider.overrideWith([t = sharedTactics](ProviderRef&) { return t; }));
        // Like the shared tactics above, the inbox is captured as a shared pointer. The provider
        // hands out the very object that share() fills, so a test can change what is shared while
        // the screen is already up.
        overrides.push_back(
            sharing::sharedTacticInboxProvider.overrideWith([i = sharedInbox](ProviderRef&) { return i; }));
        // A test's own overrides join the list last, after the ones this constructor sets up. They
        // have to be in it before the container is built from it on the next line.
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container = ::corvane::testing::containerOnEventLoop(std::move(overrides));
        styleApp(*catalog);
        // Navigation is only recorded, not carried out: each callback appends the location to its
        // own list, so a test can tell a go from a push. The lambdas hold `this`, which ties the
        // installed screens to the lifetime of this object.
        TacticLibraryScreens::Navigation navigation{
            .go = [this](const std::string& location) { gone.push_back(location); },
            .push = [this](const std::string& location) { pushed.push_back(location); },
            .pop =
                [this] {
                    // The count is how a test learns that a page closed itself. Returning true
                    // tells the screen that the pop took place.
                    ++pops;
                    return true;
                },
            .pushForResult =
                [this](const std::string& location) {
                    // The answer is ready at once and names the tactic "t-photo", as if the photo
                    // screen had stored one and returned its id. The create test later expects a
                    // push to "/tactics/t-photo" from it.
                    pushedForResult.push_back(location);
                    return QtFuture::makeReadyFuture(std::optional<std::string>("t-photo"));
                },
        };
        // The last argument is a callback that reads `online` when it is called, not a copy of its
        // value, so a test may flip the field between two actions on a loaded screen.
        installTacticLibraryScreens(qml.engine(), *container, *catalog, std::move(navigation),
                                    [this] { return online; });
        // The page shown without a workspace is drawn by the workspace module's placeholder, so
        // its screens are installed here. Tests with a workspace get them through watchWarnings
        // when they need them.
        if (withoutWorkspace) {
            installWorkspaceScreens(qml.engine(), *container, *catalog, catalog.get());
        }
    }
    // close() has to run here and not be left to the base class: the container, catalog and
    // database are members of this class and are already destroyed by the time the base destructor
    // starts.
    ~LibraryScreens() { close(); }

    /// Collects every QML warning from now on, with the workspace screens the page's placeholder
    /// reads installed, so that any warning is the library's own.
    void watchWarnings() {
        // Installing comes before collecting, so the list starts with the page already able to
        // find what its placeholder reads. Call this before load(), as the tests here do, or
        // warnings raised while the page is built are missed.
        installWorkspaceScreens(qml.engine(), *container, *catalog, catalog.get());
        collectWarnings();
    }

    // Tactics default to the attack type, the tab the library opens on. Without a category they
    // gather in one rail, which is why many tests read their cards from cardsAt(0).
    void addTactic(const std::string& id, const std::string& name, const std::string& playType = "attack",
                   std::optional<std::string> category = std::nullopt) {
        db::TacticsCompanion tactic{.id = id,
                                    .workspaceId = std::string("w1"),
                                    .name = name,
                                    .playType = playType,
                                    .createdAt = kScreenStart,
                                    .updatedAt = kScreenStart};
        // The category is set only when one is given; otherwise the field stays unset in the
        // companion and the insert leaves it to the table.
        if (category) {
            tactic.category = *category;
        }
        await(database->insert(tactic));
    }
    void addPlayer(const std::string& id, const std::string& tacticId, double x, double y) {
        // The row is a plain aggregate filled by position, so the values must follow the order of
        // the struct's fields. Each player is on the "own" side, and x and y are canonical board
        // coordinates; the tests use fractions such as 0.5 for the middle.
        db::TacticPlacement row{id,  tacticId, std::nullopt, "own",       std::nullopt, x, y,
                                0.0, 0,        kScreenStart, kScreenStart};
        await(database->insertRow(row));
    }

    /// A club of the workspace: the active team, whose kits the previews wear.
    void addClub(const std::string& id, std::uint32_t kit, std::uint32_t goalkeeperKit) {
        // Previews take their marker colours from this team, and the kits reach the cards later
        // than the tactics do. A test that compares pictures has to wait for them first.
        db::TeamsCompanion team =
            db::TeamsCompanion::insert(id, "football", "Rovers", kScreenStart, kScreenStart);
        team.workspaceId = std::string("w1");
        // Kit colours are opaque ARGB values, whose top byte pushes them past a signed 32-bit
        // integer: 0xFFC62828 is 4,291,176,488. They are widened to 64 bits before being stored,
        // so they stay positive.
        team.kitColor = std::int64_t{kit};
        team.gkKitColor = std::int64_t{goalkeeperKit};
        // Waiting for the insert means the row is stored when the helper returns, so a screen
        // loaded next finds the team on its first read.
        await(database->insert(team));
    }
    /// The names of the cards that exist (shown or not), in the tree under the screen; a card's own
    /// parts named after it are not cards.
    QStringList cardsMade() const {
        QStringList names;
        // The walk follows childItems, the visual tree, because a view's delegates hang under its
        // content item there and need not be QObject children of the screen. It is a std::function
        // so that the lambda can call itself.
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            // Two tests make a card: the name prefix and a tacticId property. An item that
            // declares no such property gives an invalid QVariant, which drops parts like
            // "tactic-card-edit-age" that share the prefix.
            if (at->objectName().startsWith(QLatin1String("tactic-card-")) &&
                at->property("tacticId").isValid()) {
                names.append(at->objectName());
            }
            for (QQuickItem* child : at->childItems()) {
                visit(child);
            }
        };
        // The names come in tree order, parents before children, which need not be the order of
        // the rows. Tests therefore look for names or compare whole lists and do not read a
        // position as a row number.
        visit(root);
        return names;
    }

    /// Tactics of another coach's workspace, each shared with the user by Sam Reed ("sam").
    void share(const std::vector<std::pair<std::string, std::string>>& tactics) {
        // Each pair gives two records under one id, the tactic row and the inbox entry naming who
        // shared it. For "s1" the entry's own id is "share-s1" and its content id "s1", which is
        // what ties the two together.
        std::vector<db::Tactic> rows;
        std::vector<sharing::SharedContent> entries;
        for (const auto& [id, name] : tactics) {
            rows.push_back(::corvane::testing::sharedTactic(id, name, kScreenStart));
            entries.push_back({"share-" + id, id, sharing::PublicProfile{"u2", "sam", "Sam Reed"}});
        }
        // Both streams are replaced, not added to, so a second call states the full new contents
        // and share({}) empties the inbox. They are set one after the other, so a screen may
        // briefly see the new rows beside the old entries.
        sharedTactics->set(std::move(rows));
        sharedInbox->set(std::move(entries));
    }
    /// The screen as the app's route shows it, with the sharing module's bell, scope toggle, preview
    /// tag and sharer line.
    bool loadRoute() {
        // The sharing module must be installed before the route is loaded, as the route's QML
        // draws its bell, toggle and badges from it. The navigation callbacks do nothing here, so
        // locations opened by those parts do not land in the recorded lists.
        sharing::installSharingScreens(qml.engine(), *container, *catalog,
                                       {[](const std::string&) {}, [](const std::string&) {},
                                        [] {
                                            return true;
                                        }});
        return load("qrc:/corvane/qml/Corvane/App/screens/TacticsLibraryRoute.qml");
    }
    TacticLibraryScreenModel* model() {
        // The result is null until the library screen exists, and also when its model property
        // holds another type. Tests that write model()->... do so after an asserted load for this
        // reason.
        QQuickItem* screen = item("tactics-library-screen");
        return screen != nullptr ? screen->property("model").value<TacticLibraryScreenModel*>() : nullptr;
    }

    /// Loads `screen` in a wrapper that hands the adapter its window.
    bool load(const char* screen, const QString& inputs = QStringLiteral("({})")) {
        // `inputs` is a piece of JavaScript placed inside an object literal: "({ tacticId: \"a1\"
        // })" becomes { inputs: ({ tacticId: "a1" }) }. The inner parentheses make the braces an
        // object and not a block.
        return showInLoader(QString::fromLatin1(screen), QStringLiteral("{ inputs: %1 }").arg(inputs));
    }

    // These two stream values are held by shared pointer because the provider overrides keep
    // copies. They are initialised before the constructor's body, where those copies are captured.
    std::shared_ptr<sharing::StreamValue<std::vector<db::Tactic>>> sharedTactics =
        std::make_shared<sharing::StreamValue<std::vector<db::Tactic>>>(std::vector<db::Tactic>{});
    std::shared_ptr<sharing::StreamValue<std::vector<sharing::SharedContent>>> sharedInbox =
        std::make_shared<sharing::StreamValue<std::vector<sharing::SharedContent>>>(
            std::vector<sharing::SharedContent>{});
    ::corvane::testing::TempDatabase file;
    // `file` has to be declared above this line, since its open() gives the database. Members are
    // destroyed in reverse, so the container goes before the database, and the database before the
    // file it lives in.
    std::shared_ptr<AppDatabase> database = file.open();
    // Left empty at first: the container needs the full list of overrides, which is put together
    // only in the constructor's body.
    std::unique_ptr<ProviderContainer> container;
    // The catalog exists before the constructor's body uses it, and the screens hold on to this
    // one object. Setting its locale therefore changes the language of a page, before or after it
    // is loaded.
    std::unique_ptr<AppCatalog> catalog = ::corvane::testing::englishCatalog();
    std::vector<std::string> gone;
    std::vector<std::string> pushed;
    /// What the cloud-features check answers.
    bool online = false;
    // Kept apart from `pushed`, because the photo flow fills both: first the photo screen opened
    // for its result, then the editor pushed with the id that came back.
    std::vector<std::string> pushedForResult;
    int pops = 0;
};

TEST(TacticLibraryScreen, EverySizeShowsTheCardsAndTheWritersButtons) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.label);
        // A new harness for each size gives each form its own database and window, so no rows,
        // filters or scroll positions pass from one form to the next.
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addClub("c1", 0xFFC62828, 0xFF212121);
        screens.addTactic("a1", "High press");
        screens.addTactic("a2", "Overload left");
        screens.addTactic("d1", "Low block", "defense");
        screens.addPlayer("p1", "a1", 0.5, 0.5);
        screens.addPlayer("p2", "a1", 0.3, 0.6);
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        // Cards arrive from a database stream, so they are awaited. The checks for absent things
        // below mean something only after this, as before it nothing would be visible at all.
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
        EXPECT_NE(screens.visible("tactic-card-a2"), nullptr);
        EXPECT_EQ(screens.visible("tactic-card-d1"), nullptr) << "the defense tab is not shown";
        EXPECT_NE(screens.visible("tactics-new"), nullptr);
        EXPECT_NE(screens.visible("tactics-select"), nullptr);
        // An Android form narrower than 900 counts as a phone, which covers it held either way; a
        // wider one is the tablet. The desktop is no phone at any width.
        const bool phone = size.platform == TargetPlatform::android && size.size.width() < 900;
        // The side filter stands in the bar from a width of 1024 and not on phones. At 1280 the
        // desktop gives true on both sides of the comparison; on a phone both are false, as its
        // filters live in a sheet.
        EXPECT_EQ(screens.visible("tactics-filter-side") != nullptr, !phone && size.size.width() >= 1024);
        QQuickItem* preview = screens.item("tactic-preview-a1");
        ASSERT_NE(preview, nullptr);
        // The placements arrive on a stream of their own.
        EXPECT_TRUE(waitUntil([&] { return preview->property("markerKeys").toStringList().size() == 2; }));
        const QStringList markers = preview->property("markerKeys").toStringList();
        EXPECT_TRUE(markers.contains("tactic-preview-marker-p1"));
        screens.shoot("library-grid");

        // The model is reached as a plain QObject and called by name, the way QML would call it,
        // so setListLayout must stay invokable with a single bool.
        auto* model = screens.item("tactics-library-screen")->property("model").value<QObject*>();
        QMetaObject::invokeMethod(model, "setListLayout", Q_ARG(bool, true));
        const double rowHeight = phone ? 88 : 148;
        // Waiting for the exact row height is how the test knows the switch has finished: the same
        // card is there in both layouts and only its height tells them apart. It may be missing
        // for a moment while the view lays out again, hence the null check.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* card = screens.visible("tactic-card-a1");
            return card != nullptr && card->height() == rowHeight;
        }));
        screens.shoot("library-list");
    }
}

// Held sideways the filters button is the outlined "Filters" text button, upright the tune icon;
// each phone rail's title carries its count in a pill, and held sideways the result text too.
// The cards' previews are painted off the page, once for what they draw: each shows its tactic's
// board as the library draws it, a rename paints nothing, and a moved player paints only its own
// tactic's picture again.
TEST(TacticLibraryScreen, EachPreviewShowsItsBoardAndOnlyAChangeThatShowsPaintsItAgain) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0], shotsDark());
    // Strong kit colours, unlike each other, make a preview painted with the wrong kit show up in
    // the picture comparison.
    screens.addClub("c1", 0xFFC62828, 0xFF212121);
    for (const char* id : {"a1", "a2", "a3"}) {
        screens.addTactic(id, std::string("Tactic ") + id);
    }
    // Three boards that differ: one player on a1, two on a2 and none on a3. A preview showing a
    // neighbour's board, or an empty one, would fail the comparison.
    screens.addPlayer("p1", "a1", 0.5, 0.5);
    screens.addPlayer("p2", "a2", 0.3, 0.6);
    screens.addPlayer("p3", "a2", 0.6, 0.4);
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a3") != nullptr; }));
    // The three tactics have no category, so they share the first rail, and this one model holds
    // all their cards.
    TacticLibraryCardModel* cards = screens.model()->railsModel().cardsAt(0);
    // The team's kits come on a stream of their own.
    ASSERT_TRUE(waitUntil([&] { return cards->kits().own.primary == 0xFFC62828; }));
    // A preview that does not exist yet counts as not painted, so the wait cannot end early just
    // because there is nothing to ask.
    const auto painted = [&] {
        for (const char* id : {"a1", "a2", "a3"}) {
            QQuickItem* preview = screens.item(QString("tactic-preview-") + id);
            if (preview == nullptr || preview->property("painting").toBool()) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(waitUntil(painted));
    // The cache is counted only after the kits have arrived and the pictures are done. Kits coming
    // in later would paint all three boards again and blur what the later comparisons measure.
    TacticPreviewCache& cache = engineSingleton<TacticLibraryScreens>(&screens.qml.engine())->previewCache();
    const int paints = cache.paintedCount();

    // One frame is grabbed for the three comparisons and the cards are cut out of it, so they all
    // show the same moment.
    const QImage window = screens.qml.window().grabWindow();
    for (const char* id : {"a1", "a2", "a3"}) {
        SCOPED_TRACE(id);
        QQuickItem* preview = screens.item(QString("tactic-preview-") + id);
        // The preview's place is taken in the window's logical coordinates and rounded to whole
        // units; its size is also the size the expected picture is drawn at.
        const QRect box = preview->mapRectToScene(QRectF(0, 0, preview->width(), preview->height())).toRect();
        const TacticLibraryItem* item = cards->itemAt(cards->rowOf(id));
        ASSERT_NE(item, nullptr);
        // The board as stored, read apart from the screen's own read of it.
        const db::Tactic stored =
            await(screens.database->selectSingle(db::Query<db::TacticsTable>().where(db::TacticsTable::id.equals(id))));
        // Players are read in their display order, so that the expected picture draws overlapping
        // markers in a fixed order and not in whichever one the database happens to return.
        const TacticLibraryBoard board{
            stored.cameraConfig, stored.markerAppearance,
            await(screens.database->select(db::Query<db::TacticPlacementsTable>()
                                               .where(db::TacticPlacementsTable::tacticId.equals(id))
                                               .orderBy(db::TacticPlacementsTable::displayOrder.asc())))};
        // The expected picture comes from the same renderer, called directly with the stored
        // board. The test thus checks that the card shows the right board at the right size and
        // place, not how a board is drawn.
        const QImage drawn =
            TacticLibraryPreview::render(*item, board, cards->kits(), box.size(), window.devicePixelRatio());
        // The grabbed frame is in device pixels, so the corner is scaled by the window's ratio: at
        // a ratio of 2 a card at (10, 20) starts at pixel (20, 40). The size comes from the drawn
        // image, which is already in device pixels.
        const QRect pixels(box.topLeft() * window.devicePixelRatio(), drawn.size());
        ::corvane::testing::expectSamePicture(std::string("library-preview-") + id, drawn,
                                              window.copy(pixels));
    }

    await(screens.database->update(db::TacticsCompanion{.name = std::string("Renamed")},
                                   db::TacticsTable::id.equals(std::string("a1"))));
    // The new title proves that the change has reached the cards. Without this wait the paint
    // count would be compared before anything could have been painted, and the check would pass
    // for nothing.
    ASSERT_TRUE(waitUntil([&] { return screens.item("tactic-card-a1")->property("title").toString() == "Renamed"; }));
    screens.settle();
    EXPECT_EQ(cache.paintedCount(), paints) << "a new name draws the same board";

    // p2 stands on a2 beside p3, so one moved player should cost one new picture, although the
    // tactic has two players and the rail three cards.
    await(screens.database->update(db::TacticPlacementsCompanion{.canonicalX = 0.7},
                                   db::TacticPlacementsTable::id.equals(std::string("p2"))));
    // Both halves are needed: painted() is already true before the change arrives, and the count
    // alone could rise while a preview is still being painted. Settling afterwards gives a surplus
    // paint time to show in the count.
    ASSERT_TRUE(waitUntil([&] { return cache.paintedCount() > paints && painted(); }));
    screens.settle();
    EXPECT_EQ(cache.paintedCount(), paints + 1) << "only the moved player's tactic is painted again";
}

// A card swiped away and deleted leaves its delegate to the grid, which fills it with the tactic
// that moves up: that card shows at rest, not slid out with the one deleted.
TEST(TacticLibraryScreen, ACardReusedAfterASwipedDeleteShowsItsTacticAtRest) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    screens.watchWarnings();
    // Twelve tactics with ids t100 to t111. Numbers from 100 up all have three digits, so the ids
    // sort as text in the order they were made.
    for (int i = 0; i < 12; ++i) {
        screens.addTactic("t" + std::to_string(100 + i), "Tactic " + std::to_string(i));
    }
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-t100") != nullptr; }));
    // The list layout is set on the model directly; the swipe is then made on one full row of it.
    screens.model()->setListLayout(true);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* card = screens.visible("tactic-card-t100");
        return card != nullptr && card->height() == 148;
    }));
    screens.settle();
    // The cards made before the delete are the yardstick: a grid that reuses the freed delegate
    // has no more of them afterwards.
    const QStringList before = screens.cardsMade();
    // The spy is attached before the swipe, so the request cannot slip by between the gesture and
    // the first look at the count.
    QSignalSpy confirms(screens.model(), &TacticLibraryScreenModel::confirmRequested);
    QQuickItem* row = screens.visible("tactic-swipe-t100");
    ASSERT_NE(row, nullptr);
    ::corvane::testing::swipeAcross(&screens.qml.window(), row, -row->width() * 0.8);
    ASSERT_TRUE(waitUntil([&] { return confirms.count() == 1; }));
    // The answer goes straight to the model, which skips the dialog and leaves the swiped row as
    // the gesture left it, slid aside, when the delete starts.
    screens.model()->answerConfirm(true);
    // Twelve less one: the model has dropped the row. The transitions still have to settle before
    // positions are read, or a card caught on its way would look slid out.
    ASSERT_TRUE(waitUntil([&] { return screens.model()->railsModel().cardsAt(0)->count() == 11; }));
    screens.settleTransitions();
    EXPECT_EQ(screens.item("tactic-card-t100"), nullptr);
    const QStringList after = screens.cardsMade();
    EXPECT_FALSE(after.isEmpty());
    EXPECT_LE(after.size(), before.size()) << "the grid made no card for the tactic that moved up";
    for (const QString& name : after) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* card = screens.visible(name);
        ASSERT_NE(card, nullptr);
        // Each remaining card is looked at, not just the one that moved up, because which tactic
        // gets the freed delegate is the grid's choice.
        QQuickItem* surface = ::corvane::testing::findItem(card, "swipe-surface");
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->x(), 0.0);
        // The swipe item's own flag must be cleared along with its position. A card that kept it
        // would sit at x = 0 and still count as removed.
        EXPECT_FALSE(surface->parentItem()->property("removed").toBool());
    }
    EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
}

TEST(TacticLibraryScreen, PhonesShowTheFiltersButtonAndTheRailsCountPillByOrientation) {
    for (const ScreenCase& size : {::corvane::testing::kPhone, ::corvane::testing::kPhoneLandscape}) {
        SCOPED_TRACE(size.label);
        // Orientation decides what is expected below: held sideways gives a "Filters" label, a
        // wider button and a trailing count, while upright has none of these.
        const bool landscape = size.size.width() > size.size.height();
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", "High press", "attack", "open_play");
        screens.addTactic("a2", "Overload left", "attack", "open_play");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
        screens.settle();
        QQuickItem* filters = screens.visible("library-filters");
        ASSERT_NE(filters, nullptr);
        QQuickItem* label = nullptr;
        for (QQuickItem* child : filters->findChildren<QQuickItem*>()) {
            // The class is matched by name since QQuickText is a private Qt type. Only a visible
            // text counts, so a label that is made but hidden upright leaves `label` null.
            if (child->inherits("QQuickText") && child->isVisible()) {
                label = child;
            }
        }
        EXPECT_EQ(label != nullptr, landscape);
        if (label != nullptr) {
            EXPECT_EQ(label->property("text").toString(), "Filters");
        }
        // The button's width backs up the label check: wider than 44 it has room for a word, and
        // at 44 or less it is the size of an icon button.
        EXPECT_EQ(filters->width() > 44, landscape);

        QQuickItem* pill = screens.visible("tactic-library-rail-count");
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(screens.textOf("tactic-library-rail-label"), "OPEN PLAY");
        QQuickItem* count = nullptr;
        // The loop ends on the pill's last child, which is the count. A new child placed after it
        // would be read in its stead.
        for (QQuickItem* child : pill->childItems()) {
            count = child;
        }
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->property("text").toString(), "2");
        EXPECT_EQ(screens.visible("tactic-library-rail-trailing") != nullptr, landscape);
        if (landscape) {
            EXPECT_EQ(screens.textOf("tactic-library-rail-trailing"), "2 tactics");
        }
        screens.shoot("library-phone-chrome");
    }
}

// On phones the header belongs to the library column: no header (and no filter bar) while the
// tactics first load or after they failed; a desktop keeps its header.
TEST(TacticLibraryScreen, APhoneShowsNoHeaderWhileTheTacticsLoadOrFailed) {
    using Rows = SharedRows<TacticLibraryRow>;
    // Two streams that give no rows: the first takes its sink, sends nothing and returns an empty
    // cancel function, so loading lasts for the whole test; the second fails with an error at
    // once.
    const struct {
        const char* name;
        Stream<Rows> stream;
    } states[] = {
        {"loading", Stream<Rows>([](StreamSink<Rows>) -> std::function<void()> { return [] {}; })},
        {"failed", Stream<Rows>::error(std::make_exception_ptr(std::runtime_error("disk")))},
    };
    for (const auto& state : states) {
        for (const ScreenCase& size : kSizes) {
            SCOPED_TRACE(std::string(state.name) + " " + size.label);
            const bool phone = size.platform == TargetPlatform::android && size.size.width() < 900;
            // std::nullopt keeps the workspace active, so the page is a normal library whose
            // tactics are missing and not the placeholder shown without a workspace.
            LibraryScreens screens(
                WorkspaceRole::owner, size, shotsDark(), std::nullopt,
                {tacticsProvider.overrideWith([stream = state.stream](ProviderRef&, const std::string&) {
                    // Each call wraps its own copy of the stream, whatever key it is asked for, so
                    // each harness in the loop starts from the same state.
                    return std::make_shared<StreamValue<Rows>>(stream);
                })});
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            // Only the failed state has something to wait for. The loading state shows nothing
            // new, so settling is all that can be done before its checks.
            if (std::string_view(state.name) == "failed") {
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-error") != nullptr; }));
            }
            screens.settle();
            EXPECT_EQ(screens.visible("tactics-header") != nullptr, !phone);
            EXPECT_EQ(screens.visible("tactics-filter-bar"), nullptr);
            EXPECT_EQ(screens.visible("tactic-library-attack"), nullptr);
            screens.shoot(std::string("library-") + state.name);
        }
    }
}

// In German as in English, at a desktop's size and a phone's, no text of the library is cut
// except the ones that may end with an ellipsis (the result count beside the sort, the rails'
// trailing text, a phone card's edit age), and every control is in reach.
TEST(TacticLibraryScreen, NoTextIsCutInGermanOrEnglishOnADesktopOrAPhone) {
    for (const char* language : {"en", "de"}) {
        // The narrow desktop is exactly 1024 wide, the width from which another test expects the
        // side filters in the bar, so it has the full row of controls with the least room for it.
        for (const ScreenCase& size : {ScreenCase{"desktop", {1440, 900}, TargetPlatform::gnuLinux},
                                       ScreenCase{"desktop-1024", {1024, 768}, TargetPlatform::gnuLinux},
                                       ::corvane::testing::kTablet, ::corvane::testing::kPhone,
                                       ::corvane::testing::kPhoneLandscape}) {
            SCOPED_TRACE(std::string(language) + " " + size.label);
            LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
            // The language is set before the page loads, so texts are laid out in it from the
            // start. The result is asserted, since an unknown code would leave the page in English
            // and the German pass would prove nothing.
            ASSERT_TRUE(screens.catalog->setLocaleCode(QString::fromLatin1(language)));
            screens.addTactic("a1", "High press", "attack", "open_play");
            screens.addTactic("a2", "Overload left", "attack", "corners");
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
            // Sizes are measured only at rest, as a text inside a half-open part could look cut
            // while it is merely still growing.
            screens.settleTransitions();
            QQuickItem* screen = screens.visible("tactics-library-screen");
            // A phone card's one-line edit age may end with an ellipsis in its narrow column.
            EXPECT_EQ(::corvane::testing::cutTexts(screen, {"tactic-library-rail-trailing", "tactics-result-count",
                                                           "tactic-card-edit-age"}),
                      std::vector<std::string>{});
            // Comparing with an empty list, and not just testing for emptiness, makes a failure
            // print the names of the faults found.
            EXPECT_EQ(::corvane::testing::layoutFaults(screen, size.size), std::vector<std::string>{});
            screens.shoot(std::string("library-") + language);
        }
    }
}

// Every category badge of the five sports, in each of the ten languages, shows whole on its card
// in the phone grid held either way and in the phone list, and the card keeps its menu on it. Ids of
// other sports fall into the football workspace's first rail with their own badges.
TEST(TacticLibraryScreen, EveryBadgeShowsWholeOnItsPhoneCardInEveryLanguage) {
    // A set, because sports may share category ids. Its size is later the number of cards that
    // must have been looked at, so a double entry would make that count wrong.
    std::set<std::string> categories;
    for (const sports::SportProfile* sport : sports::SportRegistry::profiles()) {
        for (const sports::TacticCatalogOption& option : sport->taxonomy().categories) {
            categories.insert(option.id);
        }
    }
    struct Form {
        ScreenCase size;
        bool list;
    };
    for (const char* language : {"en", "de", "fr", "es", "it", "pt", "pt_BR", "pl", "ru", "zh"}) {
        // Three forms per language: the grid upright, the grid sideways and the list upright. With
        // ten languages that makes thirty loaded screens.
        for (const Form& form : {Form{::corvane::testing::kPhone, false}, Form{::corvane::testing::kPhoneLandscape, false},
                                 Form{::corvane::testing::kPhone, true}}) {
            SCOPED_TRACE(std::string(language) + " " + form.size.label + (form.list ? " list" : " grid"));
            LibraryScreens screens(WorkspaceRole::owner, form.size, shotsDark());
            ASSERT_TRUE(screens.catalog->setLocaleCode(QString::fromLatin1(language)));
            int n = 0;
            for (const std::string& category : categories) {
                // One tactic per category under ids c100, c101 and so on, all with the same short
                // name, so the badge is what differs between two cards.
                screens.addTactic("c" + std::to_string(100 + n++), "Set play", "attack", category);
            }
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            ASSERT_TRUE(waitUntil([&] { return !screens.cardsMade().isEmpty(); }));
            // Set for the grid as well, so that the form does not hang on which layout the library
            // starts with.
            screens.model()->setListLayout(form.list);
            screens.settleTransitions();
            QQuickItem* screen = screens.visible("tactics-library-screen");
            // The two orientations scroll in different items, so the one to drive is chosen by
            // shape. The wrong name gives null and stops the test on the next line.
            QQuickItem* rails =
                screens.item(form.size.size.width() > form.size.size.height() ? "tactics-landscape-scroll" : "tactics-browse");
            ASSERT_NE(rails, nullptr);
            std::set<QString> checked;
            // Half a screen at a time to the end, each card's badges and menu while it is made.
            for (int step = 0; step < 100; ++step) {
                // The position is read before the step's checks; it serves both as the place named
                // in a failure message and as the base for the next step.
                const qreal y = rails->property("contentY").toReal();
                // The upright phone's one-row bar leaves the search field too narrow for some languages'
                // hints, which end with an ellipsis.
                EXPECT_EQ(::corvane::testing::cutTexts(screen, {"tactic-library-rail-trailing", "tactics-result-count",
                                                               "tactic-card-edit-age", "field-hint"}),
                          std::vector<std::string>{})
                    << "at " << y;
                for (const QString& name : screens.cardsMade()) {
                    QQuickItem* card = screens.item(name);
                    // The card's name without its prefix is the tactic's id, the key to its menu:
                    // "tactic-card-c104" gives "c104" and then "tactic-menu-c104".
                    const QString id = name.mid(QStringLiteral("tactic-card-").size());
                    QQuickItem* menu = screens.item("tactic-menu-" + id);
                    ASSERT_NE(menu, nullptr) << name.toStdString();
                    // Both boxes are taken in window coordinates, so the comparison holds however
                    // deep the menu is nested and however far the list has scrolled.
                    EXPECT_TRUE(card->mapRectToScene(QRectF(0, 0, card->width(), card->height()))
                                    .contains(menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()))))
                        << name.toStdString() << " has its menu off the card";
                    checked.insert(id);
                }
                // The walk normally ends here; the limit of a hundred steps only keeps a list that
                // never reports its end from looping for good. Leaving that way too early shows up
                // in the count of checked cards.
                if (rails->property("atYEnd").toBool()) {
                    break;
                }
                // Half a height per step makes neighbouring views overlap, so a card at the edge
                // of one step is well inside the next and each gets its turn while it exists.
                rails->setProperty("contentY", y + rails->height() / 2);
                screens.settle();
            }
            // This ties the walk to the data: if a card was never made, or two categories fell
            // onto one card, the count falls short and the checks above did not cover every badge.
            EXPECT_EQ(checked.size(), categories.size());
            if (std::string(language) == "de" || std::string(language) == "es") {
                // The walk leaves the list at its end, so it is sent back to the top before the
                // picture is taken.
                QMetaObject::invokeMethod(rails, "positionViewAtBeginning");
                screens.shoot(std::string("library-badges-") + language + (form.list ? "-list" : ""));
            }
        }
    }
}

// On a tablet the filters stand beside the search: in English they fit and the row stands still
// with its last pill whole; in German the row scrolls and its end shows the last pill whole.
TEST(TacticLibraryScreen, TheFilterRowShowsItsLastPillWholeAtRestOrAtItsEnd) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        LibraryScreens screens(WorkspaceRole::owner, ::corvane::testing::kTablet, shotsDark());
        ASSERT_TRUE(screens.catalog->setLocaleCode(QString::fromLatin1(language)));
        screens.addTactic("a1", "High press", "attack", "open_play");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
        screens.settleTransitions();
        QQuickItem* row = screens.item("library-filter-scroll");
        QQuickItem* last = screens.item("tactics-filter-sort");
        ASSERT_NE(row, nullptr);
        ASSERT_NE(last, nullptr);
        // Half a pixel of slack on each side lets a pill that ends exactly at the row's edge count
        // as whole, despite fractions left over from the layout.
        const auto lastIsWhole = [&] {
            const QRectF shown = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            return shown.adjusted(-0.5, -0.5, 0.5, 0.5)
                .contains(last->mapRectToScene(QRectF(0, 0, last->width(), last->height())));
        };
        // How much wider the pills are than the row that shows them: pills of 700 in a row of 600
        // leave 100 to scroll, and zero or less means they all fit.
        const qreal scroll = row->property("contentWidth").toReal() - row->width();
        const qreal searchWidth = screens.item("tactics-search")->width();
        if (std::string(language) == "en") {
            EXPECT_LE(scroll, 0) << "the search (" << searchWidth << " wide) leaves the filters too little";
            EXPECT_TRUE(lastIsWhole());
        } else {
            // German has to overflow, or dragging the row to its end would show nothing that was
            // not in view already.
            ASSERT_GT(scroll, 0);
        }
        EXPECT_EQ(::corvane::testing::cutTexts(screens.item("tactics-filter-bar")), std::vector<std::string>{});
        // Dragged to its end, as a coach's finger does.
        const QPoint from = screens.centreOf(row);
        // The finger moves 400 to the left, and the row's own bounds stop the content at its end.
        // In English there is nothing to scroll, so the same drag has to leave the row where it
        // was.
        screens.drag(from, from - QPoint(400, 0));
        // A released drag may glide on or spring back, so the position is read only once the row
        // has stopped moving.
        ASSERT_TRUE(waitUntil([&] { return !row->property("moving").toBool(); }));
        screens.settle();
        // One formula for both languages: English has a scroll of zero or less and must rest at 0,
        // German must rest at exactly the overflow.
        EXPECT_DOUBLE_EQ(row->property("contentX").toReal(), std::max(0.0, scroll));
        EXPECT_TRUE(lastIsWhole());
        screens.shoot(std::string("library-filters-end-") + language);
    }
}

TEST(TacticLibraryScreen, ARailMakesOnlyTheCardsNearWhatTheListShows) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    // In three columns 120 tactics make 40 rows. The limit of 40 cards below is therefore a third
    // of the rail, far more than the window shows and far less than a grid that makes everything.
    for (int i = 0; i < 120; ++i) {
        screens.addTactic("t" + std::to_string(1000 + i), "Tactic " + std::to_string(i));
    }
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.cardsMade().size() >= 3; }));
    const QStringList first = screens.cardsMade();
    // Three columns of 312-high cells in an 800-high window: a few rows, not forty.
    EXPECT_LT(first.size(), 40) << first.join(' ').toStdString();
    QQuickItem* list = screens.item("tactics-browse");
    ASSERT_NE(list, nullptr);
    // The division is done in whole numbers first: 120 / 3 is 40 rows, times 300 is 12,000. Rows
    // of 312 come to 12,480, so the check passes only if the rail counts rows whose cards are not
    // made.
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toDouble() > 120 / 3 * 300.0; }))
        << "the rail keeps the height of all its rows";
    // Content height less the visible height is the last scroll position. The jump is made in one
    // go, so the cards at the end are filled without having passed the ones between.
    list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
    // The first card leaving the tree shows that the view has let go of the top; merely finding
    // new cards would not tell.
    ASSERT_TRUE(waitUntil([&] { return !screens.cardsMade().contains(first.front()); }));
    const QStringList last = screens.cardsMade();
    EXPECT_LT(last.size(), 40);
    EXPECT_FALSE(last.isEmpty());
    // Each card scrolled into view shows its own tactic, its picture painted.
    for (const QString& name : last) {
        QQuickItem* card = screens.item(name);
        // The tactic's number is read back from the card's name: "tactic-card-t1119" gives 1119,
        // less 1000 is 119, and the title must be "Tactic 119". A reused card that kept its old
        // title fails here.
        const int tactic = name.mid(QStringLiteral("tactic-card-t").size()).toInt() - 1000;
        EXPECT_EQ(card->property("title").toString(), QString("Tactic %1").arg(tactic));
        QQuickItem* preview = screens.item("tactic-preview-" + name.mid(QStringLiteral("tactic-card-").size()));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(waitUntil([&] { return !preview->property("painting").toBool(); })) << name.toStdString();
    }
}

TEST(TacticLibraryScreen, TheNextRailComingIntoViewMakesOnlyTheCardsItShows) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    // Ids from 1000 belong to the first rail and from 2000 to the second, so "tactic-card-t2000"
    // is the first card of the corners and its title "Corner 0".
    for (int i = 0; i < 90; ++i) {
        screens.addTactic("t" + std::to_string(1000 + i), "Open " + std::to_string(i), "attack", "open_play");
        screens.addTactic("t" + std::to_string(2000 + i), "Corner " + std::to_string(i), "attack", "corners");
    }
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.model()->railsModel().count() == 2; }));
    QQuickItem* list = screens.item("tactics-browse");
    ASSERT_NE(list, nullptr);
    TacticLibraryCardModel* corners = screens.model()->railsModel().cardsAt(1);
    ASSERT_NE(corners, nullptr);
    // The model already knows all ninety rows while few or no cards exist for them, so the number
    // of cells built below measures the grid and not how much has loaded.
    ASSERT_EQ(corners->count(), 90);
    screens.settle();
    // Down the first rail to its end a screen at a time, as a flick goes, until the second rail's
    // first cards show.
    ASSERT_TRUE(waitUntil([&] {
        // The condition itself scrolls: each time the wait asks, the list moves half a height
        // further, then looks for the second rail's first card. The wait ends as soon as that card
        // is made.
        list->setProperty("contentY", list->property("contentY").toDouble() + list->height() / 2);
        return screens.cardsMade().contains("tactic-card-t2000");
    }));
    // The second rail's grid started at its top: it made the cards of its first rows, not every
    // card of the rail on its way there.
    EXPECT_LT(corners->builtCells(), 20);
    // Measured again at rest, since a grid may go on making cards after the frame in which its
    // first ones appeared.
    screens.settle();
    EXPECT_LT(corners->builtCells(), 20);
    EXPECT_LT(screens.cardsMade().size(), 40) << screens.cardsMade().join(' ').toStdString();
    QQuickItem* first = screens.item("tactic-card-t2000");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("title").toString(), "Corner 0");
    EXPECT_TRUE(first->isVisible());
}

TEST(TacticLibraryScreen, ASyncPassKeepsEveryCardAndTheScrollPosition) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    screens.watchWarnings();
    for (int i = 0; i < 60; ++i) {
        screens.addTactic("t" + std::to_string(1000 + i), "Tactic " + std::to_string(i));
    }
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    QQuickItem* list = screens.item("tactics-browse");
    ASSERT_NE(list, nullptr);
    // Sixty tactics in three columns are 20 rows; at 312 each they come to 6,240, above the 6,000
    // asked for here. The middle can be worked out only once the full height is known.
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toDouble() > 60 / 3 * 300.0; }));
    const double middle = (list->property("contentHeight").toDouble() - list->height()) / 2;
    list->setProperty("contentY", middle);
    // t1030 is row 10 of 20 when counted from zero (30 / 3), so it lies in view when the list
    // stands at its middle.
    ASSERT_TRUE(waitUntil([&] { return screens.cardsMade().contains("tactic-card-t1030"); }));
    screens.settle();
    screens.shoot("library-scrolled");
    const QStringList shown = screens.cardsMade();
    // The item's address is kept as its identity. A card made anew would have the same name and
    // title but another address.
    QQuickItem* card = screens.item("tactic-card-t1030");
    const auto expectAsBefore = [&] {
        EXPECT_EQ(screens.model()->railsModel().cardsAt(0)->count(), 60);
        EXPECT_FALSE(screens.model()->content().loading);
        // The scroll position must match to the last digits, as a list that jumped to the top and
        // was put back would rarely land on the same value.
        EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), middle);
        EXPECT_EQ(screens.cardsMade(), shown);
        EXPECT_EQ(screens.item("tactic-card-t1030"), card) << "the card's delegate stays";
    };
    {
        ::corvane::testing::HeldWorker held(*screens.database);
        // The revision is bumped while `held` is in scope, so the page is checked before the new
        // reads have brought their rows. What must not happen is the list emptying or showing as
        // loading in between.
        screens.container->read(syncRevisionProvider)->bump();
        ::corvane::testing::drainEvents();
        // The pending rebuild is forced now. Otherwise the checks could run before the model has
        // reacted to the bump at all, and would pass without testing it.
        screens.model()->flushRebuild();
        expectAsBefore();
    }
    // The new streams are followed: a tactic edited later shows its new name on its own card.
    await(screens.database->update(db::TacticsCompanion{.name = std::string("Renamed")},
                                   db::TacticsTable::id.equals(std::string("t1030"))));
    // The title is read through the address kept earlier, so this proves both that the new stream
    // delivers and that the same delegate received it.
    ASSERT_TRUE(waitUntil([&] { return card->property("title").toString() == "Renamed"; }));
    expectAsBefore();
    EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
}

TEST(TacticLibraryScreen, CardsAndRailsWhoseRowsGoComeBackOrChangeLeaveNoWarning) {
    for (const ScreenCase& size : {kSizes[0], kSizes[2]}) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size);
        screens.watchWarnings();
        // More cards than the window shows: the last ones have no card made yet.
        for (int i = 0; i < 30; ++i) {
            screens.addTactic("t" + std::to_string(i), "Tactic " + std::to_string(i), "attack",
                              std::string("open_play"));
        }
        // The only tactic of its category: its rail goes and comes back with it.
        screens.addTactic("corner", "Near post", "attack", std::string("corners"));
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.cardsMade().contains("tactic-card-t0"); }));
        const auto repository = [&] {
            return screens.container->read(tacticRepositoryProvider);
        };
        TacticLibraryRailsModel& rails = screens.model()->railsModel();
        // Rows are added up over all rails, so the total moves by one whether a tactic leaves a
        // long rail or takes its whole rail along. The start is 31: thirty open-play tactics and
        // one corner.
        const auto cards = [&] {
            int total = 0;
            for (int r = 0; r < rails.count(); ++r) {
                total += rails.cardsAt(r)->count();
            }
            return total;
        };
        // A time marks the row as deleted and std::nullopt takes the mark away again. It writes to
        // the table directly, past the repository, so the screen learns of the change from its
        // streams.
        const auto deletedAt = [&](const std::string& id, std::optional<Timestamp> at) {
            await(screens.database->update(db::TacticsCompanion{.deletedAt = at},
                                           db::TacticsTable::id.equals(id)));
        };
        // This guards the choice of t29 below: it stands for a row without a card, and on a form
        // that showed all thirty the case would not be tested.
        ASSERT_FALSE(screens.cardsMade().contains("tactic-card-t29"));
        // A delete, and its undo bringing the row back: a shown card, one not made, a whole rail.
        for (const std::string id : {"t3", "t29", "corner"}) {
            SCOPED_TRACE(id);
            // Removing only marks the row, which is why clearing its deletion time on the next
            // lines can bring it back. Each half is awaited by its count, 30 and then 31, so the
            // two changes cannot merge into one.
            await(repository()->remove(id));
            ASSERT_TRUE(waitUntil([&] { return cards() == 30; }));
            deletedAt(id, std::nullopt);
            ASSERT_TRUE(waitUntil([&] { return cards() == 31; }));
        }
        // The corner's rail went with its only tactic and must be back after the undo, beside open
        // play.
        EXPECT_EQ(rails.count(), 2);
        // A new tactic of a new category, discarded: it comes and goes with its rail; and one change
        // to a shown row.
        screens.addTactic("t-new", "New tactic", "attack", std::string("free_kicks"));
        ASSERT_TRUE(waitUntil([&] { return cards() == 32 && rails.count() == 3; }));
        deletedAt("t-new", kScreenStart);
        await(screens.database->update(db::TacticsCompanion{.name = std::string("Edited")},
                                       db::TacticsTable::id.equals(std::string("t0"))));
        // The removed tactic and the new title come from two writes, so both are awaited together.
        // Drawing a frame after that gives bindings left behind by vanished rows a chance to warn
        // before the list is read.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* edited = screens.item("tactic-card-t0");
            return cards() == 31 && edited != nullptr && edited->property("title").toString() == "Edited";
        }));
        (void)screens.qml.window().grabWindow();
        ::corvane::testing::drainEvents();
        EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
    }
}

TEST(TacticLibraryScreen, TypingInTheSearchNarrowsTheCardsAndTheCardsThatStayKeepTheirDelegates) {
    // Every third tactic is a wide overload. Of forty, the search keeps a few runs of cards and the
    // cards that stay keep their delegates; of two hundred it keeps too many runs to tell the grid
    // one by one, and the grid makes its few cards again.
    for (const int tactics : {40, 200}) {
        // One desktop and one phone stand for the two layouts; no tablet is among them, so the
        // platform alone is enough to tell a phone below.
        for (const ScreenCase& size : {kSizes[0], kSizes[2]}) {
            SCOPED_TRACE(std::string(size.label) + " " + std::to_string(tactics));
            LibraryScreens screens(WorkspaceRole::owner, size);
            screens.watchWarnings();
            for (int i = 0; i < tactics; ++i) {
                screens.addTactic("t" + std::to_string(100 + i),
                                  (i % 3 == 0 ? "Wide overload " : "Compact block ") + std::to_string(i));
            }
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-t101") != nullptr; }));
            QQuickItem* first = screens.item("tactic-card-t100");
            ASSERT_NE(first, nullptr);
            TacticLibraryCardModel* cards = screens.model()->railsModel().cardsAt(0);
            const bool phone = size.platform == TargetPlatform::android;
            // Counts every third number starting at 0, rounded up: (40 + 2) / 3 is 14 and (200 +
            // 2) / 3 is 67.
            const int wide = (tactics + 2) / 3;
            const bool keepsDelegates = tactics == 40;

            // The click gives the field the keyboard focus, without which the typed letters would
            // go elsewhere.
            screens.click(screens.visible("tactics-search"));
            screens.typeText("wide");
            ASSERT_TRUE(waitUntil([&] { return cards->count() == wide; }));
            screens.settle();
            // With 200 tactics the cards are made again, so the old address may no longer be in
            // use and is not compared.
            if (keepsDelegates) {
                EXPECT_EQ(screens.item("tactic-card-t100"), first) << "the first card's delegate stays";
            }
            // t103 is the fourth tactic but the second wide one, so it moves up beside t100 when
            // the compact blocks between them go.
            EXPECT_NE(screens.visible("tactic-card-t103"), nullptr);
            const QStringList made = screens.cardsMade();
            EXPECT_FALSE(made.isEmpty());
            EXPECT_LT(made.size(), 40);
            for (const QString& name : made) {
                // The number in the name shows whether a card belongs: t103 gives 3, which divides
                // by three. Cards left over from before the search would fail, even when they are
                // hidden.
                EXPECT_EQ((name.mid(QStringLiteral("tactic-card-t").size()).toInt() - 100) % 3, 0)
                    << name.toStdString() << " is no wide overload";
            }
            const QString count = QString::number(wide);
            // Wide forms add the range to the count, as in "14 tactics · Showing 1–14". Phones
            // show only "14 tactics".
            EXPECT_EQ(screens.visible("tactics-result-count")->property("text").toString(),
                      phone ? count + " tactics" : count + " tactics \u00B7 Showing 1\u2013" + count);

            // Erased key by key: every card comes back.
            for (int key = 0; key < 4; ++key) {
                // One press per letter of "wide", so the search also passes through "wid", "wi"
                // and "w" before it is empty again.
                screens.pressKey(Qt::Key_Backspace);
            }
            ASSERT_TRUE(waitUntil([&] { return cards->count() == tactics; }));
            screens.settle();
            if (keepsDelegates) {
                EXPECT_EQ(screens.item("tactic-card-t100"), first);
            }
            EXPECT_NE(screens.visible("tactic-card-t100"), nullptr);
            EXPECT_NE(screens.visible("tactic-card-t101"), nullptr);
            EXPECT_EQ(screens.model()->search(), QString());
            EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
        }
    }
}

// A tab switch fills the cards the rails have with the other tab's tactics rather than making new
// ones, and each card shows its own tactic: its name, its rail's heading and its board.
TEST(TacticLibraryScreen, ATabSwitchFillsTheCardsItHasWithTheOtherTabsTactics) {
    for (const ScreenCase& size : {kSizes[0], kSizes[2]}) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size);
        screens.watchWarnings();
        for (int i = 0; i < 30; ++i) {
            screens.addTactic("a" + std::to_string(100 + i), "Attack " + std::to_string(i), "attack",
                              std::string("open_play"));
        }
        for (int i = 0; i < 20; ++i) {
            screens.addTactic("d" + std::to_string(100 + i), "Defense " + std::to_string(i), "defense",
                              std::string("defensive_organization"));
        }
        screens.addPlayer("p1", "d100", 0.5, 0.5);
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a100") != nullptr; }));
        screens.settle();
        // Cards are collected by address, so two sets can be compared to see whether delegates
        // were reused, whatever tactics they now show.
        const auto cardItems = [&] {
            std::set<QQuickItem*> cards;
            for (const QString& name : screens.cardsMade()) {
                cards.insert(screens.item(name));
            }
            return cards;
        };
        const std::set<QQuickItem*> made = cardItems();
        QQuickItem* first = screens.item("tactic-card-a100");

        screens.click(screens.visible("tactic-library-defense"), "the defense tab");
        // The title is awaited along with the name, because a reused card changes its properties
        // one after another and could be found by its new name while it still shows the old text.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* card = screens.visible("tactic-card-d100");
            return card != nullptr && card->property("title").toString() == "Defense 0";
        }));
        screens.settle();
        EXPECT_EQ(screens.item("tactic-card-d100"), first) << "the first card is filled with the new tactic";
        // Every card must come from the earlier set, yet not every earlier card need be in use.
        // The name check catches one that still carries an attack tactic.
        for (QQuickItem* card : cardItems()) {
            EXPECT_TRUE(made.contains(card)) << card->objectName().toStdString() << " is a new card";
            EXPECT_TRUE(card->objectName().startsWith("tactic-card-d")) << card->objectName().toStdString();
        }
        EXPECT_EQ(screens.item("tactic-card-a100"), nullptr);
        EXPECT_NE(screens.visible("tactic-library-rail-defensive_organization"), nullptr);
        EXPECT_EQ(screens.item("tactic-library-rail-open_play"), nullptr);
        QQuickItem* preview = screens.item("tactic-preview-d100");
        ASSERT_NE(preview, nullptr);
        // d100 is the only tactic with a player. One marker here, and none on a100 after switching
        // back, show that the board is exchanged along with the title.
        EXPECT_TRUE(waitUntil([&] { return preview->property("markerKeys").toStringList().size() == 1; }));
        EXPECT_TRUE(waitUntil([&] { return !preview->property("painting").toBool(); }));

        screens.click(screens.visible("tactic-library-attack"), "the attack tab");
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* card = screens.visible("tactic-card-a100");
            return card != nullptr && card->property("title").toString() == "Attack 0";
        }));
        screens.settle();
        EXPECT_EQ(screens.item("tactic-card-a100"), first);
        EXPECT_EQ(screens.item("tactic-preview-a100")->property("markerKeys").toStringList().size(), 0)
            << "the attack card shows its own empty board, not the defense tactic's";
        // Equal sets, not just a subset: going there and back neither made nor lost a card.
        EXPECT_EQ(cardItems(), made) << "switching back keeps the cards it had";

        // Scrolled to the end of the longer tab, the shorter one shows its last cards, not an empty
        // stretch past its end.
        QQuickItem* list = screens.item("tactics-browse");
        // A Qt list may move its origin as it learns the heights of its delegates, so the end is
        // counted from originY and not from zero.
        const auto end = [&] {
            return list->property("originY").toDouble() + list->property("contentHeight").toDouble() -
                   list->height();
        };
        list->setProperty("contentY", end());
        screens.settle();
        screens.click(screens.visible("tactic-library-defense"), "the defense tab");
        // d119 is the last of the twenty defense tactics. If the list kept the position from the
        // thirty attack tactics, it would stand beyond this card.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* last = screens.visible("tactic-card-d119");
            return last != nullptr && last->property("title").toString() == "Defense 19";
        }));
        screens.settle();
        EXPECT_LE(list->property("contentY").toDouble(), end() + 1);
        QQuickItem* last = screens.item("tactic-card-d119");
        // The lower edge of the last card in the list's own coordinates. Above 0 and at most the
        // list's height, with one unit of slack for rounding, means that the card ends within
        // view.
        const QPointF lastInList = last->mapToItem(list, QPointF(0, last->height()));
        EXPECT_GT(lastInList.y(), 0);
        EXPECT_LE(lastInList.y(), list->height() + 1) << "the last card is in view";
        EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
    }
}

// The chips keep their places while the filters change: each shows its own filter, a chip cleared
// by a tap takes its filter with it and the chip after it moves up with its own text.
TEST(TacticLibraryScreen, EachChipShowsItsFilterAndATapClearsOnlyThatOne) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    screens.watchWarnings();
    screens.addTactic("a1", "High press");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
    TacticLibraryScreenModel* model = screens.model();
    // A chip that is missing gives an empty text, so the waits and comparisons below need no null
    // checks of their own.
    const auto chipText = [&](int index) {
        QQuickItem* chip = screens.visible(QString("tactics-chip-%1").arg(index));
        return chip != nullptr ? chip->property("label").toString() : QString();
    };
    // Each call picks an option by its index; option 1 is "Own" for the side and "Possession" for
    // the style, as the chips then say.
    model->chooseSide(1);
    model->chooseStyle(1);
    ASSERT_TRUE(waitUntil([&] { return chipText(1) != ""; }));
    screens.settle();
    EXPECT_EQ(chipText(0), "Side \u00B7 Own");
    EXPECT_EQ(chipText(1), "Style \u00B7 Possession");

    screens.click(screens.visible("tactics-chip-0"), "the side chip");
    // Chips are named by position, so clearing the first of two makes the second position vanish,
    // not the first: the style chip is now number 0.
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-chip-1") == nullptr; }));
    screens.settle();
    EXPECT_EQ(chipText(0), "Style \u00B7 Possession");
    // With the filter cleared its label falls back to the plain "Side", which shows that the tap
    // reached the filter and did not just take away a chip.
    EXPECT_EQ(model->filters().sideLabel, "Side");
    EXPECT_EQ(screens.item("tactics-chip-1"), nullptr);

    screens.click(screens.visible("tactics-chips-clear"), "Clear all");
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-chips") == nullptr; }));
    EXPECT_EQ(screens.item("tactics-chip-0"), nullptr);
    EXPECT_TRUE(screens.warnings.empty()) << screens.firstWarning();
}

TEST(TacticLibraryScreen, ALongTitleShowsItsStartAndSlidesOnlyWhilePointedAt) {
    QString longName = QStringLiteral("Pressing trap on the left wing");
    // The name starts at 30 characters and grows by 10 a round until it reaches 500. truncate()
    // keeps the length at exactly 500 should the wording change.
    while (longName.size() < 500) {
        longName += QStringLiteral(" and again");
    }
    longName.truncate(500);
    for (const ScreenCase& size : {kSizes[0], kSizes[2]}) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", longName.toStdString());
        screens.addTactic("a2", "Low");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-title-a1") != nullptr; }));
        QQuickItem* title = screens.visible("tactic-title-a1");
        // The title holds a still text beside the sliding one; this is the still one, whose own
        // truncated property tells whether the ellipsis shows.
        QQuickItem* shown = ::corvane::testing::KitFixture::find(title, "marquee-static");
        ASSERT_NE(shown, nullptr);
        // At rest: the start of the name, cut with an ellipsis, and no cycle running.
        EXPECT_EQ(title->property("mode").toString(), "ellipsis");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->property("truncated").toBool());
        EXPECT_EQ(shown->x(), 0);
        // The animation must be stopped at rest and not merely out of sight, since a running one
        // would keep the window drawing frames.
        EXPECT_FALSE(title->findChild<QObject*>("marquee-cycle")->property("running").toBool());
        screens.shoot("library-long-title");

        // Pointed at (desktop) or held (phone), the whole name slides; let go, it rests again.
        const QPoint on = screens.centreOf(title);
        // The two forms start the slide differently, a mouse by hovering and a finger by holding.
        // The release comes only after the slide has begun, so the hold is long enough to count.
        if (size.platform == TargetPlatform::gnuLinux) {
            QTest::mouseMove(&screens.window(), on);
            ASSERT_TRUE(waitUntil([&] { return title->property("mode").toString() == "scrolling"; }));
        } else {
            QTest::mousePress(&screens.window(), Qt::LeftButton, {}, on);
            ASSERT_TRUE(waitUntil([&] { return title->property("mode").toString() == "scrolling"; }));
            QTest::mouseRelease(&screens.window(), Qt::LeftButton, {}, on);
        }
        // The pointer leaves the card (a mouse's hover counts on a phone's form as well).
        QTest::mouseMove(&screens.window(), QPoint(screens.window().width() - 2, 2));
        ASSERT_TRUE(waitUntil([&] { return title->property("mode").toString() == "ellipsis"; }));
        // The short name fits its card and has no need of either mode, so it stays plain
        // throughout.
        EXPECT_EQ(screens.visible("tactic-title-a2")->property("mode").toString(), "plain");
    }
}

TEST(TacticLibraryScreen, AViewerSeesNeitherSelectNorNewTactic) {
    LibraryScreens screens(WorkspaceRole::viewer, kSizes[0], shotsDark());
    screens.addTactic("a1", "High press");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    // The card is awaited first: with the library loaded, the missing buttons are due to the
    // viewer's role and not to a page that is still empty.
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
    EXPECT_EQ(screens.visible("tactics-new"), nullptr);
    EXPECT_EQ(screens.visible("tactics-select"), nullptr);
    EXPECT_EQ(screens.visible("tactic-menu-a1"), nullptr);
}

TEST(TacticLibraryScreen, TheCardMenuSaysWhySharingWaitsForTheCloud) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.label);
        // Local mode: cloud features are never available.
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", "High press");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-menu-a1") != nullptr; }));
        screens.click(screens.visible("tactic-menu-a1"));
        QQuickItem* share = nullptr;
        // The condition also stores what it finds, so `share` points at the entry once the wait
        // succeeds. The menu opens outside the screen's own tree, hence the search through the
        // whole window.
        ASSERT_TRUE(
            waitUntil([&] { return (share = screens.shownInWindow("tactic-card-share")) != nullptr; }));
        // The entry keeps its state in a property of its own, itemEnabled, and this is the one
        // that has to be false while the cloud is out of reach.
        EXPECT_FALSE(share->property("itemEnabled").toBool());
        QQuickItem* caption = screens.shownInWindow("tactic-card-share-caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->property("text").toString(), "Sign in online to use cloud features.");
        // The caption lies inside its entry, and the entry inside the window.
        const QRectF entry = share->mapRectToScene(QRectF(0, 0, share->width(), share->height()));
        const QRectF line = caption->mapRectToScene(QRectF(0, 0, caption->width(), caption->height()));
        EXPECT_TRUE(entry.contains(line)) << "caption " << line.height() << " in entry " << entry.height();
        EXPECT_LE(entry.right(), size.size.width());
        QQuickItem* edit = screens.shownInWindow("tactic-card-edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->property("itemEnabled").toBool());
        // Edit works offline, so it carries no caption: the explanation appears only on an entry
        // that has to wait.
        EXPECT_EQ(screens.shownInWindow("tactic-card-edit-caption"), nullptr);
        screens.settleTransitions();
        screens.shoot("library-card-menu-offline");
        // A tap on the waiting entry does nothing and leaves the menu open.
        screens.click(share);
        // A frame passes before the check, as a menu that did close would still be found right
        // after the click.
        screens.nextFrame();
        EXPECT_TRUE(screens.gone.empty());
        EXPECT_NE(screens.shownInWindow("tactic-card-share"), nullptr);
    }
}

TEST(TacticLibraryScreen, AnEmptyWorkspaceOffersNewTacticAndATapOpensTheEditor) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-empty") != nullptr; }));
        // With no tactics there is nothing to select, so the button is gone even for an owner.
        EXPECT_EQ(screens.visible("tactics-select"), nullptr);
        screens.shoot("library-empty");
    }
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    screens.addTactic("a1", "High press");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
    // The click lands on the title, so the text inside the card must let the tap through to it.
    screens.click(screens.visible("tactic-title-a1"));
    ASSERT_TRUE(waitUntil([&] { return !screens.pushed.empty(); }));
    // The editor is pushed on top of the library, not gone to, so that going back returns to the
    // list; this is why `gone` has to stay empty.
    EXPECT_EQ(screens.pushed.front(), "/tactics/a1");
    EXPECT_TRUE(screens.gone.empty());
}

TEST(TacticLibraryScreen, TheCreateDialogsActionsStandInOrderAndABlankNameCreatesNothing) {
    for (const ScreenCase& size : {kSizes[0], kSizes[2]}) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-new") != nullptr; }));
        screens.click(screens.visible("tactics-new"));
        ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactic-create-ai") != nullptr; }));
        // The actions are placed once the dialog has opened and its footer has its width.
        screens.settleTransitions();
        QQuickItem* name = screens.shownInWindow("tactic-create-name");
        // The field holds a real default name, not a hint, so confirming without typing would
        // store "New tactic".
        EXPECT_EQ(name->property("text").toString(), "New tactic");
        EXPECT_EQ(name->property("placeholderText").toString(), "") << "labelled, not a placeholder";
        EXPECT_EQ(screens.shownInWindow("tactic-create-checkbox"), nullptr);
        // Gives a button's left edge in the window, which makes the three comparable whatever row
        // or box each of them sits in.
        const auto xOf = [&](const char* key) {
            QQuickItem* button = screens.shownInWindow(key);
            return button->mapToScene(QPointF(0, 0)).x();
        };
        EXPECT_LT(xOf("tactic-create-ai"), xOf("tactic-create-cancel"));
        EXPECT_LT(xOf("tactic-create-cancel"), xOf("tactic-create-confirm"));
        screens.shoot("library-create-dialog");

        // Spaces alone: neither Create nor the photo import goes anywhere.
        for (const char* button : {"tactic-create-confirm", "tactic-create-ai"}) {
            SCOPED_TRACE(button);
            // Each button closes the dialog, so the second round has to open it again. In the
            // first round it is still open from the checks above.
            if (screens.shownInWindow("tactic-create-name") == nullptr) {
                screens.click(screens.visible("tactics-new"));
                ASSERT_TRUE(
                    waitUntil([&] { return screens.shownInWindow("tactic-create-name") != nullptr; }));
            }
            screens.shownInWindow("tactic-create-name")->setProperty("text", "   ");
            screens.click(screens.shownInWindow(button));
            // The dialog closes even for a blank name, so its closing is no sign that a tactic was
            // made. The empty lists and the empty table below show that none was.
            ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactic-create-dialog") == nullptr; }));
        }
        EXPECT_TRUE(screens.gone.empty());
        EXPECT_TRUE(screens.pushed.empty());
        EXPECT_TRUE(screens.pushedForResult.empty());
        EXPECT_TRUE(await(screens.database->select(db::Query<db::TacticsTable>())).empty());
    }
}

TEST(TacticLibraryScreen, CreateStoresTheTrimmedNameAndThePhotoButtonOpensThePhotoScreen) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-new") != nullptr; }));
    screens.click(screens.visible("tactics-new"));
    ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactic-create-name") != nullptr; }));
    screens.shownInWindow("tactic-create-name")->setProperty("text", "  Low block  ");
    screens.click(screens.shownInWindow("tactic-create-confirm"));
    // The push is the last step of creating, so the row is already stored when it is read from the
    // database.
    ASSERT_TRUE(waitUntil([&] { return !screens.pushed.empty(); }));
    const auto rows = await(screens.database->select(db::Query<db::TacticsTable>()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Low block");
    // The id is made by the app and unknown to the test, so it is taken from the stored row and
    // must turn up in the pushed path.
    EXPECT_EQ(screens.pushed, std::vector<std::string>{"/tactics/" + rows[0].id});

    // Cleared so that the next wait is for a new push and not satisfied by the one for "Low
    // block".
    screens.pushed.clear();
    screens.click(screens.visible("tactics-new"));
    ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactic-create-ai") != nullptr; }));
    screens.click(screens.shownInWindow("tactic-create-ai"));
    ASSERT_TRUE(waitUntil([&] { return !screens.pushed.empty(); }));
    ASSERT_EQ(screens.pushedForResult.size(), 1u);
    // Only the start is compared: the workspace, the sport and the presence of a name matter here,
    // while the way the name itself is written into the address is left open.
    EXPECT_TRUE(screens.pushedForResult[0].starts_with("/tactic-photo?workspaceId=w1&sportId=football&name="))
        << screens.pushedForResult[0];
    EXPECT_EQ(screens.pushed, std::vector<std::string>{"/tactics/t-photo"});
    EXPECT_TRUE(screens.gone.empty());
}

TEST(TacticLibraryScreen, WithoutAWorkspaceOnlyThePlaceholderShows) {
    // What sets the cases apart is the configuration: a default one counts as signed in and waits
    // with a progress sign, one with a backend and no session as signed out and asks the coach to
    // sign in.
    const struct {
        const char* name;
        AppConfig config;
        bool signedIn;
    } cases[] = {
        {"signed in", AppConfig{}, true},
        {"signed out", AppConfig::fromValues("https://backend.example", "key"), false},
    };
    for (const auto& c : cases) {
        for (const ScreenCase& size : kSizes) {
            SCOPED_TRACE(std::string(c.name) + " " + size.label);
            // The last argument takes the workspace away, so the role named here plays no part.
            LibraryScreens screens(WorkspaceRole::owner, size, shotsDark(), c.config);
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screens.visible("workspace-unavailable") != nullptr; }));
            EXPECT_EQ(screens.visible("workspace-unavailable-progress") != nullptr, c.signedIn);
            QQuickItem* empty = screens.visible("workspace-unavailable-empty");
            // An assertion, because the lines after it depend on whether the item exists: it must
            // be there exactly when the user is signed out.
            ASSERT_EQ(empty != nullptr, !c.signedIn);
            if (empty != nullptr) {
                EXPECT_EQ(empty->property("title").toString(), "No workspace");
                EXPECT_EQ(empty->property("message").toString(), "Sign in to open your tactical workspace.");
            }
            for (const char* key : {"tactics-header", "tactics-filter-bar", "tactic-library-attack",
                                    "tactics-new", "tactics-empty"}) {
                EXPECT_EQ(screens.visible(key), nullptr) << key;
            }
            screens.shoot(std::string("library-no-workspace-") + (c.signedIn ? "signed-in" : "signed-out"));
        }
    }
}

TEST(TacticLibraryScreen, SelectionModeShowsTheBarAndTheCount) {
    for (const ScreenCase& size : {kSizes[0], kSizes[2], kSizes[3]}) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", "High press");
        screens.addTactic("a2", "Overload left");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-select") != nullptr; }));
        screens.click(screens.visible("tactics-select"));
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-selection-bar") != nullptr; }));
        // Nothing is picked yet when the bar appears, so deleting has to wait until the first card
        // is ticked.
        EXPECT_FALSE(screens.visible("tactics-selection-delete")->isEnabled());
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-select-a1") != nullptr; }));
        screens.click(screens.visible("tactic-select-a1"));
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-selection-delete")->isEnabled(); }));
        EXPECT_EQ(screens.visible("tactics-selected-count")->property("text").toString(), "1 selected");
        EXPECT_TRUE(screens.visible("tactic-select-a1")->property("checked").toBool());
        // The second card stays unticked, which shows that a click on one tick box marks its own
        // tactic and not the whole rail.
        EXPECT_FALSE(screens.visible("tactic-select-a2")->property("checked").toBool());
        screens.shoot("library-selection");

        screens.click(screens.visible("tactics-selection-tag"));
        ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactics-assign-tag-key") != nullptr; }));
        // A tag needs a key, and the field is still empty here, so it cannot be confirmed yet.
        EXPECT_FALSE(screens.shownInWindow("tactics-assign-tag-confirm")->isEnabled());
        screens.shoot("assign-tag");
    }
}

// Beside a rail (a tablet, a phone held sideways) the page reaches the window's bottom edge: the
// raised selection bar's surface runs under the home indicator or gesture bar while its actions stand
// above it. A desktop has no inset.
TEST(TacticLibraryScreen, TheSelectionBarIsRaisedAndItsActionsStandAboveTheBottomInset) {
    const struct {
        ScreenCase size;
        double left, right, bottom;
    } cases[] = {{kSizes[1], 0, 0, 20}, {kSizes[3], 20, 20, 21}, {kSizes[0], 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.label);
        LibraryScreens screens(WorkspaceRole::owner, c.size, shotsDark());
        screens.addTactic("a1", "High press");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        // The insets are set on a page that is already loaded, so the bar has to follow them as
        // they change and not only read them once at the start.
        screens.setSystemInsets({c.left, 0, c.right, c.bottom});
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-select") != nullptr; }));
        screens.click(screens.visible("tactics-select"));
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-selection-bar") != nullptr; }));
        screens.settle();
        QQuickItem* bar = screens.visible("tactics-selection-bar");
        const QRectF barBox = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        // The surface is compared with the full window height and the actions with the height less
        // the inset. On the sideways phone that leaves 21 under the buttons, filled by the bar's
        // own colour.
        EXPECT_EQ(barBox.bottom(), c.size.size.height()) << "the surface reaches the edge";
        for (const char* key : {"tactics-selection-share", "tactics-selection-delete"}) {
            QQuickItem* action = screens.visible(key);
            ASSERT_NE(action, nullptr) << key;
            const QRectF box = action->mapRectToScene(QRectF(0, 0, action->width(), action->height()));
            EXPECT_EQ(box.bottom(), c.size.size.height() - c.bottom) << key;
            // The buttons keep their height of 72 on every form; the inset is added below them and
            // not taken from them.
            EXPECT_EQ(box.height(), 72) << key;
        }
        // Raised: its shadow reaches above its top edge.
        QQuickItem* shadow = screens.item("tactics-selection-bar-shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_TRUE(shadow->isVisible());
        // The pixels are compared in the light theme only, as a dark shadow on a dark page makes
        // too little difference to measure.
        if (!screens.dark()) {
            // Over an empty stretch of the page, just above the bar is darker than further up.
            const QImage frame = screens.window().grabWindow();
            const int x = c.size.size.width() - 40;
            // Two points in one column near the right edge, 40 above the bar for the page itself
            // and 2 above it for the shadow. Lightness runs from 0 to 255, and the lower point
            // must be more than 12 darker.
            const int page = frame.pixelColor(x, int(barBox.top()) - 40).lightness();
            EXPECT_LT(frame.pixelColor(x, int(barBox.top()) - 2).lightness(), page - 12);
        }
        EXPECT_LT(shadow->mapToScene(QPointF(0, 0)).y(), barBox.top() - 2);
        screens.shoot("library-selection-insets");
    }
}

TEST(TacticLibraryScreen, SharingACardOrTheSelectionAsksTheHostForTheShareDialog) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0], shotsDark());
    screens.online = true;
    screens.addTactic("a1", "High press");
    screens.addTactic("a2", "Overload left");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(
        waitUntil([&] { return screens.visible("tactic-select-a1") || screens.visible("tactics-select"); }));
    // A cast from the plain object gives null if the property holds another type, which the
    // assertion below turns into a plain failure before the signal is spied on.
    auto* model = qobject_cast<TacticLibraryScreenModel*>(
        screens.visible("tactics-library-screen")->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    QSignalSpy asked(model, &TacticLibraryScreenModel::shareDialogRequested);
    model->cardAction("a1", "share");
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 1; }));
    // The signal carries one tactic by itself and a list of the others to be shared with it. For a
    // single card that list is empty.
    EXPECT_EQ(asked.at(0).at(0).toString(), "a1");
    EXPECT_TRUE(asked.at(0).at(1).toStringList().isEmpty());

    model->startSelection();
    model->select("a2", true);
    model->select("a1", true);
    model->shareSelected();
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 2; }));
    // Which of the two picked tactics leads is left open, so both arguments are put together and
    // searched. value(0) gives an empty text for an empty list, where at(0) would stop the
    // program.
    const QStringList all{asked.at(1).at(0).toString(), asked.at(1).at(1).toStringList().value(0)};
    EXPECT_EQ(asked.at(1).at(1).toStringList().size(), 1);
    EXPECT_TRUE(all.contains("a1") && all.contains("a2"));

    // Offline nothing is asked for.
    screens.online = false;
    model->cardAction("a1", "share");
    ::corvane::testing::drainEvents();
    // The events are drained first, so a request sent late would be in the count by now. It stays
    // at the two made while online.
    EXPECT_EQ(asked.count(), 2);
}

TEST(TacticLibraryScreen, ThePhoneFilterSheetCountsItsDraftAndAppliesItOnShow) {
    for (const ScreenCase& size : {kSizes[2], kSizes[3]}) {
        SCOPED_TRACE(size.label);
        const bool landscape = size.size.width() > size.size.height();
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", "High press");
        screens.addTactic("a2", "Overload left");
        ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
        // Held sideways the page reaches the gesture bar; upright the bottom bar keeps it.
        const double bottomInset = landscape ? 21 : 0;
        if (landscape) {
            screens.setSystemInsets({20, 0, 20, bottomInset});
        }
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
        EXPECT_EQ(screens.visible("tactics-filter-side"), nullptr)
            << "phones reach the filters through the sheet";
        QQuickItem* bar = screens.visible("tactics-filter-bar");
        ASSERT_NE(bar, nullptr);
        // The sheet is opened through the bar's own function, as the button that does it looks
        // different in the two orientations.
        QMetaObject::invokeMethod(bar, "openFilters");
        ASSERT_TRUE(waitUntil([&] { return screens.shownInWindow("tactic-filters-show") != nullptr; }));
        // The sheet has two arrangements, and the one for the other orientation must not be what
        // opened.
        EXPECT_NE(screens.shownInWindow(size.size.width() > size.size.height() ? "tactic-filters-landscape"
                                                                               : "tactic-filters-column"),
                  nullptr);
        QQuickItem* show = screens.shownInWindow("tactic-filters-show");
        EXPECT_EQ(show->property("text").toString(), "Show 2 tactics");
        screens.settleTransitions();
        for (const char* key : {"tactic-filters-show", "tactic-filters-reset"}) {
            QQuickItem* button = screens.shownInWindow(key);
            ASSERT_NE(button, nullptr) << key;
            // The lower edge of each button must stay above the gesture bar. On the upright phone
            // the inset is 0, so only the window's edge counts.
            EXPECT_LE(button->mapToScene(QPointF(0, button->height())).y(), size.size.height() - bottomInset) << key;
        }
        EXPECT_EQ(screens.shownInWindow("tactic-filters-reset")->property("variant").toString(), "outlined");
        auto* sheet = screens.root->findChild<QObject*>("tactic-filters-sheet");
        ASSERT_NE(sheet, nullptr);
        // The sheet edits a draft with a count of its own, apart from the page's filters. The test
        // drives that object directly.
        auto* draft = sheet->property("draft").value<QObject*>();
        ASSERT_NE(draft, nullptr);
        QMetaObject::invokeMethod(draft, "chooseUsedIn", Q_ARG(int, 1));  // used in matches
        // Neither tactic has been used in a match, so the draft's count falls from 2 to 0 while
        // the page behind still shows its cards.
        ASSERT_TRUE(waitUntil([&] { return show->property("text").toString() == "Show 0 tactics"; }));
        EXPECT_NE(screens.visible("tactic-card-a1"), nullptr) << "nothing applies before Show";
        screens.shoot("filter-sheet");
        screens.click(show);
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-empty") != nullptr; }));
    }
}

// The phone grid's cells are 188 high; each card's type badge takes its play type's first colour in
// either theme, and the category badge stands beside it on the same row, inside the card.
TEST(TacticLibraryScreen, PhoneGridCardsShowTheirTypesColourAndBothBadgesOnOneRow) {
    // The play types' colours, as the app installs them.
    widgets::PlayTypeStyle::install(std::make_shared<TacticPlayTypeStyle>());
    const ColorScheme& darkScheme = AppTheme::dark().scheme;
    for (const bool dark : {false, true}) {
        // In the dark theme attack takes the tertiary colour, or the secondary one when a scheme
        // leaves the tertiary at 0; in the light theme the colour is fixed.
        const QColor attack = QColor::fromRgba(
            dark ? (darkScheme.tertiary != 0 ? darkScheme.tertiary : darkScheme.secondary) : 0xFFB45309);
        const QColor defense = QColor::fromRgba(dark ? darkScheme.primary : 0xFF0E54D8);
        for (const ScreenCase& size : {::corvane::testing::kPhone, ::corvane::testing::kPhoneLandscape}) {
            SCOPED_TRACE(std::string(size.label) + (dark ? " dark" : " light"));
            LibraryScreens screens(WorkspaceRole::owner, size, dark);
            screens.addTactic("a1", "Near-post corner", "attack", "corners");
            screens.addTactic("d1", "Defensive organisation block", "defense", "defensive_organization");
            ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
            for (const auto& [id, type, colour] :
                 {std::tuple{"a1", "attack", attack}, std::tuple{"d1", "defense", defense}}) {
                SCOPED_TRACE(id);
                // Each tactic is visible only under its own type, so the tab is switched before
                // its card is awaited.
                screens.model()->setPlayType(QString::fromLatin1(type));
                const QString name = QStringLiteral("tactic-card-") + QString::fromLatin1(id);
                ASSERT_TRUE(waitUntil([&] { return screens.visible(name) != nullptr; }));
                screens.settle();
                QQuickItem* card = screens.visible(name);
                EXPECT_EQ(card->height(), 188);
                QQuickItem* typeBadge = ::corvane::testing::findItem(card, "tactic-type-badge");
                QQuickItem* categoryBadge = ::corvane::testing::findItem(card, "tactic-category-badge");
                ASSERT_NE(typeBadge, nullptr);
                ASSERT_NE(categoryBadge, nullptr);
                EXPECT_EQ(typeBadge->property("color").value<QColor>(), colour);
                const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
                const QRectF typeBox =
                    typeBadge->mapRectToScene(QRectF(0, 0, typeBadge->width(), typeBadge->height()));
                const QRectF categoryBox =
                    categoryBadge->mapRectToScene(QRectF(0, 0, categoryBadge->width(), categoryBadge->height()));
                // Equal centres put the badges on one row even if their heights differ, and the
                // next check keeps them from overlapping.
                EXPECT_EQ(categoryBox.center().y(), typeBox.center().y()) << "one row";
                EXPECT_GE(categoryBox.left(), typeBox.right());
                EXPECT_TRUE(cardBox.contains(categoryBox));
            }
            screens.model()->setPlayType(QStringLiteral("attack"));
            screens.settle();
            screens.shoot("library-phone-grid-attack");
            screens.model()->setPlayType(QStringLiteral("defense"));
            screens.settle();
            screens.shoot("library-phone-grid-defense");
        }
    }
}

// Held sideways the filter bar, tabs and chips scroll with the rails; an empty tab, a search that
// matches nothing or an empty library keeps them above the empty state, so the coach can switch
// back or change the search.
TEST(TacticLibraryScreen, HeldSidewaysAnEmptyStateKeepsTheFilterBarAndTabs) {
    LibraryScreens screens(WorkspaceRole::owner, ::corvane::testing::kPhoneLandscape, shotsDark());
    screens.addTactic("a1", "High press", "attack", "open_play");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kLibraryScreen)) << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
    // Used for both empty states, with the title telling them apart. An assertion that fails
    // inside a lambda leaves only the lambda, so the test goes on to the steps after the call.
    const auto emptyStandsBelowTheTabs = [&](const char* title) {
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-empty") != nullptr; }));
        screens.settle();
        EXPECT_NE(screens.visible("tactics-filter-bar"), nullptr);
        EXPECT_NE(screens.visible("tactics-search"), nullptr);
        QQuickItem* tabs = screens.visible("tactic-library-attack");
        ASSERT_NE(tabs, nullptr);
        QQuickItem* empty = screens.visible("tactics-empty");
        EXPECT_EQ(empty->property("title").toString(), QString::fromLatin1(title));
        // The upper edge of the empty state must not lie above the lower edge of the tabs, so the
        // two neither overlap nor change places.
        EXPECT_GE(empty->mapToScene(QPointF(0, 0)).y(), tabs->mapToScene(QPointF(0, tabs->height())).y());
        EXPECT_EQ(::corvane::testing::layoutFaults(screens.visible("tactics-library-screen"),
                                                    ::corvane::testing::kPhoneLandscape.size),
                  std::vector<std::string>{});
    };
    screens.click(screens.visible("tactic-library-defense"));
    emptyStandsBelowTheTabs("No defense tactics");
    screens.shoot("library-landscape-empty-tab");
    screens.click(screens.visible("tactic-library-attack"));
    // Back on the attack tab the card must return and the empty state go, before the search is
    // used to bring up the other kind.
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
    EXPECT_EQ(screens.visible("tactics-empty"), nullptr);

    screens.model()->setSearch(QStringLiteral("zzz"));
    emptyStandsBelowTheTabs("No matching tactics");

    // A second harness with a database of its own: the library is empty here, where the first one
    // only showed nothing for its tab or search.
    LibraryScreens none(WorkspaceRole::owner, ::corvane::testing::kPhoneLandscape, shotsDark());
    ASSERT_TRUE(none.load(TacticLibraryScreens::kLibraryScreen)) << none.qml.error();
    ASSERT_TRUE(waitUntil([&] { return none.visible("tactics-empty") != nullptr; }));
    none.settle();
    EXPECT_NE(none.visible("tactic-library-defense"), nullptr);
    EXPECT_EQ(none.visible("tactics-empty")->property("icon").toString(), "sports-soccer-outlined");
    none.shoot("library-landscape-empty");
}

TEST(TacticDetailsScreen, TheFormSavesTheTypedNameAndAViewerCannotEdit) {
    for (const ScreenCase& size : kSizes) {
        SCOPED_TRACE(size.label);
        LibraryScreens screens(WorkspaceRole::owner, size, shotsDark());
        screens.addTactic("a1", "High press");
        // The details page takes its tactic from the inputs, so the row has to be stored under the
        // same id before the page loads.
        ASSERT_TRUE(
            screens.load(TacticLibraryScreens::kDetailsScreen, QStringLiteral("({ tacticId: \"a1\" })")))
            << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-details-save") != nullptr; }));
        QQuickItem* name = screens.visible("tactic-details-name");
        EXPECT_EQ(name->property("text").toString(), "High press");
        screens.shoot("details");
        // End puts the cursor behind the last letter, so the space and the 2 are added to the name
        // and make "High press 2". Typed at the start they would give another name.
        name->forceActiveFocus();
        screens.pressKey(Qt::Key_End);
        screens.pressKey(Qt::Key_Space);
        screens.pressKey(Qt::Key_2);
        screens.click(screens.visible("tactic-details-save"));
        // The page closes itself after saving. Waiting for the pop means the write is done before
        // the table is read.
        ASSERT_TRUE(waitUntil([&] { return screens.pops == 1; }));
        // Read with plain SQL from the table, past the page's model, so the check is on what was
        // stored and not on what the form still shows.
        const auto rows = await(screens.database->customSelect("SELECT name FROM tactics WHERE id = 'a1'"));
        EXPECT_EQ(rows.front().text("name"), "High press 2");
    }
    LibraryScreens viewer(WorkspaceRole::viewer, kSizes[0]);
    viewer.addTactic("a1", "High press");
    ASSERT_TRUE(viewer.load(TacticLibraryScreens::kDetailsScreen, QStringLiteral("({ tacticId: \"a1\" })")));
    ASSERT_TRUE(waitUntil([&] { return viewer.visible("tactic-details-name") != nullptr; }));
    // The viewer's name field is awaited before the missing Save button is checked, so the page is
    // known to be up.
    EXPECT_EQ(viewer.visible("tactic-details-save"), nullptr);
    EXPECT_FALSE(viewer.visible("tactic-details-name")->isEnabled());
}

// A full-screen page: its bar's title, Clone (outlined) and Save (filled) stand clear of the status
// bar and, held sideways, of the notch's side; the rating shows its value, and each tag chip has a
// delete control that removes its tag.
TEST(TacticDetailsScreen, TheBarKeepsClearOfTheInsetsAndTheFormShowsRatingAndRemovableTags) {
    const struct {
        ScreenCase size;
        EdgeInsets insets;
    } cases[] = {{::corvane::testing::kTablet, {0, 24, 0, 20}},
                 {::corvane::testing::kPhone, {0, 47, 0, 34}},
                 {::corvane::testing::kPhoneLandscape, {20, 0, 20, 21}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.label);
        LibraryScreens screens(WorkspaceRole::owner, c.size, shotsDark());
        screens.addTactic("a1", "High press");
        screens.setSystemInsets(c.insets);
        ASSERT_TRUE(
            screens.load(TacticLibraryScreens::kDetailsScreen, QStringLiteral("({ tacticId: \"a1\" })")))
            << screens.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-details-save") != nullptr; }));
        screens.settle();
        // The part of the window the insets leave free. They are given as left, top, right and
        // bottom: the tablet's 0, 24, 0, 20 start it at y = 24 and take 44 off the height.
        const QRectF safe(c.insets.left, c.insets.top, c.size.size.width() - c.insets.left - c.insets.right,
                          c.size.size.height() - c.insets.top - c.insets.bottom);
        for (const char* name : {"tactic-details-title", "tactic-details-clone", "tactic-details-save",
                                 "tactic-details-name"}) {
            QQuickItem* item = screens.visible(name);
            ASSERT_NE(item, nullptr) << name;
            // The whole box of each item has to fit, not only its corner, so a button whose edge
            // slips under the notch is caught too.
            EXPECT_TRUE(safe.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())))) << name;
        }
        EXPECT_EQ(screens.visible("tactic-details-clone")->property("variant").toString(), "outlined");
        EXPECT_EQ(screens.visible("tactic-details-save")->property("variant").toString(), "filled");

        screens.shoot("details-insets");
        if (c.size.size.height() < 700) {
            continue;  // the form's lower rows lie below the fold; the tall screen shows them
        }
        auto* model = screens.visible("tactic-details-page")->property("model").value<TacticDetailsScreenModel*>();
        ASSERT_NE(model, nullptr);
        // A new tactic has no rating and shows 0, so the 3 below can come only from the call.
        EXPECT_EQ(screens.textOf("tactic-details-rating-value"), "0");
        model->setRating(3);
        ASSERT_TRUE(waitUntil([&] { return screens.textOf("tactic-details-rating-value") == "3"; }));
        EXPECT_EQ(screens.visible("tactic-details-tag-key")->property("label").toString(), "Key");
        model->setTagKey(QStringLiteral("Lane"));
        model->setTagValue(QStringLiteral("Near"));
        // addTag turns the key and value set just before into one chip, so both have to be in
        // place when it is called.
        model->addTag();
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-details-tag-remove-0") != nullptr; }));
        screens.shoot("details-tags");
        screens.click(screens.visible("tactic-details-tag-remove-0"));
        // The tag removed was the only one, so the whole row of tags goes with it, and the model's
        // list is checked to be empty as well.
        ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-details-tags") == nullptr; }));
        EXPECT_TRUE(model->page().tagLabels.isEmpty());
    }
}

TEST(TacticDetailsScreen, ALanguageSwitchRelabelsTheOptionsAndKeepsWhatWasTyped) {
    LibraryScreens screens(WorkspaceRole::owner, kSizes[0]);
    screens.addTactic("a1", "High press");
    ASSERT_TRUE(screens.load(TacticLibraryScreens::kDetailsScreen, QStringLiteral("({ tacticId: \"a1\" })")))
        << screens.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-details-save") != nullptr; }));
    auto* model =
        screens.visible("tactic-details-page")->property("model").value<TacticDetailsScreenModel*>();
    ASSERT_NE(model, nullptr);
    model->setName(QStringLiteral("Hohes Pressing"));
    // The English label is checked first, so finding the German one later proves a change and not
    // a page that was German all along.
    ASSERT_TRUE(model->page().typeLabels.contains(QStringLiteral("Attack")));
    ASSERT_TRUE(screens.catalog->setLocaleCode(QStringLiteral("de")));
    ASSERT_TRUE(waitUntil([&] { return model->page().typeLabels.contains(QStringLiteral("Angriff")); }));
    // The name was typed but not saved, so it lives only in the page's model. Building the form
    // again from the stored row would bring back "High press".
    EXPECT_EQ(model->page().name, "Hohes Pressing");
    EXPECT_TRUE(model->page().styleLabels.contains(QStringLiteral("Gemischt")))
        << model->page().styleLabels.join(", ").toStdString();
}

TEST(TacticLibraryScreen, TheScopeToggleShowsTheSharedPaneAndPhonesMergeSharedTactics) {
    const std::vector<ScreenCase> shapes{kSizes[0], kSizes[2], kSizes[3]};
    for (const bool darkTheme : {false, true}) {
        for (const ScreenCase& size : shapes) {
            SCOPED_TRACE(std::string(size.label) + (darkTheme ? " dark" : " light"));
            LibraryScreens screens(WorkspaceRole::owner, size, darkTheme);
            screens.addTactic("a1", "High press");
            // Shared before the route loads, so the inbox is already filled when the page first
            // reads it.
            screens.share({{"s1", "Their corner routine"}, {"s2", "Back three build-up"}});
            ASSERT_TRUE(screens.loadRoute()) << screens.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
            // The list of shapes has no tablet, so the platform alone separates the phones from
            // the desktop.
            const bool phone = size.platform == TargetPlatform::android;
            EXPECT_EQ(screens.visible("library-scope") != nullptr, !phone);
            if (!phone) {
                // The library lists only the own tactics; the toggle swaps in the pane.
                EXPECT_FALSE(screens.visible("tactic-card-s1"));
                screens.click(screens.visible("library-scope-shared"));
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-s1") != nullptr; }));
                // The pane takes the library's place: the own card, the search and Select all go,
                // so shared tactics cannot be picked for the workspace's bulk actions.
                EXPECT_FALSE(screens.visible("tactic-card-a1"));
                EXPECT_FALSE(screens.visible("tactics-search"));
                EXPECT_FALSE(screens.visible("tactics-select"));
                EXPECT_TRUE(screens.visible("tactic-shared-badge"));
                screens.shoot("tactics-shared-pane");

                screens.click(screens.visible("tactic-card-s2"));
                ASSERT_TRUE(waitUntil([&] { return !screens.gone.empty(); }));
                // A shared tactic is opened with go, where a card of the workspace is pushed, so
                // its path turns up in `gone`.
                EXPECT_EQ(screens.gone.back(), "/tactics/s2");

                // The inbox is emptied while the pane is open, so the empty state has to appear on
                // its own, without a reload.
                screens.share({});
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactics-inbox-empty") != nullptr; }));
                screens.shoot("tactics-shared-pane-empty");
                screens.click(screens.visible("library-scope-workspace"));
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
                EXPECT_TRUE(screens.visible("tactics-search"));
            } else {
                // Phones have no toggle: the scope merges the shared tactics in, marked and named.
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-s1") != nullptr; }));
                EXPECT_TRUE(screens.visible("tactic-shared-by-s1"));
                EXPECT_TRUE(screens.visible("tactic-shared-badge"));
                // The current query is copied and only its scope changed, so the tab, search and
                // filters stay as they are when it is applied.
                TacticLibraryQuery query = screens.model()->state().query();
                query.scope = TacticLibraryScope::shared;
                screens.model()->applyQuery(query);
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") == nullptr; }));
                EXPECT_TRUE(screens.visible("tactic-card-s2"));
                EXPECT_TRUE(screens.visible("tactics-chip-scope"));
                screens.shoot("tactics-shared-scope");
                // Tapping the chip takes the scope back, and the own card showing again proves
                // that the filter went and not just the chip.
                screens.click(screens.visible("tactics-chip-scope"));
                ASSERT_TRUE(waitUntil([&] { return screens.visible("tactic-card-a1") != nullptr; }));
            }
        }
    }
}

}  // namespace
}  // namespace corvane::tactics

