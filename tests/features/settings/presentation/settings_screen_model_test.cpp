/*
 * Checks the settings screen model: status texts, search and pane selection, and the flows for
 * signing out, discarding work and deleting the account. The model reads its facts from a scripted
 * source and acts only through ports, which here append a line to a shared call list, so a test
 * can compare the exact order of side effects. Flows return futures, and a test has to wait for
 * them before it looks at the list. Failures are injected as exceptions in the recorder and are
 * expected back as a snackbar or a question.
 */
#include "features/settings/presentation/settings_screen_model.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "features/authentication/data/auth_repository.h"
#include "tests/features/settings/presentation/settings_test_support.h"
#include "tests/support/qt_wait.h"

namespace corvane::settings {
namespace {

using corvane::testing::waitUntil;

// Email and metadata vary because the account label falls back from one to the other; the id is
// the same throughout.
AuthSessionUser coachUser(std::optional<std::string> email, Json metadata = Json::object()) {
    return AuthSessionUser{"u1", std::move(email), std::move(metadata)};
}

/// Records the order of the flows' calls; each answer can be made to fail.
struct FlowRecorder {
    std::vector<std::string> calls;
    // The answer of the pending check, used while heldPending is not set.
    bool pending = false;
    std::exception_ptr signOutFailure;
    std::exception_ptr discardFailure;
    std::exception_ptr deletionFailure;
    /// When set, the pending check answers only when the test finishes it.
    std::shared_ptr<QPromise<bool>> heldPending;

    // The closures point at this recorder, so it has to outlive the model. Assigning a fresh value
    // to it in place, as some tests do, keeps them valid and clears the list and the failures
    // together.
    SettingsScreenModel::Ports ports() {
        SettingsScreenModel::Ports p;
        p.hasPendingChanges = [this] {
            // Each port records its call before it answers or fails, so a failed step still shows
            // in the list and marks where the flow stopped.
            calls.push_back("pending?");
            if (heldPending) {
                // The future stays open until the test finishes the promise, which lets a test act
                // in the middle of a flow.
                return heldPending->future();
            }
            return QtFuture::makeReadyFuture(pending);
        };
        p.stopPush = [this] {
            calls.push_back("stop push");
            return QtFuture::makeReadyFuture();
        };
        p.signOut = [this](bool force) {
            // The flag is written into the entry because forced and ordinary sign-out must be told
            // apart in the expected lists.
            calls.push_back(force ? "sign out forced" : "sign out");
            if (signOutFailure) {
                return QtFuture::makeExceptionalFuture(signOutFailure);
            }
            return QtFuture::makeReadyFuture();
        };
        p.requestAccountDeletion = [this] {
            calls.push_back("request deletion");
            if (deletionFailure) {
                return QtFuture::makeExceptionalFuture(deletionFailure);
            }
            return QtFuture::makeReadyFuture();
        };
        p.discardPendingWork = [this] {
            calls.push_back("export and discard");
            if (discardFailure) {
                return QtFuture::makeExceptionalFuture(discardFailure);
            }
            return QtFuture::makeReadyFuture();
        };
        p.invalidateAuthState = [this] {
            calls.push_back("invalidate auth");
        };
        p.go = [this](std::string location) {
            calls.push_back("go " + location);
        };
        p.setThemeMode = [this](ThemeMode mode) {
            calls.push_back("theme " + std::string(themeModeName(mode)));
        };
        p.setLocaleCode = [this](std::string code) {
            calls.push_back("locale " + code);
        };
        return p;
    }
};

class SettingsScreenModelTest : public ::testing::Test {
protected:
    // The starting point is a signed-in coach with cloud access and a named workspace; tests
    // change only what they need.
    SettingsScreenModelTest() {
        facts->value.session = SessionState::derive(coachUser("coach@corvane.test"), "https://b", "k");
        facts->value.cloudAvailable = true;
        facts->value.workspaceName = "Riverside FC";
    }

    // The facts are shared with the model, so a later change on the fixture's pointer reaches a
    // model that already exists.
    std::unique_ptr<SettingsScreenModel> make() {
        return std::make_unique<SettingsScreenModel>(facts, texts, recorder.ports());
    }

    testing::EnglishTexts texts;
    std::shared_ptr<testing::ScriptedFacts> facts = std::make_shared<testing::ScriptedFacts>();
    // As a fixture member it lives longer than the models, which are locals of the test bodies.
    FlowRecorder recorder;
};

TEST_F(SettingsScreenModelTest, AccountLabelFollowsTheSessionInTheCatalogsLanguage) {
    const auto de = lookupAppLocalizations(Locale("de"));
    // The email comes first, then full_name from the metadata, then a general text. Only the
    // general texts follow the catalog; an address or a name is the same in both languages.
    const struct {
        SessionState session;
        const char* label;
        const char* german;
    } cases[] = {
        {SessionState::localUser(), "Local workspace", "Lokaler Arbeitsbereich"},
        {SessionState::derive(coachUser("coach@corvane.test"), "https://b", "k"), "coach@corvane.test",
         "coach@corvane.test"},
        {SessionState::derive(coachUser(std::nullopt, {{"full_name", "Ana Coach"}}), "https://b", "k"),
         "Ana Coach", "Ana Coach"},
        {SessionState::derive(coachUser(std::nullopt), "https://b", "k"), "Signed in", "Angemeldet"},
        {SessionState::signedOut(), "Not signed in", "Nicht angemeldet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(settingsAccountLabel(*texts.en, c.session), c.label);
        EXPECT_EQ(settingsAccountLabel(*de, c.session), c.german);
    }
}

TEST_F(SettingsScreenModelTest, StatusTextsFollowTheFacts) {
    const auto model = make();
    EXPECT_EQ(model->languageLabel(), "System default");
    EXPECT_EQ(model->boardDefaultsLabel(), "Defaults");
    EXPECT_EQ(model->sportsStatus(), "Not set");
    EXPECT_EQ(model->workspaceName(), "Riverside FC");
    EXPECT_EQ(model->peopleSubtitle(), "Invite staff to this workspace");

    QSignalSpy changed(model.get(), &SettingsScreenModel::statusChanged);
    // Six facts change in one step, and the model must report that as one signal, not one per
    // fact.
    facts->change([](SettingsFactsValue& v) {
        v.locale = Locale("pt", "BR");
        v.layers.showBall = false;
        v.sportsKeyConfigured = true;
        // Without a workspace name the label becomes the general word "Workspace" and not an empty
        // string.
        v.workspaceName.reset();
        v.cloudAvailable = false;
        v.session = SessionState::localUser();
    });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model->languageLabel(), "Português (Brasil)");
    EXPECT_EQ(model->boardDefaultsLabel(), "Custom");
    EXPECT_EQ(model->sportsStatus(), "Configured");
    EXPECT_EQ(model->workspaceName(), "Workspace");
    EXPECT_EQ(model->peopleSubtitle(), "Connect to the internet to use this.");
    EXPECT_EQ(model->accountLabel(), "Local workspace");
}

TEST_F(SettingsScreenModelTest, SearchMovesTheSelectionAndFiltersTheSidebar) {
    const auto model = make();
    EXPECT_EQ(model->sidebar()->count(), 12);  // four headings and eight panes
    model->setQuery(QStringLiteral("nickname"));
    EXPECT_EQ(model->pane(), "account");
    // One heading and one pane remain, so index 1 is the account pane.
    ASSERT_EQ(model->sidebar()->count(), 2);
    EXPECT_EQ(model->sidebar()->rows()[1].subtitle, "coach@corvane.test");

    model->setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(model->sidebar()->count(), 0);
    // A search without matches empties the sidebar but keeps the selection, so the detail side
    // still has a pane to show.
    EXPECT_EQ(model->pane(), "account");
    model->setQuery(QString());
    EXPECT_EQ(model->sidebar()->count(), 12);
    // Clearing the query does not bring back the pane that was selected before the search.
    EXPECT_EQ(model->pane(), "account");
    EXPECT_EQ(model->sidebar()->rows().back().subtitle, "");  // diagnostics shows no status
}

TEST_F(SettingsScreenModelTest, SportsKeyNeedSelectsTheSportsPaneOnceAndPrompts) {
    const auto model = make();
    model->setNeed(QStringLiteral("sports-key"));
    EXPECT_EQ(model->pane(), "sports");
    EXPECT_TRUE(model->prompted());
    EXPECT_EQ(model->detailTitle(), "Sports data");
    model->selectPane(QStringLiteral("diagnostics"));
    // The same need set again must not pull the user back from the pane chosen in between.
    model->setNeed(QStringLiteral("sports-key"));
    EXPECT_EQ(model->pane(), "diagnostics");
    EXPECT_EQ(model->detailTitle(), "Sync diagnostics");
    EXPECT_EQ(model->openSections(), QStringList{QStringLiteral("appearance")});
}

TEST_F(SettingsScreenModelTest, SidebarWidthOnDesktopAndTablet) {
    EXPECT_EQ(settingsSidebarWidth(true, 1400), 220);
    EXPECT_EQ(settingsSidebarWidth(false, 700), 280);
    // The tablet results fit 34 percent of the width held between 280 and 340: 900 gives 306,
    // while 700 would give 238 and 1200 would give 408, so these two end at the limits.
    EXPECT_DOUBLE_EQ(settingsSidebarWidth(false, 900), 306);
    EXPECT_EQ(settingsSidebarWidth(false, 1200), 340);
}

TEST_F(SettingsScreenModelTest, SignOutWithoutPendingWorkLandsOnSignIn) {
    const auto model = make();
    QFuture<void> flow = model->signOutFlow();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    // The result is not asserted because the comparison below fails anyway if a call is absent,
    // and it prints the calls that did arrive.
    waitUntil([&] { return recorder.calls.size() == 5; });
    // Pushing stops before the sign-out, and the move to the sign-in route comes before the auth
    // state is invalidated.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"pending?", "stop push", "sign out", "go /auth", "invalidate auth"}));
    EXPECT_FALSE(model->signingOut());
}

TEST_F(SettingsScreenModelTest, PendingWorkAsksFirstAndStayingSignedInChangesNothing) {
    // There are two ways to the same question: the check reports pending work, or it reports none
    // and the repository then refuses the sign-out with kPendingChanges.
    for (const bool refusedByRepository : {false, true}) {
        SCOPED_TRACE(refusedByRepository);
        // Clears the flag, failure and calls of the previous pass, so that each pass has exactly
        // one cause.
        recorder = {};
        recorder.pending = !refusedByRepository;
        if (refusedByRepository) {
            recorder.signOutFailure =
                std::make_exception_ptr(AuthException("changes wait", AuthRepository::kPendingChanges));
        }
        const auto model = make();
        QSignalSpy asked(model.get(), &SettingsScreenModel::unsyncedChangesConfirmation);
        QSignalSpy snackbar(model.get(), &SettingsScreenModel::snackbar);
        QFuture<void> flow = model->signOutFlow();
        ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
        EXPECT_EQ(asked.count(), 1);
        // The refusal is turned into the question, so it must not also appear as an error message.
        EXPECT_EQ(snackbar.count(), 0);
        EXPECT_FALSE(model->signingOut());
        EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "go /auth"), 0);
    }
}

TEST_F(SettingsScreenModelTest, DiscardAndSignOutExportsAndDiscardsBeforeTheForcedSignOut) {
    const auto model = make();
    QFuture<void> flow = model->discardAndSignOutFlow();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    waitUntil([&] { return recorder.calls.size() == 5; });
    // This path has no "pending?" entry, since the user has already decided. The discard comes
    // first because a failure there must leave the session untouched.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"export and discard", "stop push", "sign out forced",
                                                        "go /auth", "invalidate auth"}));
}

TEST_F(SettingsScreenModelTest, AFailedExportKeepsTheUserSignedInAndSaysWhy) {
    recorder.discardFailure = std::make_exception_ptr(AppException("The disk is full.", "export_failed"));
    const auto model = make();
    QSignalSpy snackbar(model.get(), &SettingsScreenModel::snackbar);
    QFuture<void> flow = model->discardAndSignOutFlow();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    // The list ends at the failed step: neither the push nor the session has been stopped.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"export and discard"});
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_FALSE(snackbar.front().front().toString().isEmpty());
    EXPECT_FALSE(model->signingOut());
}

TEST_F(SettingsScreenModelTest, OtherSignOutFailuresAreShownAndNothingHappensAfterClosing) {
    // The code is not the one for pending changes, so the failure leads to a snackbar and not to
    // the question.
    recorder.signOutFailure = std::make_exception_ptr(AppException("Network down", "network"));
    {
        const auto model = make();
        QSignalSpy snackbar(model.get(), &SettingsScreenModel::snackbar);
        QFuture<void> flow = model->signOutFlow();
        ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
        EXPECT_EQ(snackbar.count(), 1);
    }
    // The first model went out of scope above, so the reset recorder serves only the next one.
    recorder = {};
    recorder.heldPending = std::make_shared<QPromise<bool>>();
    // A QPromise has to be started before it takes a result, and the flow's continuation runs only
    // once the promise is finished.
    recorder.heldPending->start();
    const auto model = make();
    QSignalSpy asked(model.get(), &SettingsScreenModel::unsyncedChangesConfirmation);
    QFuture<void> flow = model->signOutFlow();
    // The model closes while the check is still open. The answer true would otherwise raise the
    // question, but now the flow has to finish without asking.
    model->close();
    recorder.heldPending->addResult(true);
    recorder.heldPending->finish();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    EXPECT_EQ(asked.count(), 0);
}

TEST_F(SettingsScreenModelTest, DeletionRequestsThenSignsOutWithForce) {
    const auto model = make();
    QFuture<void> flow = model->deleteAccountFlow();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    // All the calls must be in before the recorder is reset below, or a late one would land in the
    // list of the second half.
    waitUntil([&] { return recorder.calls.size() == 5; });
    // Pushing stops before the deletion request, and the sign-out that follows is forced, so
    // pending work cannot hold it back.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"stop push", "request deletion", "sign out forced",
                                                        "go /auth", "invalidate auth"}));

    recorder = {};
    recorder.deletionFailure = std::make_exception_ptr(AppException("refused", "forbidden"));
    const auto failing = make();
    QSignalSpy snackbar(failing.get(), &SettingsScreenModel::snackbar);
    QFuture<void> failed = failing->deleteAccountFlow();
    ASSERT_TRUE(waitUntil([&] { return failed.isFinished(); }));
    EXPECT_EQ(snackbar.count(), 1);
    // A refused deletion ends the flow before the sign-out, so the user keeps the session.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"stop push", "request deletion"}));
}

TEST_F(SettingsScreenModelTest, ThemeAndLanguageChoicesGoToTheirControllers) {
    const auto model = make();
    model->setThemeMode(1);
    // 1 selects dark, while 7 matches no mode and is dropped, which is why the list has a single
    // theme entry.
    model->setThemeMode(7);
    model->setLocaleCode(QStringLiteral("pt_BR"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"theme dark", "locale pt_BR"}));
    model->toggleSection(QStringLiteral("board"));
    // The appearance section starts open, so toggling it closes it and leaves only board.
    model->toggleSection(QStringLiteral("appearance"));
    EXPECT_EQ(model->openSections(), QStringList{QStringLiteral("board")});
}

TEST_F(SettingsScreenModelTest, AThemeOrLanguageTheDeviceCouldNotSaveIsSaidSo) {
    auto ports = recorder.ports();
    // These ports throw directly instead of returning a failed future, so the model has to catch
    // the exception inside its setter for the call below to return.
    ports.setThemeMode = [](ThemeMode) {
        throw AppException("Not saved: the device's storage is full.", "preferences.storage_full");
    };
    ports.setLocaleCode = [](std::string) {
        throw AppException("The setting could not be saved.", "preferences.not_saved");
    };
    const auto model = std::make_unique<SettingsScreenModel>(facts, texts, std::move(ports));
    QSignalSpy snackbar(model.get(), &SettingsScreenModel::snackbar);
    model->setThemeMode(1);
    model->setLocaleCode(QStringLiteral("de"));
    ASSERT_EQ(snackbar.count(), 2);
    // The full-storage failure is shown with its specific text, while the other code gives the
    // general message instead of the text in its exception.
    EXPECT_EQ(snackbar.at(0).front().toString(), QStringLiteral("Not saved: the device's storage is full."));
    EXPECT_EQ(snackbar.at(1).front().toString(), QStringLiteral("That did not work. Try again."));
}

}  // namespace
}  // namespace corvane::settings
