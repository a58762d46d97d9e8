/*
 * Decides from the watched facts which page is shown and whether it may be edited, and runs the
 * page's save and clone. Each update() sets the page state, the sport and the right to edit, and
 * save() and clone() rely on what the latest one left. Both writes share one busy flag, so one
 * refuses to start while the other runs. What a write needs after waiting sits in shared objects
 * or its own copies, so it can finish after this state is destroyed.
 */
#include "features/tactics/presentation/library/tactic_details_screen_state.h"

#include <QDebug>

#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/presentation/library/tactic_library_actions.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

// With this default, a save goes on to navigate(), which by default does nothing.
bool TacticDetailsUi::pop() {
    return false;
}
void TacticDetailsUi::navigate(const std::string&) {}
void TacticDetailsUi::showError(const std::string&) {}

// Held by the screen state and by each running write, so ports and catalog pointer stay reachable
// until the last of them ends.
struct TacticDetailsScreenState::Shared {
    Ports ports;
    std::unique_ptr<AppLocalizations> ownLocalizations;
    const AppLocalizations* l = nullptr;

    bool mounted() const { return *ports.mounted; }
    void report(const std::exception_ptr& error, const char* what) const {
        qWarning().noquote() << "Tactic details" << what
                             << "failed:" << QString::fromStdString(describeError(error));
        // The catalog may belong to the caller, so it is touched only while the page is mounted;
        // the log line above does not need it.
        if (mounted()) {
            ports.ui->showError(CatalogLabels::actionError(*l, error));
        }
    }
};

TacticDetailsScreenState::TacticDetailsScreenState(Ports ports, std::string tacticId)
    : _shared(std::make_shared<Shared>()), _tacticId(std::move(tacticId)) {
    _shared->ports = std::move(ports);
    if (_shared->ports.localizations != nullptr) {
        _shared->l = _shared->ports.localizations;
    } else {
        _shared->ownLocalizations = lookupAppLocalizations(Locale("en"));
        _shared->l = _shared->ownLocalizations.get();
    }
}

void TacticDetailsScreenState::setLocalizations(const AppLocalizations* localizations) {
    if (localizations != nullptr) {
        _shared->l = localizations;
    }
}

void TacticDetailsScreenState::update(const TacticDetailsInput& input) {
    // Dropping the row and the right to edit makes clone() and save() return at once. The form is
    // kept, so typed text is still there if the row comes back.
    if (!input.tactic) {
        _pageState = input.loaded ? TacticDetailsPageState::notFound : TacticDetailsPageState::loading;
        _tactic.reset();
        _editable = false;
        return;
    }
    _tactic = input.tactic;
    // No active workspace also counts as foreign. A tactic of workspace "a" seen from "b" takes
    // its own sport and is read-only, even when canWrite is true.
    const bool foreign = !input.activeWorkspaceId || input.tactic->workspaceId != *input.activeWorkspaceId;
    _sportId = foreign ? input.tacticSportId : input.workspaceSportId;
    if (_sportId.empty()) {
        _sportId = "football";
    }
    _editable = input.canWrite && !foreign;
    _viewOnlyBanner = input.showViewOnlyChrome;
    // Both early returns leave an existing form untouched, with its former taxonomy and editable
    // flag.
    switch (sharing::sportGate(!foreign, input.tacticSportStatus)) {
        case sharing::ContentGate::loading:
            _pageState = TacticDetailsPageState::loading;
            return;
        case sharing::ContentGate::sharedSport:
            _pageState = TacticDetailsPageState::sharedSport;
            return;
        default:
            break;
    }
    _pageState = TacticDetailsPageState::form;
    sports::TacticTaxonomy taxonomy = sports::SportRegistry::require(_sportId).taxonomy();
    if (!_form) {
        _form = std::make_unique<TacticDetailsForm>(TacticDetails::fromTactic(*input.tactic, _sportId),
                                                    std::move(taxonomy), _editable);
    } else {
        // A later row replaces _tactic, which clone() copies, but not the form's values, so a
        // stream update cannot overwrite typing.
        _form->setEditable(_editable);
        _form->setTaxonomy(std::move(taxonomy));
    }
}

QFuture<void> TacticDetailsScreenState::save() {
    if (!_form || *_busy || !_editable) {
        return QtFuture::makeReadyFuture();
    }
    // The values are copied before the write starts, so edits made while it runs are not part of
    // it.
    const TacticDetails value = _form->value();
    if (value.name.empty()) {
        return QtFuture::makeReadyFuture();
    }
    *_busy = true;
    // The lambda captures nothing and takes all it needs by value: parameters live in the
    // coroutine's frame, while captures would die with the lambda when save() returns.
    auto write = [](std::shared_ptr<const Shared> shared, std::shared_ptr<bool> busy, std::string id,
                    TacticDetails details) -> QFuture<void> {
        try {
            TacticCatalogFields fields{details.name,      details.playType, details.category,
                                       details.phaseSide, details.style,    details.rating};
            co_await awaitFuture(shared->ports.repository()->updateCatalog(
                id, TacticTags::encode(details.tags), std::move(fields)));
        } catch (...) {
            *busy = false;
            shared->report(std::current_exception(), "save");
            co_return;
        }
        // The flag is still busy here, so no second save can start while the page is closing. If
        // the page is already gone, the write stands and nothing navigates.
        if (shared->mounted() && !shared->ports.ui->pop()) {
            // After a clone nothing lies below this page.
            shared->ports.ui->navigate("/tactics");
        }
        *busy = false;
    };
    return write(_shared, _busy, _tacticId, value);
}

QFuture<void> TacticDetailsScreenState::clone() {
    if (!_tactic || *_busy || !_editable) {
        return QtFuture::makeReadyFuture();
    }
    *_busy = true;
    auto write = [](std::shared_ptr<const Shared> shared, std::shared_ptr<bool> busy,
                    db::Tactic stored) -> QFuture<void> {
        // The name is built inside the try as well, so a failure there is reported and still
        // reaches the line that clears the busy flag.
        try {
            const std::string name = shared->l->copySuffix(stored.name);
            const db::Tactic copy = co_await awaitFuture(shared->ports.repository()->clone(stored, name));
            if (shared->mounted()) {
                shared->ports.ui->navigate(TacticLibraryActions::detailsLocation(copy.id));
            }
        } catch (...) {
            shared->report(std::current_exception(), "clone");
        }
        *busy = false;
    };
    // The row is passed as a copy, because update() may replace or drop _tactic while the write
    // waits.
    return write(_shared, _busy, *_tactic);
}

}  // namespace corvane::tactics
