/*
 * Backs the fixture picker with a flat list of rows whose texts are worked out once, when `reset`
 * fills the list, and then only read by `data`. Ticks live in the rows and change through
 * `toggle`; `checked` copies the ticked fixtures out for the import. The notifications compare the
 * state before and after a change, so `countChanged` and `checkedChanged` fire only when the count
 * or the "at least one ticked" answer may differ for a binding.
 */
#include "features/matches/presentation/match_fixture_picker_list.h"

#include "core/text/utf16.h"
#include "features/matches/domain/match_library.h"
#include "l10n/app_localizations.h"

namespace corvane::matches {

int MatchFixturePickerList::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, which is one of the rows, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant MatchFixturePickerList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case fixtureIdRole:
            return QString::fromStdString(row.fixture.externalId);
        case titleRole:
            return row.title;
        case subtitleRole:
            return row.subtitle;
        case checkedRole:
            return row.checked;
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchFixturePickerList::roleNames() const {
    return {{fixtureIdRole, "fixtureId"},
            {titleRole, "title"},
            {subtitleRole, "subtitle"},
            {checkedRole, "ticked"}};
}

void MatchFixturePickerList::reset(std::vector<import::SportsFixtureItem> fixtures,
                                   const AppLocalizations& texts) {
    // Both values are read before the rows go, since the signals after the reset depend on what
    // was there.
    const bool hadChecked = anyChecked();
    const int before = count();
    beginResetModel();
    _rows.clear();
    for (import::SportsFixtureItem& fixture : fixtures) {
        std::string subtitle;
        if (const std::string competition = text::trim(fixture.competition.value_or(""));
            !competition.empty()) {
            subtitle = competition + " \u00B7 ";
        }
        subtitle += MatchLibrary::kickoffLabel(fixture.kickoffAt);
        // The title needs the team names, so it is built before the fixture is moved into the row.
        const QString title = QString::fromStdString(texts.matchesVs(fixture.home.name, fixture.away.name));
        _rows.push_back(Row{std::move(fixture), title, QString::fromStdString(subtitle), false});
    }
    endResetModel();
    if (before != count()) {
        Q_EMIT countChanged();
    }
    if (hadChecked) {
        Q_EMIT checkedChanged();
    }
}

bool MatchFixturePickerList::anyChecked() const {
    return std::any_of(_rows.begin(), _rows.end(), [](const Row& row) { return row.checked; });
}

// An out-of-range row is ignored. Ticking a second row emits `dataChanged` alone, because
// `anyChecked` was true already; unticking the last one also emits `checkedChanged`.
void MatchFixturePickerList::toggle(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    const bool hadChecked = anyChecked();
    Row& toggled = _rows[static_cast<std::size_t>(row)];
    toggled.checked = !toggled.checked;
    Q_EMIT dataChanged(index(row), index(row), {checkedRole});
    if (hadChecked != anyChecked()) {
        Q_EMIT checkedChanged();
    }
}

std::vector<import::SportsFixtureItem> MatchFixturePickerList::checked() const {
    std::vector<import::SportsFixtureItem> picked;
    for (const Row& row : _rows) {
        if (row.checked) {
            picked.push_back(row.fixture);
        }
    }
    return picked;
}

}  // namespace corvane::matches

#include "moc_match_fixture_picker_list.cpp"
