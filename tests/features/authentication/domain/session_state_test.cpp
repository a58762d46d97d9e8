/*
 * Checks the pure rules that turn a session, a URL and a key into a SessionState, and the rules
 * that decide from such a state and the network whether cloud features may be used. Nothing here
 * needs a container or an event loop: each test passes values in and compares the result. The
 * states made by derive in the first tests are the inputs of the availability rules further down.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "features/authentication/domain/auth_session_user.h"
#include "features/authentication/domain/online_features.h"
#include "features/authentication/domain/session_state.h"

namespace corvane {
namespace {

// Both constants are non-empty, so a test reaches local mode by putting an empty string in place
// of one of them.
const std::string kUrl = "https://backend.example";
const std::string kKey = "publishable";

TEST(SessionState, WithoutSessionTheConfigurationChoosesLocalModeOrSignedOut) {
    const SessionState keyMissing = SessionState::derive(std::nullopt, kUrl, "");
    EXPECT_EQ(keyMissing.userId(), "local-dev-user");
    EXPECT_TRUE(keyMissing.localMode());
    EXPECT_TRUE(keyMissing.signedIn());
    // The cloud flag is true for the local user and for the signed-out state alike, so it cannot
    // tell them apart; localMode and signedIn do.
    EXPECT_TRUE(keyMissing.cloudSession());
    EXPECT_EQ(keyMissing.email(), std::nullopt);
    EXPECT_EQ(SessionState::derive(std::nullopt, "", kKey), SessionState::localUser());

    const SessionState signedOut = SessionState::derive(std::nullopt, kUrl, kKey);
    EXPECT_EQ(signedOut.userId(), std::nullopt);
    EXPECT_FALSE(signedOut.localMode());
    EXPECT_FALSE(signedOut.signedIn());
    EXPECT_TRUE(signedOut.cloudSession());
}

TEST(SessionState, ASessionReadsTrimmedEmailAndTheFirstTextualName) {
    struct Case {
        const char* what;
        std::optional<std::string> email;
        Json metadata;
        std::optional<std::string> expectedEmail;
        std::optional<std::string> expectedName;
    };
    // Blank text counts as absent after trimming. In the third case full_name " " becomes empty,
    // name 42 is not text, and display_name gives "Sam Coach". Metadata that is an array must
    // yield no name and no e-mail instead of failing.
    const std::vector<Case> cases = {
        {"blank e-mail falls back to the metadata", "  ", Json{{"email", "  coach@club.example "}},
         "coach@club.example", std::nullopt},
        {"own e-mail wins", " a@b.example", Json{{"email", "other@b.example"}}, "a@b.example", std::nullopt},
        {"blank and non-text names are skipped", std::nullopt,
         Json{{"full_name", " "}, {"name", 42}, {"display_name", "  Sam Coach "}}, std::nullopt, "Sam Coach"},
        {"full_name comes first", std::nullopt, Json{{"full_name", "Ana"}, {"name", "Bea"}}, std::nullopt, "Ana"},
        {"no name keys", std::nullopt, Json{{"avatar", "x.png"}}, std::nullopt, std::nullopt},
        {"metadata that is not an object", std::nullopt, Json::array({1, 2}), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // A session outranks the local fallback, so each row must come out signed in and outside
        // local mode, whatever its e-mail and metadata hold.
        const SessionState state = SessionState::derive(AuthSessionUser{"u-1", c.email, c.metadata}, kUrl, kKey);
        EXPECT_EQ(state.userId(), "u-1") << c.what;
        EXPECT_EQ(state.email(), c.expectedEmail) << c.what;
        EXPECT_EQ(state.displayName(), c.expectedName) << c.what;
        EXPECT_TRUE(state.signedIn()) << c.what;
        EXPECT_FALSE(state.localMode()) << c.what;
        EXPECT_TRUE(state.cloudSession()) << c.what;
    }
}

TEST(SessionState, EqualStatesHashAlikeAndEveryFieldCounts) {
    const AuthSessionUser user{"u-1", "a@b.example", Json{{"name", "Ana"}}};
    const SessionState a = SessionState::derive(user, kUrl, kKey);
    EXPECT_EQ(a, SessionState::derive(user, kUrl, kKey));
    // Equal states must hash alike, or the unordered set below could keep two copies of one state.
    EXPECT_EQ(a.hash(), SessionState::derive(user, kUrl, kKey).hash());
    AuthSessionUser renamed = user;
    // Changes the copy only. The two users now differ in nothing but the name, so the set reaches
    // four entries only if equality looks at the display name as well.
    renamed.metadata["name"] = "Bea";
    const std::unordered_set<SessionState> states = {a, SessionState::derive(renamed, kUrl, kKey),
                                                     SessionState::localUser(), SessionState::signedOut()};
    EXPECT_EQ(states.size(), 4U);
}

TEST(OnlineFeatureRules, CloudFeaturesNeedOnlineSignedInCloudOutsideLocalMode) {
    const SessionState cloud = SessionState::derive(AuthSessionUser{"u-1", std::nullopt, {}}, kUrl, kKey);
    // An unknown network counts as usable; only a reported false blocks the features.
    EXPECT_TRUE(OnlineFeatureRules::available(std::nullopt, cloud));  // before the first report
    EXPECT_TRUE(OnlineFeatureRules::available(true, cloud));
    EXPECT_FALSE(OnlineFeatureRules::available(false, cloud));
    EXPECT_FALSE(OnlineFeatureRules::available(true, SessionState::localUser()));
    EXPECT_FALSE(OnlineFeatureRules::available(true, SessionState::signedOut()));

    // The key is chosen from the session alone. For a signed-in cloud session the remaining reason
    // is the network, so the caller should ask only after availability was refused.
    EXPECT_EQ(OnlineFeatureRules::unavailableMessageKey(SessionState::localUser()), "onlineSignInCloud");
    EXPECT_EQ(OnlineFeatureRules::unavailableMessageKey(cloud), "onlineRequiredMessage");
    EXPECT_EQ(OnlineFeatureRules::unavailableMessageKey(SessionState::signedOut()), "onlineSignInRequired");
}

TEST(OnlineFeatureRules, AReportIsOnlineWhenAnyKindIsNotNone) {
    EXPECT_TRUE(OnlineFeatureRules::isOnline({"wifi", "none"}));
    EXPECT_TRUE(OnlineFeatureRules::isOnline({"ethernet"}));
    EXPECT_FALSE(OnlineFeatureRules::isOnline({"none"}));
    // An empty report has no kind that differs from "none", so it is offline too.
    EXPECT_FALSE(OnlineFeatureRules::isOnline({}));
}

}  // namespace
}  // namespace corvane
