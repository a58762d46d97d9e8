/*
 * Keeps one stored tactic's preview current from several streams that arrive in no fixed order.
 * Each event stores its value in the shared `Watches` and calls `rebuild()`, which replaces the
 * item as a whole and then runs the callback. The QML item owns this source, makes a new one when
 * its id changes, and answers the callback with `sourceChanged` and a refresh. Until a source has
 * an item, the QML item reports itself as not loaded.
 */
#include "features/tactics/presentation/library/tactic_stored_preview.h"

#include <QQmlEngine>

#include "core/providers/followed_value.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "features/teams/data/team_providers.h"

namespace corvane::tactics {

// The last value of each stream beside the subscription that feeds it. `placements` is optional so
// that "not read yet" differs from "read and empty": a tactic without placements still gets a
// preview.
struct TacticStoredPreview::Watches {
    std::optional<db::Tactic> tactic;
    std::optional<std::vector<db::TacticPlacement>> placements;
    std::string sportId;
    std::optional<std::string> viewId;
    std::shared_ptr<const db::FieldView> view;
    FollowedValue<teams::ResolvedTeam> team;
    Subscription tacticRows;
    Subscription placementRows;
    Subscription sport;
    Subscription viewRow;
};

TacticStoredPreview::TacticStoredPreview(ProviderContainer& container, std::string tacticId,
                                         std::function<void()> changed)
    : _container(container)
    , _tacticId(std::move(tacticId))
    , _changed(std::move(changed))
    , _watches(std::make_unique<Watches>()) {
    const std::shared_ptr<TacticRepository> repository = container.read(tacticRepositoryProvider);
    const auto failed = [](const std::exception_ptr&) {
        // A failed read keeps what was shown; the preview is decoration.
    };
    _watches->tacticRows = repository->watchById(_tacticId).listen(
        [this](const std::optional<db::Tactic>& tactic) {
            _watches->tactic = tactic;
            // Only another preferred view starts a new watch; any other edit of the tactic keeps
            // the running one and the view already read.
            if (tactic && tactic->preferredFieldViewId != _watches->viewId) {
                watchView(tactic->preferredFieldViewId);
            }
            rebuild();
        },
        failed);
    _watches->placementRows = repository->watchPlacements(_tacticId).listen(
        [this](const std::vector<db::TacticPlacement>& placements) {
            _watches->placements = placements;
            rebuild();
        },
        failed);
    _watches->sport = repository->watchSportId(_tacticId).listen(
        [this](const std::string& sportId) {
            _watches->sportId = sportId;
            rebuild();
        },
        failed);
    // The active team resolves to the home club when none is chosen.
    _watches->team.follow(container, teams::activeTeamProvider, [this] {
        // `kits()` reads the team on demand, so a team change needs no rebuilt item, only the
        // callback.
        if (_changed) {
            _changed();
        }
    });
}

// Defined here because `unique_ptr` needs the full `Watches` type to delete it, and the header
// only declares it.
TacticStoredPreview::~TacticStoredPreview() = default;

TacticPreviewKits TacticStoredPreview::kits() const {
    const std::optional<db::Team>& team = _watches->team.get()->state();
    return TacticPreviewKits::of(teams::TeamKitLooks::of(team ? &*team : nullptr));
}

void TacticStoredPreview::watchView(const std::optional<std::string>& viewId) {
    _watches->viewId = viewId;
    // Cleared before the new row is read, so the rebuild that follows shows no view rather than
    // the former one.
    _watches->view.reset();
    _watches->viewRow = {};
    if (!viewId) {
        return;
    }
    _watches->viewRow = _container.read(field_views::fieldViewRepositoryProvider)
                            ->watchById(*viewId)
                            .listen(
                                [this](const std::optional<db::FieldView>& view) {
                                    // A deleted view counts as none, and the sport then falls back
                                    // to the tactic's own.
                                    _watches->view = view && !view->deletedAt
                                                         ? std::make_shared<const db::FieldView>(*view)
                                                         : nullptr;
                                    rebuild();
                                },
                                [](const std::exception_ptr&) {});
}

void TacticStoredPreview::rebuild() {
    const Watches& w = *_watches;
    std::optional<TacticLibraryItem> next;
    // Whichever of the two reads comes first leaves the item empty; the second one fills it. The
    // view and the sport may come later and only refine it.
    if (w.tactic && !w.tactic->deletedAt && w.placements) {
        TacticLibraryItem& item = next.emplace();
        item.tactic = *w.tactic;
        // Left unchanged when there is no item, so the board has a meaning only while `item()` is
        // set.
        _board = {w.tactic->cameraConfig, w.tactic->markerAppearance, *w.placements};
        item.previewView = w.view;
        // The field view's sport, else the repository's sport of the tactic.
        item.sportId = w.view && !w.view->sportId.empty() ? w.view->sportId : w.sportId;
    }
    _item = std::move(next);
    if (_changed) {
        _changed();
    }
}

TacticStoredPreviewItem::TacticStoredPreviewItem(QQuickItem* parent) : TacticCachedPreviewItem(parent) {}

TacticStoredPreviewItem::~TacticStoredPreviewItem() = default;

void TacticStoredPreviewItem::setTacticId(const QString& tacticId) {
    if (tacticId == _tacticId) {
        return;
    }
    _tacticId = tacticId;
    Q_EMIT tacticIdChanged();
    // Before completion `componentComplete()` makes the first start, once QML has assigned the
    // initial properties.
    if (isComponentComplete()) {
        restart();
    }
}

void TacticStoredPreviewItem::componentComplete() {
    TacticCachedPreviewItem::componentComplete();
    restart();
}

void TacticStoredPreviewItem::restart() {
    _source.reset();
    QQmlEngine* engine = qmlEngine(this);
    TacticLibraryScreens* screens =
        engine != nullptr ? engineSingleton<TacticLibraryScreens>(engine) : nullptr;
    if (screens != nullptr && !_tacticId.isEmpty()) {
        _source =
            std::make_unique<TacticStoredPreview>(screens->container(), _tacticId.toStdString(), [this] {
                Q_EMIT sourceChanged();
                refresh();
            });
    }
    // Needed beside the callback's own signal: an empty id makes no source and so no callback, and
    // a callback that runs during construction still finds `_source` null.
    Q_EMIT sourceChanged();
    refresh();
}

const TacticLibraryItem* TacticStoredPreviewItem::shownItem() const {
    // The pointer leads into `_source`, so it must not be kept past the next rebuild or restart.
    return loaded() ? &*_source->item() : nullptr;
}

std::optional<TacticLibraryBoard> TacticStoredPreviewItem::shownBoard() const {
    return loaded() ? std::optional(_source->board()) : std::nullopt;
}

TacticPreviewKits TacticStoredPreviewItem::shownKits() const {
    // The kits come from the active team, so they need a source but not a loaded item.
    return _source ? _source->kits() : TacticPreviewKits{};
}

}  // namespace corvane::tactics

#include "moc_tactic_stored_preview.cpp"
