#pragma once

// The values the match workspace follows, shared by the files of its state.
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream_value.h"
#include "core/providers/followed_value.h"
#include "features/matches/data/match_presentation_prefs.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/tactics/data/library_prefs/tactic_library_prefs.h"
#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"

namespace corvane::matches {

namespace detail {

/// The loaded rows of a stream value, or none while it loads.
template <typename T>
const T* workspaceLoaded(const FollowedValue<StreamValue<T>>& followed) {
    const auto* holder = followed.get();
    if (holder == nullptr || !holder->state().value) {
        return nullptr;
    }
    return &*holder->state().value;
}

template <typename T>
std::vector<T> workspaceRows(const FollowedValue<StreamValue<std::vector<T>>>& followed) {
    const auto* rows = workspaceLoaded(followed);
    return rows ? *rows : std::vector<T>{};
}

/// The same for a stream whose rows are shared: the rows themselves are not copied.
template <typename T>
SharedRows<T> workspaceRows(const FollowedValue<StreamValue<SharedRows<T>>>& followed) {
    const auto* rows = workspaceLoaded(followed);
    return rows ? *rows : SharedRows<T>{};
}

/// The first value of a stream provider, held until it arrives; fails with the stream's error.
template <typename T>
QFuture<T> firstStreamValue(ProviderContainer& container, const Provider<StreamValue<T>>& provider) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    auto value = container.read(provider);
    if (value->state().value) {
        promise->addResult(*value->state().value);
        promise->finish();
        return promise->future();
    }
    struct Held {
        ProviderSubscription provider;
        Subscription listening;
    };
    // Every copy of the listener shares the slot; emptying it ends the subscription and with it the
    // listener, so nothing is kept once the value has come.
    auto slot = std::make_shared<std::shared_ptr<Held>>(std::make_shared<Held>());
    Held& held = **slot;
    held.provider = container.listen(provider);
    held.listening = value->listen([promise, slot](const AsyncValue<T>& next) {
        if (!*slot || !(next.value || next.hasError())) {
            return;
        }
        if (next.value) {
            promise->addResult(*next.value);
        } else {
            promise->setException(next.error);
        }
        promise->finish();
        // Dropped after the listener returns: the subscription must not end inside its own call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [gone = std::exchange(*slot, nullptr)] {}, Qt::QueuedConnection);
    });
    return promise->future();
}

}  // namespace detail

struct MatchWorkspaceState::Watches {
    FollowedValue<WorkspaceAccessNotifier> access;
    FollowedValue<Observable<StartupSession>> session;
    FollowedValue<StreamValue<std::optional<db::Matche>>> match;
    FollowedValue<StreamValue<std::vector<db::MatchTactic>>> tactics;
    FollowedValue<StreamValue<std::vector<db::MatchAssignment>>> matchAssignments;
    FollowedValue<teams::ResolvedTeam> homeClub;
    FollowedValue<MatchPresentationPrefsController> prefs;
    FollowedValue<tactics::TacticPlaybackSpeedController> speed;
    ProviderSubscription contentHeld;
    std::shared_ptr<MatchWorkspaceContent> content;
    Subscription unreadListening;
    std::shared_ptr<Observable<MatchContentAvailability>> availability;
    Subscription availabilityListening;
    FollowedValue<MatchSportId> matchSport;
    ProviderSubscription fieldViewsHeld;
    std::shared_ptr<tactics::EditorFieldViews> fieldViews;
    std::vector<db::FieldView> views;
    Subscription viewsListening;
    std::optional<std::string> workspaceId;
    FollowedValue<StreamValue<SharedRows<db::Tactic>>> workspaceTactics;

    // Followed again when what they are keyed by changes.
    std::optional<std::string> shownId;
    FollowedValue<StreamValue<std::vector<db::MatchSlot>>> slots;
    FollowedValue<StreamValue<std::vector<db::MatchAssignment>>> assignments;
    std::optional<std::string> sourceId;
    FollowedValue<StreamValue<std::optional<db::Tactic>>> source;
    FollowedValue<StreamValue<std::vector<db::TacticPlacement>>> placements;
    FollowedValue<StreamValue<std::vector<db::TacticFrame>>> frames;
    FollowedValue<StreamValue<std::vector<db::TacticFramePose>>> poses;
    FollowedValue<StreamValue<std::vector<db::TacticAction>>> arrows;
    FollowedValue<StreamValue<std::vector<db::TacticNote>>> notes;
    // The catalog picker's library, while it is open.
    std::optional<std::string> catalogWorkspaceId;
    FollowedValue<StreamValue<SharedRows<tactics::TacticLibraryRow>>> catalogTactics;
    FollowedValue<StreamValue<std::map<std::string, std::int64_t>>> catalogUsage;
    FollowedValue<tactics::TacticLibraryPrefsController> catalogPrefs;
    FollowedValue<StreamValue<std::vector<db::FieldView>>> catalogViews;
    std::optional<std::string> ownTeamId;
    std::optional<std::string> opponentTeamId;
    FollowedValue<StreamValue<std::optional<db::Team>>> ownTeam;
    FollowedValue<StreamValue<std::optional<db::Team>>> opponentTeam;
    FollowedValue<StreamValue<std::vector<db::Player>>> ownRoster;
    FollowedValue<StreamValue<std::vector<db::Player>>> opponentRoster;
};

}  // namespace corvane::matches
