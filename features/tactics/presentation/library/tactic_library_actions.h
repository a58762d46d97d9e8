#pragma once

// The library page's operations that write or leave the page: create, the card menu, delete and
// archive with their confirmations, applying a pending field view, and the bulk actions of selection
// mode. Every write goes through the tactic repository; the page learns of the result through its
// streams. After each wait an operation goes on only while the page is still mounted.
//
// A failing write ends its operation at that point (no navigation, no exit from selection mode; in a
// bulk run the tactics before the failing one stay changed) and is reported: a log line and the
// error toast with `CatalogLabels::uiError`, so the coach never takes a failed write for a done one.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/field_views_table.h"
#include "core/database/tables/tactics_table.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "features/tactics/domain/library/tactic_tags.h"
#include "shared/models/marker_appearance.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

class TacticRepository;

/// The create dialog's answer: the trimmed name and "attack" or "defense".
struct TacticCreateAnswer {
    std::string name;
    std::string playType = "attack";
    /// Made from a photo with AI: the photo screen creates it.
    bool fromPhoto = false;
};

/// What a new tactic copies from the stored board defaults; none: the repository's own.
struct TacticBoardDefaults {
    std::optional<models::MarkerAppearance> markerAppearance{};
    /// The layer switches' JSON text.
    std::optional<std::string> layerVisibility{};
};

/// A confirmation dialog: title, message and the confirming button's label ("Cancel" is the other).
struct TacticLibraryConfirm {
    std::string title;
    std::string message;
    std::string confirmLabel;

    friend bool operator==(const TacticLibraryConfirm&, const TacticLibraryConfirm&) = default;
};

/// What the operations ask of the page. The defaults answer as a page that shows nothing would: a
/// dialog is dismissed, cloud features are unavailable.
class TacticLibraryUi {
public:
    virtual ~TacticLibraryUi() = default;

    virtual QFuture<std::optional<TacticCreateAnswer>> askCreate();
    /// True only when the confirming button was pressed.
    virtual QFuture<bool> confirm(const TacticLibraryConfirm& request);
    virtual QFuture<std::optional<TacticTag>> askTag(const std::vector<TacticTag>& suggestions);
    /// Replaces the location.
    virtual void navigate(const std::string& location);
    /// Pushes a page; completes when it closes.
    virtual QFuture<void> push(const std::string& location);
    /// Pushes a page; completes with the text it closes with, or nothing.
    virtual QFuture<std::optional<std::string>> pushForResult(const std::string& location);
    virtual void showToast(const std::string& text);
    virtual void showError(const std::string& text);
    /// Whether cloud features are available; shows why not when they are not.
    virtual bool ensureOnline();
    /// The share dialog for `entityId` and, for a bulk share, the other ids.
    virtual void openShareDialog(const std::string& entityId, const std::vector<std::string>& otherIds);
};

class TacticLibraryActions {
public:
    struct Ports {
        /// Read at each use: the container may have rebuilt it since the page opened.
        std::function<std::shared_ptr<TacticRepository>()> repository;
        std::shared_ptr<TacticLibraryUi> ui = std::make_shared<TacticLibraryUi>();
        const AppLocalizations* localizations = nullptr;
        /// False once the page is gone.
        std::shared_ptr<const bool> mounted = std::make_shared<bool>(true);
        /// Leaves selection mode (after a bulk delete, archive or tag).
        std::function<void()> exitSelection{};
        /// Read when a tactic is created, after its dialog; none: no stored defaults.
        std::function<TacticBoardDefaults()> boardDefaults{};
        /// Gives back a tactic shared with the user (its inbox share revoked; nothing without one);
        /// none: the entry does nothing.
        std::function<QFuture<void>(std::string tacticId)> removeAccess{};
    };

    explicit TacticLibraryActions(Ports ports);

    /// "/tactics/<id>", the id one percent-encoded path segment.
    static std::string editorLocation(const std::string& tacticId);
    /// "/tactics/<id>/edit".
    static std::string detailsLocation(const std::string& tacticId);

    /// "/tactic-photo" with the workspace, its sport, the name and the play type, each encoded.
    static std::string photoLocation(const std::string& workspaceId, const std::string& sportId,
                                     const TacticCreateAnswer& answer);

    /// The create dialog, then the tactic and its editor; nothing for a blank name. From a photo, the
    /// photo screen creates it, and the editor opens with the id it closes with.
    QFuture<void> create(std::string workspaceId, std::string sportId = "football");
    /// A card menu entry other than archive and delete: "share", "edit", "clone", "remove_access"
    /// (no confirmation, cloud features first); others do nothing.
    QFuture<void> handleAction(TacticLibraryRow tactic, std::string actionId);
    /// Asks, then soft-deletes; true when deleted (a swipe completes only then).
    QFuture<bool> deleteTactic(TacticLibraryRow tactic);
    QFuture<bool> archiveTactic(TacticLibraryRow tactic);
    /// The view's camera and id become the tactic's; then the editor opens.
    QFuture<void> applyView(TacticLibraryRow tactic, db::FieldView view);

    /// `selection` is the selection bounded by the visible writable ids, in selection order; each
    /// bulk action does nothing when it is empty.
    QFuture<void> deleteSelected(std::vector<std::string> selection);
    /// `nameOfSingle` is the name the one selected tactic has in the current snapshot, if any.
    QFuture<void> archiveSelected(std::vector<std::string> selection, std::string nameOfSingle);
    QFuture<void> assignTagSelected(std::vector<std::string> selection, std::vector<TacticTag> knownTags);
    /// One share dialog for all of them; selection mode stays on.
    void shareSelected(const std::vector<std::string>& selection);

    /// What every operation holds while it waits: the page may close (and this object go) meanwhile.
    struct Context;

private:
    std::shared_ptr<const Context> _context;
};

}  // namespace corvane::tactics
