#pragma once

// What the match workspace reads of subsystems built elsewhere: what the user may do with the match
// and its comment thread, and the screen's own asks (messages, confirmations, navigation, the share
// dialog and the comments sheet). Each seam has a default that serves a local build; the sharing
// subsystem overrides the content port, the screen model supplies the UI, tests give doubles.
#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::matches {

/// What the user may do with a match: the same rule set as a tactic's.
using MatchContentAccess = tactics::EditorContentAccess;
using MatchContentAvailability = tactics::EditorContentAvailability;

class MatchWorkspaceContent {
public:
    virtual ~MatchWorkspaceContent() = default;
    /// By the match's workspace id (none while the row is not loaded).
    virtual MatchContentAccess accessFor(const std::string& matchId,
                                         const std::optional<std::string>& matchWorkspaceId,
                                         const WorkspaceAccess& workspace, bool signedIn) = 0;
    /// Pulls the match's comment thread; never fails.
    virtual QFuture<void> pullThread(const std::string& matchId) = 0;
    virtual Observable<std::int64_t>& unreadCount(const std::string& matchId) = 0;
    /// Whether the match may be shown: removed, pending while its row has not arrived, available.
    virtual std::shared_ptr<Observable<MatchContentAvailability>> availability(const std::string& matchId) = 0;
};

/// The default knows no shares and pulls nothing: an item of the active workspace may be viewed and
/// commented on, edited and shared as the role writes; anything else nothing; no unread comment.
/// Availability follows the local row (`MatchRepository::watchPresence`).
extern const Provider<std::shared_ptr<MatchWorkspaceContent>> matchWorkspaceContentProvider;

/// The screen's side of the workspace: everything it shows or asks on the state's behalf.
class MatchWorkspaceUi {
public:
    virtual ~MatchWorkspaceUi() = default;
    /// A transient message that does not persist.
    virtual void notify(const std::string& text) = 0;
    /// Yes or no; a dismissed dialog answers no.
    virtual QFuture<bool> confirm(const std::string& title, const std::string& message,
                                  const std::string& cancelLabel, const std::string& confirmLabel) = 0;
    virtual void navigate(const std::string& location) = 0;
    virtual void openShareDialog(const std::string& matchId) = 0;
    virtual void openCommentsSheet(bool canComment, const std::string& matchId) = 0;
    /// Whether the online features may be used now (reports its own reason otherwise).
    virtual bool ensureOnline() = 0;
};

/// A UI that shows nothing, answers no and stays offline.
class SilentMatchWorkspaceUi : public MatchWorkspaceUi {
public:
    void notify(const std::string&) override {}
    QFuture<bool> confirm(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
        return QtFuture::makeReadyFuture(false);
    }
    void navigate(const std::string&) override {}
    void openShareDialog(const std::string&) override {}
    void openCommentsSheet(bool, const std::string&) override {}
    bool ensureOnline() override { return false; }
};

}  // namespace corvane::matches
