/*
 * Checks the application's start-up sequence by running it with recording steps in place of the
 * real ones, then tries the platform's own backend step and the filter for one known Qt message.
 * Each bootstrap test builds its own recorder, hands its steps to the bootstrap together with a
 * configuration, and reads back which steps ran and in what order. The outcome is also fed into a
 * provider container to show that its overrides carry the preferences and the configuration. The
 * message test works on process-wide state, so it installs its handler first and removes it at the
 * end.
 */
#include "app/bootstrap.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"

namespace corvane {
namespace {

struct RecordedSteps {
    std::vector<std::string> calls;
    std::optional<AppConfig> backendConfig;
    std::shared_ptr<SharedPreferences> preferences = SharedPreferences::inMemory();
    std::string failing;

    // The returned callbacks capture `this`, so the recorder must stay alive and in place for as
    // long as they can be called.
    BootstrapSteps steps() {
        BootstrapSteps s;
        s.initializeBackend = [this](const AppConfig& config) {
            // Noted before the possible throw, so a failing step still counts as called: a failure
            // in "images" leaves three entries, not two.
            calls.push_back("backend");
            backendConfig = config;
            if (failing == "backend") {
                throw AppException("unreachable");
            }
        };
        s.openPreferences = [this] {
            calls.push_back("preferences");
            if (failing == "preferences") {
                throw AppException("disk full");
            }
            return preferences;
        };
        s.prepareImageStore = [this] {
            calls.push_back("images");
            if (failing == "images") {
                throw AppException("read-only folder");
            }
        };
        return s;
    }
};

TEST(Bootstrap, LocalModeNeverTouchesTheBackend) {
    RecordedSteps recorded;
    // The address alone decides: blanks trim to nothing, so the mode is local although a key is
    // given.
    const BootstrapOutcome outcome = bootstrap(recorded.steps(), AppConfig::fromValues("  ", "key"));
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"preferences", "images"}));
    EXPECT_FALSE(outcome.config.hasSupabase());
}

TEST(Bootstrap, AConfiguredBackendIsInitialisedFirstWithTrimmedSettings) {
    RecordedSteps recorded;
    bootstrap(recorded.steps(), AppConfig::fromValues(" https://backend.example ", " key\n"));
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"backend", "preferences", "images"}));
    ASSERT_TRUE(recorded.backendConfig);
    EXPECT_EQ(recorded.backendConfig->backendUrl, "https://backend.example");
    EXPECT_EQ(recorded.backendConfig->publishableKey, "key");
}

TEST(Bootstrap, AFailingStepStopsTheStartAndSaysWhich) {
    const struct {
        const char* failing;
        const char* message;
        std::size_t callsMade;
    } cases[] = {
        {"backend", "Initialising the backend client failed: unreachable", 1},
        {"preferences", "Opening the preferences failed: disk full", 2},
        {"images", "Preparing the image cache failed: read-only folder", 3},
    };
    for (const auto& c : cases) {
        RecordedSteps recorded;
        recorded.failing = c.failing;
        try {
            bootstrap(recorded.steps(), AppConfig::fromValues("https://backend.example", "key"));
            // Reached only when nothing was thrown; without it a start that ignores the failure
            // could pass on the call count alone.
            ADD_FAILURE() << c.failing << " did not fail";
        } catch (const BootstrapFailure& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
        EXPECT_EQ(recorded.calls.size(), c.callsMade) << c.failing;
    }
}

TEST(Bootstrap, TheOutcomeEntersTheContainerAsOverrides) {
    RecordedSteps recorded;
    const BootstrapOutcome outcome = bootstrap(recorded.steps(), AppConfig::fromValues("", ""));
    ProviderContainer container(outcome.overrides());
    // Compares shared pointers, so the container must hand out the very object the step opened,
    // not an equal copy.
    EXPECT_EQ(container.read(sharedPreferencesProvider), recorded.preferences);
    EXPECT_EQ(*container.read(appConfigProvider), outcome.config);
}

TEST(Bootstrap, ThePlatformBackendStepRefusesAnAddressThatIsNotAWebAddress) {
    const BootstrapSteps steps = BootstrapSteps::platformDefaults();
    EXPECT_THROW(steps.initializeBackend(AppConfig::fromValues("not an address", "key")), AppException);
    EXPECT_THROW(steps.initializeBackend(AppConfig::fromValues("ftp://backend.example", "key")),
                 AppException);
    EXPECT_NO_THROW(steps.initializeBackend(AppConfig::fromValues("https://backend.example", "key")));
}

// Messages that reach the handler installed before the filter.
std::vector<QString>& captured() {
    // A message handler is a plain function pointer, so its lambda can't capture a local list;
    // this static one is reachable without a capture.
    static std::vector<QString> messages;
    return messages;
}

TEST(KeyEventFilter, DropsOnlyTheDuplicateKeyDownReport) {
    qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { captured().push_back(message); });
    _ignoreDuplicateMacosKeyDownAssertion();
    _ignoreDuplicateMacosKeyDownAssertion();  // a second install changes nothing
    qWarning(
        "Assertion failed: A KeyDownEvent is dispatched, but the state shows that the physical key is "
        "already pressed. If this occurs in real application, please report this bug.");
    qWarning("A real problem");
    // Puts Qt's default handler back, so messages of later tests don't land in the list.
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(captured(), (std::vector<QString>{"A real problem"}));
}

}  // namespace
}  // namespace corvane
