/*
 * Shared-item data is brought to the tactic editor and the match workspace through three thin
 * adapters over one follower. An adapter adds the entity type to an id and passes the call on; the
 * follower looks up or creates the item's record, which follows the sharing providers and holds
 * their latest values. Records are kept as long as the follower, so screens that ask about the
 * same item share one set of values and may hold on to what they were given. The overrides at the
 * end put the adapters in place of the screens' own providers.
 */
#include "app/sharing/sharing_wiring.h"

#include <QtGlobal>
#include <map>
#include <memory>
#include <string>

#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/providers/followed_value.h"
#include "features/authentication/data/session_provider.h"
#include "features/matches/presentation/workspace/match_workspace_ports.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/sharing/domain/content_access.h"
#include "features/tactics/presentation/editor/editor_ports.h"

namespace corvane {

namespace sharing_wiring_detail {

using sharing::ContentAvailability;
using sharing::ContentEntityType;
using sharing::ContentKey;

// Copied field by field, so a permission added to `ContentAccess` reaches the screens only once it
// is added here too. The match workspace's access goes through this function as well.
tactics::EditorContentAccess editorAccessOf(const sharing::ContentAccess& access) {
    tactics::EditorContentAccess out;
    out.canView = access.canView;
    out.canComment = access.canComment;
    out.canEdit = access.canEdit;
    out.canShare = access.canShare;
    out.viaShare = access.viaShare;
    out.shareId = access.shareId;
    return out;
}

/// Pull failures of a thread go to the log: the screens poll again soon.
QFuture<void> pullThreadQuietly(std::shared_ptr<sharing::CommentRepository> comments, std::string id,
                                ContentEntityType type) {
    // The catch covers the whole wait, so a failed pull still ends the returned future normally
    // and callers cannot tell it from a successful one. The repository and id are taken by value
    // because the coroutine may outlive the call that started it.
    try {
        co_await awaitFuture(comments->pullThread(std::move(id), type));
    } catch (...) {
        qWarning("Pulling a comment thread failed: %s", describeError(std::current_exception()).c_str());
    }
}

/// The sharing providers of the items the screens asked about, followed for the container's life
/// (an item's shares and unread count change with every pull, and a screen opened again reads them
/// at once).
class SharedContentFollower {
public:
    explicit SharedContentFollower(ProviderContainer& container) : _container(container) {}

    // Computed anew on each call from the current user and the latest shares; nothing is cached,
    // so a caller has to ask again after a change. Shares that have not arrived count as an empty
    // list, which means access may widen once they do.
    sharing::ContentAccess accessFor(const ContentKey& key, const std::optional<std::string>& workspaceId,
                                     const WorkspaceAccess& workspace, bool signedIn) {
        // Returning before `itemOf` means that a signed-out user or an empty id starts no
        // following of shares.
        if (!signedIn || key.id.empty()) {
            return sharing::ContentAccess::none();
        }
        const std::optional<std::string> userId = _container.read(sessionProvider)->state().userId();
        Item& item = itemOf(key);
        const auto* shares = item.shares.get();
        return sharing::resolveAccess(shares->state().value_or(std::vector<db::ContentShare>{}), workspaceId,
                                      userId.value_or(""), workspace);
    }

    // The reference points into the item's record and stays valid while the follower lives, since
    // records are never removed. For an empty id it stays at 0.
    Observable<std::int64_t>& unreadCount(const ContentKey& key) { return itemOf(key).unread; }

    // An empty id gives a finished future, so callers can wait on the result without a special
    // case.
    QFuture<void> pullThread(const ContentKey& key) {
        if (key.id.empty()) {
            return QtFuture::makeReadyFuture();
        }
        return pullThreadQuietly(_container.read(sharing::commentRepositoryProvider), key.id, key.type);
    }

    // Availability is followed only from the first request on, unlike shares and unread count,
    // which start with the record. Later requests get the same observable. An empty id stays
    // pending, as there is no item to ask about.
    std::shared_ptr<Observable<tactics::EditorContentAvailability>> availability(const ContentKey& key) {
        Item& item = itemOf(key);
        if (!item.availability) {
            // The observable has to exist before `follow`, because the callback writes through
            // this pointer.
            item.availability = std::make_shared<Observable<tactics::EditorContentAvailability>>(
                tactics::EditorContentAvailability::pending);
            if (key.id.empty()) {
                return item.availability;
            }
            item.availabilitySource.follow(_container, sharing::contentAvailabilityProvider(key),
                                           [&item] { item.updateAvailability(); });
            // Takes over the value the source already holds, so the caller need not wait for the
            // next change to leave pending.
            item.updateAvailability();
        }
        return item.availability;
    }

private:
    // One item's followed sources beside the observables given to the screens. Callbacks capture
    // the record's address, so it must not be moved or copied once following has begun.
    struct Item {
        FollowedValue<sharing::StreamValue<std::vector<db::ContentShare>>> shares;
        FollowedValue<Observable<int>> unreadSource;
        Observable<std::int64_t> unread{0};
        FollowedValue<Observable<ContentAvailability>> availabilitySource;
        std::shared_ptr<Observable<tactics::EditorContentAvailability>> availability;

        // Widens the provider's int to the 64-bit count the screens expect, and reads 0 while no
        // source is followed.
        void updateUnread() { unread.set(unreadSource.get() ? unreadSource.get()->state() : 0); }
        void updateAvailability() {
            if (availabilitySource.get()) {
                availability->set(availabilitySource.get()->state());
            }
        }
    };

    // Finds the record for a key or creates it and starts following. The name comes from the whole
    // key, so it is the key's text form, not the bare id, that decides whether two requests share
    // a record.
    Item& itemOf(const ContentKey& key) {
        const std::string name = sharing::providerArgumentKey(key);
        auto found = _items.find(name);
        if (found != _items.end()) {
            return *found->second;
        }
        // Allocated on its own so that `made` keeps its address when the pointer moves into the
        // map; the callback below captures that address before the insertion.
        auto item = std::make_unique<Item>();
        Item& made = *item;
        // A screen's first build may come before its item's id: nothing is asked about no item.
        if (key.id.empty()) {
            return *_items.emplace(name, std::move(item)).first->second;
        }
        // The callback is empty because `accessFor` reads the shares on demand; a change of shares
        // alone notifies nobody through this record.
        made.shares.follow(_container, sharing::itemSharesProvider(key), [] {});
        made.unreadSource.follow(_container, sharing::contentUnreadCommentCountProvider(key),
                                 [&made] { made.updateUnread(); });
        made.updateUnread();
        return *_items.emplace(name, std::move(item)).first->second;
    }

    ProviderContainer& _container;
    std::map<std::string, std::unique_ptr<Item>> _items;
};

// Holds no state of its own, so several instances over one follower behave alike.
class SharedTacticSharing final : public tactics::EditorSharing {
public:
    explicit SharedTacticSharing(std::shared_ptr<SharedContentFollower> follower)
        : _follower(std::move(follower)) {}

    tactics::EditorContentAccess accessFor(const std::string& tacticId,
                                           const std::optional<std::string>& tacticWorkspaceId,
                                           const WorkspaceAccess& workspace, bool signedIn) override {
        return editorAccessOf(_follower->accessFor(ContentKey{tacticId, ContentEntityType::tactic},
                                                   tacticWorkspaceId, workspace, signedIn));
    }
    std::shared_ptr<Observable<tactics::EditorContentAvailability>> availability(
        const std::string& tacticId) override {
        return _follower->availability(ContentKey{tacticId, ContentEntityType::tactic});
    }

private:
    std::shared_ptr<SharedContentFollower> _follower;
};

class SharedTacticComments final : public tactics::EditorComments {
public:
    explicit SharedTacticComments(std::shared_ptr<SharedContentFollower> follower)
        : _follower(std::move(follower)) {}

    // The future also finishes normally when the pull failed, so its end does not prove that new
    // comments arrived.
    QFuture<void> pullThread(const std::string& tacticId) override {
        return _follower->pullThread(ContentKey{tacticId, ContentEntityType::tactic});
    }
    Observable<std::int64_t>& unreadCount(const std::string& tacticId) override {
        return _follower->unreadCount(ContentKey{tacticId, ContentEntityType::tactic});
    }

private:
    std::shared_ptr<SharedContentFollower> _follower;
};

// Covers in one class what the editor splits between two. The entity type `match` keeps a match
// apart from a tactic in the key.
class SharedMatchContent final : public matches::MatchWorkspaceContent {
public:
    explicit SharedMatchContent(std::shared_ptr<SharedContentFollower> follower)
        : _follower(std::move(follower)) {}

    matches::MatchContentAccess accessFor(const std::string& matchId,
                                          const std::optional<std::string>& matchWorkspaceId,
                                          const WorkspaceAccess& workspace, bool signedIn) override {
        return editorAccessOf(_follower->accessFor(ContentKey{matchId, ContentEntityType::match},
                                                   matchWorkspaceId, workspace, signedIn));
    }
    QFuture<void> pullThread(const std::string& matchId) override {
        return _follower->pullThread(ContentKey{matchId, ContentEntityType::match});
    }
    Observable<std::int64_t>& unreadCount(const std::string& matchId) override {
        return _follower->unreadCount(ContentKey{matchId, ContentEntityType::match});
    }
    std::shared_ptr<Observable<matches::MatchContentAvailability>> availability(
        const std::string& matchId) override {
        return _follower->availability(ContentKey{matchId, ContentEntityType::match});
    }

private:
    std::shared_ptr<SharedContentFollower> _follower;
};

/// One follower for the three seams, so the editor and the match workspace read the same values.
const Provider<SharedContentFollower> sharedContentFollowerProvider(
    "sharedContentFollowerProvider",
    [](ProviderRef& ref) { return std::make_shared<SharedContentFollower>(ref.container()); });

}  // namespace sharing_wiring_detail

using namespace sharing_wiring_detail;

// Each result is converted to its interface pointer explicitly, since the lambda's return type is
// deduced and would otherwise be the concrete adapter's. Watching one follower provider gives the
// three adapters the same records.
std::vector<ProviderOverride> sharingWiringOverrides() {
    return {
        tactics::editorSharingProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<tactics::EditorSharing>(
                std::make_shared<SharedTacticSharing>(ref.watch(sharedContentFollowerProvider)));
        }),
        tactics::editorCommentsProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<tactics::EditorComments>(
                std::make_shared<SharedTacticComments>(ref.watch(sharedContentFollowerProvider)));
        }),
        matches::matchWorkspaceContentProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<matches::MatchWorkspaceContent>(
                std::make_shared<SharedMatchContent>(ref.watch(sharedContentFollowerProvider)));
        }),
    };
}

}  // namespace corvane
