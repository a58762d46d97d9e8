/*
 * Drives the shared-sport page model through a switch that the test answers by hand. The page and
 * `FakeSwitch` share one observable access: the page asks the fake to switch, `finish` publishes
 * the new active workspace and then completes the future. Between the two steps the tests check
 * that exactly one switch runs.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "features/sharing/presentation/shared_sport_page_model.h"
#include "tests/support/qt_wait.h"

namespace corvane::sharing {
namespace {

using testing::drainEvents;
using testing::waitUntil;

const Timestamp kAt = time::fromDatabaseSeconds(1'760'000'000);

WorkspaceMembership memberOf(const std::string& id, const std::string& sport) {
    return {Workspace{id, "Club " + id, "creator", sport, 1, kAt, kAt, std::nullopt, false}, WorkspaceRole::owner,
            "active"};
}

/// The workspace repository's switch as the page sees it: each call is one `setActive`, answered
/// when the test says, and the access follows it.
struct FakeSwitch {
    std::shared_ptr<Observable<WorkspaceAccess>> access;
    // Records the workspace of each request, so its size shows whether the page asked twice.
    std::vector<std::string> activated;
    // A new call replaces this promise, so only the latest switch can be answered.
    std::shared_ptr<QPromise<bool>> pending;

    // The returned function captures `this`, so the fake must outlive the model that holds it; the
    // tests declare it first.
    SharedSportPageModel::SwitchTo port() {
        return [this](const std::string& sport) {
            const auto membership = access->state().workspaceForSport(sport);
            if (membership) {
                activated.push_back(membership->workspace.id);
            }
            pending = std::make_shared<QPromise<bool>>();
            pending->start();
            return pending->future();
        };
    }
    // Needs an earlier request that found a membership, as `activated.back()` on an empty list is
    // undefined. The access changes before the future completes, so the page already sees the new
    // workspace when its switch ends.
    void finish() {
        access->set(WorkspaceAccess::resolve(access->state().memberships(), activated.back()));
        pending->addResult(true);
        pending->finish();
    }
};

TEST(SharedSportPageModel, SwitchesOnceAfterTheFirstFrameAndOfferedAWorkspaceNeverSwitches) {
    FakeSwitch fake;
    fake.access = std::make_shared<Observable<WorkspaceAccess>>(
        WorkspaceAccess::resolve({memberOf("w1", "football"), memberOf("w2", "rugby")}, "w1"));

    SharedSportPageModel rugby(fake.access, "rugby", fake.port());
    // The status tells what the sport needs, while `switching()` tells whether a request is
    // running; before the first frame only the former is set.
    EXPECT_EQ(rugby.statusName(), "switching");
    EXPECT_FALSE(rugby.switching());
    EXPECT_TRUE(fake.activated.empty()) << "nothing before the first frame";

    rugby.firstFrameShown();
    EXPECT_TRUE(rugby.switching());
    // Rebuilds while the switch runs start no second one.
    fake.access->publish(fake.access->state());
    rugby.firstFrameShown();
    EXPECT_EQ(fake.activated, std::vector<std::string>{"w2"});

    fake.finish();
    ASSERT_TRUE(waitUntil([&] { return !rugby.switching(); }));
    EXPECT_EQ(rugby.status(), SharedSportWorkspaceStatus::ready);
    EXPECT_EQ(fake.activated.size(), 1U);

    SharedSportPageModel handball(fake.access, "handball", fake.port());
    handball.firstFrameShown();
    // Lets queued work run, so a delayed switch would show up in the checks below.
    drainEvents();
    EXPECT_EQ(handball.statusName(), "needsWorkspace");
    EXPECT_FALSE(handball.switching());
    EXPECT_EQ(fake.activated.size(), 1U);
}

TEST(SharedSportPageModel, SwitchesWhenAWorkspaceOfTheSportTurnsUpWhileShown) {
    FakeSwitch fake;
    fake.access = std::make_shared<Observable<WorkspaceAccess>>(
        WorkspaceAccess::resolve({memberOf("w1", "football")}, "w1"));
    SharedSportPageModel futsal(fake.access, "futsal", fake.port());
    futsal.firstFrameShown();
    EXPECT_EQ(futsal.statusName(), "needsWorkspace");
    EXPECT_TRUE(fake.activated.empty());

    // A membership of the sport arrives (another device made it): the page switches to it.
    fake.access->set(WorkspaceAccess::resolve({memberOf("w1", "football"), memberOf("w3", "futsal")}, "w1"));
    // The first frame has already been shown, so the change of access alone starts the switch,
    // without another call from the view.
    EXPECT_TRUE(futsal.switching());
    EXPECT_EQ(fake.activated, std::vector<std::string>{"w3"});
    fake.finish();
    ASSERT_TRUE(waitUntil([&] { return !futsal.switching(); }));
    EXPECT_EQ(futsal.statusName(), "ready");
}

}  // namespace
}  // namespace corvane::sharing
