/*
 * Tests the first start's sport choice in three layers: the layout arithmetic, the model behind
 * the screen, and the QML screen itself, loaded offscreen. The layout functions are compared with
 * plain numbers. ScreenFixture joins a database file, a provider container and a text catalog and
 * builds models that call the real repository; LoadedScreen puts the same fixture behind a window
 * that can be clicked and measured. Repository work and animations advance through the event loop,
 * so tests wait for a condition before they read state or geometry.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/bootstrap.h"
#include "core/database/app_database.h"
#include "core/storage/shared_preferences.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/first_run_layout.h"
#include "features/workspaces/presentation/first_run_sport_model.h"
#include "features/workspaces/presentation/workspace_screens.h"
#include "shared/l10n/app_catalog.h"
#include "shared/theme/theme_object.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/item_search.h"
#include "tests/support/layout_audit.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::await;
using testing::waitUntil;

TEST(FirstRunLayout, TheWindowChoosesTheLayoutTheCardAndTheGrid) {
    struct Case {
        // For a stacked layout the card and panel sizes are 0, because there is no card.
        double width, height;
        bool split;
        double cardWidth, cardHeight, panelWidth, chooserWidth, chooserHeight;
        int columns;
        double tileHeight;  // 0: the grid's default
        bool narrow;
    };
    // The first case in numbers: 1280 - 48 exceeds the maximum, so the card is 1080 wide, and 720
    // - 48 makes it 672 high. The panel takes 36 %, 388.8. The chooser keeps 1080 - 388.8 - 80 =
    // 611.2 by 672 - 64 = 608. The last two cases lie on either side of the footer's limit: a
    // chooser of 440 is still wide, one of 439 is narrow.
    const std::vector<Case> cases = {
        // The short split card: 3 columns of 132-high cards.
        {1280, 720, true, 1080, 672, 388.8, 611.2, 608, 3, 132, false},
        // A tall window: the card keeps its maximum, the chooser is not short.
        {1920, 1080, true, 1080, 780, 388.8, 611.2, 716, 2, 0, false},
        // The panel is never narrower than 280: 800 - 48 = 752, 36 % would be 270.72.
        {800, 700, true, 752, 652, 280, 392, 588, 2, 0, true},
        // Stacked below 760: at most 720 wide with 24 on each side.
        {700, 900, false, 0, 0, 0, 652, 900 - 24 - 16, 2, 0, false},
        {488, 900, false, 0, 0, 0, 440, 900 - 24 - 16, 2, 0, false},
        {487, 900, false, 0, 0, 0, 439, 900 - 24 - 16, 2, 0, true},
    };
    for (const Case& c : cases) {
        const FirstRunLayout layout = FirstRunLayout::of(c.width, c.height);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(layout.split, c.split) << what;
        EXPECT_DOUBLE_EQ(layout.cardWidth, c.cardWidth) << what;
        EXPECT_DOUBLE_EQ(layout.cardHeight, c.cardHeight) << what;
        // The panel is a percentage of the card, which a double may not hold exactly, so these two
        // widths get a small tolerance.
        EXPECT_NEAR(layout.panelWidth, c.panelWidth, 1e-9) << what;
        EXPECT_NEAR(layout.chooserWidth, c.chooserWidth, 1e-9) << what;
        EXPECT_DOUBLE_EQ(layout.chooserHeight, c.chooserHeight) << what;
        EXPECT_EQ(layout.columns, c.columns) << what;
        // A layout without a tile height of its own gives an empty value, which the table writes
        // as 0.
        EXPECT_EQ(layout.tileHeight.value_or(0), c.tileHeight) << what;
        EXPECT_EQ(layout.narrowFooter, c.narrow) << what;
    }
}

TEST(SportChoiceGridLayout, RowsFollowTheColumnsAndAnUnboundedWidthKeepsSquareTiles) {
    // The grid holds five sports, so three columns need two rows and two columns need three. Cards
    // are 16 apart: the width is 611.2 less two gaps, shared by three, and the height is two rows
    // of 132 plus one gap, 280.
    const SportChoiceGridLayout three = SportChoiceGridLayout::of(611.2, 3, 132.0);
    EXPECT_EQ(three.rows, 2);
    EXPECT_NEAR(three.cardWidth, (611.2 - 32) / 3, 1e-9);
    EXPECT_DOUBLE_EQ(three.height, 2 * 132 + 16);
    // Without a tile height the cards take the default of 140. One gap of 16 leaves 384 of the
    // 400, so each card is 192 wide.
    const SportChoiceGridLayout two = SportChoiceGridLayout::of(400.0, 2, std::nullopt);
    EXPECT_EQ(two.rows, 3);
    EXPECT_DOUBLE_EQ(two.cardWidth, 192);
    EXPECT_DOUBLE_EQ(two.cardHeight, 140);
    // A missing width and a NaN both mean that no usable width is known. The card then takes its
    // width from the tile height, 120 by 120, so no NaN reaches the geometry.
    for (const std::optional<double> unbounded : {std::optional<double>(), std::optional(std::nan(""))}) {
        const SportChoiceGridLayout free = SportChoiceGridLayout::of(unbounded, 3, 120.0);
        EXPECT_DOUBLE_EQ(free.cardWidth, 120);
        EXPECT_DOUBLE_EQ(free.cardHeight, 120);
    }
    EXPECT_EQ(sportRailColor("handball"), 0xFFF4C66AU);
    // An id outside the known sports still gets a colour instead of failing.
    EXPECT_EQ(sportRailColor("curling"), 0xFF4ADE80U);
}

/// A local-mode container over a database file, with the catalog in English or in `language`.
struct ScreenFixture {
    explicit ScreenFixture(AppConfig config = AppConfig{}, std::string language = "en") {
        BootstrapOutcome outcome{config, SharedPreferences::inMemory()};
        std::vector<ProviderOverride> overrides = outcome.overrides();
        // The container is given the database the fixture already opened, so a test can query, or
        // close, the same one the repository uses. The lambda holds its own shared pointer to it.
        overrides.push_back(appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Container work is posted to the event loop by a zero timer instead of running at once,
        // so a test has to let events run before it sees the result.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        catalog = std::make_unique<AppCatalog>(
            std::make_shared<LocaleController>(SharedPreferences::inMemory()),
            [language] { return Locale(language); });
    }
    // Runs while the members still exist, so work already posted can finish against a live
    // container, catalog and database.
    ~ScreenFixture() { testing::drainEvents(); }

    // The ports look up the session and the repository when the model calls them, not when it is
    // built. They hold a pointer to this fixture, so the fixture has to outlive the model; tests
    // declare it first for that reason.
    std::unique_ptr<FirstRunSportModel> model() {
        FirstRunSportModel::Ports ports{
            .session = [this] { return container->read(sessionProvider)->state(); },
            .ensurePersonal =
                [this](std::optional<std::string> displayName, std::string userId, std::string sportId) {
                    return container->read(workspaceRepositoryProvider)
                        ->ensurePersonal(std::move(displayName), std::move(userId), std::move(sportId));
                },
        };
        return std::make_unique<FirstRunSportModel>(std::move(ports), *catalog, catalog.get());
    }

    ::corvane::testing::TempDatabase file;
    // Opened from `file`, which therefore has to be declared above it. The container and catalog
    // come later and so are destroyed before the database.
    std::shared_ptr<AppDatabase> database = file.open();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppCatalog> catalog;
};

TEST(FirstRunSportModel, PickingASportEnablesContinueWithItsName) {
    ScreenFixture f;
    auto model = f.model();
    // No selection is the empty string, and it keeps the button disabled with its plain label.
    EXPECT_EQ(model->selectedSportId(), "");
    EXPECT_FALSE(model->canContinue());
    EXPECT_EQ(model->continueText(), "Continue");
    SportChoiceListModel* sports = model->sports();
    ASSERT_EQ(sports->rowCount(), 5);
    EXPECT_EQ(sports->data(sports->index(0), SportChoiceListModel::IdRole), "football");
    EXPECT_EQ(sports->data(sports->index(4), SportChoiceListModel::DetailRole), "15-a-side");
    EXPECT_EQ(model->enabledSportIds().size(), 5);

    // The spies are attached before the first pick, so they catch any change that the selection
    // causes in the list model.
    QSignalSpy resets(sports, &QAbstractItemModel::modelReset);
    QSignalSpy edits(sports, &QAbstractItemModel::dataChanged);
    QSignalSpy texts(model.get(), &FirstRunSportModel::continueTextChanged);
    model->select("handball");
    // The repeated pick is on purpose: the text may be announced once, not twice.
    model->select("handball");
    EXPECT_EQ(model->continueText(), "Continue with Handball");
    EXPECT_TRUE(model->canContinue());
    EXPECT_EQ(texts.count(), 1) << "picking the same sport again changes nothing";
    EXPECT_EQ(resets.count() + edits.count(), 0) << "a selection leaves the cards as they are";
    // The earlier choice survives an unknown id, so the button stays usable with the sport it
    // names.
    model->select("curling");
    EXPECT_EQ(model->selectedSportId(), "handball") << "an unknown id is ignored";
}

TEST(FirstRunSportModel, ContinueCreatesThePersonalWorkspaceAndStaysBusy) {
    ScreenFixture f;
    auto model = f.model();
    model->select("rugby");
    model->submit();
    // submit marks the model busy before it returns, so a second press is already blocked while
    // the work has hardly begun.
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->canContinue());
    EXPECT_EQ(model->continueText(), "Creating…");
    // The active id is what the repository leaves behind once the workspace exists, so its arrival
    // tells that the rows can be read.
    ASSERT_TRUE(waitUntil([&] { return await(f.database->setting("active_workspace_id")).has_value(); }));
    const auto rows = await(f.database->customSelect("SELECT id, sport_id FROM workspaces"));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front().text("id"), "local-dev-user");
    EXPECT_EQ(rows.front().text("sport_id"), "rugby");
    // Lets the model receive the end of the call. Without this the check below could pass just
    // because the result had not been delivered yet.
    testing::drainEvents();
    EXPECT_TRUE(model->busy()) << "the router replaces the screen; until then it stays busy";
}

TEST(FirstRunSportModel, AFailedCreationShowsItsTextKeepsTheSportAndAllowsAnotherTry) {
    ScreenFixture f;
    auto model = f.model();
    model->select("futsal");
    // Closed after the pick and before the submit, so the failure happens inside ensurePersonal.
    f.database->close();  // every later query fails
    model->submit();
    // Unlike a success, a failure ends the busy state. The sport stays picked, so the user can try
    // again without choosing anew.
    ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    EXPECT_FALSE(model->error().isEmpty());
    EXPECT_EQ(model->selectedSportId(), "futsal");
    EXPECT_TRUE(model->canContinue());
    EXPECT_EQ(model->continueText(), "Continue with Futsal");
}

/// The screen itself, offscreen, as the router would show it.
struct LoadedScreen : testing::ScreenHarness {
    // Short form for tests that care about the window size alone: the form gets no label and no
    // platform.
    explicit LoadedScreen(QSize size, AppConfig config = AppConfig{}) : LoadedScreen({nullptr, size, std::nullopt}, config) {}
    explicit LoadedScreen(testing::FormFactor form, AppConfig config = AppConfig{}, std::string language = "en",
                          bool dark = false)
        : ScreenHarness(form, dark), f(config, std::move(language)) {
        // The style, the window adaptation and the workspace screens are set up on the engine
        // before show loads the QML that relies on them.
        styleApp(*f.catalog);
        adaptToWindow();
        installWorkspaceScreens(qml.engine(), *f.container, *f.catalog, f.catalog.get());
        show(QUrl(WorkspaceScreens::kFirstRunScreen));  // animations (the button's width) run only in a shown
                                                        // window
    }
    // Members of this struct are destroyed before the ScreenHarness base. Closing here takes the
    // screen down while the container and catalog in `f` still exist; left to the base, it would
    // come too late.
    ~LoadedScreen() { close(); }

    ScreenFixture f;
};

// A width of 480 is below the 760 needed for the split card. The chooser is 480 - 48 = 432 wide,
// under the footer's limit of 440, so the button takes the full width.
TEST(FirstRunSportScreen, ASmallWindowStacksTheStripAboveAFullWidthButton) {
    LoadedScreen screen({480, 800});
    ASSERT_NE(screen.root, nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.item("first-run-continue") != nullptr; }));
    EXPECT_TRUE(screen.item("first-run-brand-strip")->isVisible());
    // Both layouts can be found in the item tree, so the check is on visibility and not on
    // existence.
    EXPECT_FALSE(screen.item("first-run-split")->isVisible());
    QQuickItem* button = screen.item("first-run-continue");
    // Its width animates to the full width of the chooser.
    EXPECT_TRUE(waitUntil([&] { return button->width() == 480 - 48; }));
    EXPECT_DOUBLE_EQ(button->height(), 52);
    EXPECT_FALSE(button->isEnabled());
}

// The window matches the first case of the layout test, so the drawn panel, card and tile have to
// show the same 388.8, 672 and 132.
TEST(FirstRunSportScreen, TheSplitCardHighlightsThePickedSport) {
    LoadedScreen screen({1280, 720});
    ASSERT_NE(screen.root, nullptr) << screen.qml.error();
    ASSERT_TRUE(waitUntil([&] { return screen.item("sport-card-handball") != nullptr; }));
    EXPECT_NEAR(screen.item("first-run-brand-panel")->width(), 388.8, 1e-9);
    EXPECT_DOUBLE_EQ(screen.item("first-run-card")->height(), 672);
    QQuickItem* handball = screen.item("sport-card-handball");
    EXPECT_DOUBLE_EQ(handball->height(), 132);
    screen.click(handball, "the handball card");
    ASSERT_TRUE(waitUntil([&] { return screen.item("first-run-continue")->isEnabled(); }));
    EXPECT_EQ(screen.item("first-run-continue")->property("text").toString(), "Continue with Handball");
    EXPECT_TRUE(handball->property("selected").toBool());
    // The pick has to mark one card and leave the others, and the rail in the brand panel has to
    // follow the same selection.
    EXPECT_FALSE(screen.item("sport-card-football")->property("selected").toBool());
    EXPECT_TRUE(screen.item("first-run-rail-handball")->property("current").toBool());
}

// The brand panel runs its green from corner to corner, rings the unpicked sports with clear dots,
// lets the picked one glow, and shows its motto whole in German as in English.
TEST(FirstRunSportScreen, TheBrandPanelsGradientRunsCornerToCornerAndItsTextsShowWhole) {
    // Two forms, two languages and two themes make eight screens. The trace names the combination,
    // since the same checks fail under the same line in each.
    for (const testing::FormFactor& form : {testing::FormFactor{"desktop", {1280, 720}, std::nullopt}, testing::kPhone}) {
        for (const char* language : {"en", "de"}) {
            for (const bool dark : {false, true}) {
                SCOPED_TRACE(std::string(form.label) + " " + language + (dark ? " dark" : " light"));
                LoadedScreen screen(form, AppConfig{}, language, dark);
                ASSERT_NE(screen.root, nullptr) << screen.qml.error();
                ASSERT_TRUE(waitUntil([&] { return screen.visible("sport-card-handball") != nullptr; }));
                screen.click(screen.visible("sport-card-handball"), "the handball card");
                ASSERT_TRUE(waitUntil([&] { return screen.visible("first-run-continue")->isEnabled(); }));
                // Colours and opacities are read below, and in the middle of a transition they
                // would have values between the two states.
                screen.settleTransitions();
                const bool split = std::string(form.label) == "desktop";
                QQuickItem* brand = screen.visible(split ? "first-run-brand-panel" : "first-run-brand-strip");
                ASSERT_NE(brand, nullptr);
                // Compared with an empty list instead of a count, so a failure prints the texts
                // that were cut.
                EXPECT_EQ(testing::cutTexts(brand), std::vector<std::string>{});
                if (split) {
                    for (const char* sport : {"football", "handball"}) {
                        SCOPED_TRACE(sport);
                        QQuickItem* dot = screen.item((std::string("first-run-rail-") + sport).c_str());
                        ASSERT_NE(dot, nullptr);
                        // Handball was clicked above and football was not, so the two cover both
                        // states of a dot: filled with a full glow, or clear with none.
                        const bool picked = std::string(sport) == "handball";
                        EXPECT_EQ(dot->property("color").value<QColor>().alpha() == 0, !picked)
                            << "clear unless picked";
                        QQuickItem* glow = testing::findItem(dot, QStringLiteral("first-run-rail-glow"));
                        ASSERT_NE(glow, nullptr);
                        EXPECT_EQ(glow->opacity(), picked ? 1 : 0);
                    }
                    // Down the left edge and across the middle the green darkens: the light corner
                    // is the top left one.
                    const QImage picture = screen.qml.window().grabWindow();
                    // Takes a point inside the brand panel, converts it to window coordinates
                    // because the picture shows the whole window, and adds up the three colour
                    // channels.
                    const auto brightness = [&](double x, double y) {
                        const QColor c = picture.pixelColor(brand->mapToScene(QPointF(x, y)).toPoint());
                        return c.red() + c.green() + c.blue();
                    };
                    const double w = brand->width();
                    const double h = brand->height();
                    // Two directions are compared because one is not enough: a gradient running
                    // straight down would pass the first line and fail the second, where both
                    // points have the same height.
                    EXPECT_GT(brightness(8, h * 0.2), brightness(8, h * 0.5));
                    EXPECT_GT(brightness(8, h * 0.45), brightness(w - 8, h * 0.45));
                }
                screen.shoot(std::string("first-run-") + language);
            }
        }
    }
}

// The split card stands inside the safe area with its margin, the stacked chooser and its button
// clear of the bottom inset, the brand strip's content below the top one (its gradient reaching under
// it), at each form factor.
TEST(FirstRunSportScreen, TheCardTheChooserAndTheStripKeepClearOfTheSafeArea) {
    // Each row gives the insets of one device and whether the split card is expected there. The
    // desktop row has none and shows that the plain margins still hold.
    const struct {
        testing::FormFactor form;
        double left, top, right, bottom;
        bool split;
    } cases[] = {
        {testing::kPhone, 0, 47, 0, 34, false},
        {testing::kPhoneLandscape, 20, 0, 20, 21, true},
        {testing::kTablet, 0, 24, 0, 20, true},
        {{"desktop", {1280, 720}, TargetPlatform::gnuLinux}, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.label);
        LoadedScreen screen(c.form);
        ASSERT_NE(screen.root, nullptr) << screen.qml.error();
        // The insets arrive after the screen has loaded, so the layout has to react to the change;
        // settle lets it come to rest before anything is measured.
        screen.setSystemInsets({c.left, c.top, c.right, c.bottom});
        ASSERT_TRUE(waitUntil([&] { return screen.visible("first-run-continue") != nullptr; }));
        screen.settle();
        const QSize window = c.form.size;
        // Gives an item's box in window coordinates. Items sit in different parents, so their own
        // x and y could not be compared with each other or with the insets.
        const auto boxOf = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF button = boxOf(screen.visible("first-run-continue"));
        // The button keeps 16 above the bottom inset; on the phone that is the window height less
        // 34 and 16. The half pixel allows for positions that fall between pixels.
        EXPECT_LE(button.bottom(), window.height() - c.bottom - 16 + 0.5);
        EXPECT_GE(button.left(), c.left);
        EXPECT_LE(button.right(), window.width() - c.right + 0.5);
        ASSERT_EQ(screen.visible("first-run-split") != nullptr, c.split);
        if (c.split) {
            const QRectF card = boxOf(screen.visible("first-run-card"));
            // The margin of 24 is added to the inset and does not absorb it: in phone landscape
            // the card starts at 20 + 24 = 44 or further in.
            EXPECT_GE(card.left(), c.left + 24 - 0.5);
            EXPECT_LE(card.right(), window.width() - c.right - 24 + 0.5);
            EXPECT_GE(card.top(), c.top + 24 - 0.5);
            EXPECT_LE(card.bottom(), window.height() - c.bottom - 24 + 0.5);
            // The brand panel's motto stands whole in the panel, on two lines where it is narrow.
            QQuickItem* motto = screen.visible("first-run-motto");
            ASSERT_NE(motto, nullptr);
            // A text wider than its item would be cut or run out of it, so the content is measured
            // and not just the item's box.
            EXPECT_LE(motto->property("contentWidth").toDouble(), motto->width() + 0.5);
            EXPECT_LE(boxOf(motto).right(), boxOf(screen.visible("first-run-brand-panel")).right());
        } else {
            const QRectF strip = boxOf(screen.visible("first-run-brand-strip"));
            EXPECT_EQ(strip.top(), 0) << "the gradient reaches under the top inset";
            // The strip's background starts at 0 while its content starts below the inset, at 47
            // on the phone, so the two have to be separate items.
            EXPECT_EQ(boxOf(screen.item("first-run-brand-strip-content")).top(), c.top);
            const QRectF chooser = boxOf(screen.visible("first-run-stacked"));
            // The chooser fills what is left: it starts 24 below the strip and ends 16 above the
            // bottom inset.
            EXPECT_EQ(chooser.top(), strip.bottom() + 24);
            EXPECT_EQ(chooser.bottom(), window.height() - c.bottom - 16);
        }
        screen.shoot("first-run-safe-area");
    }
}

TEST(SportChoiceGrid, CardsOutsideTheEnabledSetAreDimmedAndIgnoreTaps) {
    LoadedScreen screen({900, 600});
    // A root of its own holds one grid with rugby alone enabled and collects the ids it reports,
    // so the test sees the signal without the screen's model in between.
    const QByteArray grid = R"(
        import QtQuick
        import Corvane.Workspaces
        Item {
            property alias grid: grid
            property var picked: []
            SportChoiceGrid {
                id: grid
                objectName: "grid"
                width: 600
                metrics: WorkspaceScreens.firstRunSport()
                sports: metrics.sports
                enabledSportIds: ["rugby"]
                columns: 3
                onSelected: (id) => picked.push(id)
            }
        })";
    // Loaded under the screen's own URL, and then made the harness's root so that item lookups and
    // clicks work on this tree.
    QQuickItem* root = screen.qml.load(QUrl(WorkspaceScreens::kFirstRunScreen), grid);
    ASSERT_NE(root, nullptr) << screen.qml.error();
    screen.root = root;
    ASSERT_TRUE(waitUntil([&] { return screen.item("sport-card-rugby") != nullptr; }));
    // Two rows of the default 140 and one gap of 16 give 296.
    EXPECT_DOUBLE_EQ(screen.item("grid")->height(), 2 * 140 + 16)
        << "five cards in three columns make two rows";
    for (const char* id : {"football", "futsal", "handball", "basketball"}) {
        QQuickItem* card = screen.item((std::string("sport-card-") + id).c_str());
        EXPECT_DOUBLE_EQ(card->opacity(), 0.48) << id;
        // The taps on the disabled cards come before the one on rugby. The list checked at the end
        // holds rugby alone, which shows at once that each of them was ignored.
        screen.clickDisabled(card, id);
    }
    QQuickItem* rugby = screen.item("sport-card-rugby");
    EXPECT_DOUBLE_EQ(rugby->opacity(), 1);
    EXPECT_FALSE(testing::findItem(rugby, "sport-card-badge")->isVisible()) << "no badge without a selection";
    screen.click(rugby, "the rugby card");
    EXPECT_EQ(root->property("picked").toStringList(), QStringList{"rugby"});
}

TEST(WorkspaceUnavailable, ASignedInUserSeesProgressAndNobodyIsAskedToSignIn) {
    // Loaded under the URL of the first-run screen below, so the type is found without an import
    // of its own.
    const QByteArray placeholder = "import QtQuick\nWorkspaceUnavailable { width: 400; height: 300 }";
    for (const bool signedIn : {true, false}) {
        LoadedScreen screen({400, 300},
                            signedIn ? AppConfig{} : AppConfig::fromValues("https://backend.example", "key"));
        screen.root = screen.qml.load(QUrl(WorkspaceScreens::kFirstRunScreen), placeholder);
        ASSERT_NE(screen.root, nullptr) << screen.qml.error();
        // Exactly one of the two parts may show: progress for a signed-in user whose workspace is
        // still to come, the empty state when nobody is signed in.
        EXPECT_EQ(screen.item("workspace-unavailable-progress")->isVisible(), signedIn);
        QQuickItem* empty = screen.item("workspace-unavailable-empty");
        EXPECT_EQ(empty->isVisible(), !signedIn);
        // The kit's empty state with the outlined ball, and nothing to press.
        EXPECT_EQ(empty->property("icon").toString(), "sports-soccer-outlined");
        EXPECT_EQ(empty->property("title").toString(), "No workspace");
        EXPECT_EQ(empty->property("message").toString(), "Sign in to open your tactical workspace.");
        EXPECT_FALSE(empty->property("showAction").toBool());
    }
}

}  // namespace
}  // namespace corvane
