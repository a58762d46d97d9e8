// The tactic editor screen offscreen, as the router shows it, over a real database with a seeded
// tactic: items found by their keys, driven with QTest, state and rows checked. With
// CORVANE_SHOTS_DIR set, the screens are also saved there as PNGs (run under Xvfb on the xcb
// platform to see them as a coach does; CORVANE_SHOTS_DARK=1 for the dark theme).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QLineF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app/bootstrap.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/layout/app_ui_adapter.h"
#include "core/storage/shared_preferences.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screens.h"
#include "features/tactics/presentation/live/tactic_live_session_controller.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/startup/startup_ports.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/software_cache_settle.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/fake_session_channel.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/manual_timers.h"
#include "tests/support/screen_harness.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::runEventsFor;
using ::corvane::testing::waitUntil;

// Every row seeded in these tests takes this one instant for its created and updated times, and
// the soft delete uses it too, so no stored value depends on when the tests run.
const Timestamp kEditorStart = time::fromDatabaseSeconds(1'750'000'000);

using EditorScreenCase = ::corvane::testing::FormFactor;

/// An item's box in the window.
QRectF sceneBoxOf(const QQuickItem* item) {
    // The rectangle is built in the item's own coordinates and then mapped, so boxes of items with
    // different parents can be compared directly. The item must not be null, and its layout must
    // have settled, or the box is one from before the change.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
/// WCAG's contrast ratio of two opaque colours.
double contrastOf(const QColor& a, const QColor& b) {
    // Alpha plays no part here. A caller with translucent ink blends it over its background first,
    // as the phone camera test does for the elevation bands.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            // Each stored channel value is brought back to linear light before it is weighted.
            // Near black the curve is a straight line; above 0.03928 it is a power, so a channel
            // of 0.5 counts as only about 0.214.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments makes no difference and
    // the result is at least 1. Black against white gives (1 + 0.05) / (0 + 0.05) = 21, and the
    // 0.05 also keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Tests pick entries by position: 0 is the desktop, 1 the tablet, 2 the upright phone and 3 the
// phone held sideways. A new size belongs at the end, since a reordering would silently point
// those tests at another form factor. The label matters as well: several tests take the phone
// branch when it starts with "phone".
const std::vector<EditorScreenCase> kEditorSizes{
    {"desktop", {1440, 900}, TargetPlatform::gnuLinux},
    ::corvane::testing::kTablet,
    ::corvane::testing::kPhone,
    ::corvane::testing::kPhoneLandscape,
};

/// A container over a database file with one football workspace and a tactic "t1" with two own
/// players, the catalog in English, and the editor screen in an offscreen window.
class EditorScreen : public ::corvane::testing::ScreenHarness {
public:
    // The harness base is built first and then the members, so the database, the catalog and the
    // QML engine all exist when this body runs. The body then seeds the workspace, builds the
    // container, installs the screens and adds the tactic with its players. Nothing is loaded yet,
    // so a test can still add rows before it calls open().
    EditorScreen(WorkspaceRole role, const EditorScreenCase& size, std::vector<ProviderOverride> extra = {})
        : ScreenHarness(size, ::corvane::testing::shotsDark()) {
        lookIn = Scope::window;
        shotPrefix = "editor-";
        // The workspace row goes in before any tactic, because addTactic() files each one under
        // "w1".
        await(database->insert(
            db::WorkspacesCompanion::insert("w1", "Club", "coach", kEditorStart, kEditorStart)));
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // The provider hands out the very database object the test holds, captured as a shared
        // pointer. Rows a test inserts therefore reach the editor, and the editor's writes can be
        // read back with placements(), notes() and the other readers.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        overrides.push_back(workspaceAccessProvider.overrideWithValue(
            WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(role))));
        // A test's own overrides, such as a live-session seam, a fake sync or a comments counter,
        // join the list before the container is made from it. They are in force from the first
        // read of a provider.
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container = ::corvane::testing::containerOnEventLoop(std::move(overrides));
        styleApp(*catalog);
        // Navigation is only recorded: go() keeps the location and pop() counts and reports
        // success, while the page itself stays loaded. Tests read `gone` and `pops` to learn how
        // the editor tried to leave. Both callbacks hold `this`, so the fixture must outlive the
        // screens, which close() in the destructor sees to.
        TacticEditorScreenModel::Navigation navigation{
            .go = [this](const std::string& location) { gone.push_back(location); },
            .pop =
                [this] {
                    ++pops;
                    return true;
                },
        };
        installTacticEditorScreens(qml.engine(), *container, *catalog, std::move(navigation),
                                   [] { return false; });
        addTactic("t1", "High press");
        // The two places matter to later tests. The first player rests at (0.4, 0.6), which is
        // also where arrowRow() starts its arrows and where the peer drag test expects the player
        // to return; the second stays at (0.6, 0.6).
        addPlayer("p1", "t1", 0.4, 0.6);
        addPlayer("p2", "t1", 0.6, 0.6);
    }
    // Closing in the destructor's body comes before any member is destroyed, so the container, the
    // catalog and the database are all still alive while the screen is taken down. Without it the
    // members would go first and the base, with its window, last.
    ~EditorScreen() { close(); }

    void addTactic(const std::string& id, const std::string& name) {
        // The insert is awaited, so the row is stored when the call returns. Fields not named here
        // keep the companion's own defaults.
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = std::string("w1"),
                                                    .name = name,
                                                    .createdAt = kEditorStart,
                                                    .updatedAt = kEditorStart}));
    }
    void addPlayer(const std::string& id, const std::string& tacticId, double x, double y) {
        // The row is filled by position, not by name, so a column added to or moved within
        // TacticPlacement shifts the values after it. Only the id, the tactic and the two
        // coordinates vary; every player made here is an "own" one.
        db::TacticPlacement row{id,  tacticId, std::nullopt, "own",       std::nullopt, x, y,
                                0.0, 0,        kEditorStart, kEditorStart};
        await(database->insertRow(row));
    }

    void addNote(const std::string& id, const std::string& body, const std::string& kind = "sticky") {
        // Each note lands on "t1" at the same spot, (0.5, 0.4). Tests that care about place or
        // colours build a whole row instead, as the zone test does.
        await(database->insert(db::TacticNotesCompanion{.id = id,
                                                        .tacticId = std::string("t1"),
                                                        .body = body,
                                                        .canonicalX = 0.5,
                                                        .canonicalY = 0.4,
                                                        .kind = kind,
                                                        .createdAt = kEditorStart,
                                                        .updatedAt = kEditorStart}));
    }
    void addRun(const std::string& id, const std::string& from) {
        await(database->insertRow(arrowRow(id, "run", from)));
    }
    /// An arrow of `kind` from the player `from`, up the pitch.
    static db::TacticAction arrowRow(const std::string& id, const std::string& kind, const std::string& from) {
        // Value-initialising the struct leaves the fields not set below at their defaults, such as
        // an empty end placement, so callers only change what they need. The pass of the zone test
        // moves the end to the second player at (0.6, 0.6), names that player as the end and adds
        // a height.
        db::TacticAction arrow{};
        arrow.id = id;
        arrow.tacticId = "t1";
        arrow.kind = kind;
        // A run is drawn dashed and every other kind solid, so a "pass" built here gets the solid
        // stroke.
        arrow.strokeStyle = kind == "run" ? "dash" : "solid";
        arrow.strokeWidth = 3.0;
        arrow.strokeColor = 0xFFF5F8FC;
        // The start is the first player's seeded place, so the arrow sits on its player only when
        // `from` is "p1". The end has the smaller y, 0.4 against 0.6, which makes it point up the
        // pitch.
        arrow.startX = 0.4;
        arrow.startY = 0.6;
        arrow.endX = 0.45;
        arrow.endY = 0.4;
        arrow.startPlacementId = from;
        arrow.displayOrder = 1;
        arrow.createdAt = kEditorStart;
        arrow.updatedAt = kEditorStart;
        return arrow;
    }
    // Reads straight from the database, not from the model, so a value seen here has really been
    // stored. There is no filter by tactic and no order is asked for; tests that use front() seed
    // a single note.
    std::vector<db::TacticNote> notes() { return await(database->select(db::Query<db::TacticNotesTable>())); }
    std::vector<db::TacticAction> arrows() {
        return await(database->select(db::Query<db::TacticActionsTable>()));
    }
    std::vector<db::TacticFrame> frames() {
        return await(database->select(db::Query<db::TacticFramesTable>()));
    }

    /// Loads the editor of `tacticId` in a wrapper that hands the adapter its window.
    bool load(const std::string& tacticId = "t1") {
        // The id is pasted between quotes into a JavaScript object, so it has to be plain text
        // without quotes or backslashes. The result only says that the screen loaded: an id
        // without a tactic loads too and then shows the unavailable page.
        return showInLoader(
            QString::fromLatin1(TacticEditorScreens::kEditorScreen),
            QStringLiteral("{ inputs: { tacticId: \"%1\" } }").arg(QString::fromStdString(tacticId)));
    }
    /// Loads and waits for the board.
    bool open() {
        // A visible canvas means the tactic was found and the board is up. The toolbar's title may
        // still be on its way, which is why tests that measure or click the bar wait for "High
        // press" as well. If loading fails, the wait is skipped.
        return load() && waitUntil([&] { return visible("editor-canvas") != nullptr; });
    }

    TacticEditorScreenModel& model() {
        // The model is looked up afresh through the screen item at each call, because new route
        // inputs make the screen take another model. A reference kept across such a change would
        // refer to the old one, which is then deleted. The screen must be loaded, since the
        // pointers are not checked.
        auto* screen = item("tactic-editor-screen");
        return *qobject_cast<TacticEditorScreenModel*>(screen->property("model").value<QObject*>());
    }
    // Like model(), this needs a loaded screen: the canvas is there only while the board is shown,
    // not on the unavailable page.
    FieldCanvas& canvas() { return *qobject_cast<FieldCanvas*>(item("editor-canvas")); }
    std::vector<db::TacticPlacement> placements() {
        std::vector<db::TacticPlacement> rows;
        for (auto& row : await(database->select(db::Query<db::TacticPlacementsTable>()))) {
            // Players of other tactics are left out, so the counts in the tests speak of "t1"
            // alone: two after seeding, three after a drop, four after pasting both.
            if (row.tacticId == "t1") {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

    ::corvane::testing::TempDatabase file;
    // Declared after `file`, which opens it, and before `container`. Members are destroyed in
    // reverse order, so the container goes first, then this hold on the database, and the
    // temporary file last.
    std::shared_ptr<AppDatabase> database = file.open();
    std::unique_ptr<ProviderContainer> container;
    // This is the catalog instance the app is styled with and the screens are installed with, so a
    // test changes the language of the running screen by calling setLocaleCode() on it.
    std::unique_ptr<AppCatalog> catalog = ::corvane::testing::englishCatalog();
    // Locations the editor asked the router to go to, oldest first. The unavailable page and the
    // unsaved dialog both leave through "/tactics", which lands here; the system back is counted
    // in `pops` instead.
    std::vector<std::string> gone;
    int pops = 0;
};

TEST(TacticEditorScreen, EverySizeShowsTheBoardWithItsChromeByFormFactor) {
    // A new screen over a new database is made for each size, so a mode switched in one round
    // cannot leak into the next.
    for (const EditorScreenCase& size : kEditorSizes) {
        SCOPED_TRACE(size.label);
        EditorScreen screen(WorkspaceRole::owner, size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        const bool phone = std::string_view(size.label).starts_with("phone");
        // Orientation is taken from the window's proportions, not from the label. Together with
        // `phone` it gives the expectations below: the mode row needs both, while the side on
        // which the dock stands depends on the orientation alone.
        const bool portrait = size.size.height() > size.size.width();
        ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
        EXPECT_NE(screen.visible("editor-back"), nullptr);
        EXPECT_NE(screen.visible("editor-save"), nullptr);
        EXPECT_NE(screen.visible(phone ? "editor-phone-bar" : "editor-desktop-bar"), nullptr);
        // The mode switch at every size: in the bar, except upright on a phone (a narrow window),
        // where it stands in a row of its own under the bar.
        EXPECT_NE(screen.visible("mode-draw"), nullptr);
        EXPECT_EQ(screen.visible("editor-mode-row") != nullptr, phone && portrait);
        EXPECT_EQ(screen.visible("select-tool") != nullptr, !phone);
        EXPECT_EQ(screen.visible("editor-overflow") != nullptr, phone);
        EXPECT_NE(screen.visible("timeline-tool"), nullptr);

        const EditorChromeView& chrome = screen.model().chrome();
        EXPECT_EQ(chrome.dockLeft, !portrait);
        // A dock at the bottom takes room from the panel above it, a dock at the side takes none.
        // The 52 is enough to clear the upright phone's dock, whose height of 40 another test
        // measures.
        EXPECT_EQ(chrome.dockInset, portrait ? 52.0 : 0.0);
        // The selection bar leaves room at its sides for its neighbours: none on a phone, 340 in
        // windows at least 1100 wide and 200 in narrower ones. The 1440 desktop therefore gets
        // 340. The chrome width test shows what this does to the bar's own form.
        EXPECT_EQ(chrome.selectionSideInset, phone ? 0.0 : size.size.width() >= 1100 ? 340.0 : 200.0);
        // An editor with the players tool gets the selection bar.
        EXPECT_EQ(chrome.bottomBar, 1);
        EXPECT_NE(screen.visible("players-select-mode"), nullptr);
        EXPECT_EQ(screen.canvas().inputs().placements.size(), 2u);
        screen.shoot("select");

        // Animate mode swaps the selection bar for the timeline and its inset.
        screen.model().toggleAnimate();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-bar") != nullptr; }));
        EXPECT_EQ(screen.visible("player-selection-bar"), nullptr);
        // The inset is the timeline's own height plus a gap of 12, so whatever stands on the
        // timeline keeps clear of it even when the timeline changes height.
        EXPECT_EQ(screen.model().chrome().timelineInset, screen.model().chrome().timelineHeight + 12);
        // A bottom dock stands on the timeline, never over it.
        if (!chrome.dockLeft) {
            // The dock moves up when the timeline appears. Waiting for a frame lets that layout
            // happen before the two edges are compared.
            screen.nextFrame();
            QQuickItem* dock = screen.visible(phone ? "editor-phone-dock" : "editor-rail");
            QQuickItem* panel = screen.visible("editor-bottom-panel");
            ASSERT_NE(dock, nullptr);
            ASSERT_NE(panel, nullptr);
            // Scene y grows downwards, so the dock's bottom edge must have the smaller or equal y.
            EXPECT_LE(dock->mapToScene(QPointF(0, dock->height())).y(), panel->mapToScene(QPointF(0, 0)).y());
        }
        EXPECT_NE(screen.visible("timeline-add-frame"), nullptr);
        screen.shoot("timeline");
    }
}

TEST(TacticEditorScreen, APhoneInPortraitFitsItsTopBarBesideAReadableIdentityCard) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[2]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
    screen.nextFrame();
    QQuickItem* bar = screen.visible("editor-phone-bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 48);
    // The compact glass card, not the desktop's frame, in the width the controls leave.
    QQuickItem* card = screen.visible("editor-identity");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(screen.item("identity-plain", true), nullptr);
    EXPECT_EQ(screen.item("identity-framed", true), nullptr);
    EXPECT_GE(card->width(), 60);
    // The check sweeps from left to right. Each control has to begin at or after the right edge of
    // the one before it, starting with the card, so overlaps and a changed order both fail.
    const double cardRight = card->mapToScene(QPointF(card->width(), 0)).x();
    // Every control right of the card, inside the screen's 12 of margin, none over another.
    double left = cardRight;
    for (const char* key :
         {"editor-phone-share-cluster", "hide-controls", "editor-save", "editor-overflow"}) {
        SCOPED_TRACE(key);
        QQuickItem* control = screen.visible(key);
        // A control the bar does not show at this width is passed over, so the loop proves
        // placement and not presence. The save button, which must be there, is asserted on its own
        // further down.
        if (control == nullptr) {
            continue;
        }
        const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        EXPECT_GE(box.left(), left);
        // The window is 390 wide with a margin of 12, so no control may reach past 378; the half
        // pixel only forgives rounding.
        EXPECT_LE(box.right(), 390 - 12 + 0.5);
        left = box.right();
    }
    // The phone's save is a round button, disabled while there is nothing to save.
    QQuickItem* save = screen.visible("editor-save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->width(), 40);
    EXPECT_FALSE(save->property("actionable").toBool());
    EXPECT_EQ(save->property("tooltip").toString(), QStringLiteral("Saved"));
    // Portrait keeps undo and board settings out of the bar, and the modes in a row under it,
    // centred, each one there to press.
    EXPECT_EQ(screen.visible("editor-undo"), nullptr);
    EXPECT_EQ(screen.visible("board-settings"), nullptr);
    QQuickItem* modes = screen.visible("editor-mode-segment");
    ASSERT_NE(modes, nullptr);
    const QRectF modesBox = modes->mapRectToScene(QRectF(0, 0, modes->width(), modes->height()));
    // The row has to start at least 8 below the bar's bottom edge, less half a pixel for rounding.
    EXPECT_GE(modesBox.top(), bar->mapToScene(QPointF(0, bar->height())).y() + 8 - 0.5);
    EXPECT_NEAR(modesBox.center().x(), 390 / 2.0, 0.5);
    for (const char* mode : {"mode-select", "mode-draw", "mode-animate", "mode-playsage"}) {
        SCOPED_TRACE(mode);
        QQuickItem* action = screen.visible(mode);
        ASSERT_NE(action, nullptr);
        // Being an ancestor shows that the buttons belong to this row. A copy of a mode button
        // elsewhere, for example in the bar, would not satisfy the check.
        EXPECT_TRUE(modes->isAncestorOf(action));
    }
    // Clicking proves more than visibility: the row must also receive the press and pass the mode
    // on to the model.
    ASSERT_TRUE(screen.clickKey("mode-draw"));
    EXPECT_TRUE(waitUntil([&] { return screen.model().toolbar().mode == "draw"; }));
    screen.shoot("top-bar");
}

TEST(TacticEditorScreen, ThePhoneLandscapeBarCentresEveryControlOnOneLine) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[3]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    screen.nextFrame();
    QQuickItem* bar = screen.visible("editor-phone-bar");
    ASSERT_NE(bar, nullptr);
    // The controls differ in height, so their middles are compared and not their tops. Each middle
    // may be at most half a pixel from the middle of the bar.
    const double middle = bar->mapToScene(QPointF(0, bar->height() / 2)).y();
    for (const char* key :
         {"editor-back", "editor-mode-segment", "board-settings", "editor-save", "editor-overflow"}) {
        SCOPED_TRACE(key);
        QQuickItem* control = screen.visible(key);
        ASSERT_NE(control, nullptr);
        EXPECT_NEAR(control->mapToScene(QPointF(0, control->height() / 2)).y(), middle, 0.5);
    }
}

// A viewer keeps the whole layout but loses what changes the tactic. Some controls disappear
// altogether, such as save, undo and the mode switch, while the rail's items stay in place and
// only stop being actionable.
TEST(TacticEditorScreen, AViewerGetsNoEditingControls) {
    EditorScreen screen(WorkspaceRole::viewer, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
    EXPECT_EQ(screen.visible("editor-save"), nullptr);
    EXPECT_EQ(screen.visible("mode-select"), nullptr);
    EXPECT_EQ(screen.visible("editor-undo"), nullptr);
    EXPECT_EQ(screen.visible("player-selection-bar"), nullptr);
    // The rail stays, its editing items dimmed.
    QQuickItem* players = screen.visible("players-tool");
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(players->property("actionable").toBool());
    EXPECT_FALSE(screen.visible("delete-selection")->property("actionable").toBool());
    // One frame: no animate mode, no timeline toggle.
    EXPECT_FALSE(screen.visible("timeline-tool")->property("actionable").toBool());
    // The dimmed item is really clicked, since looking disabled is not enough. An open pane of -1
    // means that none is open.
    screen.click(players);
    EXPECT_EQ(screen.model().chrome().openPane, -1);
    // A viewer orbits with the board's camera controls, which stand clear of the pitch view cluster.
    QQuickItem* controls = nullptr;
    // The pointer is assigned inside the condition, so after the wait it is the item found by the
    // last poll and needs no second lookup.
    ASSERT_TRUE(
        waitUntil([&] { return (controls = screen.shownInWindow("pitch-camera-controls")) != nullptr; }));
    QQuickItem* cluster = screen.visible("pitch-view-cluster");
    ASSERT_NE(cluster, nullptr);
    screen.nextFrame();
    EXPECT_FALSE(sceneBoxOf(controls).intersects(sceneBoxOf(cluster)));
    screen.shoot("viewer");
}

TEST(TacticEditorScreen, CommentsAskTheHostForTheSheetAndShareWaitsForTheConnection) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
    // The spies are attached before the click, because a signal sent earlier would not be counted.
    QSignalSpy comments(&screen.model(), &TacticEditorScreenModel::commentsSheetRequested);
    QSignalSpy shares(&screen.model(), &TacticEditorScreenModel::shareDialogRequested);
    // The editor does not open the sheet itself. It sends a request with the tactic's id, and the
    // host decides what to show.
    ASSERT_TRUE(screen.clickKey("tactic-comments"));
    ASSERT_TRUE(waitUntil([&] { return comments.count() == 1; }));
    EXPECT_EQ(comments.at(0).at(0).toString(), "t1");
    EXPECT_TRUE(comments.at(0).at(1).toBool());
    // This screen is offline: the share dialog is not asked for.
    ASSERT_TRUE(screen.clickKey("tactic-share"));
    // An absence cannot be waited for. Running the pending events first gives a queued request the
    // chance to arrive, so the count of zero means something.
    testing::drainEvents();
    EXPECT_EQ(shares.count(), 0);
}

TEST(TacticEditorScreen, ShareSaysWhyItWaitsAtEverySizeAndFollowsTheLanguage) {
    for (const EditorScreenCase& size : kEditorSizes) {
        SCOPED_TRACE(size.label);
        // Local mode: cloud features are never available.
        EditorScreen screen(WorkspaceRole::owner, size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        // The bar settles once the title is in, so the hover lands where the button stays.
        ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
        screen.settle();
        QQuickItem* share = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (share = screen.visible("tactic-share")) != nullptr; }));
        EXPECT_FALSE(share->property("actionable").toBool());
        EXPECT_EQ(share->property("tooltip").toString(), "Sign in online to use cloud features.");
        const QRectF box = share->mapRectToScene(QRectF(0, 0, share->width(), share->height()));
        // The button must lie inside the window at each size, because its tooltip is the only
        // place checked here that tells the user why sharing is off.
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size.size)).contains(box));
        // Hovered for the screenshot, where the reason shows in its tooltip.
        if (::corvane::testing::shotsWanted()) {
            // Two moves are sent so that the pointer travels within the button and comes to rest
            // on its centre. The result of the wait is ignored on purpose: only the picture
            // depends on the tooltip, so a slow one does not fail the test.
            QTest::mouseMove(&screen.qml.window(), box.center().toPoint() + QPoint(2, 0));
            QTest::mouseMove(&screen.qml.window(), box.center().toPoint());
            waitUntil([&] { return share->property("tooltipShown").toBool(); });
        }
        screen.shoot("offline-share");
        // One size is enough for the language switch. It happens on the screen already open, so
        // the tooltip has to follow the catalog without a reload.
        if (size.platform == TargetPlatform::gnuLinux) {
            ASSERT_TRUE(screen.catalog->setLocaleCode(QStringLiteral("de")));
            // The expected text comes from the generated German catalog and not from a literal, so
            // a reworded translation does not break the test.
            const QString german =
                QString::fromStdString(std::string(lookupAppLocalizations(Locale("de"))->onlineSignInCloud()));
            ASSERT_TRUE(waitUntil([&] { return share->property("tooltip").toString() == german; }));
            EXPECT_FALSE(share->property("actionable").toBool());
        }
    }
}

TEST(TacticEditorScreen, CatalogRowsAreDraggedOntoTheBoard) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    ASSERT_TRUE(screen.clickKey("players-tool"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("catalog-panel") != nullptr; }));
    QQuickItem* own = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (own = screen.visible("toolbar-player-own")) != nullptr; }));
    FieldCanvas& canvas = screen.canvas();
    // The target is given in the pitch's own coordinates and passes through two mappings, first to
    // the canvas and then to the window. Mouse events need whole window pixels, hence the
    // rounding.
    const QPoint onBoard = canvas.mapToScene(*canvas.canonicalScreen({0.5, 0.3})).toPoint();

    // A vertical move does not start a row's drag: the list keeps it.
    const QPoint from = screen.centreOf(own);
    QTest::mousePress(&screen.qml.window(), Qt::LeftButton, {}, from);
    // With 2 to the side and 30 down, the gesture is clearly a scroll. The release follows at the
    // same point, so the next press starts a fresh gesture.
    QTest::mouseMove(&screen.qml.window(), from + QPoint(2, 30));
    EXPECT_FALSE(own->property("dragging").toBool());
    QTest::mouseRelease(&screen.qml.window(), Qt::LeftButton, {}, from + QPoint(2, 30));

    // A sideways drag carries the payload; the row stays at 45 % while dragged.
    QTest::mousePress(&screen.qml.window(), Qt::LeftButton, {}, from);
    // A move of 40 straight to the side starts the drag while the pointer is still near the row.
    // Only then does the pointer go to the board, which keeps the start of the drag apart from the
    // drop.
    QTest::mouseMove(&screen.qml.window(), from + QPoint(40, 0));
    EXPECT_TRUE(own->property("dragging").toBool());
    EXPECT_DOUBLE_EQ(own->opacity(), 0.45);
    QTest::mouseMove(&screen.qml.window(), onBoard);
    QTest::mouseRelease(&screen.qml.window(), Qt::LeftButton, {}, onBoard);
    // The row's opacity is back as soon as the button is released, before the new player has been
    // stored.
    EXPECT_DOUBLE_EQ(own->opacity(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 3; }));
    const auto rows = screen.placements();
    // The new row's id is made by the editor and is not known here, so it is found as the one that
    // is neither seeded player.
    const auto added = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& row) { return row.id != "p1" && row.id != "p2"; });
    ASSERT_NE(added, rows.end());
    // The tolerance covers the rounding to whole pixels on the way there and the mapping back; an
    // exact comparison would fail for a correct drop.
    EXPECT_NEAR(added->canonicalX, 0.5, 0.02);
    EXPECT_NEAR(added->canonicalY, 0.3, 0.02);
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().canUndo; }));

    // The ball from the objects pane.
    ASSERT_TRUE(screen.clickKey("objects-tool"));
    QQuickItem* ball = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ball = screen.visible("toolbar-object-ball")) != nullptr; }));
    EXPECT_NE(screen.visible("toolbar-object-note-blocked"), nullptr);
    // Its marker is one node for assistive technology: the button "Ball", not selected.
    const auto markers = ball->findChildren<QQuickItem*>("catalog-preview-object");
    ASSERT_EQ(markers.size(), 1);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(markers.front());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Ball"));
    EXPECT_FALSE(node->state().selected);
    // Once the window is still, the rail lights the pane now open: the software renderer's picture
    // of the dock (offscreen is that renderer; a GPU draws the dock itself) is the dock drawn afresh.
    if (QQuickItem* dockCache = screen.visible("editor-dock-cache")) {
        // The box is widened to whole pixels, so the crop includes the partly covered edge pixels
        // in both pictures.
        const QRect dockBox =
            dockCache->mapRectToScene(QRectF(0, 0, dockCache->width(), dockCache->height())).toAlignedRect();
        // A frame starts the window's quiet time; the settle round that follows redraws the cache.
        auto* cacheSettle = dockCache->findChild<widgets::SoftwareCacheSettle*>();
        ASSERT_NE(cacheSettle, nullptr);
        // The spy has to exist before the frame that starts the quiet time. A round that ended
        // earlier would otherwise go unnoticed and the wait would run out.
        QSignalSpy resumed(cacheSettle, &widgets::SoftwareCacheSettle::resume);
        screen.nextFrame();
        ASSERT_TRUE(waitUntil([&] { return resumed.count() > 0; }));
        screen.nextFrame();
        // This is the picture as the user sees it, taken one frame after the settle round and
        // without forcing anything.
        const QImage railShown = screen.qml.window().grabWindow().copy(dockBox);
        // Switching `live` off and on again makes the cache draw the dock anew. If that changes a
        // pixel, the earlier picture had been showing an older state of the rail.
        dockCache->setProperty("live", false);
        screen.nextFrame();
        dockCache->setProperty("live", true);
        screen.nextFrame();
        EXPECT_EQ(railShown, screen.qml.window().grabWindow().copy(dockBox));
    }
    screen.shoot("catalog");
    const QPoint spot = canvas.mapToScene(*canvas.canonicalScreen({0.3, 0.5})).toPoint();
    screen.drag(ball, spot);
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 4; }));
    // Each row carries its own payload: the ball lands as the ball.
    const auto afterBall = screen.placements();
    // The count must be exactly one. Had the row dragged earlier carried the ball's payload too,
    // there would be two; had the ball's row carried the player's, there would be none.
    EXPECT_EQ(std::count_if(
                  afterBall.begin(), afterBall.end(),
                  [](const auto& row) { return row.roleCode == std::optional<std::string>("object:ball"); }),
              1);

    // Dropped outside the board, a drag creates nothing.
    screen.drag(ball, screen.centreOf(screen.visible("catalog-panel")) + QPoint(0, -40));
    // Nothing signals that no player was created, so the events run for a fixed 50 ms before the
    // count is checked again.
    runEventsFor(50);
    EXPECT_EQ(screen.placements().size(), 4u);
}

TEST(TacticEditorScreen, PanelsEscapeAndTheSystemBack) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();

    ASSERT_TRUE(screen.clickKey("camera-view"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("tactic-camera-panel") != nullptr; }));
    QQuickItem* panel = screen.visible("tactic-camera-panel");
    EXPECT_EQ(panel->width(), 360);
    EXPECT_EQ(panel->y(), 76);
    // The right edge stands 12 inside the window, at 1428, so with a width of 360 the panel begins
    // at 1068. The view cluster has to end another 12 to the left of that, at 1056.
    EXPECT_EQ(panel->x() + panel->width(), 1440 - 12);
    EXPECT_EQ(screen.visible("player-selection-bar"), nullptr) << "a side panel takes the bar away";
    // The pitch view cluster steps left of the panel instead of showing through it.
    QQuickItem* cluster = screen.visible("pitch-view-cluster");
    ASSERT_NE(cluster, nullptr);
    EXPECT_FALSE(sceneBoxOf(cluster).intersects(sceneBoxOf(panel)));
    EXPECT_NEAR(sceneBoxOf(cluster).right(), panel->x() - 12, 0.5);
    screen.shoot("camera-panel");
    // The appearance panel excludes the camera panel.
    ASSERT_TRUE(screen.clickKey("board-settings"));
    EXPECT_TRUE(model.appearancePanelOpen());
    EXPECT_FALSE(model.cameraPanelOpen());

    // Back with a panel open closes it and stays.
    EXPECT_FALSE(model.systemBack());
    EXPECT_FALSE(model.appearancePanelOpen());
    EXPECT_EQ(screen.pops, 0);

    // Escape: multi-select off first, then the panels, then the selection.
    model.toggleSelectPlayers();
    model.toggleCamera();
    model.escape();
    EXPECT_FALSE(model.state().selectPlayersMode());
    EXPECT_TRUE(model.cameraPanelOpen());
    model.escape();
    EXPECT_FALSE(model.cameraPanelOpen());
    // The selection is made only after the panel is closed, so the third Escape has nothing else
    // to undo before it.
    model.state().selectPlacement(model.state().build().placements.front());
    model.escape();
    EXPECT_FALSE(model.state().selectedPlacementId());

    // Nothing open: the system back pops at once.
    EXPECT_TRUE(model.systemBack());
    EXPECT_EQ(screen.pops, 1);
}

TEST(TacticEditorScreen, FitViewOnAPhotoViewCollapsesTheChromeIntoTheFocusBar) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    // The view is stored before the editor opens and belongs to the same workspace, so it is among
    // the views the screen can offer. It is marked as validated and stands for a picture without a
    // 3-D camera.
    auto photo =
        db::FieldViewsCompanion::insert("photo", "football", "Main stand", kEditorStart, kEditorStart);
    photo.workspaceId = std::string("w1");
    photo.calibrationStatus = std::string("validated");
    photo.sourceType = std::string("custom");
    await(screen.database->insert(photo));
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    // An empty name means that no view has arrived yet. Reading `procedural` before that would
    // tell nothing about the view in use.
    ASSERT_TRUE(waitUntil([&] { return model.toolbar().viewName != ""; }));
    // The test does not fix which view the editor starts with. On a 3-D view it first checks the
    // behaviour there and then changes to the photo; if the photo is already shown, it goes
    // straight on.
    if (model.toolbar().procedural) {
        // A 3-D view with its own camera snaps back to it and keeps the chrome.
        EXPECT_NE(screen.visible("pitch-view-cluster"), nullptr);
        model.fitView();
        EXPECT_FALSE(model.focusMode());
        model.selectView(QStringLiteral("photo"));
        ASSERT_TRUE(waitUntil([&] { return !model.toolbar().procedural; }));
    }
    EXPECT_EQ(screen.visible("pitch-view-cluster"), nullptr) << "a photo has no 3-D camera";
    // The camera panel is opened on purpose just before, so that the check below can show that
    // fitting the view closes it along with the rest of the chrome.
    model.toggleCamera();
    model.fitView();
    ASSERT_TRUE(waitUntil([&] { return screen.visible("editor-focus-bar") != nullptr; }));
    EXPECT_FALSE(model.cameraPanelOpen());
    EXPECT_EQ(screen.visible("editor-desktop-bar"), nullptr);
    EXPECT_EQ(screen.visible("player-selection-bar"), nullptr);
    EXPECT_EQ(model.chrome().dockInset, 0);
    ASSERT_TRUE(screen.clickKey("editor-show-controls"));
    EXPECT_FALSE(model.focusMode());
}

TEST(TacticEditorScreen, AnIdWithoutATacticShowsTheUnavailablePageInLocalMode) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    // load() is used instead of open(), because no canvas ever appears for such an id and open()
    // would wait for it in vain.
    ASSERT_TRUE(screen.load("no-such-tactic")) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.visible("content-unavailable") != nullptr; }));
    EXPECT_EQ(screen.visible("tactic-editor-loading"), nullptr);
    EXPECT_EQ(screen.visible("content-unavailable-state")->property("message").toString(),
              QStringLiteral("This tactic was deleted or is no longer shared with you."));
    ASSERT_TRUE(screen.clickKey("content-unavailable-back"));
    // The comparison covers the whole list: one request to go to the tactics page and nothing
    // else. The page does not pop, since there may be no page beneath it when it was reached by
    // its address.
    EXPECT_EQ(screen.gone, std::vector<std::string>{"/tactics"});
}

TEST(TacticEditorScreen, ADeletedTacticShowsTheUnavailablePage) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    // The row is only marked as deleted and stays in the table. The editor is already open, so the
    // change has to reach it from the database without a reload.
    await(screen.database->update(db::TacticsCompanion{.deletedAt = kEditorStart},
                                  db::TacticsTable::id.equals(std::string("t1"))));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("content-unavailable") != nullptr; }));
    EXPECT_EQ(screen.visible("editor-canvas"), nullptr);
}

// The canvas knows nothing of modes or roles. It gets a set of inputs, and an edit is possible
// only where the matching callback is filled in. The test follows these inputs through three
// states: the still board, draw mode and playback.
TEST(TacticEditorScreen, TheCanvasGetsItsFieldsFromTheBuildAndLosesItsEditsWhilePlaying) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    screen.addRun("r1", "p1");
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    ASSERT_TRUE(waitUntil([&] { return screen.canvas().inputs().arrows.size() == 1; }));
    const FieldCanvasInputs& still = screen.canvas().inputs();
    EXPECT_EQ(still.tool, FieldTool::players);
    EXPECT_TRUE(still.stillBoard);
    EXPECT_FALSE(still.playing);
    // Converting a callback to bool tells whether one is set. While the board is still and the
    // user may edit, all four of these must be.
    EXPECT_TRUE(static_cast<bool>(still.onCatalogDrop));
    EXPECT_TRUE(static_cast<bool>(still.onCreateArrow));
    EXPECT_TRUE(static_cast<bool>(still.onArrowMenu));
    EXPECT_TRUE(static_cast<bool>(still.onNoteStyleChanged));
    EXPECT_FALSE(still.controlsOnLeft) << "the desktop keeps its camera controls on the right";
    // The number is kept for later: once the timeline is open, the inset must be the timeline's
    // own inset plus this same lift, so the controls move up by exactly the room that the timeline
    // takes.
    const double clusterLift = still.controlsBottomInset;
    EXPECT_GT(clusterLift, 0) << "above the pitch view cluster";

    // Draw mode: the arrows tool, the selection bar gone.
    ASSERT_TRUE(screen.clickKey("mode-draw"));
    EXPECT_EQ(screen.canvas().inputs().tool, FieldTool::arrows);
    EXPECT_EQ(model.toolbar().mode, QStringLiteral("draw"));
    EXPECT_EQ(screen.visible("player-selection-bar"), nullptr);

    // Two frames and playback: no arrows, no edit callbacks, the players tool.
    ASSERT_TRUE(screen.clickKey("mode-animate"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-add-frame") != nullptr; }));
    EXPECT_EQ(screen.canvas().inputs().controlsBottomInset, model.chrome().timelineInset + clusterLift);
    ASSERT_TRUE(screen.clickKey("timeline-add-frame"));
    // One press leaves two frames in the table, the first pose and the one just added. The wait on
    // the model after it is separate, because the stored rows still have to travel back to the
    // screen.
    ASSERT_TRUE(waitUntil([&] { return screen.frames().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return model.timeline().frameCount == 2 && model.timeline().hasAnimation; }));
    // Playback is started from the first frame, so there is a stretch left to play.
    model.chooseFrame(0);
    // The baked animation is not ready at once after the frames change. Play is pressed only when
    // it is there, otherwise the press might find nothing to play.
    ASSERT_TRUE(waitUntil([&] { return model.state().playback().baked() != nullptr; }));
    ASSERT_TRUE(screen.clickKey("timeline-play"));
    ASSERT_TRUE(waitUntil([&] { return model.timeline().playing; }));
    const FieldCanvasInputs& playing = screen.canvas().inputs();
    EXPECT_TRUE(playing.playing);
    EXPECT_EQ(playing.tool, FieldTool::players);
    EXPECT_TRUE(playing.arrows.empty());
    // An empty callback is how editing is switched off during playback. The camera callback goes
    // too, not only those that change the tactic.
    EXPECT_FALSE(static_cast<bool>(playing.onCatalogDrop));
    EXPECT_FALSE(static_cast<bool>(playing.onCreateArrow));
    EXPECT_FALSE(static_cast<bool>(playing.onCameraChanged));
    EXPECT_FALSE(static_cast<bool>(playing.onNoteStyleChanged));
    // The desktop keeps its chrome while playing; the frame buttons step aside.
    EXPECT_FALSE(model.chrome().chromeHidden);
    EXPECT_EQ(screen.visible("timeline-add-frame"), nullptr);
    // Stepping stays possible while playing, unlike adding a frame.
    EXPECT_TRUE(screen.visible("timeline-step-prev")->property("actionable").toBool());
}

TEST(TacticEditorScreen, TheStackedTimelineScrollsItsButtonsSideways) {
    // A window too narrow for the transport and the frame buttons side by side.
    EditorScreenCase narrow = kEditorSizes[2];
    narrow.size = {300, 700};
    EditorScreen screen(WorkspaceRole::owner, narrow);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    screen.model().toggleAnimate();
    ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-add-frame") != nullptr; }));
    screen.settle();
    QQuickItem* row = screen.visible("timeline-button-row");
    QQuickItem* track = screen.visible("timeline-track");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_GE(sceneBoxOf(row).top(), sceneBoxOf(track).bottom()) << "the track stands above the buttons";
    EXPECT_EQ(screen.visible("timeline-clock"), nullptr);
    // The row holds every button and scrolls to the last one.
    QQuickItem* more = screen.visible("timeline-more");
    ASSERT_NE(more, nullptr);
    // Content wider than the row is what makes scrolling necessary, so this also confirms that the
    // chosen width is narrow enough to test anything.
    EXPECT_GT(row->property("contentWidth").toReal(), row->width());
    EXPECT_TRUE(row->property("interactive").toBool());
    // The largest useful offset is the content's width less the visible width. With 420 of buttons
    // in a row of 276, for example, that is 144, and the last button then ends at the row's right
    // edge.
    row->setProperty("contentX", row->property("contentWidth").toReal() - row->width());
    screen.settle();
    EXPECT_LE(sceneBoxOf(more).right(), sceneBoxOf(row).right() + 0.5);
}

TEST(TacticEditorScreen, StartingPlaybackOnATabletHidesTheChromeUntilATap) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[1]);
    screen.addRun("r1", "p1");
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    model.toggleAnimate();
    // The first frame alone has no motion, so a second one is added before playback can start.
    ASSERT_TRUE(screen.clickKey("timeline-add-frame"));
    ASSERT_TRUE(waitUntil([&] { return screen.frames().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return model.timeline().frameCount == 2 && model.timeline().hasAnimation; }));
    model.chooseFrame(0);
    ASSERT_TRUE(waitUntil([&] { return model.state().playback().baked() != nullptr; }));
    ASSERT_TRUE(screen.clickKey("timeline-play"));
    // On the tablet, starting playback hides the chrome and leaves the screen waiting for a tap.
    // On the desktop size the same steps keep the chrome, as the canvas test checks.
    ASSERT_TRUE(waitUntil([&] { return model.chrome().tapToReveal; }));
    EXPECT_EQ(screen.visible("editor-desktop-bar"), nullptr);
    EXPECT_EQ(screen.visible("timeline-bar"), nullptr);
    // With the dock hidden, no room may stay reserved for it.
    EXPECT_EQ(model.chrome().dockInset, 0);
    ASSERT_TRUE(screen.clickKey("reveal-controls"));
    ASSERT_TRUE(waitUntil([&] { return !model.chrome().chromeHidden; }));
    EXPECT_NE(screen.visible("timeline-bar"), nullptr);
}

TEST(TacticEditorScreen, TheArrowMenuChangesTheKindAndDismissingChangesNothing) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    screen.addRun("r1", "p1");
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    ASSERT_TRUE(waitUntil([&] { return model.state().build().arrows.size() == 1; }));
    // The arrow is copied, since the build it comes from may be replaced while the menu is open
    // and the same arrow is used for three openings.
    const db::TacticAction arrow = model.state().build().arrows.front();
    // The call returns at once with a future that finishes when the menu closes, whatever closes
    // it. The test acts on the menu in between and awaits the future only afterwards; awaiting it
    // first would block with nobody there to choose.
    auto opened = model.state().openArrowMenu(arrow, 300, 300, model.state().build().snapshot);
    ASSERT_TRUE(waitUntil([&] { return screen.visible("arrow-kind-run") != nullptr; }));
    EXPECT_EQ(model.arrowMenu().kinds.front(), QStringLiteral("run"));
    EXPECT_EQ(model.arrowMenu().currentKind, QStringLiteral("run"));
    // The current kind carries the check mark; the others do not.
    const auto checkShown = [&](const QString& kind) {
        // An entry that is not shown, or that holds no mark, counts as unchecked. The mark's
        // visibility is asked for as well, because an entry may contain the mark and keep it
        // hidden.
        QQuickItem* entry = screen.visible("arrow-kind-" + kind);
        const auto marks = entry != nullptr ? entry->findChildren<QQuickItem*>("delegate-check") : QList<QQuickItem*>{};
        return !marks.isEmpty() && marks.front()->isVisible();
    };
    EXPECT_TRUE(checkShown(QStringLiteral("run")));
    for (const QString& kind : model.arrowMenu().kinds) {
        if (kind != QStringLiteral("run")) {
            EXPECT_FALSE(checkShown(kind)) << kind.toStdString();
        }
    }
    screen.shoot("arrow-menu");
    model.dismissArrowMenu();
    // Waiting for the future before reading the table makes sure that a write caused by the menu
    // would be done by then, so an unchanged kind really means that nothing was changed.
    await(opened);
    EXPECT_EQ(screen.arrows().front().kind, "run");

    // Opened near the window's bottom right corner, the whole menu stays inside the window.
    const QSize window = screen.window().size();
    // openArrowMenu() takes positions on the screen, not in the window, so the point 20 away from
    // the corner has to be mapped to global coordinates. The expected edges below are window
    // coordinates again.
    const QPoint corner = screen.window().mapToGlobal(QPoint(window.width() - 20, window.height() - 20));
    opened = model.state().openArrowMenu(arrow, corner.x(), corner.y(), model.state().build().snapshot);
    ASSERT_TRUE(waitUntil([&] { return screen.visible("arrow-delete") != nullptr; }));
    screen.settle();
    QQuickItem* menu = screen.visible("arrow-menu-surface");
    ASSERT_NE(menu, nullptr);
    const QRectF shown = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(window)).contains(shown)) << shown.x() << "," << shown.y();
    // It opens towards the window from the pointer: its right and bottom at the pointer.
    EXPECT_NEAR(shown.right(), window.width() - 20, 1.0);
    EXPECT_NEAR(shown.bottom(), window.height() - 20, 1.0);
    model.dismissArrowMenu();
    await(opened);

    // A run that may dribble offers run with ball right after it in football; choosing the
    // checked kind still reports it.
    opened = model.state().openArrowMenu(arrow, 300, 300, model.state().build().snapshot);
    ASSERT_TRUE(waitUntil([&] { return model.arrowMenu().open; }));
    const QStringList kinds = model.arrowMenu().kinds;
    const auto dribble = kinds.indexOf(QStringLiteral("dribble"));
    // indexOf() gives -1 when dribbling is not offered, and the check of the order is then
    // skipped.
    if (dribble >= 0) {
        EXPECT_EQ(kinds.value(dribble + 1), QStringLiteral("runWithBall"));
    }
    QQuickItem* show = screen.visible("arrow-show-in-matches");
    ASSERT_NE(show, nullptr);
    // The third way out of the menu is an entry other than a kind. It too must finish the future
    // and leave the menu closed.
    screen.click(show);
    await(opened);
    EXPECT_FALSE(model.arrowMenu().open);
}

TEST(TacticEditorScreen, TheNotePanelEditsTheSelectedNote) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    screen.addNote("n1", "Press");
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    ASSERT_TRUE(waitUntil([&] { return model.state().build().notes.size() == 1; }));
    // The camera panel is opened first, because otherwise the check that a selected note closes it
    // would hold without proving anything.
    model.toggleCamera();
    model.state().onSelectNote(model.state().build().notes.front());
    ASSERT_TRUE(waitUntil([&] { return screen.visible("note-style-panel") != nullptr; }));
    EXPECT_FALSE(model.cameraPanelOpen()) << "a selected note takes the side panels' place";
    EXPECT_EQ(screen.visible("player-selection-bar"), nullptr);
    // The list gives the sections in the order in which the panel shows them, so a changed order
    // fails as well as an absent section. A sticky note has all eight.
    EXPECT_EQ(model.note().sections,
              (QStringList{"preview", "presets", "body", "font", "size", "orientation", "paper", "ink"}));
    EXPECT_EQ(model.note().sizePoints, 16);
    screen.shoot("note-panel");

    model.chooseNotePreset(QStringLiteral("focus"));
    // The wait looks at the stored row, so the preset must have gone all the way to the database.
    // The ink is then read without a wait of its own, which means that both colours have to be
    // stored together.
    ASSERT_TRUE(waitUntil([&] { return screen.notes().front().paperColor == 0xFF071526; }));
    EXPECT_EQ(screen.notes().front().inkColor, 0xFF08C7C5);
    EXPECT_EQ(model.note().preset, QStringLiteral("focus"));
    model.setNoteBody(QStringLiteral("Press high"), true);
    ASSERT_TRUE(waitUntil([&] { return screen.notes().front().body == "Press high"; }));
    // The body's label stays above the text it holds.
    QQuickItem* bodyLabel = screen.visible("note-body-label");
    ASSERT_NE(bodyLabel, nullptr);
    EXPECT_EQ(bodyLabel->property("text").toString(), QStringLiteral("Write a note"));
    // The preview is followed by 12, every other section by 24.
    QQuickItem* previewBox = screen.visible("note-style-preview");
    // The row of presets has no key of its own, so it is reached as the parent of one of its
    // buttons. The font control below is measured through its parent in the same way.
    QQuickItem* presetRow = screen.visible("note-preset-clean")->parentItem();
    ASSERT_NE(previewBox, nullptr);
    EXPECT_NEAR(sceneBoxOf(presetRow).top() - sceneBoxOf(previewBox).bottom(), 12, 0.5);
    // Gaps are measured from the bottom of one section to the top of the next: 24 between the
    // presets and the body's label, and 24 again from the body's field to the fonts.
    EXPECT_NEAR(sceneBoxOf(bodyLabel).top() - sceneBoxOf(presetRow).bottom(), 24, 0.5);
    EXPECT_NEAR(sceneBoxOf(screen.visible("note-font-control")->parentItem()).top() -
                    sceneBoxOf(screen.visible("note-body-field")).bottom(),
                24, 0.5);

    // Collapsed, the panel keeps only its header.
    ASSERT_TRUE(screen.clickKey("note-style-panel-collapse"));
    EXPECT_NE(screen.visible("note-style-panel-expand"), nullptr);
    EXPECT_EQ(screen.visible("note-body-field"), nullptr);

    // The first system back deselects the note, the second leaves.
    EXPECT_FALSE(model.systemBack());
    EXPECT_FALSE(model.state().selectedNoteId());
    EXPECT_TRUE(model.systemBack());
    EXPECT_EQ(screen.pops, 1);
}

// A space zone, a lane blocked from a player and a lofted pass, with the pass selected and then the
// zone's note panel open, at every size (the pictures when shots are asked for).
TEST(TacticEditorScreen, AZoneABlockedLaneAndALoftedPassAtEverySize) {
    for (const EditorScreenCase& size : kEditorSizes) {
        SCOPED_TRACE(size.label);
        EditorScreen screen(WorkspaceRole::owner, size);
        // A whole row is built here because addNote() leaves the colours, the width and the source
        // player to their defaults, and these pictures depend on them.
        const auto note = [](std::string id, std::string kind, std::string body, std::uint32_t paper, double x,
                             double y) {
            db::TacticNote row{};
            row.id = std::move(id);
            row.tacticId = "t1";
            row.body = std::move(body);
            row.font = "sans";
            row.fontSize = "md";
            row.inkColor = 0xFFF8FAFC;
            row.paperColor = paper;
            row.canonicalX = x;
            row.canonicalY = y;
            row.width = 0.2;
            row.orientation = "upright";
            row.kind = std::move(kind);
            row.createdAt = kEditorStart;
            row.updatedAt = kEditorStart;
            return row;
        };
        db::TacticNote zone = note("zone", "space", "Overload", 0x6622C55E, 0.62, 0.45);
        // The extents are what give the zone its size. The paper's alpha of 0x66 lets the pitch
        // show through it.
        zone.extentX = 0.12;
        zone.extentY = 0.08;
        await(screen.database->insertRow(zone));
        db::TacticNote lane = note("lane", "blocked", "", 0x99525252, 0.5, 0.4);
        // The blocked lane starts at a player, so it refers to the second one by id and keeps no
        // body text.
        lane.sourcePlacementId = "p2";
        await(screen.database->insertRow(lane));
        // The helper's arrow starts at the first player. Its end is moved onto the second player
        // and tied to it, and the middle height of 5 turns a flat pass into a lofted one.
        db::TacticAction pass = EditorScreen::arrowRow("pass", "pass", "p1");
        pass.endX = 0.6;
        pass.endY = 0.6;
        pass.endPlacementId = "p2";
        pass.midHeight = 5.0;
        await(screen.database->insertRow(pass));
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        TacticEditorScreenModel& model = screen.model();
        // Notes and arrows may reach the build at different times, so both have to be there before
        // either is selected.
        ASSERT_TRUE(waitUntil([&] {
            return model.state().build().notes.size() == 2 && model.state().build().arrows.size() == 1;
        }));
        model.setMode(QStringLiteral("draw"));
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* draw = screen.visible("mode-draw");
            return draw != nullptr && draw->property("selected").toBool();
        }));
        EXPECT_FALSE(screen.visible("mode-select")->property("selected").toBool());
        model.state().onSelectArrow(model.state().build().arrows.front());
        // The selection is read from the canvas inputs, not from the state it was set on, since
        // the picture shows what the canvas was given.
        ASSERT_TRUE(waitUntil([&] { return screen.canvas().inputs().selectedArrowId == std::optional<std::string>("pass"); }));
        screen.settle();
        screen.shoot("zones-and-lofted-pass");

        const auto zoneRow = std::find_if(model.state().build().notes.begin(), model.state().build().notes.end(),
                                          [](const auto& row) { return row.id == "zone"; });
        ASSERT_NE(zoneRow, model.state().build().notes.end());
        model.state().onSelectNote(*zoneRow);
        ASSERT_TRUE(waitUntil([&] { return screen.visible("note-style-panel") != nullptr; }));
        // A zone's text is its label, while for the sticky note of the note panel test the same
        // field is headed "Write a note".
        EXPECT_EQ(screen.visible("note-body-label")->property("text").toString(), QStringLiteral("Label"));
        screen.settle();
        screen.shoot("zone-note-panel");
    }
}

TEST(TacticEditorScreen, TheNoteSheetPicksPaperAndInkFromTheKindsSwatchesAndPreviewsTheCard) {
    // Each row names a note's kind, the colours to pick and what the sheet should offer for that
    // kind. The size is held as a reference into kEditorSizes, which is constant and outlives the
    // table.
    const struct {
        const char* kind;
        QString paperLabel;
        std::uint32_t paper;
        std::uint32_t ink;
        int paperSwatches;
        bool preview;
        const EditorScreenCase& size;
    } cases[] = {
        {"sticky", "Paper", 0xFFD6E8FF, 0xFF1D4ED8, 11, true, kEditorSizes[0]},
        {"callout", "Paper", 0xFFFFF8C8, 0xFFB42318, 12, true, kEditorSizes[0]},
        // A zone keeps the swatch's translucency.
        {"space", "Colour", 0x6622C55E, 0xFFFFF3B0, 8, false, kEditorSizes[0]},
        {"sticky", "Paper", 0xFFD6E8FF, 0xFF1D4ED8, 11, true, kEditorSizes[2]},
        {"callout", "Paper", 0xFF176BFF, 0xFF4A4A4A, 12, true, kEditorSizes[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.size.label);
        EditorScreen screen(WorkspaceRole::owner, c.size);
        screen.addNote("n1", "Press", c.kind);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        TacticEditorScreenModel& model = screen.model();
        ASSERT_TRUE(waitUntil([&] { return model.state().build().notes.size() == 1; }));
        model.state().onSelectNote(model.state().build().notes.front());
        ASSERT_TRUE(waitUntil([&] { return screen.visible("note-style-panel") != nullptr; }));
        // The sheet is 360 wide unless the window less 32 is smaller. The upright phone, 390 wide,
        // therefore gets 358 and the desktop the full 360.
        EXPECT_EQ(screen.visible("note-style-panel")->width(), std::min(360, c.size.size.width() - 32));
        EXPECT_EQ(model.note().paperLabel, c.paperLabel);
        EXPECT_EQ(screen.visible("note-style-preview") != nullptr, c.preview);
        screen.shoot(std::string("note-sheet-") + c.kind);

        QQuickItem* fill = screen.visible("note-fill-picker");
        QQuickItem* ink = screen.visible("note-ink-picker");
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(ink, nullptr);
        // The search covers hidden items too, so the custom colour must not even exist in the
        // picker, let alone be shown.
        EXPECT_EQ(::corvane::testing::findItem(fill, "kit-custom-color", true), nullptr)
            << "no custom colour and no more colours";
        EXPECT_EQ(::corvane::testing::findItem(fill, "kit-more-colours", true), nullptr);
        EXPECT_EQ(model.note().paperSwatches.size(), c.paperSwatches);
        // A swatch is keyed by its six RGB digits; its alpha stays in the picked colour.
        const auto swatch = [](QQuickItem* picker, std::uint32_t argb) {
            // Masking removes the alpha, and the number is padded to six digits: 0x6622C55E gives
            // "22C55E". Two swatches that differ only in alpha would get the same key, so a picker
            // must not hold such a pair.
            const QString hex = QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
            return ::corvane::testing::findItem(picker, QStringLiteral("kit-swatch-") + hex, true);
        };
        const auto pick = [&](QQuickItem* picker, std::uint32_t argb) {
            QQuickItem* target = swatch(picker, argb);
            // The swatch's signal is sent directly instead of clicking with the mouse. A swatch
            // scrolled out of the sheet's visible part can thus be picked as well, on the small
            // phone sizes in particular.
            return target != nullptr && QMetaObject::invokeMethod(target, "clicked");
        };
        ASSERT_TRUE(pick(fill, c.paper));
        // The stored colour is compared with its alpha. For the zone this shows that the
        // translucency was kept, although the key of the swatch does not mention it.
        ASSERT_TRUE(waitUntil([&] { return screen.notes().front().paperColor == c.paper; }));
        ASSERT_TRUE(pick(ink, c.ink));
        ASSERT_TRUE(waitUntil([&] { return screen.notes().front().inkColor == c.ink; }));
        // The stored row comes back to the sheet through the editor's streams.
        EXPECT_TRUE(waitUntil([&] {
            // The swatch is looked up again at every poll, because the sheet may build its items
            // anew when the stored row comes back.
            const QQuickItem* picked = swatch(ink, c.ink);
            return picked != nullptr && picked->property("isSelected").toBool();
        }));
        EXPECT_TRUE(swatch(fill, c.paper)->property("isSelected").toBool()) << "the pick shows as chosen";
        if (c.preview) {
            QQuickItem* card = screen.visible("note-style-preview-card");
            ASSERT_NE(card, nullptr);
            // The card on the sheet is compared with the same two numbers as the database, so
            // preview and stored note cannot drift apart.
            EXPECT_TRUE(
                waitUntil([&] { return card->property("inkColor").value<QColor>().rgba() == c.ink; }));
            EXPECT_EQ(card->property("paperColor").value<QColor>().rgba(), c.paper);
        }
    }
}

TEST(TacticEditorScreen, TheSelectionBarCopiesAndPastesPlayers) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    // With nothing selected there is nothing to copy, and with nothing copied there is nothing to
    // paste. Each button appears only when its step becomes possible.
    EXPECT_EQ(screen.visible("players-copy"), nullptr);
    EXPECT_EQ(screen.visible("players-paste"), nullptr);
    ASSERT_TRUE(screen.clickKey("players-select-mode"));
    EXPECT_TRUE(model.selectionBar().selectMode);
    ASSERT_TRUE(screen.clickKey("players-select-all"));
    ASSERT_TRUE(waitUntil([&] { return model.selectionBar().selectedCount == 2; }));
    ASSERT_TRUE(screen.clickKey("players-copy"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("players-paste") != nullptr; }));
    ASSERT_TRUE(screen.clickKey("players-paste"));
    // Both copies are new rows beside the originals, so two players become four.
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 4; }));
    // The stage takes no input while the paste is written: undo once it is.
    ASSERT_TRUE(waitUntil([&] { return model.toolbar().canUndo && !model.state().pasting(); }));
    // A single undo takes away both pasted players, which shows that the paste is one step in the
    // history and not one for each player. Redo brings both back in the same way.
    ASSERT_TRUE(screen.clickKey("editor-undo"));
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return model.toolbar().canRedo; }));
    ASSERT_TRUE(screen.clickKey("editor-redo"));
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 4; }));
}

TEST(TacticEditorScreen, APlayerPickedOnTheBoardShowsCopyBesideTheWholeSelectLabel) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    // The point is in the canvas's own coordinates, which fits clickAt(), since that takes the
    // item the point belongs to.
    const auto player = screen.canvas().placementScreen("p1");
    ASSERT_TRUE(player);
    screen.clickAt(&screen.canvas(), *player, "the first player");
    ASSERT_TRUE(waitUntil([&] { return screen.visible("players-copy") != nullptr; }));
    screen.settle();
    const QQuickItem* label = screen.visible("players-select-mode-label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "Select players");
    // The implicit width is what the text needs when it is given all the room it wants. A smaller
    // actual width would mean that the label is cut or ends in an ellipsis.
    EXPECT_GE(label->width(), label->implicitWidth()) << "the label is cut";
    EXPECT_LE(sceneBoxOf(label).right(), sceneBoxOf(screen.visible("players-copy")).left());
}

TEST(TacticEditorScreen, APhoneHidesTheChromeByHandAndATapBringsItBack) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[3]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    // The chrome is hidden by the button here, without playback, and it must come back in the same
    // way as after playback.
    ASSERT_TRUE(screen.clickKey("hide-controls"));
    ASSERT_TRUE(waitUntil([&] { return model.chrome().tapToReveal; }));
    EXPECT_EQ(screen.visible("editor-phone-bar"), nullptr);
    // The selection bar stays while the chrome waits for a tap.
    EXPECT_NE(screen.visible("player-selection-bar"), nullptr);
    ASSERT_TRUE(screen.clickKey("reveal-controls"));
    EXPECT_NE(screen.visible("editor-phone-bar"), nullptr);
}

using geometry::Point2;

// The editor's live seam is the real live-session controller over a channel the test plays the
// peers on, its timers and clock in the test's hands; the peers' ops are written to the database.
class PeerDragRoom {
public:
    // The peers are written into the script before any channel exists, so they are already present
    // when the editor joins. The script itself is made by its member initialiser, which runs ahead
    // of this body.
    explicit PeerDragRoom(std::vector<OrderedJson> presence) { _script->presence = std::move(presence); }

    ProviderOverride seam() {
        return editorLiveSessionProvider.overrideWith([this](ProviderRef& ref, const std::string& tacticId) {
            // The controller is made when the editor first asks for it and handed out again on
            // later requests, so test and editor share one object. Until then the pointer is
            // empty, and tests check it before they read state().
            if (!controller) {
                auto repository = ref.watch(tacticRepositoryProvider);
                TacticLiveSessionController::Dependencies deps;
                deps.tacticId = tacticId;
                // Each call makes a new session over a new channel, but all of them play the same
                // script, so a later session meets the same peers. The local user is "me", which
                // keeps messages from "u2" those of somebody else.
                deps.newSession = [this, tacticId] {
                    return std::make_shared<TacticSession>(
                        tacticId, std::make_unique<::corvane::testing::FakeSessionChannel>(_script),
                        TacticPeer{.userId = "me", .displayName = "Me", .canWrite = true});
                };
                // A peer's finished change is mirrored into the repository. This is the way by
                // which the op in the drag test becomes a stored row and then reaches the board.
                deps.applyRemote = [repository, tacticId](BoardDelta delta) {
                    return repository->mirrorBoardDelta(tacticId, std::move(delta));
                };
                deps.timers = timers.factory();
                // The clock reads the time from the same manual timers that fire the callbacks.
                // Were it the real clock, a gesture's age and its time-out would disagree as soon
                // as a test advanced the time.
                deps.clock = std::make_shared<PeerDragClock>(timers);
                controller = std::make_shared<TacticLiveSessionController>(std::move(deps));
            }
            return std::shared_ptr<EditorLiveSession>(controller);
        });
    }

    void deliver(const TacticSessionMessage& message) {
        // The message is turned into its JSON form first and goes in by its event name, so the
        // parsing on the receiving side is part of what the tests cover. Events are drained so
        // that the controller has seen it before the call returns.
        _script->deliver(std::string(message.event()), message.toJson());
        ::corvane::testing::drainEvents();
    }
    // Nothing is drained here, unlike in deliver(), so a test has to wait for the effect on the
    // board.
    void setPresence(std::vector<OrderedJson> presence) { _script->setPresence(std::move(presence)); }
    /// Joining the room fails, so the editor shows the live pill with its Retry.
    void failJoining() { _script->subscribeFailure = "Could not join the tactic session (channelError)."; }
    void advance(std::int64_t ms) {
        // Only this moves time in the live session. Callbacks due within the step run first, and
        // the drain afterwards lets what they queued reach the canvas.
        timers.advance(ms);
        ::corvane::testing::drainEvents();
    }
    const TacticLiveSessionState& state() const { return controller->state().state(); }

    ::corvane::testing::ManualTimers timers;
    // Declared after `timers` and so destroyed before it, while the timers and the clock's
    // reference to them are still valid.
    std::shared_ptr<TacticLiveSessionController> controller;

private:
    class PeerDragClock final : public Clock {
    public:
        explicit PeerDragClock(const ::corvane::testing::ManualTimers& timers) : _timers(timers) {}
        // Derived from the manual count of milliseconds, so it stands still between two calls of
        // advance().
        Timestamp now() const override { return time::fromEpochMilliseconds(_timers.nowMs()); }

    private:
        const ::corvane::testing::ManualTimers& _timers;
    };

    std::shared_ptr<::corvane::testing::FakeSessionChannel::Script> _script =
        std::make_shared<::corvane::testing::FakeSessionChannel::Script>();
};

OrderedJson peerSam() {
    // The id "u2" is the one that all the messages below name as their sender. If they differed,
    // the ring would have no name and no cursor label to go with it.
    return TacticPeer{.userId = "u2", .displayName = "Sam", .canWrite = true}.toJson();
}

TacticSessionMessage samDrags(const std::string& id, Point2 at) {
    return {TacticGestureMessage{
        .actorId = "u2", .entityId = id, .kind = TacticGestureKind::placement, .x = at.x, .y = at.y}};
}

TacticSessionMessage samLocks(const std::string& id, bool claim) {
    // One message serves both ends of a hold: true takes the player, false gives it back.
    return {TacticLockMessage{.actorId = "u2", .entityId = id, .claim = claim}};
}

TacticSessionMessage samPoints(Point2 at) {
    return {TacticCursorMessage{.actorId = "u2", .point = at}};
}

const db::TacticPlacement* shownPlacement(const FieldCanvasInputs& inputs, const std::string& id) {
    const auto it = std::find_if(inputs.placements.begin(), inputs.placements.end(),
                                 [&](const auto& row) { return row.id == id; });
    // The result points into the given inputs and is good only as long as they are not replaced.
    // Null means that the board does not show the player at all.
    return it == inputs.placements.end() ? nullptr : &*it;
}

bool shownAt(EditorScreen& screen, const std::string& id, Point2 at) {
    const db::TacticPlacement* row = shownPlacement(screen.canvas().inputs(), id);
    // This compares the positions handed to the canvas, which change at once, and not where the
    // marker is drawn, which may still be gliding there. The tiny tolerance allows for nothing but
    // floating-point noise.
    return row != nullptr && std::abs(row->canonicalX - at.x) < 1e-9 &&
           std::abs(row->canonicalY - at.y) < 1e-9;
}

/// A peer picks up p1 and drags it: the board shows it where the peer holds it, ringed in the peer's
/// colour beside their named cursor, and refuses it locally.
void showPeerDrag(EditorScreen& screen, PeerDragRoom& room, Point2 held) {
    // The messages come in the order a real pick-up has: the pointer arrives, the lock is claimed,
    // the player moves. An ASSERT that fails in here ends only this helper, so the calling test
    // carries on and reports its own failures too.
    room.deliver(samPoints(held));
    room.deliver(samLocks("p1", true));
    room.deliver(samDrags("p1", held));
    ASSERT_TRUE(waitUntil([&] { return shownAt(screen, "p1", held); }));
}

TEST(TacticEditorScreen, APeersDragShowsTheirPlayerWhereTheyHoldItUntilItEnds) {
    PeerDragRoom room(std::vector<OrderedJson>{peerSam()});
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0], {room.seam()});
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    // The first half of the condition guards the second, since state() follows the controller
    // pointer without a check.
    ASSERT_TRUE(
        waitUntil([&] { return room.controller && room.state().status == TacticSessionStatus::joined; }));
    FieldCanvas& canvas = screen.canvas();
    const Point2 rest{0.4, 0.6};
    const Point2 held{0.55, 0.45};

    showPeerDrag(screen, room, held);
    const FieldCanvasInputs& in = canvas.inputs();
    ASSERT_EQ(in.liveOverlay.rings.count("p1"), 1u);
    // The slot is computed from the peer's id with the palette the board uses, so the test does
    // not depend on which colour that happens to be.
    EXPECT_EQ(in.liveOverlay.rings.at("p1").colorSlot, PeerPalette::indexFor("u2"));
    EXPECT_EQ(in.liveOverlay.rings.at("p1").label, "Sam");
    EXPECT_TRUE(in.liveOverlay.isLocked("p1"));
    ASSERT_EQ(in.liveOverlay.cursors.size(), 1u);
    EXPECT_EQ(in.liveOverlay.cursors[0].displayName, "Sam");
    // The marker slides towards its new place. Measuring before it has arrived would compare a
    // point somewhere along the way.
    ASSERT_TRUE(waitUntil([&] { return !canvas.isGliding("p1"); }));
    const auto marker = canvas.placementScreen("p1");
    const auto target = canvas.canonicalScreen(held);
    ASSERT_TRUE(marker && target);
    EXPECT_LT(QLineF(*marker, *target).length(), 1.0) << "the marker stands at the peer's point";
    EXPECT_NE(canvas.sceneEntry("live-overlay"), nullptr);
    EXPECT_TRUE(shownAt(screen, "p2", {0.6, 0.6})) << "only the dragged player moves";
    const auto rows = screen.placements();
    const auto stored =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.id == "p1"; });
    ASSERT_NE(stored, rows.end());
    // While the peer still holds the player, the board shows 0.55 and the database keeps 0.4. Only
    // a finished move is stored.
    EXPECT_DOUBLE_EQ(stored->canonicalX, rest.x) << "a drag in progress is not written";
    screen.shoot("peer-drag");

    // Quiet for the gesture's lifetime, the player goes back to its stored place.
    room.advance(1499);
    EXPECT_TRUE(shownAt(screen, "p1", held));
    room.advance(1);
    ASSERT_TRUE(waitUntil([&] { return shownAt(screen, "p1", rest); }));

    // Dropped: the release and the peer's op put the player at its new stored place.
    const Point2 dropped{0.3, 0.5};
    showPeerDrag(screen, room, dropped);
    room.deliver(samLocks("p1", false));
    // The moved row starts as a copy of the stored one, so only its place differs and the other
    // columns are mirrored unchanged.
    db::TacticPlacement moved = *stored;
    moved.canonicalX = dropped.x;
    moved.canonicalY = dropped.y;
    TacticOpMessage op{.actorId = "u2", .localSeq = 1, .verb = TacticOpVerb::moved};
    op.delta.placements = {moved};
    room.deliver({op});
    // The op has been taken in once its sequence number is counted. The gesture must be over by
    // then, or it would go on hiding the stored place.
    ASSERT_TRUE(waitUntil([&] { return room.state().remoteOpSeq == 1; }));
    EXPECT_TRUE(room.state().gestures.empty());
    // Time runs past the gesture's lifetime before the board is checked. If the player is still at
    // the dropped place then, it is there because of the stored row and not because of a drag that
    // had not yet expired.
    room.advance(1500);
    ASSERT_TRUE(waitUntil([&] {
        const auto now = screen.placements();
        return std::any_of(now.begin(), now.end(),
                           [&](const auto& row) { return row.id == "p1" && row.canonicalX == dropped.x; });
    }));
    ASSERT_TRUE(waitUntil([&] { return shownAt(screen, "p1", dropped); }));
    EXPECT_FALSE(canvas.inputs().liveOverlay.isLocked("p1"));
    EXPECT_EQ(canvas.inputs().liveOverlay.rings.count("p1"), 0u);

    // The peer leaves mid-drag: their cursor goes at once, the dragged player at the time-out, the
    // lock after its grace.
    showPeerDrag(screen, room, held);
    room.setPresence({});
    ASSERT_TRUE(waitUntil([&] { return canvas.inputs().liveOverlay.cursors.empty(); }));
    EXPECT_TRUE(canvas.inputs().liveOverlay.isLocked("p1"));
    // Three effects end at different times after the peer has gone: the cursor immediately, the
    // held position after 1500 ms and the lock within another 500. The player falls back to (0.3,
    // 0.5), the place stored by the drop before.
    room.advance(1500);
    ASSERT_TRUE(waitUntil([&] { return shownAt(screen, "p1", dropped); }));
    room.advance(500);
    ASSERT_TRUE(waitUntil([&] { return !canvas.inputs().liveOverlay.isLocked("p1"); }));
}

TEST(TacticEditorScreen, APeersDragOnEverySize) {
    // Pictures only: the drag's behaviour is the test above's.
    if (qgetenv("CORVANE_SHOTS_DIR").isEmpty()) {
        GTEST_SKIP() << "CORVANE_SHOTS_DIR is not set";
    }
    for (const EditorScreenCase& size : kEditorSizes) {
        SCOPED_TRACE(size.label);
        PeerDragRoom room(
            {peerSam(), TacticPeer{.userId = "u3", .displayName = "Noor", .canWrite = true}.toJson()});
        EditorScreen screen(WorkspaceRole::owner, size, {room.seam()});
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        ASSERT_TRUE(
            waitUntil([&] { return room.controller && room.state().status == TacticSessionStatus::joined; }));
        showPeerDrag(screen, room, {0.55, 0.45});
        // The second peer holds nothing and only has a player selected. That alone is enough for a
        // ring around it, so the picture shows a dragged and a selected player side by side.
        room.deliver(
            {TacticCursorMessage{.actorId = "u3", .point = Point2{0.65, 0.7}, .selectedEntityId = "p2"}});
        ASSERT_TRUE(waitUntil([&] { return screen.canvas().inputs().liveOverlay.rings.count("p2") == 1; }));
        ASSERT_TRUE(waitUntil([&] { return !screen.canvas().isGliding("p1"); }));
        screen.shoot("peer-drag");
    }
}

TEST(TacticEditorScreen, APhoneOrbitsTheBoardThroughItsCameraPanel) {
    for (const EditorScreenCase& size : {kEditorSizes[3], kEditorSizes[2]}) {
        SCOPED_TRACE(size.label);
        EditorScreen screen(WorkspaceRole::owner, size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        TacticEditorScreenModel& model = screen.model();
        // The camera can be turned only on a 3-D view, so the test waits until the toolbar reports
        // one.
        ASSERT_TRUE(waitUntil([&] { return model.toolbar().procedural; }));
        EXPECT_EQ(screen.visible("camera-panel"), nullptr) << "only with the orbit tool";
        EXPECT_EQ(screen.visible("editor-camera-look-at"), nullptr);

        ASSERT_TRUE(screen.clickKey("camera-tool"));
        ASSERT_TRUE(waitUntil([&] { return screen.visible("camera-panel") != nullptr; }));
        EXPECT_NE(screen.visible("phone-camera-gesture-hint"), nullptr);
        EXPECT_NE(screen.visible("editor-camera-look-at"), nullptr);
        EXPECT_FALSE(screen.canvas().inputs().showCameraControls) << "the panel carries the camera";
        // Open on its first tab, at the top right, never below the screen's edge.
        QQuickItem* host = screen.visible("phone-camera-host");
        ASSERT_NE(host, nullptr);
        // The panel ends 12 from the right edge. Its bottom must stay 12 inside the window and
        // above whatever the dock reserves, which is nothing when the dock stands at the side.
        EXPECT_EQ(host->x() + host->width(), size.size.width() - 12);
        EXPECT_LE(host->y() + host->height(), size.size.height() - 12 - model.chrome().dockInset);
        ASSERT_NE(screen.visible("elevation-slider"), nullptr);
        // Upright, the panel stands below the modes' row instead of over its buttons.
        if (QQuickItem* modes = screen.visible("editor-mode-row")) {
            EXPECT_GE(sceneBoxOf(host).top(), sceneBoxOf(modes).bottom()) << "the panel covers the modes";
        }
        // The bands read whole and stand out from the dark panel in either theme.
        QQuickItem* panel = screen.visible("camera-panel");
        // An empty list means that no text in the panel had to be shortened. Comparing the lists,
        // rather than their sizes, makes a failure name the texts that were cut.
        EXPECT_EQ(::corvane::testing::cutTexts(panel), std::vector<std::string>{});
        QColor panelColour = panel->property("color").value<QColor>();
        // contrastOf() expects opaque colours, so the panel is taken as if nothing shone through
        // it.
        panelColour.setAlphaF(1.0);
        for (const char* band : {"elevation-low", "elevation-standard", "elevation-high"}) {
            const QQuickItem* label = screen.visible(band)->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(label, nullptr) << band;
            const QColor ink = label->property("color").value<QColor>();
            // The ink may be translucent, and what the eye sees is its blend with the panel. White
            // ink at an alpha of 0.7 over a channel of 0.1, for example, comes out as 0.7 + 0.3 *
            // 0.1 = 0.73.
            const auto over = [&](double fg, double bg) { return fg * ink.alphaF() + bg * (1 - ink.alphaF()); };
            const QColor seen = QColor::fromRgbF(over(ink.redF(), panelColour.redF()),
                                                 over(ink.greenF(), panelColour.greenF()),
                                                 over(ink.blueF(), panelColour.blueF()));
            EXPECT_GE(contrastOf(seen, panelColour), 3.0) << band;
        }
        screen.shoot("phone-camera");

        // A step changes the board's camera at once; the panel shows the camera it gets back. The tab
        // belongs to the editor.
        const auto turnedBy = [&](double from, double degrees) {
            // The turn is measured around the circle. Going from 355 to 0 gives 0 - 355 + 720 =
            // 365, and the remainder by 360 is the expected 5; the added 720 keeps the number
            // positive before the remainder is taken.
            const double turned = std::fmod(model.state().camera()->azimuthDeg - from + 720.0, 360.0);
            return std::abs(turned - degrees) < 1e-6;
        };
        const geometry::OrbitCameraState before = *model.state().camera();
        ASSERT_TRUE(screen.clickKey("camera-angle-tab"));
        EXPECT_EQ(model.chrome().phoneCameraTab, QStringLiteral("angle"));
        ASSERT_TRUE(screen.clickKey("azimuth-nudge-up"));
        ASSERT_TRUE(waitUntil([&] { return turnedBy(before.azimuthDeg, 5); }));
        // The panel's figure and the state's camera must agree after the step, as must the canvas
        // below. One camera is shown in three places.
        EXPECT_NEAR(model.phoneCamera().azimuth, model.state().camera()->azimuthDeg, 1e-9);
        EXPECT_EQ(screen.canvas().inputs().orbitCamera, model.state().camera());
        ASSERT_TRUE(screen.clickKey("camera-position-tab"));
        ASSERT_TRUE(screen.clickKey("reverse-camera"));
        // The angle is still counted from the camera before the first step, so the nudge of 5 and
        // the reversal of 180 add up to 185. The height of the camera must not change with it.
        ASSERT_TRUE(waitUntil([&] { return turnedBy(before.azimuthDeg, 185); }));
        EXPECT_EQ(model.state().camera()->elevationDeg, before.elevationDeg);
        screen.shoot("phone-camera-reversed");

        ASSERT_TRUE(screen.clickKey("toggle-camera-panel"));
        EXPECT_FALSE(model.chrome().phoneCameraExpanded);
        EXPECT_EQ(screen.visible("reverse-camera"), nullptr);
        screen.shoot("phone-camera-closed");
        // The panel was closed on the position tab and has to open on it again, although it opened
        // on another tab the first time.
        ASSERT_TRUE(screen.clickKey("toggle-camera-panel"));
        EXPECT_TRUE(model.chrome().phoneCameraExpanded);
        EXPECT_NE(screen.visible("reverse-camera"), nullptr) << "the tab chosen stays";

        // Hidden controls take the panel away; the look-at mark stays on the board.
        ASSERT_TRUE(screen.clickKey("hide-controls"));
        ASSERT_TRUE(waitUntil([&] { return model.chrome().tapToReveal; }));
        EXPECT_EQ(screen.visible("camera-panel"), nullptr);
        EXPECT_NE(screen.visible("editor-camera-look-at"), nullptr);
        ASSERT_TRUE(screen.clickKey("reveal-controls"));

        // Orbit off: no phone camera, and a late camera from the panel is dropped.
        ASSERT_TRUE(screen.clickKey("camera-tool"));
        ASSERT_TRUE(waitUntil([&] { return screen.visible("camera-panel") == nullptr; }));
        const geometry::OrbitCameraState kept = *model.state().camera();
        // A camera that arrives after orbit was switched off would move a board the user no longer
        // means to turn. It is made 40 degrees different, so that accepting it would show.
        model.applyPhoneCamera(board::CameraValue::of(kept.copyWith({.azimuthDeg = kept.azimuthDeg + 40})));
        EXPECT_EQ(*model.state().camera(), kept);
    }
}

TEST(TacticEditorScreen, OnlyAPhoneGetsThePhoneCameraPanel) {
    // On these two sizes orbiting uses the canvas's own controls. The panel and those controls
    // exclude each other, so the one must be absent and the other present.
    for (const EditorScreenCase& size : {kEditorSizes[0], kEditorSizes[1]}) {
        SCOPED_TRACE(size.label);
        EditorScreen screen(WorkspaceRole::owner, size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        TacticEditorScreenModel& model = screen.model();
        ASSERT_TRUE(waitUntil([&] { return model.toolbar().procedural; }));
        model.toggleOrbit();
        ASSERT_TRUE(waitUntil([&] { return model.toolbar().orbitOn; }));
        EXPECT_FALSE(model.chrome().phoneCamera);
        EXPECT_EQ(screen.visible("camera-panel"), nullptr);
        EXPECT_TRUE(screen.canvas().inputs().showCameraControls);
    }
    // A viewer on a phone orbits from the start, through the panel.
    EditorScreen viewer(WorkspaceRole::viewer, kEditorSizes[3]);
    ASSERT_TRUE(viewer.open()) << viewer.qml.error();
    ASSERT_TRUE(waitUntil([&] { return viewer.visible("camera-panel") != nullptr; }));
    EXPECT_FALSE(viewer.canvas().inputs().showCameraControls);
}

/// Unread comments the test sets.
class CountedComments final : public EditorComments {
public:
    QFuture<void> pullThread(const std::string&) override { return QtFuture::makeReadyFuture(); }
    // The count is returned by reference, so every reader watches the same member and a test
    // changes the badge by setting it. Because of that this object must live as long as the
    // screen; the test and the override share its ownership.
    Observable<std::int64_t>& unreadCount(const std::string&) override { return unread; }
    Observable<std::int64_t> unread{3};
};

// The comments sheet marks the thread read as it opens: the badge the bar draws goes while the
// modal sheet stands over the window, not only once it closes.
TEST(TacticEditorScreen, TheCommentsBadgeGoesWhileAModalSheetIsOpen) {
    auto comments = std::make_shared<CountedComments>();
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0],
                        {editorCommentsProvider.overrideWithValue(std::shared_ptr<EditorComments>(comments))});
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().unreadComments == 3; }));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("chrome-action-badge") != nullptr; }));
    // The top bar is drawn from its cached picture, redrawn by the settle round that follows a
    // frame: a picture read before the round ends may be the one before the change.
    QQuickItem* barCache = screen.visible("editor-top-bar-cache");
    ASSERT_NE(barCache, nullptr);
    auto* cacheSettle = barCache->findChild<widgets::SoftwareCacheSettle*>();
    ASSERT_NE(cacheSettle, nullptr);
    // The order is what makes the picture reliable: running transitions end, the spy is attached,
    // a frame starts the quiet time, the settle round redraws the cache, and one more frame brings
    // that to the window. Only then are the key's pixels cut out.
    const auto pixelsOf = [&](const QString& key) {
        screen.settleTransitions();
        QSignalSpy resumed(cacheSettle, &widgets::SoftwareCacheSettle::resume);
        screen.nextFrame();
        EXPECT_TRUE(waitUntil([&] { return resumed.count() > 0; }));
        screen.nextFrame();
        QQuickItem* target = screen.visible(key);
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        return screen.qml.window().grabWindow().copy(box.toAlignedRect());
    };
    // A modal sheet over the lower part of the window, as the comments sheet stands.
    QQmlComponent sheet(&screen.engine());
    // The sheet covers 400 to 1040 across and begins at 360 down, so the top bar is dimmed but not
    // hidden. The comments button can still be compared pixel by pixel.
    sheet.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Popup { modal: true; dim: true; width: 640; height: 540; x: 400; y: 360; Component.onCompleted: open() }
    )", QUrl(QStringLiteral("qrc:/tests/sheet.qml")));
    // Held by a unique pointer that is declared after the component and the screen, so the popup
    // is destroyed before either of them. The window's content item is given as its parent at
    // creation, since it tries to open as soon as it is complete.
    std::unique_ptr<QObject> popup(sheet.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(screen.qml.window().contentItem())}}));
    ASSERT_NE(popup, nullptr) << sheet.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return popup->property("opened").toBool(); }));
    // The first picture is taken with the sheet already open. The dimming is then the same in both
    // pictures, and the badge is all that can differ.
    const QImage withBadge = pixelsOf("tactic-comments");
    comments->unread.set(0);
    // The model knows of the change before the picture does. The test checks both, because a
    // correct count beside an old picture is just the case it is looking for.
    ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().unreadComments == 0; }));
    EXPECT_EQ(screen.visible("chrome-action-badge"), nullptr);
    EXPECT_NE(pixelsOf("tactic-comments"), withBadge) << "the bar's picture still shows the badge";
    screen.shoot("comments-badge-under-sheet");
}

TEST(TacticEditorScreen, TheChromeDrawnIntoItsLayerStillShowsEveryChangeOfItsOwn) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    // Offscreen is the software renderer: the chrome is cached there, the top bar and the dock
    // each in a picture of their own.
    for (const char* cache : {"editor-top-bar-cache", "editor-dock-cache"}) {
        QQuickItem* item = screen.visible(cache);
        ASSERT_NE(item, nullptr) << cache;
        EXPECT_TRUE(item->property("active").toBool()) << cache;
    }
    const auto pixelsOf = [&](const QString& key) {
        // Unlike the helper in the badge test, this one waits for a single frame and for no settle
        // round. A change inside the cached chrome must therefore be in the picture without a
        // quiet time.
        screen.nextFrame();
        QQuickItem* target = screen.visible(key);
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        return screen.qml.window().grabWindow().copy(box.toAlignedRect());
    };
    // Both pictures are taken while undo is still impossible and the board is in select mode, so
    // each comparison below starts from the unchanged button.
    const QImage undoBefore = pixelsOf("editor-undo");
    const QImage modeBefore = pixelsOf("mode-draw");

    // An edit makes undo possible; the layer shows the enabled button.
    const db::TacticPlacement player = model.state().build().placements.front();
    // The steps follow a move on the board: the state is told that an edit is coming, then it gets
    // the new place. The write is awaited, and only afterwards is undo expected to be possible.
    model.state().onBeforeEdit();
    await(model.state().onPlacementMoved(player, {0.3, 0.3}));
    ASSERT_TRUE(waitUntil([&] { return model.toolbar().canUndo; }));
    EXPECT_NE(pixelsOf("editor-undo"), undoBefore);
    // A mode chosen shows as chosen.
    ASSERT_TRUE(screen.clickKey("mode-draw"));
    EXPECT_NE(pixelsOf("mode-draw"), modeBefore);
}

}  // namespace
}  // namespace corvane::tactics

namespace corvane::tactics {
namespace {

/// The left edge of an item in the window.
double sceneX(const QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).x(); }

TEST(TacticEditorChrome, BarsDockAndCatalogTakeTheirFormAtEachWidth) {
    // The rows come in pairs, one on each side of a limit: 1360 for the mode labels, 1280 and 1000
    // for the selection bar, 1180 for the compact top bar, and a height of 600 below which even a
    // wide desktop window gets the phone form.
    const struct {
        const char* name;
        EditorScreenCase size;
        bool phoneForm;
        bool topBarCompact;
        bool modeLabels;
        bool selectionCompact;
    } cases[] = {
        {"desktop 1360", {"d1360", {1360, 900}, TargetPlatform::gnuLinux}, false, false, true, false},
        {"desktop 1359", {"d1359", {1359, 900}, TargetPlatform::gnuLinux}, false, false, false, false},
        {"desktop 1280", {"d1280", {1280, 900}, TargetPlatform::gnuLinux}, false, false, false, false},
        {"desktop 1279", {"d1279", {1279, 900}, TargetPlatform::gnuLinux}, false, false, false, true},
        {"desktop 1180", {"d1180", {1180, 900}, TargetPlatform::gnuLinux}, false, false, false, true},
        {"desktop 1179", {"d1179", {1179, 900}, TargetPlatform::gnuLinux}, false, true, false, true},
        {"desktop 1000", {"d1000", {1000, 800}, TargetPlatform::gnuLinux}, false, true, false, false},
        {"desktop 999", {"d999", {999, 800}, TargetPlatform::gnuLinux}, false, true, false, true},
        {"desktop 600 high", {"d600", {1000, 600}, TargetPlatform::gnuLinux}, false, true, false, false},
        {"desktop 599 high", {"d599", {1000, 599}, TargetPlatform::gnuLinux}, true, true, false, false},
        {"tablet", ::corvane::testing::kTablet, false, true, false, false},
        {"tablet portrait", {"tablet-portrait", {768, 1024}, TargetPlatform::android}, false, true, false, true},
        {"phone", ::corvane::testing::kPhone, true, true, false, true},
        {"phone landscape", ::corvane::testing::kPhoneLandscape, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorScreen screen(WorkspaceRole::owner, c.size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        const EditorChromeView& chrome = screen.model().chrome();
        EXPECT_EQ(chrome.phone, c.phoneForm);
        EXPECT_EQ(screen.visible(c.phoneForm ? "editor-phone-bar" : "editor-desktop-bar") != nullptr, true);
        EXPECT_EQ(screen.visible(c.phoneForm ? "editor-phone-dock" : "editor-rail") != nullptr, true);
        // The two flags describe the desktop bar, so they are not compared for the phone form,
        // whatever the table says there.
        if (!c.phoneForm) {
            EXPECT_EQ(chrome.topBarCompact, c.topBarCompact);
            EXPECT_EQ(chrome.modeLabels, c.modeLabels);
        }
        // The selection bar's form follows its own width.
        QQuickItem* bar = screen.visible("player-selection-bar");
        ASSERT_NE(bar, nullptr);
        // Its width settles once the pitch view cluster beside it is laid out.
        waitUntil([&] { return (bar->width() < 600) == c.selectionCompact; });
        screen.settle();
        EXPECT_EQ(bar->width() < 600, c.selectionCompact) << bar->width();
        EXPECT_EQ(screen.visible("players-selection-compact") != nullptr, c.selectionCompact);
        EXPECT_EQ(screen.visible("players-selection-row") != nullptr, !c.selectionCompact);
        // The pitch view cluster stands beside the selection bar or on it, never over it.
        if (!c.phoneForm) {
            screen.nextFrame();
            QQuickItem* cluster = screen.visible("pitch-view-cluster");
            ASSERT_NE(cluster, nullptr);
            ASSERT_NE(screen.visible("editor-bottom-panel"), nullptr);
            const QRectF clusterBox = sceneBoxOf(cluster);
            EXPECT_FALSE(sceneBoxOf(screen.visible("editor-bottom-panel")).intersects(clusterBox)) << "cluster " << clusterBox.left() << ", "
                                                          << clusterBox.top();
            EXPECT_LE(clusterBox.right(), c.size.size.width() - 12 + 0.5);
        }

        // The players catalog: a panel beside the rail, a menu on phones.
        ASSERT_TRUE(screen.clickKey(c.phoneForm && c.size.size.height() > c.size.size.width() ? "editor-overflow"
                                                                                              : "players-tool"));
        if (c.phoneForm && c.size.size.height() > c.size.size.width()) {
            ASSERT_TRUE(waitUntil([&] { return screen.shownInWindow("overflow-players") != nullptr; }));
            screen.click(screen.shownInWindow("overflow-players"));
        }
        ASSERT_TRUE(waitUntil([&] {
            return screen.visible(c.phoneForm ? "players-catalog-menu" : "catalog-panel") != nullptr;
        }));
        // The two forms of the catalog exclude each other: the one that does not belong to the
        // window's form must not be shown beside the other.
        EXPECT_EQ(screen.visible(c.phoneForm ? "catalog-panel" : "players-catalog-menu"), nullptr);
        // The dock never runs off the window.
        QQuickItem* dock = screen.visible(c.phoneForm ? "editor-phone-dock" : "editor-rail");
        const QRectF box = dock->mapRectToScene(QRectF(0, 0, dock->width(), dock->height()));
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), c.size.size.width());
    }
}

TEST(TacticEditorChrome, ThePhoneDockGroupsItsActionsAndThePortraitPillScrolls) {
    for (const EditorScreenCase& size : {::corvane::testing::kPhone, ::corvane::testing::kPhoneLandscape}) {
        SCOPED_TRACE(size.label);
        const bool portrait = size.size.height() > size.size.width();
        EditorScreen screen(WorkspaceRole::owner, size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        QQuickItem* dock = screen.visible("editor-phone-dock");
        ASSERT_NE(dock, nullptr);
        if (portrait) {
            EXPECT_DOUBLE_EQ(dock->height(), 40);
            EXPECT_NE(screen.visible("playsage-tool"), nullptr);
            EXPECT_NE(screen.visible("phone-undo"), nullptr);
            EXPECT_EQ(screen.visible("phone-camera-menu"), nullptr);
            EXPECT_EQ(screen.visible("players-tool"), nullptr);
        } else {
            // Compact icon actions, not labelled rail items.
            for (const char* key : {"players-tool", "objects-tool", "phone-camera-menu"}) {
                QQuickItem* action = screen.visible(key);
                ASSERT_NE(action, nullptr) << key;
                // A limit of 48 tells a compact icon from a labelled item of the rail without
                // fixing the icon's exact size.
                EXPECT_LT(action->width(), 48) << key;
            }
            EXPECT_EQ(screen.visible("playsage-tool"), nullptr);
        }
        // Nothing selected: no delete and no separator before it; one selected: both.
        EXPECT_EQ(screen.visible("delete-selection"), nullptr);
        // The selection is made through the state, not with a tap, so the check does not depend on
        // where the player stands on a small board.
        screen.model().state().selectPlacement(screen.model().state().build().placements.front());
        ASSERT_TRUE(waitUntil([&] { return screen.visible("delete-selection") != nullptr; }));
        QQuickItem* scroll = screen.visible("editor-phone-dock-scroll");
        ASSERT_NE(scroll, nullptr);
        // Comparing two bools with "less or equal" says "if the first, then the second": a dock
        // wider than its frame must be scrollable. When everything fits, either answer passes.
        EXPECT_LE(scroll->property("contentWidth").toDouble() > scroll->width(),
                  scroll->property("interactive").toBool());
        screen.shoot("phone-dock");
    }
}

TEST(TacticEditorChrome, APhoneCatalogMenuPopsFromItsButtonAndATapOutsideClosesIt) {
    EditorScreen screen(WorkspaceRole::owner, ::corvane::testing::kPhoneLandscape);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    for (const char* pane : {"players", "objects"}) {
        SCOPED_TRACE(pane);
        const QString button = QString::fromLatin1(pane) + "-tool";
        ASSERT_TRUE(screen.clickKey(button));
        const QString menuKey = QString::fromLatin1(pane) + "-catalog-menu";
        ASSERT_TRUE(waitUntil([&] { return screen.visible(menuKey) != nullptr; }));
        QQuickItem* from = screen.visible(button);
        QQuickItem* menu = screen.visible(menuKey);
        const QPointF at = from->mapToScene(QPointF(from->width(), 0));
        // The menu starts 12 to the right of the button, so it never covers the button that opened
        // it.
        EXPECT_NEAR(menu->mapToScene(QPointF(0, 0)).x(), at.x() + 12, 0.5);
        // 8 above the button, kept inside the window.
        const double windowHeight = screen.qml.window().height();
        // The wished place, 8 above the button's top, is first kept 12 above the window's bottom
        // and then at least 12 below its top. With a window of 390, a menu of 300 and a button at
        // 120, the wish is 112 but only 78 leaves room.
        EXPECT_NEAR(menu->mapToScene(QPointF(0, 0)).y(),
                    std::max(12.0, std::min(windowHeight - menu->height() - 12, at.y() - 8)), 0.5);
        EXPECT_EQ(screen.visible("catalog-menu-close"), nullptr) << "no close button of its own";
        screen.shoot(std::string("catalog-menu-") + pane);

        // A tap on the board beside it closes it and selects nothing there.
        const auto player = screen.canvas().placementScreen("p2");
        ASSERT_TRUE(player);
        // A tap during the opening animation might meet a menu that is not yet in place, so the
        // menu is left to settle first.
        ASSERT_TRUE(screen.settleOn(screen.visible(menuKey)));
        QTest::mouseClick(&screen.qml.window(), Qt::LeftButton, {}, player->toPoint());
        ASSERT_TRUE(waitUntil([&] { return screen.visible(menuKey) == nullptr; }));
        EXPECT_FALSE(screen.model().state().selectedPlacementId().has_value());
    }
    // The ball is the sport's field object, the notes compact cards, never swatches.
    ASSERT_TRUE(screen.clickKey("objects-tool"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("objects-catalog-menu") != nullptr; }));
    QQuickItem* ball = ::corvane::testing::findItem(screen.visible("toolbar-object-ball"), "catalog-preview-object");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isVisible());
    EXPECT_TRUE(ball->property("known").toBool());
    for (const char* kind : {"crest", "sticky", "callout", "headline", "space", "blocked"}) {
        QQuickItem* tile = screen.visible(QString::fromLatin1("toolbar-object-note-") + kind);
        ASSERT_NE(tile, nullptr) << kind;
        QQuickItem* note = ::corvane::testing::findItem(tile, "catalog-preview-note");
        ASSERT_NE(note, nullptr) << kind;
        EXPECT_TRUE(note->isVisible()) << kind;
        const std::string_view k(kind);
        // A zone and a blocked lane have no card of their own in the catalog and are shown on a
        // sticky one. The other kinds are shown as themselves.
        EXPECT_EQ(note->property("kind").toString(),
                  k == "space" || k == "blocked" ? QString("sticky") : QString::fromLatin1(kind));
    }
    EXPECT_EQ(::corvane::testing::findItem(screen.visible("toolbar-object-note-blocked"), "catalog-preview-note")
                  ->property("body")
                  .toString(),
              "Blocked");
}

TEST(TacticEditorChrome, AnUprightPhonesCatalogMenuLeavesTheSelectionBarInSight) {
    const EditorScreenCase& size = ::corvane::testing::kPhone;
    EditorScreen screen(WorkspaceRole::owner, size);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    for (const char* pane : {"players", "objects"}) {
        SCOPED_TRACE(pane);
        ASSERT_TRUE(screen.clickKey("editor-overflow"));
        // Two clicks lead there: the overflow menu, then the entry for the pane. The catalog then
        // hangs below the overflow button and not beside a dock button as on the phone held
        // sideways.
        ASSERT_TRUE(screen.clickKey(QString::fromLatin1("overflow-") + pane));
        const QString menuKey = QString::fromLatin1(pane) + "-catalog-menu";
        ASSERT_TRUE(waitUntil([&] { return screen.visible(menuKey) != nullptr; }));
        ASSERT_NE(screen.visible("player-selection-bar"), nullptr);
        ASSERT_NE(screen.visible("editor-overflow"), nullptr);
        const QRectF menuBox = sceneBoxOf(screen.visible(menuKey));
        const QRectF barBox = sceneBoxOf(screen.visible("player-selection-bar"));
        EXPECT_FALSE(menuBox.intersects(barBox)) << "menu bottom " << menuBox.bottom() << ", bar top "
                                                 << barBox.top();
        // 10 below the button that opened it, and inside the window.
        EXPECT_NEAR(menuBox.top(), sceneBoxOf(screen.visible("editor-overflow")).bottom() + 10, 0.5);
        EXPECT_TRUE(QRectF(0, 0, size.size.width(), size.size.height()).contains(menuBox));
        screen.shoot(std::string("catalog-menu-") + pane);
        // Closed by a tap outside it.
        const QPointF away = menuBox.bottomLeft() + QPointF(menuBox.width() / 2, 40);
        ASSERT_TRUE(screen.settleOn(screen.visible(menuKey)));
        QTest::mouseClick(&screen.qml.window(), Qt::LeftButton, {}, away.toPoint());
        ASSERT_TRUE(waitUntil([&] { return screen.visible(menuKey) == nullptr; }));
    }
    // The bar answers once the menu is gone.
    ASSERT_TRUE(screen.clickKey("players-select-mode"));
    EXPECT_TRUE(waitUntil([&] { return screen.model().selectionBar().selectMode; }));
}

TEST(TacticEditorChrome, TheCompactSelectionBarCopiesAndPastesWithIconButtons) {
    // At 999 the selection bar is one pixel short of the 600 it needs for its full form, as the
    // table of widths above shows.
    EditorScreen screen(WorkspaceRole::owner, {"d999", {999, 800}, TargetPlatform::gnuLinux});
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    ASSERT_TRUE(screen.clickKey("players-select-mode"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("players-more") != nullptr; }));
    model.selectAllPlayers();
    ASSERT_TRUE(waitUntil([&] { return model.selectionBar().selectedCount == 2; }));
    QQuickItem* copy = screen.visible("players-copy");
    ASSERT_NE(copy, nullptr);
    // The button shows only its icon, but the label has to stay set, because it is the only text
    // that says what the icon does.
    EXPECT_EQ(copy->property("icon").toString(), "content-copy");
    EXPECT_EQ(copy->property("label").toString(), "Copy");
    ASSERT_TRUE(screen.clickKey("players-copy"));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("players-paste") != nullptr; }));
    QQuickItem* paste = screen.visible("players-paste");
    EXPECT_EQ(paste->property("icon").toString(), "content-paste");
    EXPECT_EQ(paste->property("label").toString(), "Paste");
    screen.shoot("selection-bar-compact");
    ASSERT_TRUE(screen.clickKey("players-paste"));
    ASSERT_TRUE(waitUntil([&] { return screen.placements().size() == 4; }));
}

TEST(TacticEditorChrome, ToastsShowTheirIconAndTheNextReplacesTheOneShown) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    model.selectAllPlayers();
    ASSERT_TRUE(waitUntil([&] { return model.selectionBar().selectedCount == 2; }));
    model.copyPlayers();
    ASSERT_TRUE(waitUntil([&] { return screen.shownInWindow("app-toast") != nullptr; }));
    EXPECT_EQ(screen.shownInWindow("toast-icon")->property("name").toString(), "check-circle");
    EXPECT_EQ(screen.shownInWindow("toast-message")->property("text").toString(),
              "2 jerseys copied. Pasted jerseys are unassigned.");
    // The first toast's host is kept, because a later lookup by key could find its successor
    // instead. What matters is what happens to this one.
    QQuickItem* first = screen.shownInWindow("app-toast-host");
    const QObject* timer = first->findChild<QObject*>("toast-timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->property("interval").toInt(), 2200);
    model.copyPlayers();
    // The first toast would hide by itself after 2200 ms. The second copy must make it start at
    // once, so that two toasts are not shown over each other.
    ASSERT_TRUE(waitUntil([&] { return first->property("hiding").toBool(); }))
        << "the toast shown starts hiding at once";
}

TEST(TacticEditorChrome, TheUnsavedDialogOffersDiscardKeepDraftAndSaveInOneRow) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    TacticEditorScreenModel& model = screen.model();
    const db::TacticPlacement player = model.state().build().placements.front();
    // The dialog appears only when there is something to lose, so a player is moved first and the
    // test waits until the draft is marked.
    model.state().onBeforeEdit();
    await(model.state().onPlacementMoved(player, {0.3, 0.3}));
    ASSERT_TRUE(waitUntil([&] { return model.toolbar().hasUnsavedDraft; }));
    ASSERT_TRUE(screen.clickKey("editor-back"));
    ASSERT_TRUE(waitUntil([&] { return screen.shownInWindow("editor-unsaved-save") != nullptr; }));
    QQuickItem* discard = screen.shownInWindow("editor-unsaved-discard");
    QQuickItem* draft = screen.shownInWindow("editor-unsaved-draft");
    QQuickItem* save = screen.shownInWindow("editor-unsaved-save");
    // The buttons are ordered by their left edges, and the check of the middles after it makes
    // sure that they did not wrap into a second row.
    EXPECT_LT(sceneX(discard), sceneX(draft));
    EXPECT_LT(sceneX(draft), sceneX(save));
    const auto middle = [](const QQuickItem* item) { return item->mapToScene(QPointF(0, item->height() / 2)).y(); };
    EXPECT_NEAR(middle(discard), middle(save), 0.5) << "one row";
    EXPECT_NE(discard->property("ink").value<QColor>(), draft->property("ink").value<QColor>())
        << "Discard in the error colour, Keep draft neutral";
    screen.shoot("unsaved-dialog");

    // Discard writes nothing and leaves as Keep draft does: the draft mark stays.
    const int before = static_cast<int>(screen.placements().size());
    screen.click(discard);
    // Leaving is recorded as a request to go to the tactics page. The repository is read after
    // that, so it shows the state that the choice left behind.
    ASSERT_TRUE(waitUntil([&] { return !screen.gone.empty(); }));
    EXPECT_EQ(screen.gone.back(), "/tactics");
    EXPECT_EQ(static_cast<int>(screen.placements().size()), before);
    // Read through the repository and awaited, so this is the stored mark and not the toolbar's
    // copy of it.
    const auto tactic = await(screen.container->read(tacticRepositoryProvider)->getById("t1"));
    EXPECT_TRUE(tactic.hasUnsavedDraft);
}

TEST(TacticEditorChrome, APhoneBarShowsThreeFacesBeforeTheLivePill) {
    std::vector<OrderedJson> peers;
    for (const char* name : {"Sam", "Noor", "Ada", "Kim", "Lou"}) {
        peers.push_back(TacticPeer{.userId = std::string("u-") + name, .displayName = name, .canWrite = true}.toJson());
    }
    const struct {
        EditorScreenCase size;
        int faces;
        const char* more;
    } cases[] = {{::corvane::testing::kPhoneLandscape, 3, "+2"}, {kEditorSizes[0], 4, "+1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.label);
        PeerDragRoom room(peers);
        EditorScreen screen(WorkspaceRole::owner, c.size, {room.seam()});
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("live-peers-more") != nullptr; }));
        int faces = 0;
        for (const char* name : {"Sam", "Noor", "Ada", "Kim", "Lou"}) {
            // The key is made of a fixed prefix and the peer's id, here "u-" and the name.
            // Counting by id finds the faces whichever of the five the bar chose to show.
            faces += screen.visible(QString("live-peer-u-") + name) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(screen.visible("live-peers-more")->property("text").toString(), c.more);
        // A phone's faces come straight after the identity card, before the modes; a desktop's
        // after undo and redo.
        screen.settle();
        const double peersX = sceneBoxOf(screen.visible("live-peers")).left();
        // Three faces occur only in the phone's row of the table, so the number also tells which
        // order the bar has to have.
        if (c.faces == 3) {
            EXPECT_LT(peersX, sceneBoxOf(screen.visible("editor-mode-segment")).left());
        } else {
            EXPECT_GT(peersX, sceneBoxOf(screen.visible("editor-history")).right());
        }
        screen.shoot("peers");
    }
}

// In German as in English, at every size, no text of the editor's chrome is cut except those the
// chrome lets end with an ellipsis (the identity card's title and badge on a phone's crowded bar),
// and no control is out of reach.
TEST(TacticEditorChrome, NoChromeTextIsCutInGermanOrEnglish) {
    for (const char* language : {"en", "de"}) {
        for (const EditorScreenCase& size : kEditorSizes) {
            SCOPED_TRACE(std::string(language) + " " + size.label);
            EditorScreen screen(WorkspaceRole::owner, size);
            // The language is set before the screen opens, so the first layout is already made
            // with the longer or shorter words.
            ASSERT_TRUE(screen.catalog->setLocaleCode(QString::fromLatin1(language)));
            ASSERT_TRUE(screen.open()) << screen.qml.error();
            ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
            screen.settleTransitions();
            const bool phone = std::string_view(size.label).starts_with("phone");
            std::vector<QString> mayCut;
            if (phone) {
                // Only these two texts may be shortened, and only on a phone. On a desktop the
                // list stays empty, so a cut title is an error there.
                mayCut = {"identity-title", "identity-badge-text"};
            }
            QQuickItem* editor = screen.visible("tactic-editor-screen");
            EXPECT_EQ(::corvane::testing::cutTexts(editor, mayCut), std::vector<std::string>{});
            // Cut text and bad placement are different faults: a label can be complete and still
            // lie outside the window or on top of another one.
            EXPECT_EQ(::corvane::testing::layoutFaults(screen.visible(phone ? "editor-phone-bar" : "editor-desktop-bar"),
                                                       size.size),
                      std::vector<std::string>{});
            screen.shoot(std::string("chrome-") + language);
        }
    }
}

// The bar, the activity feed, the dock and the side panels keep clear of the system's top inset (a
// notch or status bar); a phone held sideways keeps its dock clear of the left one.
TEST(TacticEditorChrome, TheChromeKeepsClearOfTheSystemsInsets) {
    // The first three numbers are what the system reports, the other two what the chrome is
    // expected to keep free. The left edge is checked exactly, the right one only as a limit.
    const struct {
        EditorScreenCase size;
        double left, right, top;
        double safeLeft, safeRight;
    } cases[] = {{kEditorSizes[2], 0, 0, 47, 0, 0},
                 {kEditorSizes[3], 47, 47, 20, 47, 0},
                 {kEditorSizes[3], 47, 20, 0, 47, 20},
                 {kEditorSizes[0], 0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size.label) + " " + std::to_string(int(c.left)) + "/" +
                     std::to_string(int(c.right)) + " top " + std::to_string(int(c.top)));
        EditorScreen screen(WorkspaceRole::owner, c.size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        // The insets are set on the engine's own singleton, the object the QML reads, so the open
        // screen has to move its chrome without being loaded again.
        auto* ui = screen.engine().singletonInstance<UiAdapterObject*>(qmlTypeId("Corvane.Theme", 1, 0, "AppUi"));
        ASSERT_NE(ui, nullptr);
        ui->setSystemInsetLeft(c.left);
        ui->setSystemInsetRight(c.right);
        ui->setSystemInsetTop(c.top);
        screen.settle();
        const bool phone = std::string_view(c.size.label).starts_with("phone");
        QQuickItem* bar = screen.visible(phone ? "editor-phone-bar" : "editor-desktop-bar");
        ASSERT_NE(bar, nullptr);
        // With a top inset of 47 the bar starts at 59: the inset and the usual margin of 12 add
        // up, and the larger one does not replace the other.
        EXPECT_EQ(sceneBoxOf(bar).top(), 12 + c.top);
        EXPECT_EQ(sceneBoxOf(screen.visible("editor-back")).left(), 12 + c.safeLeft);
        EXPECT_LE(sceneBoxOf(screen.visible(phone ? "editor-overflow" : "editor-save")).right(),
                  c.size.size.width() - 12 - c.safeRight + 0.5);
        QQuickItem* dock = screen.visible(phone ? "editor-phone-dock" : "editor-rail");
        ASSERT_NE(dock, nullptr);
        if (screen.model().chrome().dockLeft) {
            EXPECT_EQ(sceneBoxOf(dock).left(), 12 + c.safeLeft);
            // The dock at the side has to start below the bar: 72 down on a phone and 88 on the
            // other forms, each counted from the inset.
            EXPECT_GE(sceneBoxOf(dock).top(), c.top + (phone ? 72 : 88) - 0.5);
        }
        EXPECT_EQ(screen.model().chrome().panelTop, c.top + 76);
        screen.shoot(std::string("insets-") + std::to_string(int(c.left)) + "-" + std::to_string(int(c.right)) +
                     "-" + std::to_string(int(c.top)));
    }
}

// The live pill and the peers take their room from the labels, not from the tactic's name: in
// English and in German the desktop bar keeps the name whole.
TEST(TacticEditorChrome, TheLivePillLeavesTheTacticsNameWhole) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        std::vector<OrderedJson> peers;
        for (const char* name : {"Sam", "Noor", "Ada"}) {
            peers.push_back(TacticPeer{.userId = std::string("u-") + name, .displayName = name, .canWrite = true}.toJson());
        }
        PeerDragRoom room(peers);
        // The failure is set before the screen exists, because the editor joins the room while it
        // opens. The pill with its Retry button is the widest state, which is what puts the title
        // under pressure.
        room.failJoining();
        EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0], {room.seam()});
        ASSERT_TRUE(screen.catalog->setLocaleCode(QString::fromLatin1(language)));
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("live-status-retry") != nullptr; }));
        screen.settleTransitions();
        QQuickItem* title = screen.visible("identity-title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), "High press");
        // The text property holds the full name even when the screen shows it shortened, so only
        // `truncated` tells whether the user can read it.
        EXPECT_FALSE(title->property("truncated").toBool()) << title->width();
        // Nothing of the bar is cut or off the window.
        QQuickItem* bar = screen.visible("editor-desktop-bar");
        EXPECT_EQ(::corvane::testing::cutTexts(bar), std::vector<std::string>{});
        EXPECT_EQ(::corvane::testing::layoutFaults(bar, {1440, 900}), std::vector<std::string>{});
        screen.shoot(std::string("live-pill-") + language);
    }
}

// The model ends with the screen item, as the router's page leaving its stack deletes it; no
// collector runs. A binding that asks again (new route inputs) ends the model it had.
TEST(TacticEditorScreen, TheModelEndsWithItsScreenAndWithTheInputsItWasMadeFor) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    screen.addTactic("t2", "Low block");
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    const auto open = [&] {
        // The set lists the tactics whose editors are open. It shows from outside whether a model
        // that has ended also took back what it had registered.
        return screen.container->read(openTacticEditorsProvider)->state();
    };
    ASSERT_TRUE(waitUntil([&] { return open() == std::set<std::string>{"t1"}; }));
    // A QPointer becomes null by itself when its object is deleted, so the test can see the end of
    // a model without touching freed memory.
    QPointer<TacticEditorScreenModel> first(&screen.model());

    // The test drives the window from outside any event, where the loop's turn is this call.
    const auto endOfTurn = [] {
        // Objects released with deleteLater() wait for the event loop to come round. Sending the
        // pending deletions here does that step by hand, so the checks after it do not depend on
        // timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // The same screen item gets other inputs, as when a route changes its parameters. It must take
    // a new model and drop the old one, or the first tactic would go on counting as open.
    screen.item("tactic-editor-screen")->setProperty("inputs", QVariantMap{{"tacticId", "t2"}});
    QPointer<TacticEditorScreenModel> second(&screen.model());
    ASSERT_NE(first, second);
    endOfTurn();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(waitUntil([&] { return open() == std::set<std::string>{"t2"}; }));

    // Switching the loader off destroys the screen item, and the model has to go with it. The set
    // of open tactics must then be empty.
    screen.item("screen-loader")->setProperty("active", false);
    endOfTurn();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(waitUntil([&] { return open().empty(); }));
}

/// The engine's status as the test sets it; each pass is counted.
class StatusSync final : public EditorSync {
public:
    QFuture<void> syncNow() override {
        // The pass does nothing but count and is finished at once. The status stays what the test
        // has set, so a test can choose beforehand what a Retry will find.
        ++passes;
        return QtFuture::makeReadyFuture();
    }
    // The status is read at the time of the call, so a value changed in the meantime is reported
    // from the next question on.
    QFuture<SyncStatusKind> statusFor() override { return QtFuture::makeReadyFuture(status); }
    void refreshShared() override {}

    SyncStatusKind status = SyncStatusKind::synchronized;
    int passes = 0;
};

// The device chip says what the engine's status says; only a failure offers Retry, legible on the
// chrome, and Retry shows the status the pass left. Signed in to a cloud session; local mode keeps
// everything on the device.
TEST(TacticEditorChrome, TheDeviceChipShowsTheEnginesStatusAndRetriesAFailure) {
    struct Case {
        SyncStatusKind status;
        bool localMode;
        const char* label;
        const char* icon;
    };
    // The first four rows run through the engine's states for a signed-in user. The last repeats
    // the synchronised state in local mode, where the chip has to say "Local", since nothing is
    // sent anywhere.
    const Case cases[] = {
        {SyncStatusKind::offline, false, "Offline", "cloud-off"},
        {SyncStatusKind::syncing, false, "Syncing", "sync"},
        {SyncStatusKind::synchronized, false, "Synced", "cloud-done"},
        {SyncStatusKind::failed, false, "Sync failed", "error"},
        {SyncStatusKind::synchronized, true, "Local", "devices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto sync = std::make_shared<StatusSync>();
        // Set before the screen is built, so the first status the chip asks for is already the one
        // under test.
        sync->status = c.status;
        StartupSession session =
            c.localMode ? StartupSession::localUser() : StartupSession{"u1", "Coach", false, true, true};
        EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0],
                            {editorSyncProvider.overrideWithValue(std::shared_ptr<EditorSync>(sync)),
                             startupSessionProvider.overrideWithValue(Observable<StartupSession>(session))});
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.textOf("device-status-label") == QString(c.label); }))
            << screen.textOf("device-status-label").toStdString();
        EXPECT_EQ(screen.visible("device-status-icon")->property("name").toString(), QString(c.icon));
        const bool failed = c.status == SyncStatusKind::failed;
        EXPECT_EQ(screen.visible("device-status-retry") != nullptr, failed);
        screen.shoot(std::string("device-") + c.label);
        if (!failed) {
            continue;
        }
        EXPECT_EQ(screen.textOf("device-status-retry-label"), QStringLiteral("Retry"));
        auto* theme = ThemeObject::of(&screen.qml.engine());
        // The chrome's background comes from the theme of the running engine, so the check follows
        // whichever theme is in use. A ratio of 4.5 is asked for because the label is small text.
        EXPECT_GE(contrastOf(screen.visible("device-status-retry-label")->property("color").value<QColor>(),
                             theme->chromeBackground()),
                  4.5);
        // The pass fails for the network: the chip says so, not "Synced".
        sync->status = SyncStatusKind::offline;
        screen.click(screen.visible("device-status-retry"), "Retry");
        ASSERT_TRUE(
            waitUntil([&] { return screen.textOf("device-status-label") == QStringLiteral("Offline"); }));
        // Exactly one pass is counted: opening the screen started none, and the click did not
        // start two.
        EXPECT_EQ(sync->passes, 1);
        EXPECT_EQ(screen.visible("device-status-retry"), nullptr);
    }
}

// A failure on a narrow desktop keeps the chip's Retry in the window beside its dot (the label goes
// with the compact bar); a phone's bar has no device chip.
TEST(TacticEditorChrome, AFailedSyncKeepsItsRetryOnANarrowDesktopAndAPhoneShowsNoChip) {
    const EditorScreenCase narrow{"desktop-narrow", {1100, 800}, TargetPlatform::gnuLinux};
    // At 1100 the desktop bar is below the 1180 at which it turns compact, so the chip loses its
    // label and keeps only the dot and the Retry button.
    for (const EditorScreenCase& size : {narrow, ::corvane::testing::kPhone}) {
        SCOPED_TRACE(size.label);
        auto sync = std::make_shared<StatusSync>();
        sync->status = SyncStatusKind::failed;
        EditorScreen screen(WorkspaceRole::owner, size,
                            {editorSyncProvider.overrideWithValue(std::shared_ptr<EditorSync>(sync)),
                             startupSessionProvider.overrideWithValue(Observable<StartupSession>(
                                 StartupSession{"u1", "Coach", false, true, true}))});
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        const bool phone = size.platform == TargetPlatform::android;
        if (phone) {
            // The chip must not turn up later either. Nothing can be waited for, so the events run
            // for a fixed 200 ms, time enough for the status to arrive.
            runEventsFor(200);
            EXPECT_EQ(screen.visible("device-status"), nullptr);
        } else {
            ASSERT_TRUE(waitUntil([&] { return screen.visible("device-status-retry") != nullptr; }));
            EXPECT_EQ(screen.visible("device-status-label"), nullptr);
            // Being visible is not enough on a crowded bar: the whole button has to lie inside the
            // window to be pressed.
            EXPECT_TRUE(::corvane::testing::shownWhole(screen.visible("device-status-retry"), size.size));
        }
        screen.shoot("device-failed");
    }
}

/// The board preferences panel as the route hands it to the editor: what the stage sets on it.
constexpr char kAppearanceStub[] = R"(import QtQuick
Item {
    objectName: "appearance-stub"
    anchors.fill: parent
    property real bottomInset: -1
    property real topInset: -1
    property Item backdrop: null
})";

// The sizes are copied out of kEditorSizes, which is possible because that list stands earlier in
// the same source file and is therefore initialised first. The last row has no insets at all, so
// the plain margins are checked with the same code.
const struct InsetCase {
    EditorScreenCase size;
    EdgeInsets insets;
} kInsetCases[] = {
    {kEditorSizes[2], {0, 47, 0, 34}},
    {kEditorSizes[3], {20, 0, 20, 21}},
    {kEditorSizes[1], {0, 24, 0, 20}},
    {kEditorSizes[0], {0, 0, 0, 0}},
};

// The bottom panel (selection bar, then the timeline), the tool dock, the camera panel and the board
// preferences keep clear of the system's insets at every form factor: a phone's home indicator or
// gesture bar, its notch, the sides of a phone held sideways.
TEST(TacticEditorChrome, TheBottomPanelTheDockAndTheSidePanelsKeepClearOfTheSafeArea) {
    for (const InsetCase& c : kInsetCases) {
        SCOPED_TRACE(c.size.label);
        EditorScreen screen(WorkspaceRole::owner, c.size);
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        QQmlComponent stub(&screen.engine());
        stub.setData(kAppearanceStub, QUrl(QStringLiteral("qrc:/corvane/tests/AppearanceStub.qml")));
        ASSERT_TRUE(stub.isReady()) << stub.errorString().toStdString();
        screen.item("tactic-editor-screen")->setProperty("appearancePanel", QVariant::fromValue(&stub));
        screen.setSystemInsets(c.insets);
        ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
        screen.settleTransitions();
        const QSize window = c.size.size;
        // The safe area is the window less the four insets, and all the limits below are counted
        // from it and not from the window.
        const QRectF safe(c.insets.left, c.insets.top, window.width() - c.insets.left - c.insets.right,
                          window.height() - c.insets.top - c.insets.bottom);
        const auto expectInside = [&](const char* key, double bottomReserve) {
            SCOPED_TRACE(key);
            QQuickItem* item = screen.visible(QString::fromLatin1(key));
            ASSERT_NE(item, nullptr);
            const QRectF box = sceneBoxOf(item);
            EXPECT_GE(box.left(), safe.left() - 0.5) << box.left();
            EXPECT_LE(box.right(), safe.right() + 0.5) << box.right();
            EXPECT_GE(box.top(), safe.top() - 0.5) << box.top();
            // At the bottom an item must keep the margin of 12 and, in addition, whatever is
            // reserved for a dock beneath it. At the other three edges staying inside the safe
            // area is enough.
            EXPECT_LE(box.bottom(), safe.bottom() - 12 - bottomReserve + 0.5) << box.bottom();
        };
        const bool phone = std::string_view(c.size.label).starts_with("phone");
        const EditorChromeView& chrome = screen.model().chrome();
        ASSERT_EQ(chrome.bottomBar, 1);
        // The panel stands above a bottom dock, so the dock's inset is reserved. The dock itself
        // reaches down to the margin and gets a reserve of 0.
        expectInside("editor-bottom-panel", chrome.dockInset);
        expectInside(phone ? "editor-phone-dock" : "editor-rail", 0);
        EXPECT_NEAR(sceneBoxOf(screen.visible("editor-bottom-panel")).bottom(),
                    safe.bottom() - 12 - chrome.dockInset, 0.5)
            << "the selection bar stands on the dock, or on the safe area's bottom";

        screen.model().toggleCamera();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("tactic-camera-panel") != nullptr; }));
        screen.settle();
        expectInside("tactic-camera-panel", chrome.dockInset);
        screen.shoot("safe-area-camera");
        // The camera panel is closed again, so that the next panel is measured alone.
        screen.model().toggleCamera();

        // The board preferences: below the safe top plus 76 (lower under an upright phone's modes),
        // above the dock, over the same frosted board.
        screen.model().toggleAppearance();
        ASSERT_TRUE(waitUntil([&] { return screen.item("appearance-stub") != nullptr; }));
        QQuickItem* appearance = screen.item("appearance-stub");
        EXPECT_EQ(appearance->property("bottomInset").toDouble(), chrome.dockInset);
        EXPECT_GE(appearance->property("topInset").toDouble(), c.insets.top + 76);
        // The inset given to the panel has to be the stage's own figure. The check before it only
        // sets a lower limit, since an upright phone puts the panel further down, below the row of
        // modes.
        EXPECT_EQ(appearance->property("topInset").toDouble(),
                  screen.item("tactic-editor-stage")->property("panelTop").toDouble());
        EXPECT_EQ(appearance->property("backdrop").value<QQuickItem*>(), screen.item("glass-backdrop"));
        screen.model().toggleAppearance();

        // The timeline spans the safe area's width at its bottom; a bottom dock stands on it.
        screen.model().toggleAnimate();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-bar") != nullptr; }));
        screen.settle();
        // With the timeline open the order is turned round: the timeline is at the very bottom and
        // the dock stands on it. So no room is reserved beneath the panel any more.
        expectInside("editor-bottom-panel", 0);
        const QRectF timeline = sceneBoxOf(screen.visible("editor-bottom-panel"));
        EXPECT_NEAR(timeline.left(), safe.left() + 12, 0.5);
        EXPECT_NEAR(timeline.right(), safe.right() - 12, 0.5);
        EXPECT_NEAR(timeline.bottom(), safe.bottom() - 12, 0.5);
        if (!screen.model().chrome().dockLeft) {
            EXPECT_LE(sceneBoxOf(screen.visible(phone ? "editor-phone-dock" : "editor-rail")).bottom(),
                      timeline.top() + 0.5);
        }
        screen.shoot("safe-area-timeline");
    }
}

/// The glass panels shown over the editor's board: every item with a glass panel's tint and backdrop
/// that lies on the board itself (the round buttons inside a panel lie on that panel's glass).
std::vector<QQuickItem*> shownGlassOf(QQuickItem* from) {
    std::vector<QQuickItem*> panels;
    // The walk calls itself, which a lambda can do only through a name with a declared type, hence
    // the std::function.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        // A hidden item hides all its children, so the whole branch is left out.
        if (!item->isVisible()) {
            return;
        }
        // A glass panel is recognised by having both properties, not by its type or key, so a
        // panel added later is found without changing this function.
        if (item->metaObject()->indexOfProperty("sharedBlur") >= 0 &&
            item->metaObject()->indexOfProperty("tint") >= 0) {
            panels.push_back(item);
            // The walk does not go into a panel it has found. Buttons inside lie on that panel's
            // glass and would rightly have another backdrop.
            return;
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(from);
    return panels;
}

// Every glass panel of the editor's chrome frosts one blurred copy of the board: the bar with its
// round buttons and identity card, the dock, the bottom panel, the catalog, camera and note panels.
TEST(TacticEditorChrome, EveryGlassPanelOverTheBoardFrostsTheStagesOneBackdrop) {
    for (const EditorScreenCase& size : kEditorSizes) {
        SCOPED_TRACE(size.label);
        EditorScreen screen(WorkspaceRole::owner, size);
        screen.addNote("n1", "Press high");
        ASSERT_TRUE(screen.open()) << screen.qml.error();
        ASSERT_TRUE(waitUntil([&] { return screen.model().toolbar().title == "High press"; }));
        QQuickItem* stage = screen.item("tactic-editor-stage");
        QQuickItem* backdrop = screen.item("glass-backdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->property("source").value<QQuickItem*>(), screen.item("editor-canvas"));
        EXPECT_EQ(stage->property("backdrop").value<QQuickItem*>(), backdrop);
        const auto expectAllFrosted = [&](const char* what) {
            SCOPED_TRACE(what);
            screen.settle();
            const std::vector<QQuickItem*> panels = shownGlassOf(stage);
            // The lower limit guards the loop below: if the walk found no panels, the loop would
            // pass without having checked anything.
            EXPECT_GE(panels.size(), 4u);
            for (QQuickItem* panel : panels) {
                EXPECT_EQ(panel->property("backdrop").value<QQuickItem*>(), backdrop)
                    << panel->objectName().toStdString() << " " << panel->metaObject()->className();
            }
        };
        expectAllFrosted("select");
        const bool phone = std::string_view(size.label).starts_with("phone");
        // Pane 0 is the players catalog, a menu on phones and a panel elsewhere. Each panel is
        // closed again before the next one opens, so each round looks at one of them together with
        // the permanent chrome.
        screen.model().togglePane(0);
        ASSERT_TRUE(waitUntil(
            [&] { return screen.visible(phone ? "players-catalog-menu" : "catalog-panel") != nullptr; }));
        expectAllFrosted("catalog");
        screen.model().togglePane(0);
        screen.model().toggleCamera();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("tactic-camera-panel") != nullptr; }));
        expectAllFrosted("camera");
        screen.model().toggleCamera();
        screen.model().toggleAnimate();
        ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-bar") != nullptr; }));
        expectAllFrosted("timeline");
    }
}

// With shader effects (under Xvfb on the xcb platform, without the software backend) the frost is
// drawn: over the pitch's lines the bottom panel's pixels differ from the same panel with the tint
// alone. The software renderer draws the tint alone (its own test).
TEST(TacticEditorChrome, TheBottomPanelFrostsThePitchWhereShadersExist) {
    EditorScreen screen(WorkspaceRole::owner, kEditorSizes[0]);
    ASSERT_TRUE(screen.open()) << screen.qml.error();
    // The renderer is known only once the window exists, so the decision to skip is made after
    // opening.
    if (screen.window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        GTEST_SKIP() << "no shader effects on the software renderer: run under xvfb-run with QT_QPA_PLATFORM=xcb";
    }
    screen.model().toggleAnimate();
    ASSERT_TRUE(waitUntil([&] { return screen.visible("timeline-bar") != nullptr; }));
    screen.settleTransitions();
    QQuickItem* panel = screen.visible("editor-bottom-panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->property("blurred").toBool());
    // The outer 4 pixels are left out on each side, so the border and the rounded corners, which
    // look the same in both pictures or show the board beside the panel, do not count.
    const QRect box = sceneBoxOf(panel).toRect().adjusted(4, 4, -4, -4);
    const QImage frosted = screen.window().grabWindow().copy(box);
    QQuickItem* backdrop = panel->property("backdrop").value<QQuickItem*>();
    // Without a backdrop the same panel draws only its tint. Everything else on it stays as it
    // was, so any difference comes from the frost.
    panel->setProperty("backdrop", QVariant::fromValue<QQuickItem*>(nullptr));
    screen.settle();
    const QImage tinted = screen.window().grabWindow().copy(box);
    panel->setProperty("backdrop", QVariant::fromValue(backdrop));
    ASSERT_EQ(frosted.size(), tinted.size());
    int differing = 0;
    for (int y = 0; y < frosted.height(); ++y) {
        for (int x = 0; x < frosted.width(); ++x) {
            const QColor a = frosted.pixelColor(x, y);
            const QColor b = tinted.pixelColor(x, y);
            // The differences of the three channels are added up, and up to 6 is taken as noise: 2
            // in each channel does not count, 3 in one and 2 in the others does.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 6) {
                ++differing;
            }
        }
    }
    // More than a twentieth of the pixels must differ. The frost changes the picture mainly where
    // the pitch has lines beneath the panel, so asking for all pixels would be too much.
    EXPECT_GT(differing, frosted.width() * frosted.height() / 20) << "of " << frosted.width() * frosted.height();
}

}  // namespace
}  // namespace corvane::tactics
