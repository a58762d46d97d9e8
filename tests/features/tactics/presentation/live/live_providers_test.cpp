/*
 * Checks how the user's own entry in a live tactic session is worked out from the session state,
 * the tactic's row, the workspace access and an optional profile. The result is either nothing or
 * a member with an id, a right to write and a display name. The helpers build inputs that are
 * accepted, and the first test spoils one at a time, so each refusal has a single cause.
 */
#include <gtest/gtest.h>

#include "features/authentication/domain/auth_session_user.h"
#include "features/tactics/presentation/live/tactic_live_providers.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics {
namespace {

db::Tactic tacticIn(const std::string& workspaceId) {
    db::Tactic row{};
    row.id = "t1";
    row.workspaceId = workspaceId;
    return row;
}

// The metadata is an empty object by default, so no name can come from it and the last fallback
// can be tested.
SessionState signedIn(Json metadata = Json::object()) {
    return SessionState::derive(AuthSessionUser{"u1", std::string("ann@example.com"), std::move(metadata)},
                                "https://backend.example", "key");
}

// Names are passed on as given, blanks included, so that the trimming is left to the function
// under test.
db::Profile profileWith(std::optional<std::string> nickname, std::optional<std::string> displayName) {
    db::Profile profile{};
    profile.id = "u1";
    profile.nickname = std::move(nickname);
    profile.displayName = std::move(displayName);
    return profile;
}

TEST(TacticSessionSelf, NeedsACloudSessionTheTacticAndAnActiveMembership) {
    const WorkspaceAccess editor = testing::workspaceAccessAs(WorkspaceRole::editor, "w1");
    EXPECT_FALSE(tacticSessionSelf(SessionState::localUser(), tacticIn("w1"), editor, std::nullopt));
    EXPECT_FALSE(tacticSessionSelf(SessionState::signedOut(), tacticIn("w1"), editor, std::nullopt));
    EXPECT_FALSE(tacticSessionSelf(signedIn(), std::nullopt, editor, std::nullopt));
    // The access is for w1 and the tactic lies in w2: membership of another workspace does not
    // count.
    EXPECT_FALSE(tacticSessionSelf(signedIn(), tacticIn("w2"), editor, std::nullopt));
    const auto self = tacticSessionSelf(signedIn(), tacticIn("w1"), editor, std::nullopt);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->userId, "u1");
    EXPECT_TRUE(self->canWrite);
    EXPECT_FALSE(self->cursor);
}

TEST(TacticSessionSelf, ViewersMayNotWriteAndTheNicknameNamesTheMember) {
    const auto viewer =
        tacticSessionSelf(signedIn(), tacticIn("w1"), testing::workspaceAccessAs(WorkspaceRole::viewer),
                          profileWith("  Coach A ", "Ann Profile"));
    // A viewer still gets an entry and can take part. Only the right to write is withheld.
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->canWrite);
    EXPECT_EQ(viewer->displayName, "Coach A");
    const auto named =
        tacticSessionSelf(signedIn(), tacticIn("w1"), testing::workspaceAccessAs(WorkspaceRole::owner),
                          profileWith("  ", " Ann Profile "));
    // A nickname of nothing but spaces counts as none, so the display name is used, trimmed as
    // well.
    EXPECT_EQ(named->displayName, "Ann Profile");
    const auto bare = tacticSessionSelf(signedIn(), tacticIn("w1"),
                                        testing::workspaceAccessAs(WorkspaceRole::owner), std::nullopt);
    // With neither a profile nor metadata a fixed word is used. The account's e-mail is set here
    // and must not appear as a name.
    EXPECT_EQ(bare->displayName, "Member");
}

}  // namespace
}  // namespace corvane::tactics
