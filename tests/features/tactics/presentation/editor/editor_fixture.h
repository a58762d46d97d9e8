/*
 * Puts a tactic editor together for tests, with a real database and repository inside and
 * scripted, recording doubles at its edges. A test seeds rows and sets the doubles, calls open(),
 * drives the editor, and then reads either the editor's build or the stored rows. Time stands
 * still until the test advances the manual tickers and timers, while database results and provider
 * work arrive through the Qt event loop. That is why an action is usually followed by await,
 * settle() or a wait on a condition before anything is checked. The doubles are shared with the
 * editor, so a test can still change their answers after it is open.
 */
#pragma once

// An open tactic editor over a real database file, the real repository and write path, manual
// tickers and timers, a bake service that bakes at once when its debounce fires, and doubles of the
// seams around the editor.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/storage/shared_preferences.h"
#include "core/sync/local_change_hook.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_revision.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/manual_timers.h"
#include "tests/support/recording_live_session.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics::testing {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using ::corvane::testing::waitUntil;
using geometry::Point2;

// The seeded rows carry this as both createdAt and updatedAt, so a test can tell an untouched row
// by its updatedAt still being equal to it.
inline const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

/// Runs posted tasks at once.
class ImmediateUi final : public UiExecutor {
public:
    // The task runs inside the call to post, so its effects are there when post returns and no
    // event loop turn is needed.
    void post(std::function<void()> task) override { task(); }
};

// Sync double that finishes each request at once and counts it. A test sets the status it reports
// and calls endPass() to play the end of a pass it did not ask for.
class ScriptedSync final : public EditorSync {
public:
    QFuture<void> syncNow() override {
        ++passes;
        // The hook runs after the count is raised and before the ready future is returned, so a
        // test can change rows as if the pass had pulled them.
        if (onPass) {
            onPass();
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<SyncStatusKind> statusFor() override {
        ++statusReads;
        return QtFuture::makeReadyFuture(status);
    }
    void refreshShared() override { ++sharedPulls; }
    Subscription onPassEnded(std::function<void()> listener) override {
        // Listeners take no argument, so the counter's value is dropped here and just the fact
        // that a pass ended is passed on.
        return ended.listen([listener = std::move(listener)](const std::int64_t&) { listener(); });
    }
    /// A pass of the scheduler's ended.
    void endPass() { ended.set(ended.state() + 1); }

    SyncStatusKind status = SyncStatusKind::synchronized;
    // A running number rather than a flag: each endPass() sets a value that differs from the last
    // one.
    Observable<std::int64_t> ended{0};
    std::function<void()> onPass;
    int passes = 0;
    int statusReads = 0;
    int sharedPulls = 0;
};

// Comments double. Pulls are counted and finish at once, and the unread count is whatever the test
// puts into the observable.
class CountingComments final : public EditorComments {
public:
    QFuture<void> pullThread(const std::string&) override {
        ++pulls;
        return QtFuture::makeReadyFuture();
    }
    // The id is ignored, so whichever thread is asked about, the same observable answers. It is
    // returned by reference and lives as long as this double.
    Observable<std::int64_t>& unreadCount(const std::string&) override { return unread; }

    int pulls = 0;
    Observable<std::int64_t> unread{0};
};

// Stands in for the screen around the editor. What the editor shows or opens is appended to a list
// in call order, and questions to the user are answered at once from values set beforehand, so no
// test waits for a dialog.
class RecordingUi final : public TacticEditorUi {
public:
    void showToast(const std::string& text, EditorToastIcon icon) override { toasts.push_back({text, icon}); }
    QFuture<std::optional<std::string>> askUnsavedChoice() override {
        ++dialogs;
        return QtFuture::makeReadyFuture(unsavedChoice);
    }
    void navigate(const std::string& location) override { locations.push_back(location); }
    // Keeps just whether commenting was allowed; the string argument is not recorded.
    void openCommentsSheet(bool canComment, const std::string&) override { sheets.push_back(canComment); }
    QFuture<std::optional<ArrowMenuChoice>> showArrowMenu(const ArrowMenuRequest& request) override {
        menus.push_back(request);
        return QtFuture::makeReadyFuture(menuChoice);
    }
    // Read anew on each call, so a test can switch between phone and desktop while the editor is
    // open.
    bool isDesktop() const override { return desktop; }

    struct Toast {
        std::string text;
        EditorToastIcon icon;
    };
    std::vector<Toast> toasts;
    // The answer must be set before the action that asks. Left empty, the dialog comes back
    // without a choice; menuChoice works the same way for the arrow menu.
    std::optional<std::string> unsavedChoice;
    int dialogs = 0;
    std::vector<std::string> locations;
    std::vector<bool> sheets;
    std::vector<ArrowMenuRequest> menus;
    std::optional<ArrowMenuChoice> menuChoice;
    bool desktop = true;
};

// Base of the editor tests. SetUp() prepares the workspace w1 and the tactic t1 but no editor, so
// a test can add rows and change the settings below before it calls open().
class EditorTest : public ::testing::Test {
protected:
    // The change hook is set last, so the count in `writes` starts after this seeding.
    void SetUp() override {
        database = temp.open();
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kStart, kStart)));
        await(database->setSetting("active_workspace_role", "owner"));
        addTactic("t1");
        setLocalChangeHook([this] { ++writes; });
    }
    void TearDown() override {
        // The hook captures this fixture, so it goes first. The editor was built on the container
        // and is destroyed before it, and the events still queued are run last, while the other
        // members exist.
        setLocalChangeHook({});
        editor.reset();
        container.reset();
        drainEvents();
    }

    /// Opens the editor of t1 and waits until it shows the board.
    void open(WorkspaceRole role = WorkspaceRole::owner, StartupSession session = signedInOnline()) {
        // SetUp() stored the owner role. For a viewer both the stored setting and the access
        // override below have to say so.
        if (role == WorkspaceRole::viewer) {
            await(database->setSetting("active_workspace_role", "viewer"));
        }
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(role))),
            startupSessionProvider.overrideWithValue(Observable<StartupSession>(session)),
            appConfigProvider.overrideWithValue(AppConfig::fromValues("", "")),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            // The real repository over the test database, without the signed-in session it follows.
            field_views::fieldViewRepositoryProvider.overrideWith([db = database, session](ProviderRef& ref) {
                // Created with w1 and football, the same workspace as the seeded tactic, so views
                // a test inserts there can show up in the editor.
                return field_views::FieldViewRepository::create({.database = db,
                                                                 .writer = ref.watch(mutationWriterProvider),
                                                                 .userId = session.userId,
                                                                 .workspaceId = std::string("w1"),
                                                                 .sportId = "football"});
            }),
            editorLiveSessionProvider.overrideWith([this](ProviderRef&, const std::string&) {
                return std::shared_ptr<EditorLiveSession>(liveSession);
            }),
            editorSyncProvider.overrideWithValue(std::shared_ptr<EditorSync>(sync)),
            editorCommentsProvider.overrideWithValue(std::shared_ptr<EditorComments>(comments)),
        };
        // The container is made from this list on the next line, so extraOverrides has to be
        // filled before open(); later additions have no effect on it.
        overrides.insert(overrides.end(), extraOverrides.begin(), extraOverrides.end());
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Provider work is put off to a later turn of the event loop instead of running inside the
        // call that caused it. Tests therefore have to run the loop before they see its results.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        TacticEditorScreenState::Dependencies deps{*container};
        deps.ui = ui;
        deps.tickers = tickers.factory();
        deps.timers = timers.factory();
        deps.bakeService = [this] {
            // The debounce hangs on the manual timers, while the bake work and the delivery of its
            // result both run inline. Advancing the timers past the debounce is enough to have the
            // bake carried out.
            return std::make_unique<TacticBakeService>(timers.bakeTimer(), std::make_shared<ImmediateUi>(),
                                                       [](std::function<void()> work) { work(); });
        };
        deps.localizations = localizations;
        // Decided once, while the editor is built, so toastFailures must be set before open().
        if (!toastFailures) {
            deps.reportFailure = [this](std::exception_ptr error) {
                failures.push_back(error);
            };
        }
        editor = std::make_unique<TacticEditorScreenState>(std::move(deps), "t1", openCommentsOnStart);
        editor->start();
        ASSERT_TRUE(waitUntil([&] { return editor->build().showsBoard; }));
        settle();
    }

    static StartupSession signedInOnline() { return {"u1", "Coach", false, true, true}; }

    /// Runs the event loop until the streams and the rebuild are quiet.
    void settle() {
        // One round is not always enough: an event handled in one round can schedule work for the
        // next, as the container's scheduler does. The rebuild is flushed after the last round so
        // that build() reflects what arrived.
        for (int i = 0; i < 5; ++i) {
            drainEvents();
        }
        editor->flushRebuild();
    }
    /// Waits until the build's rows satisfy `done`.
    bool waitForRows(const std::function<bool(const TacticBoardSnapshot&)>& done) {
        // The rebuild is flushed on each try, as the snapshot would otherwise lag behind the rows
        // that have arrived. The result tells whether the condition was met before the wait gave
        // up, so callers assert it.
        const bool held = waitUntil([&] {
            editor->flushRebuild();
            return done(editor->build().snapshot);
        });
        settle();
        return held;
    }
    /// The playback ticker (the second the editor made; the first is the camera snap).
    ::corvane::testing::ManualTicker& playbackTicker() { return *tickers.made.at(1); }
    ::corvane::testing::ManualTicker& snapTicker() { return *tickers.made.at(0); }
    /// Fires the bake debounce and lets the result arrive.
    void bake() {
        // The editor's own timers come from the same manual clock, so a pending camera save moves
        // forward by this time too.
        timers.advance(TacticBakeService::kDebounceMs);
        settle();
    }

    void addTactic(const std::string& id) {
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = std::string("w1"),
                                                    .name = "Tactic " + id,
                                                    .createdAt = kStart,
                                                    .updatedAt = kStart}));
    }
    // Inserts the row directly, without the editor's write path, so `writes` does not go up. An
    // open editor still receives the row through its streams.
    db::TacticPlacement addPlacement(const std::string& id, Point2 at,
                                     std::optional<std::string> role = std::nullopt,
                                     std::string side = "own") {
        db::TacticPlacement row{id, "t1", std::nullopt, side, role, at.x, at.y, 0.0, 0, kStart, kStart};
        await(database->insertRow(row));
        return row;
    }
    db::TacticFrame addFrame(const std::string& id, std::int64_t index, std::int64_t durationMs = 1000) {
        db::TacticFrame row{id, "t1", index, durationMs, std::nullopt, kStart, kStart};
        await(database->insertRow(row));
        return row;
    }
    // The id joins frame and placement, as in "f0:p1", so a pair can be given one pose.
    void addPose(const std::string& frameId, const std::string& placementId, Point2 at) {
        await(database->insertRow(db::TacticFramePose{frameId + ":" + placementId, frameId, placementId, at.x,
                                                      at.y, 0.0, kStart, kStart}));
    }
    // Reads what is stored, not what the editor shows. It needs the container, so it works after
    // open() and not before.
    db::Tactic tacticRow() { return await(container->read(tacticRepositoryProvider)->getById("t1")); }
    // The id must be on the board already. The reference points into the editor's current build,
    // so use it before the next rebuild.
    const db::TacticPlacement& drawn(const std::string& id) {
        const auto& rows = editor->build().snapshot.placements;
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.id == id; });
        EXPECT_NE(it, rows.end()) << id;
        return *it;
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<::corvane::testing::RecordingLiveSession> liveSession =
        std::make_shared<::corvane::testing::RecordingLiveSession>();
    std::shared_ptr<ScriptedSync> sync = std::make_shared<ScriptedSync>();
    std::shared_ptr<CountingComments> comments = std::make_shared<CountingComments>();
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    ::corvane::testing::ManualTickers tickers;
    ::corvane::testing::ManualTimers timers;
    // A failure collected here does not fail the test by itself; a test that cares has to look.
    std::vector<std::exception_ptr> failures;
    bool openCommentsOnStart = false;
    /// Failures go the app's way, to the error toast, instead of into `failures`.
    bool toastFailures = false;
    /// The language of the toasts; English when none.
    const AppLocalizations* localizations = nullptr;
    /// Further seams a test replaces.
    std::vector<ProviderOverride> extraOverrides;
    /// Writes committed through the write path.
    int writes = 0;
    // Declared last and so destroyed first, before the doubles, the container and the database it
    // works with.
    std::unique_ptr<TacticEditorScreenState> editor;
};

}  // namespace corvane::tactics::testing
