/*
 * Exposes the match repository's streams as observable provider values and derives a match's sport
 * from them. The sport object listens to the match, its tactics and the workspace for its whole
 * life, and to a source tactic and teams whose ids come from those values. A change in one of
 * these leads back to a single recompute, which renews the second group when the ids differ and
 * then settles on a sport and on whether it is answered.
 */
#include "features/matches/data/match_providers.h"

#include <utility>
#include <QTimer>

#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/playback/tactic_clip.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::matches {

namespace match_providers_detail {

template <typename T>
std::shared_ptr<StreamValue<T>> streamOf(const Stream<T>& stream) {
    return std::make_shared<StreamValue<T>>(stream);
}

}  // namespace match_providers_detail

using match_providers_detail::streamOf;

const Provider<StreamValue<std::vector<db::Matche>>> matchesProvider("matchesProvider", [](ProviderRef& ref) {
    return streamOf(ref.watch(matchRepositoryProvider)->watchLibrary());
});

const Provider<StreamValue<MatchPrepCountMap>> matchLibraryCountsProvider(
    "matchLibraryCountsProvider",
    [](ProviderRef& ref) { return streamOf(ref.watch(matchRepositoryProvider)->watchLibraryCounts()); });

const ProviderFamily<StreamValue<std::optional<db::Matche>>, std::string> matchByIdProvider(
    "matchByIdProvider", [](ProviderRef& ref, const std::string& matchId) {
        return streamOf(ref.watch(matchRepositoryProvider)->watchById(matchId));
    });

const ProviderFamily<StreamValue<std::vector<db::MatchTactic>>, std::string> matchTacticsProvider(
    "matchTacticsProvider", [](ProviderRef& ref, const std::string& matchId) {
        return streamOf(ref.watch(matchRepositoryProvider)->watchTactics(matchId));
    });

const ProviderFamily<StreamValue<std::vector<db::MatchAssignment>>, std::string> matchWideAssignmentsProvider(
    "matchWideAssignmentsProvider", [](ProviderRef& ref, const std::string& matchId) {
        return streamOf(ref.watch(matchRepositoryProvider)->watchAssignmentsForMatch(matchId));
    });

const ProviderFamily<StreamValue<std::vector<db::MatchSlot>>, std::string> matchSlotsProvider(
    "matchSlotsProvider", [](ProviderRef& ref, const std::string& matchTacticId) {
        return streamOf(ref.watch(matchRepositoryProvider)->watchSlots(matchTacticId));
    });

const ProviderFamily<StreamValue<std::vector<db::MatchAssignment>>, std::string> matchAssignmentsProvider(
    "matchAssignmentsProvider", [](ProviderRef& ref, const std::string& matchTacticId) {
        return streamOf(ref.watch(matchRepositoryProvider)->watchAssignments(matchTacticId));
    });

// The container is kept by reference and must outlive this object. The provider subscriptions are
// taken first, so the values are held before listeners are attached to them; the last call sets
// the initial state.
MatchSportId::MatchSportId(ProviderContainer& container, std::string matchId)
    : _container(container), _matchId(std::move(matchId)) {
    const auto changed = [this](const auto&) {
        recompute();
    };
    _fixedHeld.push_back(_container.listen(matchByIdProvider(_matchId)));
    _fixedHeld.push_back(_container.listen(matchTacticsProvider(_matchId)));
    _fixed.push_back(_container.read(matchByIdProvider(_matchId))->listen(changed));
    _fixed.push_back(_container.read(matchTacticsProvider(_matchId))->listen(changed));
    _fixed.push_back(_container.read(workspaceAccessProvider)->listen(changed));
    recompute();
}

// Recomputes already queued on a timer hold a weak pointer to this flag and do nothing once it is
// false or gone.
MatchSportId::~MatchSportId() {
    *_alive = false;
}

void MatchSportId::recompute() {
    std::string fallback = _container.read(workspaceAccessProvider)->state().sportId();
    if (fallback.empty()) {
        fallback = "football";
    }
    const AsyncValue<std::optional<db::Matche>>& match =
        _container.read(matchByIdProvider(_matchId))->state();
    std::optional<std::string> sourceId;
    std::optional<std::string> homeId;
    std::optional<std::string> awayId;
    // Two levels of optional: the outer one is empty until a value has arrived, the inner one when
    // there is no such match. Both cases count as not known.
    const bool known = match.value && *match.value;
    if (known) {
        homeId = (*match.value)->homeTeamId;
        awayId = (*match.value)->awayTeamId;
        const auto& tactics = _container.read(matchTacticsProvider(_matchId))->state().value;
        // The first usable source in list order wins, and a null or empty id is passed over: with
        // ids null, "", "t7", "t9" the source is "t7".
        for (const db::MatchTactic& tactic : tactics.value_or(std::vector<db::MatchTactic>{})) {
            if (tactic.sourceTacticId && !tactic.sourceTacticId->empty()) {
                sourceId = tactic.sourceTacticId;
                break;
            }
        }
    }
    // Subscriptions are rebuilt when an id differs, not on each value, so a change of a team's
    // sport keeps the present ones. With no ids to follow the list stays empty and this block runs
    // again, at no more cost than clearing it.
    if (sourceId != _sourceId || homeId != _homeId || awayId != _awayId || _followed.empty()) {
        _followed.clear();
        std::vector<ProviderSubscription> held;
        _sourceId = sourceId;
        _homeId = homeId;
        _awayId = awayId;
        // Their listeners call back later: a provider's first value may arrive while this runs.
        const auto later = [this, weak = std::weak_ptr<bool>(_alive)](const auto&) {
            // A zero timer runs on a later turn of the event loop, when this object may already be
            // destroyed, so the flag is checked before it is touched.
            QTimer::singleShot(0, [this, weak] {
                if (auto alive = weak.lock(); alive && *alive) {
                    recompute();
                }
            });
        };
        if (sourceId) {
            held.push_back(_container.listen(tactics::tacticSportIdProvider(*sourceId)));
            _followed.push_back(_container.read(tactics::tacticSportIdProvider(*sourceId))->listen(later));
        }
        for (const auto& teamId : {homeId, awayId}) {
            if (teamId) {
                held.push_back(_container.listen(teams::teamByIdProvider(*teamId)));
                _followed.push_back(_container.read(teams::teamByIdProvider(*teamId))->listen(later));
            }
        }
        // The earlier ones go only once the new ones are held, so a value kept by both stays.
        std::swap(_followedHeld, held);
    }
    // Ends here for a match not yet loaded and also for one that does not exist, so the latter
    // stays unanswered with the workspace's sport.
    if (!known) {
        settle(fallback, false);
        return;
    }
    // A source tactic takes precedence over the teams, even while its own sport is still
    // unanswered; that state is passed on as it is.
    if (sourceId) {
        const auto& sourceSport = *_container.read(tactics::tacticSportIdProvider(*sourceId));
        settle(sourceSport.state(), sourceSport.answered());
        return;
    }
    // Gives nothing when there is no team id, when the team has not arrived or when it does not
    // exist, so the caller can try the next team.
    const auto teamSport = [&](const std::optional<std::string>& id) -> std::optional<std::string> {
        if (!id) {
            return std::nullopt;
        }
        const auto& team = _container.read(teams::teamByIdProvider(*id))->state().value;
        if (!team || !*team) {
            return std::nullopt;
        }
        return (*team)->sportId;
    };
    // Home goes before away: with no home team and an away team of "handball", "handball" is
    // resolved against the fallback. The result counts as answered even while a team is loading;
    // its arrival triggers another recompute.
    std::optional<std::string> sport = teamSport(homeId);
    if (!sport) {
        sport = teamSport(awayId);
    }
    settle(tactics::resolveTacticSport(sport ? std::optional<std::string_view>(*sport) : std::nullopt,
                                       fallback),
           true);
}

void MatchSportId::settle(const std::string& sport, bool answered) {
    // An answer alone changes no value, yet its listeners hear of it.
    const bool news = answered != std::exchange(_answered, answered);
    // With state "football", going from unanswered to answered with "football" again needs an
    // explicit publish. If the answer brings "handball" instead, the change of value carries the
    // news.
    if (news && state() == sport) {
        publish(sport);
    } else {
        set(sport);
    }
}

const ProviderFamily<MatchSportId, std::string> matchSportIdProvider(
    "matchSportIdProvider", [](ProviderRef& ref, const std::string& matchId) {
        // Watched for the dependency alone, its value being unused: a new repository makes a new
        // sport object, which then listens to the rebuilt match and tactic streams rather than the
        // earlier ones.
        ref.watch(matchRepositoryProvider);
        return std::make_shared<MatchSportId>(ref.container(), matchId);
    });

}  // namespace corvane::matches
