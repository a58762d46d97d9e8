// The actions that change the match: tactics added from the catalog, the assign drawer's choice,
// substitutions and position changes, removing a tactic and deleting the match. Each catches its
// own failure and shows it; nothing is touched once the screen is gone.
#include "core/coroutines/future_task.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/matches/presentation/workspace/match_workspace_watches.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

// Adds the tactics one after another, in the given order, and stops at the first failure without
// undoing earlier ones. With three tactics where the second fails, the error is shown, the third
// is never tried, and the screen still moves to the first with the notice for one.
QFuture<void> MatchWorkspaceState::addFromCatalog(std::vector<db::Tactic> tactics) {
    // This copy of the flag lives in the coroutine, so it can still be read when the screen went
    // away during an await. After each `co_await`, check it before touching a member.
    const auto alive = _alive;
    _catalogOpen = false;
    scheduleRebuild();
    const std::shared_ptr<MatchRepository> matches = repository();
    int added = 0;
    std::optional<db::MatchTactic> last;
    const std::string matchId = _matchId;
    for (db::Tactic& tactic : tactics) {
        if (!*alive) {
            co_return;
        }
        try {
            last = co_await awaitFuture(matches->addFromCatalog(matchId, std::move(tactic)));
            ++added;
        } catch (const std::exception& error) {
            if (!*alive) {
                co_return;
            }
            notify(CatalogLabels::actionError(*_l, error));
            break;
        }
    }
    // With nothing added, the tactic shown before stays selected and no cover or success notice
    // appears.
    if (!*alive || added == 0 || !last) {
        co_return;
    }
    // The last tactic added becomes the shown one. The selected placement is dropped with it, as
    // it was picked in the tactic shown until now.
    _tacticId = last->id;
    _selectedPlacementId.reset();
    _coverLabel = _build.taxonomy.labelForCategory(last->category);
    _coverSupporting = tacticCountLabel(1);
    scheduleRebuild();
    _coverTimer->start(kCoverMs, [this] { dismissCover(); });
    revealChrome();
    notify(added == 1 ? std::string(_l->matchesTacticAdded()) : std::string(_l->matchesTacticsAdded(added)));
}

// Turns ids into whole rows and hands them to `addFromCatalog`. The parameter is a reference, so
// it is read only before the first `co_await`; `listed` holds copies for the steps after it.
QFuture<void> MatchWorkspaceState::addFromCatalogIds(const std::vector<std::string>& tacticIds) {
    std::vector<std::string> listed;
    for (const std::string& id : tacticIds) {
        const auto& library = _build.catalog.tactics;
        const auto found = std::find_if(library.begin(), library.end(),
                                        [&](const tactics::TacticLibraryRow& tactic) { return tactic.id == id; });
        // An id the loaded catalog doesn't hold is skipped without a message. Order and repeats
        // stay: a, x, a with x unknown gives a, a.
        if (found != library.end()) {
            listed.push_back(id);
        }
    }
    // The catalog holds the tactics' summaries: a copy into the match takes each whole stored row.
    const auto alive = _alive;
    const std::shared_ptr<tactics::TacticRepository> library = _deps.container.read(tactics::tacticRepositoryProvider);
    // Every row is read before the first is added, so one failed read leaves the match unchanged.
    // The loop uses locals only and so needs no check of the flag between reads.
    std::vector<db::Tactic> chosen;
    try {
        for (const std::string& id : listed) {
            chosen.push_back(co_await awaitFuture(library->getById(id)));
        }
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
        co_return;
    }
    if (*alive) {
        co_await awaitFuture(addFromCatalog(std::move(chosen)));
    }
}

// Decides what the drawer's choice means. No player clears the slot. For an empty slot, a player
// already placed in the tactic is moved there and another is assigned, both at once. For a taken
// slot nothing is written yet: a draft is set up, and `confirmReplace` does the write.
QFuture<void> MatchWorkspaceState::onAssignSubmit(std::optional<std::string> playerId) {
    if (!_assignSlot) {
        return QtFuture::makeReadyFuture();
    }
    // A copy, because the `closeOverlay` callbacks and the draft branch reset `_assignSlot` while
    // the slot is still needed.
    const db::MatchSlot slot = *_assignSlot;
    const auto assignment = _build.assignmentsBySlot.find(slot.id);
    const std::optional<db::MatchAssignment> current =
        assignment != _build.assignmentsBySlot.end() ? std::optional(assignment->second) : std::nullopt;
    if (!playerId) {
        closeOverlay([this] { _assignSlot.reset(); });
        return clearSlot(current);
    }
    const auto findPlayer = [this](const std::string& id) -> std::optional<db::Player> {
        const auto found = std::find_if(_build.players.begin(), _build.players.end(),
                                        [&](const db::Player& player) { return player.id == id; });
        return found != _build.players.end() ? std::optional(*found) : std::nullopt;
    };
    const std::optional<db::Player> chosen = findPlayer(*playerId);
    // A player missing from the loaded list ends the call with the drawer still open and nothing
    // written; the same goes for the outgoing player below.
    if (!chosen) {
        return QtFuture::makeReadyFuture();
    }
    const bool standsInTactic = _build.assignedPlayerIds.contains(*playerId);
    if (!current) {
        closeOverlay([this] { _assignSlot.reset(); });
        return standsInTactic ? moveOnField(slot, *playerId) : assignEmpty(slot, *playerId);
    }
    const std::optional<db::Player> outgoing = findPlayer(current->playerId);
    if (!outgoing) {
        return QtFuture::makeReadyFuture();
    }
    // The draft takes the drawer's place, keeping the slot so that `replaceBack` can return to it.
    // If A holds the slot and B is chosen, B is incoming and A outgoing: a position change when B
    // already stands in the tactic, else a substitution. It starts with `wholeMatch` off.
    _assignSlot.reset();
    _preferencesOpen = false;
    _replaceDraft = MatchReplaceDraft{
        slot, *outgoing, *chosen,
        standsInTactic ? MatchReplaceKind::positionChange : MatchReplaceKind::substitution, false};
    scheduleRebuild();
    return QtFuture::makeReadyFuture();
}

// The common end of the single-slot writes. The caller has already made the repository call and
// built the text, so after the await only the notice needs this object. A `std::exception` ends
// here as a notice, so callers don't see it through the returned future.
QFuture<void> MatchWorkspaceState::writeThenNotify(QFuture<void> write, std::string done) {
    const auto alive = _alive;
    try {
        co_await awaitFuture(std::move(write));
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
        co_return;
    }
    if (*alive) {
        notify(done);
    }
}

QFuture<void> MatchWorkspaceState::assignEmpty(db::MatchSlot slot, std::string playerId) {
    return writeThenNotify(repository()->assignPlayer(std::move(playerId), std::move(slot)),
                           std::string(_l->matchesAssignmentSaved()));
}

QFuture<void> MatchWorkspaceState::moveOnField(db::MatchSlot slot, std::string playerId) {
    return writeThenNotify(repository()->movePlayerToSlot(std::move(playerId), std::move(slot)),
                           std::string(_l->matchesPositionChanged()));
}

QFuture<void> MatchWorkspaceState::clearSlot(std::optional<db::MatchAssignment> assignment) {
    // An already empty slot needs no write and gives no notice.
    if (!assignment) {
        return QtFuture::makeReadyFuture();
    }
    return writeThenNotify(repository()->clearAssignment(assignment->id),
                           std::string(_l->matchesPositionCleared()));
}

void MatchWorkspaceState::setReplaceWholeMatch(bool wholeMatch) {
    // Choosing the value already set causes no rebuild, and without a draft the call does nothing.
    if (_replaceDraft && _replaceDraft->wholeMatch != wholeMatch) {
        _replaceDraft = _replaceDraft->copyWith(wholeMatch);
        scheduleRebuild();
    }
}

void MatchWorkspaceState::replaceBack() {
    if (!_replaceDraft) {
        return;
    }
    // The slot must be taken from the draft before the draft is reset; setting it again brings the
    // assign choice back for the same slot.
    _assignSlot = _replaceDraft->slot;
    _replaceDraft.reset();
    scheduleRebuild();
}

// Counts over the assignments of the loaded match, grouped by tactic. The draft's kind picks the
// counting rule, while its `wholeMatch` flag isn't read, so switching it doesn't change the
// number.
int MatchWorkspaceState::affectedReplaceCount() const {
    if (!_replaceDraft) {
        return 0;
    }
    const auto grouped = MatchPresentation::groupedAssignments(_build.matchAssignments, _build.tactics);
    return _replaceDraft->kind == MatchReplaceKind::positionChange
               ? MatchPresentation::affectedPositionChangeCount(_replaceDraft->incoming.id,
                                                                _replaceDraft->outgoing.id, grouped)
               : MatchPresentation::affectedSubstitutionCount(_replaceDraft->incoming.id,
                                                              _replaceDraft->outgoing.id, grouped);
}

QFuture<void> MatchWorkspaceState::confirmReplace() {
    if (!_replaceDraft) {
        co_return;
    }
    // The draft is copied and then cleared before the write starts. A second confirm finds no
    // draft and returns, so the same change isn't sent twice.
    const MatchReplaceDraft draft = *_replaceDraft;
    const auto alive = _alive;
    _replaceDraft.reset();
    scheduleRebuild();
    scheduleChromeHide();
    try {
        if (draft.kind == MatchReplaceKind::positionChange) {
            // The slot's tactic id goes along with `wholeMatch` in both kinds of change. The plan
            // that comes back supplies the numbers for the notice, such as 3 changes and 1 skip.
            const PositionChangePlan plan = co_await awaitFuture(repository()->swapPlayers(
                draft.wholeMatch, draft.incoming.id, draft.slot.matchTacticId, draft.outgoing.id));
            if (*alive) {
                notify(CatalogLabels::positionChangeSummary(*_l, plan.changes.size(), plan.skips.size()));
            }
        } else {
            const SubstitutionPlan plan = co_await awaitFuture(repository()->substitutePlayer(
                draft.wholeMatch, draft.incoming.id, draft.slot.matchTacticId, draft.outgoing.id));
            if (*alive) {
                notify(CatalogLabels::substitutionSummary(*_l, plan.changes.size(), plan.conflicts().size()));
            }
        }
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
    }
}

// The tactic is taken by value since it is needed again after several awaits: for the follower,
// the delete and the selection.
QFuture<void> MatchWorkspaceState::removeTactic(db::MatchTactic tactic) {
    const auto alive = _alive;
    const bool yes = co_await awaitFuture(_deps.ui->confirm(
        std::string(_l->matchesRemoveTacticTitle()), std::string(_l->matchesRemoveTacticMessage(tactic.name)),
        std::string(_l->commonCancel()), std::string(_l->commonRemove())));
    if (!yes || !*alive) {
        co_return;
    }
    try {
        // The follower in index order of the tactics as they are now.
        const std::vector<db::MatchTactic> now =
            co_await awaitFuture(detail::firstStreamValue(_deps.container, matchTacticsProvider(_matchId)));
        if (!*alive) {
            co_return;
        }
        const MatchTacticIndex index = MatchTacticIndex::from(
            now, [](const db::MatchTactic& t) { return std::optional(t.category); }, _build.taxonomy);
        // The follower has to be found before the delete, while the removed tactic is still in the
        // list to count from.
        const std::optional<db::MatchTactic> follower =
            index.tacticByOffset([&](const db::MatchTactic& t) { return t.id == tactic.id; });
        co_await awaitFuture(repository()->deleteTactic(tactic.id));
        if (!*alive) {
            co_return;
        }
        // The selection changes only if the removed tactic is on show, either picked through
        // `_tacticId` or shown with no pick made. With no pick and t1 shown, removing t1 selects
        // its follower, while removing t3 leaves the view alone. Without a follower the pick
        // becomes empty.
        if (_tacticId == tactic.id || (!_tacticId && _build.shown && _build.shown->id == tactic.id)) {
            _tacticId = follower ? std::optional(follower->id) : std::nullopt;
            _selectedPlacementId.reset();
            _assignSlot.reset();
            scheduleRebuild();
        }
        notify(std::string(_l->matchesTacticRemoved()));
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
    }
}

QFuture<void> MatchWorkspaceState::deleteMatch() {
    const auto alive = _alive;
    // Each side is named by the match's own team id, whichever of them is the workspace's: a row
    // still loading gives its fallback and never lends the other side's name.
    const auto name = [this](const std::optional<std::string>& teamId, std::string_view fallback) {
        // Both loaded rows are tried for each side, and one counts only if its id matches and its
        // name isn't empty.
        for (const std::optional<db::Team>* team : {&_build.ownTeam, &_build.opponent}) {
            if (teamId && *team && (*team)->id == *teamId && !(*team)->name.empty()) {
                return (*team)->name;
            }
        }
        return std::string(fallback);
    };
    // While the match itself isn't loaded both ids are empty, so the title is made of the two
    // fallbacks.
    const std::optional<std::string> homeId = _build.match ? std::optional(_build.match->homeTeamId) : std::nullopt;
    const std::optional<std::string> awayId = _build.match ? std::optional(_build.match->awayTeamId) : std::nullopt;
    const std::string title = std::string(
        _l->matchesVs(name(homeId, _l->matchesHomeFallback()), name(awayId, _l->matchesAwayFallback())));
    const bool yes = co_await awaitFuture(
        _deps.ui->confirm(std::string(_l->matchesDeleteTitle()), std::string(_l->matchesDeleteMessage(title)),
                          std::string(_l->commonCancel()), std::string(_l->commonDelete())));
    if (!yes || !*alive) {
        co_return;
    }
    try {
        // The flag was checked just above, so `_matchId` can be read here; the await that follows
        // calls for a new check.
        co_await awaitFuture(repository()->deleteMatch(_matchId));
        if (*alive) {
            // The screen is left only after the delete succeeded; on failure it stays open and
            // shows the error.
            _deps.ui->navigate("/matches");
        }
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
    }
}

}  // namespace corvane::matches
