// The match workspace screen offscreen, as the router shows it, over the seeded match of the state's
// tests: items found by their keys at desktop, phone and phone-landscape sizes, driven with QTest.
// With CORVANE_SHOTS_DIR set, the presented board, the export overlay and a running export are also
// saved there as PNGs (run under Xvfb on the xcb platform; CORVANE_SHOTS_DARK=1 for the dark theme).
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "app/bootstrap.h"
#include "core/layout/app_ui_adapter.h"
#include "core/platform/video_export/linux_video_export.h"
#include "features/matches/presentation/workspace/match_workspace_screens.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/sharing/presentation/sharing_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "shared/theme/theme_object.h"
#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/support/layout_audit.h"
#include "tests/support/recording_share_sheet.h"
#include "tests/support/screen_harness.h"

namespace corvane::matches::workspace_testing {
namespace {

using WorkspaceScreenSize = ::corvane::testing::FormFactor;
// The desktop entry has to stay first: everyWorkspaceSize takes it by index, the missing-match
// test takes the front, and the logo test inserts the tablet right after it.
const std::vector<WorkspaceScreenSize> kWorkspaceSizes{
    {"desktop", {1440, 900}, TargetPlatform::gnuLinux},
    ::corvane::testing::kPhone,
    ::corvane::testing::kPhoneLandscape,
};

// Bounds in the window's coordinates, so that items with different parents can be compared with
// each other.
QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Uses the seeded database of its base class but not its open: the base's state and container stay
// null, and the screen gets its data through screenContainer instead.
class WorkspaceScreenTest : public WorkspaceTest {
protected:
    void SetUp() override {
        // The exporter writes below the system's temporary folder: this test's own.
        qputenv("TMPDIR", exports.path().toLocal8Bit());
        WorkspaceTest::SetUp();
    }
    // The screen goes before the base class clears up, because it still reads the database. TMPDIR
    // is released last, as the folder it names is deleted along with the fixture.
    void TearDown() override {
        close();
        WorkspaceTest::TearDown();
        qunsetenv("TMPDIR");
    }
    // Also the first step of each round in the loops, and harmless when nothing is shown. The
    // order matters: root points into the harness's items and is cleared before they go, and the
    // screen goes before the container its models draw on. The catalog stays until show replaces
    // it, when no screen uses it any longer.
    void close() {
        root = nullptr;
        screen.reset();
        screenContainer.reset();
        ShareSheet::install(nullptr);
        ::corvane::testing::drainEvents();
    }

    /// `asRouted`: the app's form of the screen, with the sharing module's dialog and sheet.
    void show(const WorkspaceScreenSize& size, const QString& matchId = QStringLiteral("m1"),
              bool asRouted = false, const char* language = "en") {
        screen = std::make_unique<::corvane::testing::ScreenHarness>(size, ::corvane::testing::shotsDark());
        // Items are searched for in the whole window, because a dialog or sheet may hang from the
        // window's overlay rather than from the loaded screen.
        screen->lookIn = ::corvane::testing::ScreenHarness::Scope::window;
        BootstrapOutcome outcome{AppConfig{}, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        // The chrome's and the cover's timers wait for the test: on a busy machine four seconds of
        // wall time can pass before a click on the chrome lands.
        overrides.push_back(matchWorkspaceTimersProvider.overrideWithValue(screenTimers.factory()));
        overrides.push_back(workspaceAccessProvider.overrideWithValue(
            WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner))));
        screenContainer = ::corvane::testing::containerOnEventLoop(std::move(overrides));
        // The callback answers with the language asked for, so the texts do not depend on the
        // settings of the machine. The code is copied into a string because the callback is kept
        // for later use.
        catalog = std::make_unique<AppCatalog>(std::make_shared<LocaleController>(SharedPreferences::inMemory()),
                                               [code = std::string(language)] { return Locale(code); });
        screen->styleApp(*catalog);
        // Where the screen wants to go is noted in gone instead of being followed, and the app
        // counts as offline, which is what stops the share button in the routed test.
        installMatchWorkspaceScreens(screen->engine(), *screenContainer, *catalog,
                                     {.go = [this](std::string location) { gone.push_back(location); },
                                      .ensureOnline =
                                          [] {
                                              return false;
                                          }});
        if (asRouted) {
            // Installed before the load, so that the route can find the sharing module's dialog
            // and sheet; its own navigation is ignored.
            sharing::installSharingScreens(screen->engine(), *screenContainer, *catalog,
                                           {.go = [](const std::string&) {},
                                            .push = [](const std::string&) {},
                                            .ensureOnline =
                                                [] {
                                                    return false;
                                                }});
        }
        // A finished export ends as a recorded request here. Set anew on each show, because close
        // takes the sheet away.
        ShareSheet::install(sheet);
        platform::LinuxVideoExport::registerHandler();
        const QString screenUrl =
            asRouted ? QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/MatchWorkspaceRoute.qml")
                     : QString::fromLatin1(MatchWorkspaceScreens::kWorkspaceScreen);
        // For m1 the text reads { inputs: { matchId: "m1" } }. The id is pasted between the quotes
        // as it is, so it must not contain quotes itself.
        ASSERT_TRUE(screen->showInLoader(
            screenUrl, QStringLiteral("{ inputs: { matchId: \"%1\" } }").arg(matchId)))
            << screen->qml.error();
        root = screen->root;
        // Waits for the outer screen alone, which appears for a missing match too; the callers go
        // on to wait for the page and title they need.
        ASSERT_TRUE(waitUntil([&] { return visible("match-workspace-screen") != nullptr; }));
    }
    QQuickItem* item(const QString& name, bool visibleOnly = false) {
        return screen->item(name, visibleOnly);
    }
    QQuickItem* visible(const QString& name) { return screen->visible(name); }
    // Looked up afresh on each call, so it follows the screen after a close and a new show. It
    // needs a screen that show has brought up.
    MatchWorkspaceScreenModel& model() {
        return *qobject_cast<MatchWorkspaceScreenModel*>(
            item("match-workspace-screen")->property("model").value<QObject*>());
    }
    void click(const QString& key) { ASSERT_TRUE(screen->clickKey(key)) << key.toStdString(); }
    /// The chrome as a coach must read it: the identity card's `title` whole and clear of the
    /// header's actions, the type rail clear of the header, the cards, the hints and the dock, and
    /// each of them inside the window.
    void expectChromeClear(const QString& title) {
        QQuickItem* shownTitle = nullptr;
        // The lambda assigns the item it finds, so after the wait shownTitle is the one that
        // carried the right text, not one found in an earlier round.
        ASSERT_TRUE(waitUntil([&] {
            shownTitle = visible(QStringLiteral("identity-title"));
            return shownTitle != nullptr && shownTitle->property("text").toString() == title;
        }));
        // The positions below are read after a further frame, when the layout has taken in the new
        // title.
        screen->nextFrame();
        EXPECT_FALSE(shownTitle->property("truncated").toBool()) << "the title is cut";
        EXPECT_GT(shownTitle->width(), 0) << "the title is left out";
        EXPECT_TRUE(::corvane::testing::shownWhole(shownTitle, screen->window().size()));
        // The lists name the parts of the desktop and the phone forms together; a part that is not
        // visible at this size is passed over. Those that are shown must lie inside the window,
        // and they come back with their names for the overlap checks.
        const auto shownParts = [&](std::initializer_list<const char*> names) {
            std::vector<std::pair<const char*, QQuickItem*>> parts;
            for (const char* name : names) {
                if (QQuickItem* part = visible(QString::fromLatin1(name))) {
                    EXPECT_TRUE(::corvane::testing::shownWhole(part, screen->window().size()))
                        << name << " reaches past the window";
                    parts.emplace_back(name, part);
                }
            }
            return parts;
        };
        const auto header = shownParts({"match-back", "match-actions-main", "match-actions-share",
                                        "match-actions-view", "match-navigate", "match-actions-share-phone",
                                        "match-overflow", "match-hide-ui"});
        const QRectF titleBox = sceneBox(shownTitle);
        // Two boxes that merely share an edge do not intersect: a button ending at x 100 beside a
        // title starting at x 100 passes, while one ending at 101 fails.
        for (const auto& [name, part] : header) {
            EXPECT_FALSE(sceneBox(part).intersects(titleBox)) << name << " stands over the title";
        }
        // Compared with the rail alone. The identity card cannot go through the check above, since
        // the title lies inside it.
        auto beside = shownParts({"match-identity", "match-team-card", "match-assign-hint", "match-swipe-hint",
                                  "match-category-swipe-hint", "match-bottom-dock", "match-edge-next"});
        QQuickItem* rail = visible(QStringLiteral("match-type-rail"));
        // Not a failure by itself, as a match without tactics has no rail. A caller that expects
        // one has to wait for it first, or the checks below are left out.
        if (rail == nullptr) {
            return;
        }
        EXPECT_TRUE(::corvane::testing::shownWhole(rail, screen->window().size()));
        const QRectF railBox = sceneBox(rail);
        beside.insert(beside.end(), header.begin(), header.end());
        for (const auto& [name, part] : beside) {
            EXPECT_FALSE(sceneBox(part).intersects(railBox)) << "the type rail runs over " << name;
        }
    }
    /// The workspace at `size` on the first tactic, with the board's second slot empty again.
    void showWithSecondSlotEmpty(const WorkspaceScreenSize& size) {
        // The seed leaves this slot empty, but an earlier round may have put h2 there and saved
        // it. The screen is closed first, so the row does not vanish under a workspace that is
        // still showing it.
        close();
        await(database->customStatement("DELETE FROM match_assignments WHERE slot_id = 'mt1-s2'"));
        show(size);
        ASSERT_TRUE(waitUntil([&] { return model().view().page == 4 && model().view().title == "Near post"; }));
    }
    /// Taps the empty slot of the board's second player where it stands.
    void tapSecondSlot() {
        // The slot is drawn by the canvas and is not an item with a key, so the tap goes to a
        // point on the canvas.
        auto* stage = qobject_cast<tactics::FieldCanvas*>(item(QStringLiteral("match-board-canvas")));
        ASSERT_NE(stage, nullptr);
        std::optional<QPointF> on;
        // There is no position until the canvas has the slot in its scene. The predicate stores
        // what it found, in the canvas's own coordinates, which clickAt then takes relative to the
        // canvas.
        ASSERT_TRUE(waitUntil([&] { return (on = stage->placementScreen("mt1-s2")).has_value(); }));
        screen->clickAt(stage, *on, "the second slot");
    }
    // Does nothing unless pictures were asked for. The name gains the theme, as in
    // "workspace-board-desktop-light".
    void shoot(const std::string& name) {
        if (::corvane::testing::shotsWanted()) {
            screen->nextFrame();
            screen->saveShot(name + (screen->dark() ? "-dark" : "-light"));
        }
    }

    // Receives the exported files and the logo picture, and is deleted with them at the end of the
    // test.
    QTemporaryDir exports;
    ::corvane::testing::ManualTimers screenTimers;
    // Has to outlive the screen; close and the order of these members both see to that.
    std::unique_ptr<ProviderContainer> screenContainer;
    std::unique_ptr<AppCatalog> catalog;
    std::unique_ptr<::corvane::testing::ScreenHarness> screen;
    // Borrowed from the harness, which owns the item; null while nothing is shown.
    QQuickItem* root = nullptr;
    // Collects the requested locations across all shows of a test; close does not clear it.
    std::vector<std::string> gone;
    // Stays the same object from one show to the next, so a test that loops has to clear its
    // requests.
    std::shared_ptr<::corvane::testing::RecordingShareSheet> sheet =
        std::make_shared<::corvane::testing::RecordingShareSheet>();
};

TEST_F(WorkspaceScreenTest, PresentsTheBoardAndRunsAnExportAtEverySize) {
    for (const WorkspaceScreenSize& size : kWorkspaceSizes) {
        SCOPED_TRACE(size.label);
        close();
        // Requests left from the size before would end the wait for the export at once, before
        // this size had exported anything.
        sheet->requests.clear();
        show(size);
        ASSERT_TRUE(waitUntil([&] { return model().view().page == 4 && model().view().title == "Near post"; }));
        EXPECT_NE(visible("match-board-canvas"), nullptr);
        EXPECT_NE(visible("match-presentation-chrome"), nullptr);
        EXPECT_EQ(visible("match-export-panel"), nullptr);
        // The glass over the board frosts one shared copy of it, not a copy per panel.
        auto* back = item(QStringLiteral("match-back"));
        ASSERT_NE(back, nullptr);
        auto* frosted = back->property("backdrop").value<QQuickItem*>();
        ASSERT_NE(frosted, nullptr);
        EXPECT_EQ(frosted->objectName(), QLatin1String("glass-backdrop"));
        // The blur must be fed by the very canvas on the screen, so the two pointers are compared.
        EXPECT_EQ(frosted->property("source").value<QQuickItem*>(), item(QStringLiteral("match-board-canvas")));
        shoot(std::string("workspace-board-") + size.label);

        // The desktop chrome offers export as an action; the phones' in their overflow menu.
        if (size.platform == TargetPlatform::gnuLinux) {
            click("match-export");
        } else {
            model().openExport();
        }
        ASSERT_TRUE(waitUntil([&] { return visible("match-export-panel") != nullptr; }));
        EXPECT_TRUE(model().view().chromeVisible) << "the chrome stays up while the overlay is open";
        // A video, so that the run lasts long enough to be seen.
        click("match-export-format-mp4");
        // The click reaches the model through the event loop; confirming before the format has
        // changed could export in the earlier one.
        ASSERT_TRUE(waitUntil([&] { return model().exportFormat() == QLatin1String("mp4"); }));
        shoot(std::string("workspace-export-") + size.label);

        click("match-export-confirm");
        // This state lasts just for the run, so it has to be caught before waiting for the result.
        ASSERT_TRUE(waitUntil([&] { return model().view().exporting; }));
        EXPECT_EQ(visible("match-presentation-chrome"), nullptr) << "no chrome while capturing";
        shoot(std::string("workspace-exporting-") + size.label);
        // Only a hang: every frame of the video waits for the board to paint it, slow on a busy
        // sanitizer build.
        ASSERT_TRUE(waitUntil([&] { return !sheet->requests.empty(); }));
        // The panel goes away after the file has been handed over, so it gets a wait of its own.
        ASSERT_TRUE(waitUntil([&] { return visible("match-export-panel") == nullptr; }));
        // One file in one request, named after the tactic on the board: "Near post" becomes
        // near-post.mp4.
        EXPECT_EQ(sheet->requests.front().size(), 1);
        EXPECT_TRUE(sheet->requests.front().front().endsWith(QLatin1String("near-post.mp4")));
    }
}

TEST_F(WorkspaceScreenTest, TheTeamCardShowsTheOwnTeamsLogoKeptOnTheDevice) {
    // One flat colour, so that a single pixel tells whether the picture is there.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString local = exports.filePath(QStringLiteral("lions.png"));
    ASSERT_TRUE(picture.save(local));
    // The team gets a stored path and a file on this device; the screen is expected to use the
    // second.
    db::TeamsCompanion logo{};
    logo.logoPath = std::optional<std::string>("w1/lions.png");
    logo.localLogoPath = std::optional(local.toStdString());
    await(database->update(logo, db::TeamsTable::id.equals("home")));
    std::vector<WorkspaceScreenSize> sizes = kWorkspaceSizes;
    // Inserted into a copy, so the list the other tests share keeps its three sizes.
    sizes.insert(sizes.begin() + 1, ::corvane::testing::kTablet);
    for (const WorkspaceScreenSize& size : sizes) {
        SCOPED_TRACE(size.label);
        close();
        show(size);
        ASSERT_TRUE(waitUntil([&] { return model().view().page == 4 && model().view().ourTeam == "Lions"; }));
        EXPECT_EQ(model().view().ourTeamLogo, local);
        // The chrome shows the card wherever it has room for it.
        if (QQuickItem* card = visible("match-team-card")) {
            // Searched for within the card, so that a crest elsewhere on the screen cannot be
            // taken for it.
            QQuickItem* crest = ::corvane::testing::findItem(card, QStringLiteral("crest-image"));
            ASSERT_NE(crest, nullptr);
            EXPECT_TRUE(waitUntil([&] { return crest->property("showingPicture").toBool(); }))
                << "the logo's picture, not the initial, fills the card's circle";
            // The picture keeps to the circle whatever draws the screen: its centre is the logo's
            // green, a corner of its square is not.
            const auto logoGreenAt = [&](QPointF at) {
                // The window is grabbed again on each call, which lets the wait below see later
                // frames. Qt's dark green is red 0, green 128, blue 0, and the limits leave some
                // room for blending on the way to the screen.
                const QColor colour = screen->window().grabWindow().pixelColor(crest->mapToScene(at).toPoint());
                return colour.green() > 100 && colour.red() < 60 && colour.blue() < 60;
            };
            const qreal side = crest->width();
            // The centre is waited for, as the picture may be painted after it is reported ready.
            // Once it is green, the corners can be judged without another wait.
            EXPECT_TRUE(waitUntil([&] { return logoGreenAt({side / 2, side / 2}); }));
            // With a side of 40 this point is about 26 from the centre, while the circle's radius
            // is 20, so it lies well outside. A square picture would show green here.
            EXPECT_FALSE(logoGreenAt({1.5, 1.5}));
            EXPECT_FALSE(logoGreenAt({side - 1.5, side - 1.5}));
        } else {
            // A smaller layout may leave the card out; the desktop may not.
            EXPECT_NE(size.label, std::string("desktop"));
        }
        shoot(std::string("workspace-chrome-") + size.label);
    }
}

TEST_F(WorkspaceScreenTest, TheRoutedWorkspaceOpensTheCommentsSheetAndTheShareDialogAtEverySize) {
    for (const WorkspaceScreenSize& size : kWorkspaceSizes) {
        SCOPED_TRACE(size.label);
        close();
        show(size, QStringLiteral("m1"), true);
        ASSERT_TRUE(
            waitUntil([&] { return model().view().page == 4 && model().view().title == "Near post"; }));
        // The owner comments; the sheet is the sharing module's, for this match.
        model().openComments();
        ASSERT_TRUE(waitUntil([&] { return visible("comment-body") != nullptr; }));
        // The sheet is found as an object rather than as an item, since its properties and its
        // close are needed; whether it is shown is judged by the comment field inside it.
        QObject* comments = root->findChild<QObject*>("comments-sheet");
        ASSERT_NE(comments, nullptr);
        EXPECT_EQ(comments->property("entityType").toString(), "match");
        EXPECT_EQ(comments->property("entityId").toString(), "m1");
        shoot(std::string("workspace-comments-") + size.label);
        QMetaObject::invokeMethod(comments, "close");
        // Gone before the next step, so that the sheet is not in the way of the share dialog or in
        // its picture.
        ASSERT_TRUE(waitUntil([&] { return visible("comment-body") == nullptr; }));

        // Offline here, so the share button asks nothing; the dialog as it opens when online.
        model().share();
        ::corvane::testing::drainEvents();
        // Checked after the queued events have run, so a dialog opened with a delay would be
        // noticed too.
        EXPECT_EQ(visible("share-nickname"), nullptr);
        Q_EMIT model().shareDialogRequested(QStringLiteral("m1"));
        ASSERT_TRUE(waitUntil([&] { return visible("share-nickname") != nullptr; }));
        EXPECT_EQ(root->findChild<QObject*>("share-dialog")->property("entityType").toString(), "match");
        shoot(std::string("workspace-share-") + size.label);
    }
}

/// The sizes a coach opens the workspace at: the form factors and desktop windows as narrow or as
/// low as a phone.
std::vector<WorkspaceScreenSize> everyWorkspaceSize() {
    // Seven sizes. The last two give the desktop platform the proportions of a phone, 390 by 844
    // and the same turned round, so the platform and the room available are tested apart from each
    // other.
    return {kWorkspaceSizes[0],
            {"desktop-1024", {1024, 768}, TargetPlatform::gnuLinux},
            ::corvane::testing::kTablet,
            ::corvane::testing::kPhone,
            ::corvane::testing::kPhoneLandscape,
            {"desktop-390", {390, 844}, TargetPlatform::gnuLinux},
            {"desktop-844", {844, 390}, TargetPlatform::gnuLinux}};
}

TEST_F(WorkspaceScreenTest, AMatchWithoutTacticsNamesItsHintWholeInTheHeaderAtEverySize) {
    // The same teams as m1 but no tactics, so the header has the hint to show instead of a
    // tactic's name.
    await(database->insert(db::MatchesCompanion{.id = std::string("m2"),
                                                .workspaceId = std::string("w1"),
                                                .homeTeamId = std::string("home"),
                                                .awayTeamId = std::string("away"),
                                                .createdAt = kSeeded,
                                                .updatedAt = kSeeded}));
    // The empty match's hint, also in the languages that word it longest, and the seeded match's
    // tactic with its type rail beside the header.
    const struct {
        const char* match;
        const char* language;
        // Compared letter for letter with the header's text, so a change of wording in the app's
        // catalog has to be repeated here.
        const char* title;
        const char* shot;
        // Whether the type rail must be up before the chrome is checked.
        bool rail;
    } matches[] = {{"m2", "en", "Add a tactic to this match", "workspace-no-tactics-", false},
                   {"m2", "it", "Aggiungi una tattica a questa partita", "workspace-no-tactics-it-", false},
                   {"m2", "de", "Diesem Spiel eine Taktik hinzufügen", "workspace-no-tactics-de-", false},
                   {"m1", "en", "Near post", "workspace-header-", true}};
    for (const WorkspaceScreenSize& size : everyWorkspaceSize()) {
        for (const auto& match : matches) {
            SCOPED_TRACE(std::string(size.label) + " " + match.match + " " + match.language);
            close();
            show(size, QString::fromLatin1(match.match), false, match.language);
            ASSERT_TRUE(waitUntil([&] { return model().view().page == 4; }));
            if (match.rail) {
                // Without this wait a rail that came late would be missed, because
                // expectChromeClear skips its rail checks when there is none.
                ASSERT_TRUE(waitUntil([&] { return model().view().showTypeRail; }));
            }
            // Read as UTF-8 because of the umlaut in the German title.
            expectChromeClear(QString::fromUtf8(match.title));
            shoot(match.shot + std::string(size.label));
        }
    }
}

TEST_F(WorkspaceScreenTest, TheAssignmentsNoticeStandsClearOfTheDockAndItsHintsAtEverySize) {
    for (const WorkspaceScreenSize& size : everyWorkspaceSize()) {
        SCOPED_TRACE(size.label);
        // An ASSERT inside a helper leaves just that helper; this wrapper ends the test as well,
        // so the steps below do not run on a screen that failed to come up.
        ASSERT_NO_FATAL_FAILURE(showWithSecondSlotEmpty(size));
        ASSERT_TRUE(waitUntil([&] { return visible("match-bottom-dock") != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(tapSecondSlot());
        ASSERT_TRUE(waitUntil([&] { return visible("match-assign-player-h2") != nullptr; }));
        // h1 already stands on the first slot in the seed, so the second home player is chosen for
        // this one.
        click("match-assign-player-h2");
        shoot(std::string("workspace-assign-") + size.label);
        click("match-assign-confirm");
        QQuickItem* notice = nullptr;
        // The snackbar may be visible with another text at first, so the wait asks for item and
        // text together, and a failure prints the text last seen.
        ASSERT_TRUE(waitUntil([&] {
            notice = visible(QStringLiteral("match-workspace-snackbar"));
            return notice != nullptr && notice->property("text").toString() == "Assignment saved.";
        })) << (notice ? notice->property("text").toString().toStdString() : "");
        // Drawer gone, chrome and rail back: measured sooner, the parts below could still be
        // hidden, and hidden parts are passed over.
        ASSERT_TRUE(waitUntil([&] {
            return visible("match-assign") == nullptr && model().view().chromeVisible && model().view().showTypeRail;
        }));
        screen->nextFrame();
        const QRectF box = sceneBox(notice);
        EXPECT_TRUE(::corvane::testing::shownWhole(notice, screen->window().size()));
        for (const char* part : {"match-bottom-dock", "match-clock", "match-assign-hint", "match-swipe-hint",
                                 "match-category-swipe-hint"}) {
            if (QQuickItem* shown = visible(QString::fromLatin1(part))) {
                EXPECT_FALSE(sceneBox(shown).intersects(box)) << part << " lies under the notice";
            }
        }
        // Repeated here because the chrome has just come back from under the drawer with one more
        // player in the line-up.
        expectChromeClear(QStringLiteral("Near post"));
        if (QQuickItem* rail = visible(QStringLiteral("match-type-rail"))) {
            EXPECT_FALSE(sceneBox(rail).intersects(box)) << "the notice lies over the type rail";
        }
        shoot(std::string("workspace-assigned-") + size.label);
    }
}

TEST_F(WorkspaceScreenTest, TheOverviewExportAndAssignOverlaysOverlapNothingAndKeepEveryControlInReachAtEverySize) {
    for (const WorkspaceScreenSize& size : everyWorkspaceSize()) {
        SCOPED_TRACE(size.label);
        ASSERT_NO_FATAL_FAILURE(showWithSecondSlotEmpty(size));
        const QSize window = screen->window().size();
        // Waits for the panel and lets its transitions end, since a panel still sliding in would
        // be measured in the wrong place. A failure lists the faults found. The function has a
        // fatal assertion, so its callers wrap it.
        const auto expectSound = [&](const char* panelName) {
            QQuickItem* panel = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (panel = visible(QString::fromLatin1(panelName))) != nullptr; }))
                << panelName;
            screen->settleTransitions();
            const std::vector<std::string> faults = ::corvane::testing::layoutFaults(panel, window);
            EXPECT_TRUE(faults.empty()) << panelName << ": " << ::testing::PrintToString(faults);
        };
        // The glass frosts the board's shared blur, which hides the chrome beneath; its tint alone
        // lets the header, the hints and the dock read through the panel.
        const auto expectFrosted = [&](const char* panelName) {
            QQuickItem* panel = visible(QString::fromLatin1(panelName));
            ASSERT_NE(panel, nullptr) << panelName;
            auto* frosted = panel->property("backdrop").value<QQuickItem*>();
            ASSERT_NE(frosted, nullptr) << panelName;
            EXPECT_EQ(frosted->objectName(), QLatin1String("glass-backdrop")) << panelName;
        };

        model().openOverview();
        ASSERT_NO_FATAL_FAILURE(expectSound("match-overview-panel"));
        expectFrosted("match-overview-panel");
        // The two category tiles of a row stand as high as each other, a name on two lines included.
        std::map<int, std::set<int>> heightsByRow;
        const std::function<void(QQuickItem*)> gather = [&](QQuickItem* item) {
            // The function is held in a std::function so that it can call itself for the children;
            // the tiles may lie at any depth in the panel.
            if (item->objectName().startsWith(QStringLiteral("match-navigate-category-"))) {
                heightsByRow[qRound(item->y())].insert(qRound(item->height()));
            }
            for (QQuickItem* child : item->childItems()) {
                gather(child);
            }
        };
        gather(visible("match-overview-panel"));
        bool twoLines = false;
        for (const auto& [row, heights] : heightsByRow) {
            EXPECT_EQ(heights.size(), 1U) << "the category row at " << row << " is ragged";
            // The last entry of the ordered set is the tallest tile of the row, and one taller
            // than 44 is taken as carrying a name on two lines.
            twoLines = twoLines || *heights.rbegin() > 44;
        }
        // Keeps the height check meaningful: with all names on one line the rows would match
        // trivially. It fails as well when no tile was found.
        EXPECT_TRUE(twoLines) << "no category name takes two lines here";
        shoot(std::string("workspace-overview-") + size.label);
        model().closeOverview();
        // One overlay has to be gone before the next is opened, or the checks would measure both.
        ASSERT_TRUE(waitUntil([&] { return visible("match-overview-panel") == nullptr; }));

        model().openExport();
        ASSERT_NO_FATAL_FAILURE(expectSound("match-export-panel"));
        expectFrosted("match-export-panel");
        for (const char* action : {"match-export-cancel", "match-export-confirm"}) {
            // The two buttons that end the dialog must be inside the window without scrolling,
            // even at 844 by 390.
            EXPECT_TRUE(::corvane::testing::shownWhole(visible(action), window)) << action;
        }
        shoot(std::string("workspace-export-panel-") + size.label);
        model().closeExport();
        ASSERT_TRUE(waitUntil([&] { return visible("match-export-panel") == nullptr; }));

        // Needs the board uncovered, because the tap goes to a point on the canvas; the wait above
        // has seen the export panel leave.
        ASSERT_NO_FATAL_FAILURE(tapSecondSlot());
        ASSERT_NO_FATAL_FAILURE(expectSound("match-assign"));
        expectFrosted("match-assign-panel");
        // The list keeps room for the squad: its first player shows whole with the drawer's actions.
        for (const char* part : {"match-assign-player-h2", "match-assign-search", "match-assign-cancel",
                                 "match-assign-confirm"}) {
            EXPECT_TRUE(::corvane::testing::shownWhole(visible(part), window)) << part;
        }
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the texts that were cut.
        EXPECT_EQ(::corvane::testing::cutTexts(visible("match-assign-filters")), std::vector<std::string>{});
        shoot(std::string("workspace-assign-drawer-") + size.label);
        model().closeAssignDrawer();
        ASSERT_TRUE(waitUntil([&] { return visible("match-assign") == nullptr; }));
    }
}

TEST_F(WorkspaceScreenTest, EveryPlayerStandsWholeWithItsCaptionOnTheBoardAtEverySize) {
    // The tactic's camera is the full-field view, set up for a 16:9 board: a board held upright sees
    // far less across, and the players 20 metres in from the touchlines came to stand on its edges.
    for (const WorkspaceScreenSize& size : everyWorkspaceSize()) {
        SCOPED_TRACE(size.label);
        close();
        show(size);
        ASSERT_TRUE(waitUntil([&] { return model().view().page == 4 && model().view().title == "Near post"; }));
        auto* board = qobject_cast<tactics::FieldCanvas*>(item(QStringLiteral("match-board-canvas")));
        ASSERT_NE(board, nullptr);
        // Both slots must be in the canvas's scene before their boxes can be read; the lookups
        // below rely on this wait.
        ASSERT_TRUE(waitUntil([&] { return board->sceneEntry("mt1-s1") && board->sceneEntry("mt1-s2"); }));
        screen->nextFrame();
        // The board in its own coordinates, the same ones the boxes are given in, so no mapping is
        // needed. A box that just touches the edge still counts as inside.
        const QRectF inside(0, 0, board->width(), board->height());
        for (const char* slot : {"mt1-s1", "mt1-s2"}) {
            const QRectF box = board->sceneEntry(slot)->box;
            EXPECT_TRUE(inside.contains(box)) << slot << " is drawn at " << box.x() << "," << box.y() << " "
                                              << box.width() << "x" << box.height() << " on a board of "
                                              << inside.width() << "x" << inside.height();
        }
        shoot(std::string("workspace-board-") + size.label);
    }
}

TEST_F(WorkspaceScreenTest, AMissingMatchShowsTheUnavailablePageWhoseBackLeaves) {
    // No match has this id. The outer screen still comes up, which is what show waits for, and the
    // page inside it tells the user.
    show(kWorkspaceSizes.front(), QStringLiteral("gone"));
    ASSERT_TRUE(waitUntil([&] { return visible("content-unavailable") != nullptr; }));
    // The workspace itself must not be built beneath the page; its key differs from the outer
    // screen's, which ends in "-screen".
    EXPECT_EQ(visible("match-workspace"), nullptr);
    click("content-unavailable-back");
    ASSERT_TRUE(waitUntil([&] { return !gone.empty(); }));
    // The whole list is compared, so going back must ask for one location, and a second request
    // would fail the test.
    EXPECT_EQ(gone, (std::vector<std::string>{"/matches"}));
}

}  // namespace
}  // namespace corvane::matches::workspace_testing
