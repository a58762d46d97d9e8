#pragma once

// The match streams in the provider container, each over the current repository (rebuilt with the
// workspace and the sync revision) and none disposed while the container lives.
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/async/stream_value.h"
#include "core/providers/provider_container.h"
#include "features/matches/data/match_repository.h"

namespace corvane::matches {

/// `watchLibrary`.
extern const Provider<StreamValue<std::vector<db::Matche>>> matchesProvider;
/// `watchLibraryCounts`.
extern const Provider<StreamValue<MatchPrepCountMap>> matchLibraryCountsProvider;
/// Keyed by match id.
extern const ProviderFamily<StreamValue<std::optional<db::Matche>>, std::string> matchByIdProvider;
extern const ProviderFamily<StreamValue<std::vector<db::MatchTactic>>, std::string> matchTacticsProvider;
extern const ProviderFamily<StreamValue<std::vector<db::MatchAssignment>>, std::string>
    matchWideAssignmentsProvider;
/// Keyed by match tactic id.
extern const ProviderFamily<StreamValue<std::vector<db::MatchSlot>>, std::string> matchSlotsProvider;
extern const ProviderFamily<StreamValue<std::vector<db::MatchAssignment>>, std::string>
    matchAssignmentsProvider;

/// A match's sport: that of its first tactic copied from a library tactic, else its teams' sport,
/// else the workspace's ("football" without one). Follows every change of what it reads.
class MatchSportId : public Observable<std::string> {
public:
    MatchSportId(ProviderContainer& container, std::string matchId);
    ~MatchSportId();
    MatchSportId(const MatchSportId&) = delete;
    MatchSportId& operator=(const MatchSportId&) = delete;

    /// The match has arrived, and so has the sport of the library tactic it takes it from: before
    /// that the value may be only the workspace's sport.
    bool answered() const { return _answered; }

private:
    void recompute();
    void settle(const std::string& sport, bool answered);

    ProviderContainer& _container;
    std::string _matchId;
    bool _answered = false;
    std::vector<Subscription> _fixed;
    /// The source tactic's and the teams' values, read again when their ids change.
    std::optional<std::string> _sourceId;
    std::optional<std::string> _homeId;
    std::optional<std::string> _awayId;
    std::vector<Subscription> _followed;
    std::vector<ProviderSubscription> _fixedHeld;
    std::vector<ProviderSubscription> _followedHeld;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

extern const ProviderFamily<MatchSportId, std::string> matchSportIdProvider;

}  // namespace corvane::matches
