/*
 * Chains two live streams: each state of the shared matches is reduced to a set of team ids, and a
 * repository watch of those ids publishes its teams into the provided value. The inner watch is
 * replaced only when the id set changes, so an edit that keeps a match's teams starts no new one.
 * Disposal drops both subscriptions.
 */
#include "features/sharing/data/inbox_match_teams.h"

#include <QtGlobal>
#include <set>
#include <string>

#include "core/errors/error_text.h"
#include "features/teams/data/team_providers.h"

namespace corvane::sharing {

namespace inbox_teams_detail {

/// The watch of the teams of the ids seen last; replaced whenever the ids change.
struct InboxTeamsWatch {
    std::set<std::string> ids;
    // Tells the first run from later ones: `ids` starts empty, so without this flag a first empty
    // set would pass for unchanged.
    bool started = false;
    Subscription shared;
    Subscription teams;
};

// A set, so that a team of several matches is asked for once: A against B and B against C give {A,
// B, C}.
std::set<std::string> sidesOf(const std::vector<db::Matche>& matches) {
    std::set<std::string> ids;
    for (const db::Matche& match : matches) {
        ids.insert(match.homeTeamId);
        ids.insert(match.awayTeamId);
    }
    return ids;
}

}  // namespace inbox_teams_detail

const Provider<StreamValue<std::vector<db::Team>>> inboxMatchTeamsProvider(
    "inboxMatchTeamsProvider", [](ProviderRef& ref) {
        using namespace inbox_teams_detail;
        const std::shared_ptr<StreamValue<std::vector<db::Matche>>> shared = ref.watch(sharedMatchesProvider);
        const std::shared_ptr<teams::TeamRepository> repository = ref.watch(teams::teamRepositoryProvider);
        auto value = std::make_shared<StreamValue<std::vector<db::Team>>>(std::vector<db::Team>{});
        auto watch = std::make_shared<InboxTeamsWatch>();
        ref.onDispose([watch] {
            watch->shared = {};
            watch->teams = {};
        });
        // Weak, so that a callback running after the value is gone returns early, and no callback
        // prolongs its life.
        const std::weak_ptr<StreamValue<std::vector<db::Team>>> weak = value;
        const std::weak_ptr<InboxTeamsWatch> weakWatch = watch;
        auto follow = [weak, weakWatch, repository](const std::optional<std::vector<db::Matche>>& matches) {
            const auto target = weak.lock();
            const auto current = weakWatch.lock();
            if (!target || !current) {
                return;
            }
            std::set<std::string> ids = matches ? sidesOf(*matches) : std::set<std::string>{};
            if (current->started && ids == current->ids) {
                return;
            }
            current->started = true;
            current->ids = ids;
            // The old watch goes before the new one starts, so teams of the former ids cannot
            // overwrite the new list.
            current->teams = {};
            if (ids.empty()) {
                target->publish(std::vector<db::Team>{});
                return;
            }
            current->teams = repository->watchByIds(ids).listen(
                [weak](const std::vector<db::Team>& teams) {
                    if (const auto alive = weak.lock()) {
                        alive->publish(teams);
                    }
                },
                [](const std::exception_ptr& error) {
                    qWarning("Reading the shared matches' teams failed: %s", describeError(error).c_str());
                });
        };
        watch->shared = shared->listen(follow);
        // Handles the state that is already there; should `listen` report it too, the `started`
        // and `ids` check makes the second run do nothing.
        follow(shared->state());
        return value;
    });

}  // namespace corvane::sharing
