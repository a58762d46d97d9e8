/*
 * Edits a private copy of the library's query and tells QML when that copy really changed. Each
 * setter goes through change(), which compares the draft before and after, while labels and the
 * result count are worked out from the draft on each read. The library keeps its own query until
 * apply() hands the draft over.
 */
#include "features/teams/presentation/team_library_filter_sheet_model.h"

#include <algorithm>

#include "features/teams/presentation/teams_library_model.h"

namespace corvane::teams {

// The draft starts from the effective query, so it carries the layout on screen, and applying it
// is no layout choice while that layout still shows. `texts` is kept by reference and must outlive
// the sheet.
TeamLibraryFilterSheetModel::TeamLibraryFilterSheetModel(TeamsLibraryModel* library,
                                                         const AppLocalizations& texts, QObject* parent)
    : QObject(parent)
    , _library(library)
    , _texts(texts)
    , _draft(library->effectiveQuery(), [guard = QPointer<TeamsLibraryModel>(library)](const TeamLibraryQuery& query) {
        // The QPointer turns null when the library is destroyed; the count is then 0.
        return guard ? guard->resultCountOf(query) : std::int64_t{0};
    }) {}

QString TeamLibraryFilterSheetModel::squadLabel() const {
    return QString::fromStdString(TeamLibraryFilterLabels::squadSize(_texts, _draft.draft().squadSize));
}

QString TeamLibraryFilterSheetModel::coverageLabel() const {
    return QString::fromStdString(TeamLibraryFilterLabels::coverage(_texts, _draft.draft().coverage));
}

QString TeamLibraryFilterSheetModel::onboardingLabel() const {
    return QString::fromStdString(TeamLibraryFilterLabels::onboarding(_texts, _draft.draft().onboarding));
}

QString TeamLibraryFilterSheetModel::showLabel() const {
    return QString::fromStdString(_draft.showLabel(_texts));
}

template <typename Change>
void TeamLibraryFilterSheetModel::change(Change&& edit) {
    // A copy, because the edit changes the draft in place; setting a value it already has emits
    // nothing.
    const TeamLibraryQuery before = _draft.draft();
    edit(_draft);
    if (_draft.draft() != before) {
        Q_EMIT changed();
    }
}

void TeamLibraryFilterSheetModel::setOwnOnly(bool ownOnly) {
    change([&](TeamLibraryFilterDraft& d) { d.setOwnOnly(ownOnly); });
}

void TeamLibraryFilterSheetModel::setSquadSize(int value) {
    change([&](TeamLibraryFilterDraft& d) {
        // Clamped before the cast, so 7 from QML becomes 3 and -1 becomes 0.
        d.setSquadSize(static_cast<TeamLibrarySquadSize>(std::clamp(value, 0, 3)));
    });
}

void TeamLibraryFilterSheetModel::setCoverage(int value) {
    change([&](TeamLibraryFilterDraft& d) {
        d.setCoverage(static_cast<TeamLibraryCoverageFilter>(std::clamp(value, 0, 2)));
    });
}

void TeamLibraryFilterSheetModel::setOnboarding(int value) {
    change([&](TeamLibraryFilterDraft& d) {
        d.setOnboarding(static_cast<TeamLibraryOnboardingFilter>(std::clamp(value, 0, 2)));
    });
}

void TeamLibraryFilterSheetModel::setSort(int value) {
    change(
        [&](TeamLibraryFilterDraft& d) { d.setSort(static_cast<TeamLibrarySort>(std::clamp(value, 0, 2))); });
}

void TeamLibraryFilterSheetModel::reset() {
    change([](TeamLibraryFilterDraft& d) { d.reset(); });
}

// Does nothing once the library is gone.
void TeamLibraryFilterSheetModel::apply() {
    if (_library) {
        _library->applyQuery(_draft.draft());
    }
}

}  // namespace corvane::teams

#include "moc_team_library_filter_sheet_model.cpp"
