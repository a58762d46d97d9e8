#pragma once

// What other coaches share with the test's user: the two sharing streams the matches library reads,
// held by the test and handed to the container in place of the sharing services.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/async/stream_value.h"
#include "core/database/tables/matches_table.h"
#include "core/providers/provider_container.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane::testing {

struct SharedWithMe {
    using Matches = ::corvane::StreamValue<std::vector<db::Matche>>;
    using Inbox = sharing::StreamValue<std::vector<sharing::SharedContent>>;

    /// Fed by the test itself, never by a stream: it starts with no shared match.
    std::shared_ptr<Matches> matches = [] {
        auto made = std::make_shared<Matches>(Stream<std::vector<db::Matche>>());
        made->publish(dataOf({}));
        return made;
    }();
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>(std::vector<sharing::SharedContent>{});

    std::vector<ProviderOverride> overrides() const {
        return {sharing::sharedMatchesProvider.overrideWith([m = matches](ProviderRef&) { return m; }),
                sharing::sharedMatchInboxProvider.overrideWith([i = inbox](ProviderRef&) { return i; })};
    }
    /// The matches, each shared by Sam Reed ("sam").
    void share(std::vector<db::Matche> shared) const {
        std::vector<sharing::SharedContent> entries;
        for (const db::Matche& match : shared) {
            entries.push_back(
                {"share-" + match.id, match.id, sharing::PublicProfile{"u2", "sam", "Sam Reed"}});
        }
        matches->publish(dataOf(std::move(shared)));
        inbox->set(std::move(entries));
    }
    /// The shared matches' stream failing; the rows delivered before are kept.
    void fail(std::exception_ptr error) const {
        AsyncValue<std::vector<db::Matche>> failed;
        failed.state = AsyncValue<std::vector<db::Matche>>::State::error;
        failed.value = matches->state().value;
        failed.error = std::move(error);
        matches->publish(std::move(failed));
    }
    /// The shared matches still loading.
    void load() const { matches->publish({}); }
    static AsyncValue<std::vector<db::Matche>> dataOf(std::vector<db::Matche> rows) {
        AsyncValue<std::vector<db::Matche>> value;
        value.state = AsyncValue<std::vector<db::Matche>>::State::data;
        value.value = std::move(rows);
        return value;
    }
    /// A draft of another workspace between the two teams, last changed at `at`.
    static db::Matche match(const std::string& id, const std::string& home, const std::string& away,
                            Timestamp at) {
        db::Matche made{};
        made.id = id;
        made.workspaceId = "w2";
        made.homeTeamId = home;
        made.awayTeamId = away;
        made.status = "draft";
        made.createdAt = made.updatedAt = at;
        return made;
    }
};

}  // namespace corvane::testing
