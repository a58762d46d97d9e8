/*
 * Turns the live tactic row, its sport and the workspace access into one page value for QML, and
 * passes the page's edits back to the form. A provider change schedules the rebuild task, which
 * gives the screen state a fresh input; rebuild and the edit methods both end in edited(), the one
 * place that publishes a new page. Saving and cloning run in the screen state, with the page
 * published as they start and again as they finish. The alive flag, shared with that state, tells
 * writes still under way that the model is gone.
 */
#include "features/tactics/presentation/library/tactic_details_screen_model.h"

#include "core/async/stream_value.h"
#include "core/providers/followed_value.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

namespace detail_details_model {

QStringList labelsOf(const std::vector<TacticDetailsOption>& options) {
    QStringList labels;
    for (const TacticDetailsOption& option : options) {
        labels.append(QString::fromStdString(option.label));
    }
    return labels;
}

}  // namespace detail_details_model

// The type is complete only in this file, so the model's destructor must be defined here too:
// unique_ptr cannot delete an incomplete type.
struct TacticDetailsScreenModel::Watches {
    FollowedValue<WorkspaceAccessNotifier> access;
    FollowedValue<StreamValue<std::optional<db::Tactic>>> tactic;
    FollowedValue<TacticSportId> sport;
};

TacticDetailsScreenModel::TacticDetailsScreenModel(Dependencies dependencies, std::string tacticId,
                                                   QObject* parent)
    : QObject(parent), _deps(std::move(dependencies)) {
    auto& container = _deps.container;
    // The repository is read through the container at each call, so a write uses the one the
    // provider gives at that moment. The catalog goes in as a raw pointer that _deps keeps alive.
    _state = std::make_unique<TacticDetailsScreenState>(
        TacticDetailsScreenState::Ports{[&container] { return container.read(tacticRepositoryProvider); },
                                        _deps.ui, _deps.localizations.get(), _alive},
        tacticId);
    _watches = std::make_unique<Watches>();
    // The callback only schedules; rebuild then reads all three sources together, whichever of
    // them changed.
    const auto changed = [this] {
        _rebuildTask.schedule();
    };
    _watches->access.follow(container, workspaceAccessProvider, changed);
    _watches->tactic.follow(container, tacticByIdProvider(tacticId), changed);
    _watches->sport.follow(container, tacticSportIdProvider(tacticId), changed);
    // The first page needs no provider change. Until this task has run, page() returns the default
    // value, whose state 0 is loading.
    _rebuildTask.schedule();
}

// Runs before any member is destroyed. A save or clone still waiting holds its own copy of the
// flag and then leaves the page and its catalog alone.
TacticDetailsScreenModel::~TacticDetailsScreenModel() {
    *_alive = false;
}

void TacticDetailsScreenModel::rebuild() {
    const WorkspaceAccess& access = _watches->access.get()->state();
    const auto& tactic = _watches->tactic.get()->state();
    TacticDetailsInput input;
    // An error counts as an answer: with no value beside it the page shows not found instead of
    // loading without end.
    input.loaded = tactic.hasData() || tactic.hasError();
    if (tactic.value) {
        input.tactic = *tactic.value;
    }
    const TacticSportId& sport = *_watches->sport.get();
    input.tacticSportId = sport.state();
    // The status stays unset until the sport has answered, so a provisional sport is not judged
    // against the user's workspaces.
    if (sport.answered()) {
        input.tacticSportStatus = sharing::sharedSportWorkspaceStatus(access, sport.state());
    }
    if (access.workspace()) {
        input.activeWorkspaceId = access.workspace()->id;
    }
    input.workspaceSportId = access.sportId();
    input.canWrite = access.canWrite();
    input.showViewOnlyChrome = access.showViewOnlyChrome();
    _state->update(input);
    edited();
}

// Builds the whole page anew from the screen state, so a caller need not say what changed. Without
// a form the form's fields keep their defaults, while sportId is filled either way for the
// shared-sport page.
void TacticDetailsScreenModel::edited() {
    using detail_details_model::labelsOf;
    TacticDetailsPageValue next;
    next.state = static_cast<int>(_state->state());
    next.editable = _state->editable();
    next.busy = _state->busy();
    next.viewOnly = _state->showsViewOnlyBanner();
    next.sportId = QString::fromStdString(_state->sportId());
    if (const TacticDetailsForm* form = _state->form()) {
        const AppLocalizations& l = *_deps.localizations;
        next.name = QString::fromStdString(form->name());
        next.typeLabels = labelsOf(form->options(l, TacticDetailsField::playType));
        next.typeIndex = static_cast<int>(form->shownIndex(TacticDetailsField::playType));
        next.categoryLabels = labelsOf(form->options(l, TacticDetailsField::category));
        next.categoryIndex = static_cast<int>(form->shownIndex(TacticDetailsField::category));
        next.sideLabels = labelsOf(form->options(l, TacticDetailsField::phaseSide));
        next.sideIndex = static_cast<int>(form->shownIndex(TacticDetailsField::phaseSide));
        next.styleLabels = labelsOf(form->options(l, TacticDetailsField::style));
        next.styleIndex = static_cast<int>(form->shownIndex(TacticDetailsField::style));
        next.rating = static_cast<int>(form->rating());
        for (const std::string& label : form->tagLabels()) {
            next.tagLabels.append(QString::fromStdString(label));
        }
        // Keys go out beside the labels because removeTag takes a key, not the text shown.
        for (const TacticTag& tag : form->tags()) {
            next.tagKeys.append(QString::fromStdString(tag.key));
        }
        next.tagKey = QString::fromStdString(form->tagKey());
        next.tagValue = QString::fromStdString(form->tagValue());
    }
    // An edit that leaves the page equal emits nothing, so QML bindings are not run again for it.
    if (next == _page) {
        return;
    }
    _page = std::move(next);
    Q_EMIT pageChanged();
}

// A locale already in use or not supported leaves the page as it is. Otherwise the form stays and
// only the texts built from the catalog are read again.
void TacticDetailsScreenModel::setLocale(const QString& localeName) {
    const std::string tag = localeName.toStdString();
    const Locale locale = Locale::fromTag(tag);
    if (_deps.localizations->localeName() == tag || !AppLocalizationsDelegate{}.isSupported(locale)) {
        return;
    }
    // This may free the old catalog, so the state must get the new pointer before anything reads a
    // label.
    _deps.localizations = lookupAppLocalizations(locale);
    _state->setLocalizations(_deps.localizations.get());
    edited();
}

void TacticDetailsScreenModel::setName(const QString& name) {
    if (TacticDetailsForm* form = _state->form()) {
        form->setName(name.toStdString());
        edited();
    }
}

void TacticDetailsScreenModel::pick(int field, int index) {
    TacticDetailsForm* form = _state->form();
    // With style as 3, a field of 4 is dropped before the enum cast. An index of -1 is dropped
    // too, as the cast to size_t would make it a huge position.
    if (form == nullptr || field < 0 || field > static_cast<int>(TacticDetailsField::style) || index < 0) {
        return;
    }
    form->pick(static_cast<TacticDetailsField>(field), static_cast<std::size_t>(index));
    edited();
}

void TacticDetailsScreenModel::setRating(double value) {
    if (TacticDetailsForm* form = _state->form()) {
        form->setRating(value);
        edited();
    }
}

void TacticDetailsScreenModel::setTagKey(const QString& key) {
    if (TacticDetailsForm* form = _state->form()) {
        form->setTagKey(key.toStdString());
        edited();
    }
}

void TacticDetailsScreenModel::setTagValue(const QString& value) {
    if (TacticDetailsForm* form = _state->form()) {
        form->setTagValue(value.toStdString());
        edited();
    }
}

void TacticDetailsScreenModel::addTag() {
    if (TacticDetailsForm* form = _state->form()) {
        form->addTag();
        edited();
    }
}

void TacticDetailsScreenModel::removeTag(const QString& key) {
    if (TacticDetailsForm* form = _state->form()) {
        form->removeTag(key.toStdString());
        edited();
    }
}

void TacticDetailsScreenModel::save() {
    showWhileBusy(_state->save());
}

void TacticDetailsScreenModel::clone() {
    showWhileBusy(_state->clone());
}

void TacticDetailsScreenModel::showWhileBusy(QFuture<void> writing) {
    // The copy keeps the flag readable after the model is gone. A refused save or clone comes here
    // with a finished future and an unchanged busy state, which makes both edited() calls
    // harmless.
    const auto alive = _alive;
    edited();
    writing.then(this, [this, alive] {
        if (*alive) {
            edited();
        }
    });
}

void TacticDetailsScreenModel::leaveToLibrary() {
    _deps.ui->navigate("/tactics");
}

}  // namespace corvane::tactics

#include "moc_tactic_details_screen_model.cpp"
