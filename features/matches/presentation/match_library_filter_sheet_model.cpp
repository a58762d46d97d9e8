/*
 * Edits a private copy of the library's query, so nothing in the library changes until `apply`
 * hands the copy back. The setters build a changed copy and pass it to `update`, the one place
 * that stores the draft and emits `changed`. The offered teams and the chip texts are captured in
 * the constructor, while the show button's count is asked of the library for the current draft.
 * The library is held by a `QPointer`, so the sheet copes with the library being destroyed first.
 */
#include "features/matches/presentation/match_library_filter_sheet_model.h"

#include <cstdint>

#include "features/matches/presentation/matches_library_model.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

namespace {

QString sheetText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString matchDateFilterLabel(const AppLocalizations& l, MatchLibraryDateFilter date) {
    switch (date) {
        case MatchLibraryDateFilter::upcoming:
            return sheetText(l.matchesFilterUpcoming());
        case MatchLibraryDateFilter::thisWeek:
            return sheetText(l.matchesFilterThisWeek());
        case MatchLibraryDateFilter::past:
            return sheetText(l.matchesFilterPast());
        case MatchLibraryDateFilter::any:
            break;
    }
    return sheetText(l.matchesFilterAnyDate());
}

MatchLibraryFilterSheetModel::MatchLibraryFilterSheetModel(MatchesLibraryModel* library,
                                                           const AppLocalizations& texts, QObject* parent)
    : QObject(parent)
    , _library(library)
    , _texts(texts)
    , _draft(library->query())
    , _teams(library->snapshot().teams) {
    // The order must follow the library's tab values: entry `i` is paired with tab `i + 1`,
    // because tab 0 is "all" and has no chip. With two ready matches, `i` = 1 asks for tab 2 and
    // yields the label, a space and "2".
    static constexpr const char* kChipTabs[] = {"inPreparation", "ready", "completed", "archived"};
    for (int i = 0; i < 4; ++i) {
        const std::string label = CatalogLabels::matchTab(texts, kChipTabs[i], true);
        _statusChips.push_back(QString::fromStdString(label) + QLatin1Char(' ') +
                               QString::number(library->tabCount(i + 1)));
    }
}

QString MatchLibraryFilterSheetModel::teamLabel() const {
    for (const db::Team& team : _teams) {
        if (_draft.teamId == team.id) {
            return QString::fromStdString(team.name);
        }
    }
    return sheetText(_texts.matchesFilterAllTeams());
}

QString MatchLibraryFilterSheetModel::dateLabel() const {
    return matchDateFilterLabel(_texts, _draft.date);
}

QString MatchLibraryFilterSheetModel::showLabel() const {
    // With the library gone the count is 0 rather than a call through a null pointer.
    const int count = _library ? _library->resultCountOf(_draft) : 0;
    return QString::fromStdString(_texts.matchesShowResults(static_cast<std::int64_t>(count)));
}

QStringList MatchLibraryFilterSheetModel::teamOptions() const {
    QStringList options{sheetText(_texts.matchesFilterAllTeams())};
    for (const db::Team& team : _teams) {
        options.push_back(QString::fromStdString(team.name));
    }
    return options;
}

// An unchanged draft emits nothing, so picking the current value again does not refresh the
// bindings.
void MatchLibraryFilterSheetModel::update(const MatchLibraryQuery& next) {
    if (next == _draft) {
        return;
    }
    _draft = next;
    Q_EMIT changed();
}

void MatchLibraryFilterSheetModel::setScope(int scope) {
    update(_draft.copyWith({.scope = static_cast<MatchLibraryScope>(scope)}));
}

void MatchLibraryFilterSheetModel::chooseTeam(int index) {
    // Options are shifted by one against `_teams`, since option 0 is "all teams": index 1 picks
    // `_teams[0]`. An index below 0 or past the end clears the team as 0 does.
    if (index <= 0 || index > static_cast<int>(_teams.size())) {
        update(_draft.copyWith({.clearTeam = true}));
        return;
    }
    update(_draft.copyWith({.teamId = _teams[static_cast<std::size_t>(index - 1)].id}));
}

void MatchLibraryFilterSheetModel::toggleTab(int tab) {
    const auto chosen = static_cast<MatchLibraryTab>(tab);
    update(_draft.copyWith({.tab = chosen == _draft.tab ? MatchLibraryTab::all : chosen}));
}

void MatchLibraryFilterSheetModel::chooseDate(int date) {
    update(_draft.copyWith({.date = static_cast<MatchLibraryDateFilter>(date)}));
}

void MatchLibraryFilterSheetModel::setSort(int sort) {
    update(_draft.copyWith({.sort = static_cast<MatchLibrarySort>(sort)}));
}

void MatchLibraryFilterSheetModel::reset() {
    // Starts from a default query and copies back the two fields to keep, so a field added to the
    // query later is reset without a change here.
    MatchLibraryQuery cleared;
    cleared.search = _draft.search;
    cleared.layout = _draft.layout;
    update(cleared);
}

void MatchLibraryFilterSheetModel::apply() {
    if (_library) {
        _library->applyQuery(_draft);
    }
}

}  // namespace corvane::matches

#include "moc_match_library_filter_sheet_model.cpp"
