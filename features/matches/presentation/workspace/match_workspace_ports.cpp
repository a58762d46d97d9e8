#include "features/matches/presentation/workspace/match_workspace_ports.h"

namespace corvane::matches {

namespace {

class OwnWorkspaceMatchContent final : public MatchWorkspaceContent {
public:
    MatchContentAccess accessFor(const std::string&, const std::optional<std::string>& matchWorkspaceId,
                                 const WorkspaceAccess& workspace, bool signedIn) override {
        return tactics::ownWorkspaceAccess(matchWorkspaceId, workspace, signedIn);
    }
    QFuture<void> pullThread(const std::string&) override { return QtFuture::makeReadyFuture(); }
    Observable<std::int64_t>& unreadCount(const std::string&) override { return _none; }

private:
    Observable<std::int64_t> _none{0};
};

}  // namespace

const Provider<std::shared_ptr<MatchWorkspaceContent>> matchWorkspaceContentProvider(
    "matchWorkspaceContentProvider", [](ProviderRef&) {
        return std::shared_ptr<MatchWorkspaceContent>(std::make_shared<OwnWorkspaceMatchContent>());
    });

}  // namespace corvane::matches
