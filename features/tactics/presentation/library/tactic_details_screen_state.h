#pragma once

// The tactic details page: which of its states it shows, whether it may edit, and its Save and
// Clone. A failed save or clone is logged and shown as an error toast, the page stays usable and
// the form keeps what the coach typed.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/sharing/domain/content_availability.h"
#include "features/tactics/presentation/library/tactic_details_form.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

class TacticRepository;

/// What the page asks of its screen.
class TacticDetailsUi {
public:
    virtual ~TacticDetailsUi() = default;
    /// Back to the page below; false when there is none.
    virtual bool pop();
    /// Replaces the navigation stack.
    virtual void navigate(const std::string& location);
    virtual void showError(const std::string& text);
};

/// Loading, not found, the form, or the shared-sport page for a tactic of another workspace whose
/// sport the active workspace lacks.
enum class TacticDetailsPageState { loading, notFound, form, sharedSport };

/// The watched facts of one build.
struct TacticDetailsInput {
    /// The tactic's stream has delivered at least once.
    bool loaded = false;
    std::optional<db::Tactic> tactic{};
    /// The tactic's own sport (`tacticSportIdProvider`), and its status among the user's
    /// workspaces once that read has answered (none before).
    std::string tacticSportId = "football";
    std::optional<sharing::SharedSportWorkspaceStatus> tacticSportStatus{};
    std::optional<std::string> activeWorkspaceId{};
    /// The active workspace's sport, "football" without one.
    std::string workspaceSportId = "football";
    bool canWrite = false;
    bool showViewOnlyChrome = false;
};

class TacticDetailsScreenState {
public:
    struct Ports {
        std::function<std::shared_ptr<TacticRepository>()> repository;
        std::shared_ptr<TacticDetailsUi> ui = std::make_shared<TacticDetailsUi>();
        const AppLocalizations* localizations = nullptr;
        std::shared_ptr<const bool> mounted = std::make_shared<bool>(true);
    };

    TacticDetailsScreenState(Ports ports, std::string tacticId);

    /// Takes the watched facts; the form is made from the first row and kept after that.
    void update(const TacticDetailsInput& input);
    /// The catalog of a new language; the caller keeps it alive. Null is ignored.
    void setLocalizations(const AppLocalizations* localizations);

    const std::string& tacticId() const { return _tacticId; }
    TacticDetailsPageState state() const { return _pageState; }
    bool editable() const { return _editable; }
    bool busy() const { return *_busy; }
    bool showsViewOnlyBanner() const { return _viewOnlyBanner; }
    const std::string& sportId() const { return _sportId; }
    /// None until the first row.
    TacticDetailsForm* form() { return _form.get(); }
    const TacticDetailsForm* form() const { return _form.get(); }

    /// Writes the form; nothing while busy, without a form or with a blank name.
    QFuture<void> save();
    /// Copies the stored row (not the form) under "<stored name> - Copy" and opens the copy's
    /// details in place of the stack.
    QFuture<void> clone();

private:
    struct Shared;

    std::shared_ptr<Shared> _shared;
    std::string _tacticId;
    TacticDetailsPageState _pageState = TacticDetailsPageState::loading;
    std::optional<db::Tactic> _tactic;
    std::string _sportId = "football";
    bool _editable = false;
    bool _viewOnlyBanner = false;
    std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
    std::unique_ptr<TacticDetailsForm> _form;
};

}  // namespace corvane::tactics
