/*
 * Builds the sharing repositories for the user of the session and turns their streams into the
 * observables that the providers return. Each repository provider takes its sources through
 * `sourcesOf`, which also arranges for that provider to be invalidated when the user or the sync
 * revision changes. Most stream providers pass a repository's stream to `listenInto` by way of
 * `streamValue` or `latestOf`, while derived ones recompute from the current states of the
 * observables they listen to. Subscriptions sit in a holder that a dispose callback empties, and
 * callbacks that write a result hold it weakly.
 */
#include "features/sharing/data/sharing_providers.h"

#include <QTimer>
#include <QtGlobal>

#include "core/errors/error_text.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/matches/domain/match_library.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::sharing {

namespace {

/// Subscriptions that end with the provider's value.
struct SharingHeld {
    std::vector<Subscription> subscriptions;
};

// The dispose callback shares ownership of the holder, so the subscriptions outlast the provider
// function that made them and end with its build. Callers may add subscriptions after this call,
// because the callback clears whatever the holder contains when it runs.
std::shared_ptr<SharingHeld> holdSharing(ProviderRef& ref) {
    auto held = std::make_shared<SharingHeld>();
    ref.onDispose([held] { held->subscriptions.clear(); });
    return held;
}

/// Invalidates `provider` on the next turn of the event loop when the session's user changes or the
/// revision is raised; the user id of this build.
template <typename T>
std::optional<std::string> rebuildOnUserOrRevision(ProviderRef& ref, const Provider<T>& provider) {
    const std::shared_ptr<SessionNotifier> session = ref.watch(sessionProvider);
    const std::shared_ptr<SyncRevision> revision = ref.watch(syncRevisionProvider);
    const std::optional<std::string> userId = session->state().userId();
    auto held = holdSharing(ref);
    // Two guards for a rebuild that is already posted: the flag turns false when this build is
    // disposed, and the weak pointer fails once nothing owns the flag. Either one makes a late
    // timer do nothing, and `container` is used only after both have passed.
    auto alive = std::make_shared<bool>(true);
    ref.onDispose([alive] { *alive = false; });
    ProviderContainer* container = &ref.container();
    // `provider` is captured by reference and must outlive the listeners and timers; the callers
    // pass providers of namespace scope.
    auto rebuild = [container, &provider, weak = std::weak_ptr<bool>(alive)] {
        // The zero timer lets the notifying callback return first. Invalidating from inside it
        // could dispose this build, and with it the subscription whose callback is still running.
        QTimer::singleShot(0, [container, &provider, weak] {
            if (auto still = weak.lock(); still && *still) {
                container->invalidate(provider);
            }
        });
    };
    held->subscriptions.push_back(session->listen([userId, rebuild](const SessionState& next) {
        // Compared with the id this build was made for: after a build for "u1", a state that still
        // has "u1" is ignored, while "u2" or no user rebuilds.
        if (next.userId() != userId) {
            rebuild();
        }
    }));
    // The reported number is not looked at: a report of the revision rebuilds even when the user
    // is the same.
    held->subscriptions.push_back(revision->listen([rebuild](const std::int64_t&) { rebuild(); }));
    return userId;
}

/// The container's backend client, database and profiles, with the user of this build.
template <typename T>
SharingSources sourcesOf(ProviderRef& ref, const Provider<T>& provider) {
    SharingSources sources;
    // The provider's value is itself a pointer to the client pointer. The outer one is
    // dereferenced unchecked; the inner one may be null, which is local mode.
    sources.client = *ref.watch(supabaseClientProvider);
    sources.database = ref.watch(appDatabaseProvider);
    sources.profiles = ref.watch(profileRepositoryProvider);
    sources.userId = rebuildOnUserOrRevision(ref, provider);
    // `clock` is left alone and stays the system clock of the struct's default.
    return sources;
}

/// Hands each value of the stream to the observable: `set` for values compared, `publish` for lists,
/// whose every report is news.
template <typename T, typename Target, typename Apply>
std::shared_ptr<Target> listenInto(ProviderRef& ref, Stream<T> stream, std::shared_ptr<Target> target,
                                   const char* what, Apply apply) {
    auto held = holdSharing(ref);
    // The subscription must not keep the result alive, so a value that arrives after the last
    // owner has let go is dropped.
    std::weak_ptr<Target> weak = target;
    held->subscriptions.push_back(stream.listen(
        [weak, apply](const T& next) {
            if (auto alive = weak.lock()) {
                apply(*alive, next);
            }
        },
        [what](const std::exception_ptr& error) {
            // A failure is only logged and the target keeps its last value, so a `StreamValue`
            // without a first value stays at none. `what` is kept as a bare pointer and must
            // outlive the subscription, as the callers' string literals do. It begins the log
            // line, as in "Counting unread comments failed: ...".
            qWarning("%s failed: %s", what, describeError(error).c_str());
        }));
    return target;
}

// Starts at none, so a watcher can tell a list that has not loaded from one that loaded empty.
template <typename T>
std::shared_ptr<StreamValue<T>> streamValue(ProviderRef& ref, Stream<T> stream, const char* what) {
    return listenInto(ref, std::move(stream), std::make_shared<StreamValue<T>>(std::nullopt), what,
                      [](StreamValue<T>& value, const T& next) { value.publish(next); });
}

// Starts at `initial`, so watchers have a plain value at once but cannot tell it from a reported
// one: an unread count of 0 may mean that nothing has been counted yet.
template <typename T>
std::shared_ptr<Observable<T>> latestOf(ProviderRef& ref, Stream<T> stream, T initial, const char* what) {
    return listenInto(ref, std::move(stream), std::make_shared<Observable<T>>(initial), what,
                      [](Observable<T>& value, const T& next) { value.set(next); });
}

}  // namespace

// A match with id "m1" gives "match:m1". The kind is part of the text, so a tactic and a match
// with the same id stay apart.
std::string providerArgumentKey(const ContentKey& key) {
    return wireName(key.type) + ":" + key.id;
}

// Tactic "t1" in workspace "w1" gives "tactic:t1@w1", and "tactic:t1@" while its workspace is
// unknown, so the two stages of loading have different keys.
std::string providerArgumentKey(const ContentAccessKey& key) {
    return wireName(key.type) + ":" + key.id + "@" + key.workspaceId.value_or("");
}

// The provider names itself to `sourcesOf`, since it is the one to invalidate when the user or
// revision changes. The repository is made without a signed-in user too, with `userId` none.
const Provider<ShareRepository> shareRepositoryProvider("shareRepositoryProvider", [](ProviderRef& ref) {
    return std::make_shared<ShareRepository>(sourcesOf(ref, shareRepositoryProvider));
});

const Provider<ContentNotificationRepository> contentNotificationRepositoryProvider(
    "contentNotificationRepositoryProvider", [](ProviderRef& ref) {
        return std::make_shared<ContentNotificationRepository>(
            sourcesOf(ref, contentNotificationRepositoryProvider));
    });

const Provider<CommentRepository> commentRepositoryProvider(
    "commentRepositoryProvider", [](ProviderRef& ref) {
        CommentRepository::Options options;
        // Assigns only the `SharingSources` part of the options; the fields that `Options` adds
        // keep their defaults, apart from `notifications` set below.
        static_cast<SharingSources&>(options) = sourcesOf(ref, commentRepositoryProvider);
        options.notifications = ref.watch(contentNotificationRepositoryProvider);
        return std::make_shared<CommentRepository>(std::move(options));
    });

const ProviderFamily<StreamValue<std::vector<db::ContentShare>>, ContentKey> itemSharesProvider(
    "itemSharesProvider", [](ProviderRef& ref, const ContentKey& key) {
        return streamValue(ref, ref.watch(shareRepositoryProvider)->watchItemShares(key.id, key.type),
                           "Reading an item's shares");
    });

const ProviderFamily<Observable<ContentAccess>, ContentAccessKey> contentAccessProvider(
    "contentAccessProvider", [](ProviderRef& ref, const ContentAccessKey& key) {
        const std::optional<std::string> userId = ref.watch(sessionProvider)->state().userId();
        auto access = std::make_shared<Observable<ContentAccess>>(ContentAccess::none());
        // `resolve` below dereferences `userId`, so it may only be made once this check has
        // passed.
        if (!userId) {
            return access;
        }
        const std::shared_ptr<WorkspaceAccessNotifier> workspace = ref.watch(workspaceAccessProvider);
        const auto shares = ref.watch(itemSharesProvider(ContentKey{key.id, key.type}));
        // Reads the current state of both sources at each call, whichever of them reported. Shares
        // that have not loaded count as an empty list, so access through a workspace shows at once
        // and access through a share only after the first read.
        const auto resolve = [workspace, shares, key, userId] {
            return resolveAccess(shares->state().value_or(std::vector<db::ContentShare>{}), key.workspaceId,
                                 *userId, workspace->state());
        };
        // Set before listening, so the returned observable already holds the answer for the
        // current states.
        access->set(resolve());
        auto held = holdSharing(ref);
        std::weak_ptr<Observable<ContentAccess>> weak = access;
        const auto update = [weak, resolve] {
            if (auto target = weak.lock()) {
                target->set(resolve());
            }
        };
        held->subscriptions.push_back(workspace->listen([update](const auto&) { update(); }));
        held->subscriptions.push_back(shares->listen([update](const auto&) { update(); }));
        return access;
    });

const Provider<StreamValue<std::vector<db::Tactic>>> sharedTacticsProvider(
    "sharedTacticsProvider", [](ProviderRef& ref) {
        // Watched for the dependency alone; the value is not used.
        ref.watch(sessionProvider);
        return streamValue(ref, ref.watch(shareRepositoryProvider)->watchInboxTactics(),
                           "Reading shared tactics");
    });

// `corvane::StreamValue` is a different template from the unqualified `StreamValue` of this
// namespace. It takes the stream itself, and its state is an `AsyncValue`, whose `value` is tested
// before use in `inboxMatchTeamsProvider`. Dropping the qualifier would change the type.
const Provider<corvane::StreamValue<std::vector<db::Matche>>> sharedMatchesProvider(
    "sharedMatchesProvider", [](ProviderRef& ref) {
        ref.watch(sessionProvider);
        // Its error is kept for the shared pane, which shows it in place of the list.
        return std::make_shared<corvane::StreamValue<std::vector<db::Matche>>>(
            ref.watch(shareRepositoryProvider)->watchInboxMatches());
    });

const Provider<StreamValue<std::vector<SharedContent>>> sharedTacticInboxProvider(
    "sharedTacticInboxProvider", [](ProviderRef& ref) {
        ref.watch(sessionProvider);
        return streamValue(ref, ref.watch(shareRepositoryProvider)->watchInbox(ContentEntityType::tactic),
                           "Reading the shared tactics' inbox");
    });

const Provider<StreamValue<std::vector<SharedContent>>> sharedMatchInboxProvider(
    "sharedMatchInboxProvider", [](ProviderRef& ref) {
        ref.watch(sessionProvider);
        return streamValue(ref, ref.watch(shareRepositoryProvider)->watchInbox(ContentEntityType::match),
                           "Reading the shared matches' inbox");
    });

const ProviderFamily<StreamValue<std::vector<SharedContent>>, ContentKey> outgoingSharesProvider(
    "outgoingSharesProvider", [](ProviderRef& ref, const ContentKey& key) {
        return streamValue(ref, ref.watch(shareRepositoryProvider)->watchOutgoing(key.id, key.type),
                           "Reading who has access");
    });

const Provider<StreamValue<std::vector<db::Team>>> inboxMatchTeamsProvider(
    "inboxMatchTeamsProvider", [](ProviderRef& ref) {
        const auto matches = ref.watch(sharedMatchesProvider);
        const auto teams = ref.watch(teams::teamRepositoryProvider);
        auto result = std::make_shared<StreamValue<std::vector<db::Team>>>(std::vector<db::Team>{});
        // The teams' query follows the set of ids; a new list of the same teams keeps it.
        struct Following {
            // None until the first call of `follow`. An empty set differs from none, so the first
            // call starts a query even when no match is shared.
            std::optional<std::set<std::string>> ids;
            Subscription teams;
        };
        auto following = std::make_shared<Following>();
        std::weak_ptr<StreamValue<std::vector<db::Team>>> weak = result;
        const auto follow = [following, teams, weak](const AsyncValue<std::vector<db::Matche>>& shared) {
            std::set<std::string> ids = shared.value ? matches::MatchLibrary::involvedTeamIds(*shared.value)
                                                     : std::set<std::string>{};
            // With teams {a, b} followed, another list of matches between a and b returns here and
            // the running query stays; a match that brings in c replaces it with one for {a, b,
            // c}. A state without a value counts as the empty set.
            if (following->ids == ids) {
                return;
            }
            following->ids = ids;
            following->teams = teams->watchByIds(ids).listen(
                [weak](const std::vector<db::Team>& rows) {
                    if (auto target = weak.lock()) {
                        target->publish(rows);
                    }
                },
                [](const std::exception_ptr& error) {
                    qWarning("Reading the shared matches' teams failed: %s", describeError(error).c_str());
                });
        };
        // Follows the present state first, so matches that have already loaded get their teams
        // without waiting for another report.
        follow(matches->state());
        auto held = holdSharing(ref);
        held->subscriptions.push_back(matches->listen(follow));
        // The teams' subscription is replaced as the ids change and is not in `held`, so it needs
        // its own cancel.
        ref.onDispose([following] { following->teams.cancel(); });
        return result;
    });

const ProviderFamily<StreamValue<std::vector<ContentComment>>, ContentKey> contentCommentsProvider(
    "contentCommentsProvider", [](ProviderRef& ref, const ContentKey& key) {
        return streamValue(ref, ref.watch(commentRepositoryProvider)->watchThread(key.id, key.type),
                           "Reading a comment thread");
    });

const ProviderFamily<Observable<int>, ContentKey> contentUnreadCommentCountProvider(
    "contentUnreadCommentCountProvider", [](ProviderRef& ref, const ContentKey& key) {
        return latestOf(ref, ref.watch(commentRepositoryProvider)->watchUnreadCount(key.id, key.type), 0,
                        "Counting unread comments");
    });

const Provider<StreamValue<std::vector<ContentNotification>>> contentNotificationInboxProvider(
    "contentNotificationInboxProvider", [](ProviderRef& ref) {
        ref.watch(sessionProvider);
        return streamValue(ref, ref.watch(contentNotificationRepositoryProvider)->watchInbox(),
                           "Reading the notifications");
    });

const Provider<Observable<int>> contentNotificationUnreadCountProvider(
    "contentNotificationUnreadCountProvider", [](ProviderRef& ref) {
        ref.watch(sessionProvider);
        return latestOf(ref, ref.watch(contentNotificationRepositoryProvider)->watchUnreadCount(), 0,
                        "Counting unread notifications");
    });

// The table name comes from one of two constants and the id is bound as a parameter. `reads` has
// to name the table that the query reads, because `watch` is told its dependency only through it.
// The callback owns copies of the text and the id, since it outlives this call.
Stream<ContentPresence> watchContentPresence(const std::shared_ptr<AppDatabase>& database, ContentKey key) {
    const bool match = key.type == ContentEntityType::match;
    const std::string sql =
        std::string("SELECT deleted_at FROM ") + (match ? "matches" : "tactics") + " WHERE id = ?";
    const db::TableSet reads = match ? db::tablesOf<db::MatchesTable>() : db::tablesOf<db::TacticsTable>();
    return database->watch(reads, [sql, id = key.id](db::DatabaseSession& s) {
        const std::vector<db::ResultRow> rows = s.customSelect(sql, {id});
        if (rows.empty()) {
            return ContentPresence::missing;
        }
        return rows.front().isNull("deleted_at") ? ContentPresence::present : ContentPresence::deleted;
    });
}

// Until the first read the row counts as missing, which `availabilityOf` turns into pending rather
// than removed.
const ProviderFamily<Observable<ContentPresence>, ContentKey> contentPresenceProvider(
    "contentPresenceProvider", [](ProviderRef& ref, const ContentKey& key) {
        return latestOf(ref, watchContentPresence(ref.watch(appDatabaseProvider), key),
                        ContentPresence::missing, "Reading an item's presence");
    });

const ProviderFamily<Observable<bool>, ContentKey> contentTargetRemovedProvider(
    "contentTargetRemovedProvider", [](ProviderRef& ref, const ContentKey& key) {
        return latestOf(
            ref, ref.watch(contentNotificationRepositoryProvider)->watchTargetRemoved(key.id, key.type),
            false, "Reading an item's removal mark");
    });

const ProviderFamily<Observable<ContentAvailability>, ContentKey> contentAvailabilityProvider(
    "contentAvailabilityProvider", [](ProviderRef& ref, const ContentKey& key) {
        const auto presence = ref.watch(contentPresenceProvider(key));
        const auto removed = ref.watch(contentTargetRemovedProvider(key));
        // Takes both current states at each call. With no removal mark and a missing row it gives
        // pending, once the row is present available, and when the mark turns true removed,
        // whatever the row says.
        const auto compute = [presence, removed] {
            return availabilityOf(removed->state(), presence->state());
        };
        auto availability = std::make_shared<Observable<ContentAvailability>>(compute());
        auto held = holdSharing(ref);
        std::weak_ptr<Observable<ContentAvailability>> weak = availability;
        const auto update = [weak, compute] {
            if (auto target = weak.lock()) {
                target->set(compute());
            }
        };
        held->subscriptions.push_back(presence->listen([update](const auto&) { update(); }));
        held->subscriptions.push_back(removed->listen([update](const auto&) { update(); }));
        return availability;
    });

}  // namespace corvane::sharing
