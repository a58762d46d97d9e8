/*
 * Carries out the library's actions on tactics: create, edit, clone, share, tag, archive, delete
 * and apply a view. Questions, navigation and messages go through the UI port and writes through
 * the repository port, both held in one shared context. The usual path is to ask, check that the
 * page is still mounted, write, and then navigate or leave selection mode. Actions that wait hold
 * the context themselves, so they do not depend on the actions object living on. A failed
 * repository write is logged, and shown only while the page is mounted.
 */
#include "features/tactics/presentation/library/tactic_library_actions.h"

#include <QDebug>
#include <QUrl>

#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/text/utf16.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

// The base answers all decline: a UI that overrides nothing creates, tags, deletes and archives
// nothing.
QFuture<std::optional<TacticCreateAnswer>> TacticLibraryUi::askCreate() {
    return QtFuture::makeReadyFuture(std::optional<TacticCreateAnswer>{});
}
QFuture<bool> TacticLibraryUi::confirm(const TacticLibraryConfirm&) {
    return QtFuture::makeReadyFuture(false);
}
QFuture<std::optional<TacticTag>> TacticLibraryUi::askTag(const std::vector<TacticTag>&) {
    return QtFuture::makeReadyFuture(std::optional<TacticTag>{});
}
void TacticLibraryUi::navigate(const std::string&) {}
QFuture<std::optional<std::string>> TacticLibraryUi::pushForResult(const std::string&) {
    return QtFuture::makeReadyFuture(std::optional<std::string>());
}

QFuture<void> TacticLibraryUi::push(const std::string&) {
    return QtFuture::makeReadyFuture();
}
void TacticLibraryUi::showToast(const std::string&) {}
void TacticLibraryUi::showError(const std::string&) {}
// Being offline by default stops both sharing and the removal of access.
bool TacticLibraryUi::ensureOnline() {
    return false;
}
void TacticLibraryUi::openShareDialog(const std::string&, const std::vector<std::string>&) {}

// Actions keep this alive through a shared_ptr while they wait. The pointer l refers either to the
// caller's catalog, which must outlive its use, or to ownLocalizations.
struct TacticLibraryActions::Context {
    Ports ports;
    std::unique_ptr<AppLocalizations> ownLocalizations;
    const AppLocalizations* l = nullptr;

    bool mounted() const { return *ports.mounted; }
    TacticLibraryUi& ui() const { return *ports.ui; }
    std::shared_ptr<TacticRepository> repository() const { return ports.repository(); }
    // The port is optional; without it a new tactic gets a default-built TacticBoardDefaults.
    TacticBoardDefaults boardDefaults() const {
        return ports.boardDefaults ? ports.boardDefaults() : TacticBoardDefaults{};
    }

    /// Logs and, while the page is there, shows the failure; never throws.
    void report(const std::exception_ptr& error, const char* what) const {
        qWarning().noquote() << "A tactics library action failed (" << what
                             << "):" << QString::fromStdString(describeError(error));
        if (mounted()) {
            ui().showError(CatalogLabels::actionError(*l, error));
        }
    }
    /// The editor opens above the library, so that back (the system's too) returns to it.
    void openEditor(const std::string& tacticId) const {
        (void)ui().push(TacticLibraryActions::editorLocation(tacticId));
    }
    // Does nothing once the page is gone or when the library passed no such port, so callers need
    // no check of their own.
    void exitSelection() const {
        if (mounted() && ports.exitSelection) {
            ports.exitSelection();
        }
    }
};

namespace detail_library_actions {

using Context = TacticLibraryActions::Context;

// True means that the write finished; declining, leaving the page during the dialog and a failed
// write all give false. The parameters are taken by value because they must survive the waits.
// Only the pointer of what is copied, so it has to be a string literal or live as long.
QFuture<bool> confirmThenWrite(std::shared_ptr<const Context> context, TacticLibraryConfirm request,
                               std::function<QFuture<void>(TacticRepository&)> write, const char* what) {
    const bool confirmed = co_await awaitFuture(context->ui().confirm(request));
    // Checked after the dialog and before the write: a yes that arrives when the page is gone
    // changes nothing.
    if (!confirmed || !context->mounted()) {
        co_return false;
    }
    try {
        // The repository pointer is a temporary of this whole expression, so it stays alive until
        // the awaited write ends. Splitting the line would need a named shared_ptr.
        co_await awaitFuture(write(*context->repository()));
    } catch (...) {
        context->report(std::current_exception(), what);
        co_return false;
    }
    co_return true;
}

/// A bulk write after its dialog; selection mode ends only once every tactic was written.
QFuture<void> confirmBulk(std::shared_ptr<const Context> context, TacticLibraryConfirm request,
                          std::function<QFuture<void>(TacticRepository&)> write, const char* what) {
    return confirmThenWrite(context, std::move(request), std::move(write), what).then([context](bool done) {
        if (done) {
            context->exitSelection();
        }
    });
}

}  // namespace detail_library_actions

// Without a catalog from the caller the context owns an English one, so l is set before any action
// runs.
TacticLibraryActions::TacticLibraryActions(Ports ports) {
    auto context = std::make_shared<Context>();
    context->ports = std::move(ports);
    if (context->ports.localizations != nullptr) {
        context->l = context->ports.localizations;
    } else {
        context->ownLocalizations = lookupAppLocalizations(Locale("en"));
        context->l = context->ownLocalizations.get();
    }
    _context = std::move(context);
}

// The id is percent-encoded to stay one path segment: "a/b" gives "/tactics/a%2Fb", where a bare
// slash would add a segment.
std::string TacticLibraryActions::editorLocation(const std::string& tacticId) {
    return "/tactics/" + QUrl::toPercentEncoding(QString::fromStdString(tacticId)).toStdString();
}

// Builds on the encoded editor path, so "a/b" gives "/tactics/a%2Fb/edit" and the id must not be
// encoded beforehand.
std::string TacticLibraryActions::detailsLocation(const std::string& tacticId) {
    return editorLocation(tacticId) + "/edit";
}

std::string TacticLibraryActions::photoLocation(const std::string& workspaceId, const std::string& sportId,
                                                const TacticCreateAnswer& answer) {
    // Each value is encoded by itself, as an "&" in it would start a new parameter. The name
    // "Press & run" becomes "Press%20%26%20run".
    const auto encoded = [](const std::string& value) {
        return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    };
    return "/tactic-photo?workspaceId=" + encoded(workspaceId) + "&sportId=" + encoded(sportId) +
           "&name=" + encoded(answer.name) + "&playType=" + encoded(answer.playType);
}

// Nothing is created when the dialog is dismissed, the page is left meanwhile or the name is
// blank. After the first wait only the local context and the parameters are used, not the members
// of this object.
QFuture<void> TacticLibraryActions::create(std::string workspaceId, std::string sportId) {
    const std::shared_ptr<const Context> context = _context;
    const std::optional<TacticCreateAnswer> answer = co_await awaitFuture(context->ui().askCreate());
    if (!answer || !context->mounted()) {
        co_return;
    }
    // A name of spaces only trims to an empty one and ends the action without a message.
    const std::string name = text::trim(answer->name);
    if (name.empty()) {
        co_return;
    }
    if (answer->fromPhoto) {
        // The photo page gets the trimmed name, not the text as typed. It answers with the id of a
        // tactic, so this branch writes nothing to the repository and only opens the editor.
        TacticCreateAnswer asked = *answer;
        asked.name = name;
        const std::optional<std::string> created =
            co_await awaitFuture(context->ui().pushForResult(photoLocation(workspaceId, sportId, asked)));
        if (created && context->mounted()) {
            context->openEditor(*created);
        }
        co_return;
    }
    try {
        // Read now rather than when the page opened: settings may have changed them meanwhile.
        const TacticBoardDefaults defaults = context->boardDefaults();
        const db::Tactic created = co_await awaitFuture(context->repository()->create(
            defaults.markerAppearance, defaults.layerVisibility, name, answer->playType, workspaceId));
        // The tactic is already stored here; if the page is gone, it stays and just no editor
        // opens.
        if (context->mounted()) {
            context->openEditor(created.id);
        }
    } catch (...) {
        context->report(std::current_exception(), "create");
    }
}

// Runs the menu entry named by actionId; an id that matches no branch does nothing. The row and
// the id are copies, so the list may change while an action waits.
QFuture<void> TacticLibraryActions::handleAction(TacticLibraryRow tactic, std::string actionId) {
    const std::shared_ptr<const Context> context = _context;
    if (actionId == "share") {
        if (context->ui().ensureOnline()) {
            context->ui().openShareDialog(tactic.id, {});
        }
    } else if (actionId == "remove_access") {
        // The port is tested first, so the user is not bothered with the online check when there
        // is nothing to call.
        if (!context->ports.removeAccess || !context->ui().ensureOnline()) {
            co_return;
        }
        try {
            co_await awaitFuture(context->ports.removeAccess(tactic.id));
        } catch (...) {
            context->report(std::current_exception(), "remove access");
        }
    } else if (actionId == "edit") {
        if (context->mounted()) {
            // The future of this action ends only when the one from push() does, unlike
            // openEditor, which does not wait.
            co_await awaitFuture(context->ui().push(detailsLocation(tactic.id)));
        }
    } else if (actionId == "clone") {
        try {
            // The copy's name comes from the row the user saw, while its content comes from the
            // row read next. Both reads and the copy share one try, so a failed read is reported
            // as a failed clone.
            const std::string name = context->l->copySuffix(tactic.name);
            // The library holds only the tactic's summary; the copy takes the whole stored row.
            const db::Tactic source = co_await awaitFuture(context->repository()->getById(tactic.id));
            const db::Tactic copy = co_await awaitFuture(context->repository()->clone(source, name));
            if (context->mounted()) {
                context->openEditor(copy.id);
            }
        } catch (...) {
            context->report(std::current_exception(), "clone");
        }
    }
}

// The texts are copied into the request before anything waits, so a change of language cannot pull
// them away from an open dialog. The result is true only after the removal went through.
QFuture<bool> TacticLibraryActions::deleteTactic(TacticLibraryRow tactic) {
    const AppLocalizations& l = *_context->l;
    TacticLibraryConfirm request{std::string(l.tacticsDeleteTitle()), std::string(l.tacticsDeleteMessage()),
                                 std::string(l.commonDelete())};
    // The lambda keeps just the id, since it runs later, after the dialog, when this call has long
    // returned.
    return detail_library_actions::confirmThenWrite(
        _context, std::move(request), [id = tactic.id](TacticRepository& r) { return r.remove(id); },
        "delete");
}

// Takes the same path as deleteTactic, but its message names the tactic.
QFuture<bool> TacticLibraryActions::archiveTactic(TacticLibraryRow tactic) {
    const AppLocalizations& l = *_context->l;
    TacticLibraryConfirm request{std::string(l.tacticsArchiveTitle()), l.tacticsArchiveMessage(tactic.name),
                                 std::string(l.rosterArchive())};
    return detail_library_actions::confirmThenWrite(
        _context, std::move(request), [id = tactic.id](TacticRepository& r) { return r.archive(id); },
        "archive");
}

// Stores the view's camera together with the view's id, without asking first. Decoding the camera
// is inside the try, so a failure there is reported like a failed write.
QFuture<void> TacticLibraryActions::applyView(TacticLibraryRow tactic, db::FieldView view) {
    const std::shared_ptr<const Context> context = _context;
    try {
        co_await awaitFuture(context->repository()->updateCamera(
            tactic.id, geometry::OrbitCameraState::tryDecode(view.cameraConfig), view.id));
    } catch (...) {
        context->report(std::current_exception(), "apply view");
        // Leaving here keeps the success toast and the navigation from following an error.
        co_return;
    }
    if (context->mounted()) {
        context->ui().showToast(std::string(context->l->tacticsViewApplied()));
        context->ui().navigate(editorLocation(tactic.id));
    }
}

QFuture<void> TacticLibraryActions::deleteSelected(std::vector<std::string> selection) {
    if (selection.empty()) {
        return QtFuture::makeReadyFuture();
    }
    const AppLocalizations& l = *_context->l;
    // The wording follows the count: one id gets the same texts as deleteTactic, three ids get the
    // message for many with the number 3.
    const bool one = selection.size() == 1;
    TacticLibraryConfirm request{
        one ? std::string(l.tacticsDeleteTitle()) : std::string(l.tacticsDeleteManyTitle()),
        one ? std::string(l.tacticsDeleteMessage())
            : l.tacticsDeleteManyMessage(static_cast<std::int64_t>(selection.size())),
        std::string(l.commonDelete())};
    // The ids are moved away only now, because the request above still needed their count.
    return detail_library_actions::confirmBulk(
        _context, std::move(request),
        [ids = std::move(selection)](TacticRepository& r) { return r.removeMany(ids); }, "bulk delete");
}

// nameOfSingle is read only for a selection of one; for more the message gives the count instead.
QFuture<void> TacticLibraryActions::archiveSelected(std::vector<std::string> selection,
                                                    std::string nameOfSingle) {
    if (selection.empty()) {
        return QtFuture::makeReadyFuture();
    }
    const AppLocalizations& l = *_context->l;
    const bool one = selection.size() == 1;
    TacticLibraryConfirm request{
        one ? std::string(l.tacticsArchiveTitle()) : std::string(l.tacticsArchiveManyTitle()),
        one ? l.tacticsArchiveMessage(nameOfSingle)
            : l.tacticsArchiveManyMessage(static_cast<std::int64_t>(selection.size())),
        std::string(l.rosterArchive())};
    return detail_library_actions::confirmBulk(
        _context, std::move(request),
        [ids = std::move(selection)](TacticRepository& r) { return r.archiveMany(ids); }, "bulk archive");
}

// The tag dialog stands in for a confirmation, so dismissing it leaves every tactic and the
// selection as they were.
QFuture<void> TacticLibraryActions::assignTagSelected(std::vector<std::string> selection,
                                                      std::vector<TacticTag> knownTags) {
    const std::shared_ptr<const Context> context = _context;
    if (selection.empty()) {
        co_return;
    }
    const std::optional<TacticTag> tag = co_await awaitFuture(context->ui().askTag(knownTags));
    if (!tag || !context->mounted()) {
        co_return;
    }
    try {
        co_await awaitFuture(context->repository()->addTagToMany(selection, *tag));
    } catch (...) {
        context->report(std::current_exception(), "bulk tag");
        // Selection mode stays on after a failure, so the same tactics can be tagged again without
        // picking them anew.
        co_return;
    }
    context->exitSelection();
}

void TacticLibraryActions::shareSelected(const std::vector<std::string>& selection) {
    // The test for an empty selection must come first: front() and begin() + 1 below are undefined
    // on an empty vector.
    if (selection.empty() || !_context->ui().ensureOnline()) {
        return;
    }
    // The first id is passed by itself and the others as a list: "a", "b", "c" becomes "a" with
    // {"b", "c"}, and a single id gets an empty list, as in the share action of one row.
    _context->ui().openShareDialog(selection.front(), {selection.begin() + 1, selection.end()});
}

}  // namespace corvane::tactics
