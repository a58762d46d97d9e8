/*
 * Answers the workspace's questions about a match from local data alone: access comes from the
 * tactics' own-workspace rule, availability from the presence of the local row, and the comment
 * thread is neither pulled nor counted. The provider at the end builds this default around the
 * watched match repository.
 */
#include "features/matches/presentation/workspace/match_workspace_ports.h"

#include "features/matches/data/match_repository.h"

namespace corvane::matches {

namespace {

/// The availability of a match from its local row.
class PresenceAvailability final : public Observable<MatchContentAvailability> {
public:
    // Reports pending until the stream delivers its first value, and again for any presence that
    // is neither present nor deleted. The listener writes into this object.
    explicit PresenceAvailability(const Stream<MatchPresence>& presence)
        : Observable<MatchContentAvailability>(MatchContentAvailability::pending) {
        _subscription = presence.listen([this](const MatchPresence& value) {
            set(value == MatchPresence::present   ? MatchContentAvailability::available
                : value == MatchPresence::deleted ? MatchContentAvailability::removed
                                                  : MatchContentAvailability::pending);
        });
    }

private:
    Subscription _subscription;
};

class OwnWorkspaceMatchContent final : public MatchWorkspaceContent {
public:
    explicit OwnWorkspaceMatchContent(std::shared_ptr<MatchRepository> repository)
        : _repository(std::move(repository)) {}

    MatchContentAccess accessFor(const std::string&, const std::optional<std::string>& matchWorkspaceId,
                                 const WorkspaceAccess& workspace, bool signedIn) override {
        return tactics::ownWorkspaceAccess(matchWorkspaceId, workspace, signedIn);
    }
    QFuture<void> pullThread(const std::string&) override { return QtFuture::makeReadyFuture(); }
    // One observable serves all match ids; nothing here changes it, so it stays at zero.
    Observable<std::int64_t>& unreadCount(const std::string&) override { return _none; }
    std::shared_ptr<Observable<MatchContentAvailability>> availability(const std::string& matchId) override {
        // Each call creates a new observable with a subscription of its own, so callers should
        // keep the one they got.
        return std::make_shared<PresenceAvailability>(_repository->watchPresence(matchId));
    }

private:
    std::shared_ptr<MatchRepository> _repository;
    Observable<std::int64_t> _none{0};
};

}  // namespace

const Provider<std::shared_ptr<MatchWorkspaceContent>> matchWorkspaceContentProvider(
    "matchWorkspaceContentProvider", [](ProviderRef& ref) {
        return std::shared_ptr<MatchWorkspaceContent>(
            std::make_shared<OwnWorkspaceMatchContent>(ref.watch(matchRepositoryProvider)));
    });

}  // namespace corvane::matches
