/*
 * Checks the workspace rules that need no database: reading a role, choosing the active membership
 * and its rights, sorting, labelling people, naming and deciding when a first start asks for a
 * sport. WorkspaceAccess::resolve turns a list of memberships and a stored id into one context,
 * and the rights are then read from that context. Unclear input falls to the weakest result, so an
 * unknown role text or an empty list gives a viewer. Strings are UTF-8 in the code, but sorting
 * and length limits count UTF-16 units, which several cases are built to show.
 */
#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "features/workspaces/domain/first_run_sport.h"
#include "features/workspaces/domain/workspace_access.h"
#include "features/workspaces/domain/workspace_name_rules.h"

namespace corvane {
namespace {

// Fills the timestamps a Workspace needs; no expectation below depends on its value.
const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

// The creator is the fixed text "creator", which is not the "u-1" used as the current user below.
// Rights granted to "u-1" therefore come from the role in the membership and not from having
// created the workspace.
WorkspaceMembership membership(const std::string& id, const std::string& name, WorkspaceRole role,
                               const std::string& sport = "football", bool revoked = false,
                               const std::string& status = "active") {
    Workspace workspace{id, name, "creator", sport, 1, kAt, kAt, std::nullopt, revoked};
    return {workspace, role, status};
}

TEST(WorkspaceRole, OnlyTheExactNamesOfOwnerAndEditorAreThoseRoles) {
    EXPECT_EQ(workspaceRoleFrom("owner"), WorkspaceRole::owner);
    EXPECT_EQ(workspaceRoleFrom("editor"), WorkspaceRole::editor);
    // The match is exact: a capital letter or a leading space is enough to lose the role, and the
    // text then gives viewer instead of an error.
    for (const char* text : {"viewer", "Owner", "admin", "", " owner"}) {
        EXPECT_EQ(workspaceRoleFrom(text), WorkspaceRole::viewer) << text;
    }
    // Writing a role as text and reading it back must return the same role, because the two
    // functions have to agree on the names.
    for (WorkspaceRole role : {WorkspaceRole::owner, WorkspaceRole::editor, WorkspaceRole::viewer}) {
        EXPECT_EQ(workspaceRoleFrom(workspaceRoleName(role)), role);
    }
}

// The requested id is ignored when there is nothing to pick from. The context counts as a viewer
// but shows no view-only marks, since there is no workspace to view, and its sport falls back to
// football. It equals a default-constructed one.
TEST(WorkspaceAccess, WithoutMembershipsTheContextIsEmpty) {
    const WorkspaceAccess access = WorkspaceAccess::resolve({}, std::string("w-1"));
    EXPECT_EQ(access.workspace(), std::nullopt);
    EXPECT_EQ(access.role(), WorkspaceRole::viewer);
    EXPECT_FALSE(access.canWrite());
    EXPECT_TRUE(access.isViewer());
    EXPECT_FALSE(access.showViewOnlyChrome());
    EXPECT_FALSE(access.showSwitcher());
    EXPECT_FALSE(access.canDelete(std::string("u-1")));
    EXPECT_EQ(access.sportId(), "football");
    EXPECT_EQ(access, WorkspaceAccess());
}

TEST(WorkspaceAccess, TheActiveIdPicksItsMembershipElseTheFirstOfTheList) {
    const std::vector<WorkspaceMembership> list = {membership("w-a", "Academy", WorkspaceRole::viewer),
                                                   membership("w-b", "Seniors", WorkspaceRole::editor, "futsal")};
    EXPECT_EQ(WorkspaceAccess::resolve(list, std::string("w-b")).workspace()->id, "w-b");
    EXPECT_EQ(WorkspaceAccess::resolve(list, std::string("w-b")).role(), WorkspaceRole::editor);
    // An id that is not set and one that matches nothing are treated alike: both give the first
    // entry, together with that entry's own role.
    for (const std::optional<std::string>& stale : {std::optional<std::string>(), std::optional<std::string>("gone")}) {
        const WorkspaceAccess access = WorkspaceAccess::resolve(list, stale);
        EXPECT_EQ(access.workspace()->id, "w-a");
        EXPECT_EQ(access.role(), WorkspaceRole::viewer);
        EXPECT_TRUE(access.showViewOnlyChrome());
        EXPECT_TRUE(access.showSwitcher());
        EXPECT_EQ(access.memberships().size(), 2U);
    }
}

TEST(WorkspaceAccess, RightsFollowTheRoleAndTheLocalRevocation) {
    struct Case {
        const char* what;
        WorkspaceMembership active;
        // canDeleteAsOwner is the answer expected for user "u-1", so the same role can give
        // different results depending on the workspace's id.
        bool canWrite, isViewer, canManagePeople, canDeleteAsOwner;
    };
    // The second case differs from the first in the workspace: its id equals the user's id, which
    // marks it as personal and rules out deletion. In the third, the local revocation takes the
    // rights away although the role is still owner.
    const std::vector<Case> cases = {
        {"owner", membership("w-1", "Club", WorkspaceRole::owner), true, false, true, true},
        {"owner of the personal workspace", membership("u-1", "Mine", WorkspaceRole::owner), true, false, true, false},
        {"owner revoked locally", membership("w-1", "Club", WorkspaceRole::owner, "football", true), false, true,
         false, false},
        {"editor", membership("w-1", "Club", WorkspaceRole::editor), true, false, false, false},
        {"viewer", membership("w-1", "Club", WorkspaceRole::viewer), false, true, false, false},
    };
    for (const Case& c : cases) {
        const WorkspaceAccess access = WorkspaceAccess::resolve({c.active}, c.active.workspace.id);
        EXPECT_EQ(access.canWrite(), c.canWrite) << c.what;
        EXPECT_EQ(access.isViewer(), c.isViewer) << c.what;
        EXPECT_EQ(access.canManagePeople(), c.canManagePeople) << c.what;
        EXPECT_EQ(access.canDelete(std::string("u-1")), c.canDeleteAsOwner) << c.what;
        // Without a user id, deletion is refused in each case, even for an owner.
        EXPECT_FALSE(access.canDelete(std::nullopt)) << c.what;
    }
}

TEST(WorkspaceAccess, WorkspaceForSportTrimsAndTakesTheFirstActiveMatch) {
    // The first rugby entry is pending and must be passed over; of the two active ones the earlier
    // in the list wins, although the later one has the stronger role.
    const WorkspaceAccess access = WorkspaceAccess::resolve(
        {membership("w-1", "A", WorkspaceRole::owner, "rugby", false, "pending"),
         membership("w-2", "B", WorkspaceRole::editor, "rugby"), membership("w-3", "C", WorkspaceRole::owner, "rugby")},
        std::nullopt);
    EXPECT_EQ(access.workspaceForSport("  rugby ")->workspace.id, "w-2");
    // A blank text is trimmed to nothing and finds no workspace, instead of matching some default.
    EXPECT_EQ(access.workspaceForSport("   "), std::nullopt);
    EXPECT_EQ(access.workspaceForSport("futsal"), std::nullopt);
    EXPECT_TRUE(access.showSwitcher());  // two of the three are active
}

TEST(WorkspaceMemberships, SortByUtf16CodeUnitsWithUpperCaseFirst) {
    std::vector<WorkspaceMembership> list = {
        membership("1", "apple", WorkspaceRole::owner), membership("2", "Zebra", WorkspaceRole::owner),
        membership("3", "Apple", WorkspaceRole::owner),
        membership("4", "\xF0\x9F\x98\x80", WorkspaceRole::owner),  // U+1F600: a surrogate pair D83D DE00
        membership("5", "\xEF\xBC\xA1", WorkspaceRole::owner),      // U+FF21 sorts after D83D in UTF-16
    };
    // The first units compare as 0041, 005A, 0061, D83D and FF21, which gives 3, 2, 1, 4, 5.
    // Comparing the UTF-8 bytes would swap the last two, because EF is less than F0.
    sortMembershipsByName(list);
    std::vector<std::string> ids;
    for (const auto& m : list) {
        ids.push_back(m.workspace.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "2", "1", "4", "5"}));
}

// The trimmed name comes first. If it is missing or blank, the current user gets the trimmed
// fallback, and another person gets "Member"; a blank fallback ends there as well.
TEST(WorkspacePersonLabel, NameThenTheCurrentUsersFallbackThenMember) {
    const std::optional<std::string> me = "u-1";
    EXPECT_EQ(workspacePersonLabel(me, "Me", std::string("  Ana  "), "u-2"), "Ana");
    EXPECT_EQ(workspacePersonLabel(me, "Me", std::nullopt, "u-2"), "Member");
    EXPECT_EQ(workspacePersonLabel(me, " Me ", std::string(" "), "u-1"), "Me");
    EXPECT_EQ(workspacePersonLabel(me, std::string("  "), std::nullopt, "u-1"), "Member");
    // The nickname "ana" is set but not used: without a display name the label goes straight to
    // the fallback.
    const WorkspacePerson person{std::nullopt, std::string("ana"), WorkspaceRole::editor, "u-1"};
    EXPECT_EQ(person.label(me, "coach@club.example"), "coach@club.example");
    EXPECT_TRUE(isSharedWithUser(membership("w", "W", WorkspaceRole::owner).workspace, "u-1"));
}

TEST(WorkspaceNameRules, ValidateCountsTrimmedUtf16Units) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The cases sit on both edges of the range after trimming: 0 and 1, 20 and 21. The emoji is
    // four bytes but two units, so counting bytes would refuse the valid one.
    const std::vector<Case> cases = {
        {"   ", false}, {"", false}, {"  A  ", true}, {std::string(20, 'x'), true}, {std::string(21, 'x'), false},
        {"\xF0\x9F\x98\x80" + std::string(18, 'x'), true},   // a pair counts as two: 20 units
        {"\xF0\x9F\x98\x80" + std::string(19, 'x'), false},  // 21 units
    };
    for (const Case& c : cases) {
        // validate returns a message for a bad name and nothing for a good one, so a value here
        // means the name is invalid.
        EXPECT_EQ(WorkspaceNameRules::validate(c.name).has_value(), !c.valid) << c.name;
    }
    EXPECT_EQ(WorkspaceNameRules::validate(" "), std::optional<std::string>("Name must be between 1 and 20 characters."));
}

// Names are trimmed first, and a blank one counts as missing. In the case with the emoji, seven
// letters plus a pair make nine units; cutting at eight would split the pair, so it is dropped
// whole.
TEST(WorkspaceNameRules, DefaultNameKeepsEightCharactersOfTheDisplayName) {
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::string("Alexandria Coach")), "Alexandr's workspace");
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::string("  Sam  ")), "Sam's workspace");
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::string("Jo")), "Jo's workspace");
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::string("   ")), "My workspace");
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::nullopt), "My workspace");
    // Never a split pair, and never longer than 20 units.
    EXPECT_EQ(WorkspaceNameRules::defaultName(std::string("abcdefg\xF0\x9F\x98\x80")), "abcdefg's workspace");
    // Forty letters are cut to eight, and with the 12 units of "'s workspace" the result is
    // exactly 20, the longest name the validation accepts.
    EXPECT_FALSE(WorkspaceNameRules::validate(WorkspaceNameRules::defaultName(std::string(40, 'x'))).has_value());
}

// With the second flag set, a list that has not loaded counts like an empty one, and both ask for
// a sport. One workspace is enough to stop the question, and so is the first flag, even when the
// list is empty.
TEST(FirstRunSport, NeedsSelectionOnlyWhenReadyWithoutAnyWorkspace) {
    using List = std::optional<std::vector<WorkspaceMembership>>;
    const List loading;
    const List empty = std::vector<WorkspaceMembership>{};
    const List one = std::vector{membership("u-1", "Mine", WorkspaceRole::owner)};
    EXPECT_FALSE(FirstRunSport::needsSelection(false, false, loading));
    EXPECT_FALSE(FirstRunSport::needsSelection(false, false, empty));
    EXPECT_TRUE(FirstRunSport::needsSelection(false, true, loading));
    EXPECT_TRUE(FirstRunSport::needsSelection(false, true, empty));
    EXPECT_FALSE(FirstRunSport::needsSelection(false, true, one));
    EXPECT_FALSE(FirstRunSport::needsSelection(true, true, empty));
}

// The registry has to know each of these ids. Futsal and basketball share a label, so the label
// cannot serve to identify a sport.
TEST(FirstRunSport, CardLabelsShowPlayersPerSide) {
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"football", "11-a-side"}, {"futsal", "5-a-side"}, {"handball", "7-a-side"},
        {"basketball", "5-a-side"}, {"rugby", "15-a-side"}};
    for (const auto& [id, label] : expected) {
        EXPECT_EQ(FirstRunSport::cardLabel(*sports::SportRegistry::maybe(id)), label) << id;
    }
}

}  // namespace
}  // namespace corvane
