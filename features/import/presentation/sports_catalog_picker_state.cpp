/*
 * Holds what the picker lists and what is selected, and fills it through coroutines that ask the
 * sports client. Each request goes through `begin`, an awaited call whose reply is stored unless
 * the picker was closed meanwhile, and `end`; an exception becomes the error text through `fail`.
 * A picker tied to a team loads its squad and filters it locally, while the others search the
 * service or browse from country to league to teams. The selection is kept apart from the results,
 * matched by `externalId`, so it survives a new list.
 */
#include "features/import/presentation/sports_catalog_picker_state.h"

#include <algorithm>
#include <map>

#include "core/coroutines/future_task.h"
#include "core/text/utf16.h"
#include "features/import/data/sports_proxy_client.h"
#include "features/import/domain/sports_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::import {

namespace {

// Finds the trimmed query anywhere in the name, ignoring ASCII case: " smi " matches "J. Smith". A
// blank query returns every item in its order.
std::vector<SportsCatalogItem> byName(const std::vector<SportsCatalogItem>& items, const std::string& query) {
    const std::string needle = text::lowerAscii(text::trim(query));
    std::vector<SportsCatalogItem> matching;
    for (const SportsCatalogItem& item : items) {
        if (needle.empty() || text::lowerAscii(item.name).find(needle) != std::string::npos) {
            matching.push_back(item);
        }
    }
    return matching;
}

}  // namespace

SportsCatalogPickerState::SportsCatalogPickerState(Options options) : _options(std::move(options)) {}

// Needs both the player level and a non-blank team id. It decides whether typing filters a loaded
// squad or merely prepares a search.
bool SportsCatalogPickerState::teamScoped() const {
    return _options.level == SportsCatalogLevel::player &&
           text::trimmedOrNone(_options.teamExternalId).has_value();
}

bool SportsCatalogPickerState::isSelected(const std::string& externalId) const {
    return std::any_of(_selected.begin(), _selected.end(),
                       [&](const SportsCatalogItem& item) { return item.externalId == externalId; });
}

bool SportsCatalogPickerState::allVisibleSelected() const {
    // The empty list is excluded explicitly because `all_of` is true for it, which would offer to
    // clear a selection with nothing listed.
    return !_results.empty() &&
           std::all_of(_results.begin(), _results.end(),
                       [&](const SportsCatalogItem& item) { return isSelected(item.externalId); });
}

// Gives null for a blank sport or without a client source. The source is asked again for each
// request, and callers test the result before any use.
std::shared_ptr<SportsProxyClient> SportsCatalogPickerState::clientOrNull() const {
    if (text::trim(_options.sportId).empty() || !_options.client) {
        return nullptr;
    }
    return _options.client();
}

// Notifies at once so the sheet can show the loading state before the first await. With
// `clearError` false an earlier error stays in place.
void SportsCatalogPickerState::begin(bool clearError) {
    _loading = true;
    if (clearError) {
        _error.reset();
    }
    notify();
}

// Sets the text without notifying; the `end` that follows in each request reports it together with
// the finished loading.
void SportsCatalogPickerState::fail(const std::exception_ptr& error) {
    if (!_closed) {
        _error = errorText(error);
    }
}

void SportsCatalogPickerState::end() {
    if (!_closed) {
        _loading = false;
        notify();
    }
}

std::string SportsCatalogPickerState::errorText(const std::exception_ptr& error) const {
    return _options.localizations != nullptr ? CatalogLabels::uiError(*_options.localizations, error)
                                             : std::string();
}

// Nothing is reported after closing, as the callback's target may be gone by then.
void SportsCatalogPickerState::notify() const {
    if (_options.changed && !_closed) {
        _options.changed();
    }
}

QFuture<void> SportsCatalogPickerState::opened() {
    if (teamScoped()) {
        return loadTeamSquad();
    }
    return QtFuture::makeReadyFuture();
}

// For a team's squad every change filters at once, without a request. Otherwise the text is only
// stored until `search` is called.
void SportsCatalogPickerState::setQuery(std::string query) {
    _query = std::move(query);
    if (teamScoped()) {
        filterSquad();
    }
    notify();
}

QFuture<void> SportsCatalogPickerState::search() {
    // This pointer lives in the coroutine's frame and keeps the state alive while the call is
    // suspended, even if the model has let go of it. The other requests do the same.
    auto self = shared_from_this();
    const std::shared_ptr<SportsProxyClient> client = clientOrNull();
    if (!client) {
        if (_options.localizations != nullptr) {
            _error = std::string(_options.localizations->importAddKeyInSettings());
        }
        notify();
        co_return;
    }
    if (teamScoped()) {
        // Covers a search made before the squad has arrived; once a load has finished, searching
        // only filters.
        if (!_squadLoaded && _squad.empty()) {
            co_await awaitFuture(loadTeamSquad());
        }
        filterSquad();
        notify();
        co_return;
    }
    begin(true);
    // A search ends browsing. If the countries stayed filled with no country chosen, the model
    // would go on showing them instead of the results.
    _country.reset();
    _countries.clear();
    _leagues.clear();
    try {
        QFuture<std::vector<SportsCatalogItem>> found =
            _options.level == SportsCatalogLevel::team
                ? client->searchTeams(_query, _options.sportId)
                : client->searchPlayers(_query, _options.teamExternalSeason, _options.sportId,
                                        _options.teamExternalId);
        std::vector<SportsCatalogItem> items = co_await awaitFuture(std::move(found));
        // The picker may have closed during the await; a late reply is then dropped.
        if (!_closed) {
            // Worked out before `items` is moved away on the next statement. It marks a player
            // search without a club that found nobody, for which the user is told to choose a club
            // first.
            const bool noClub = _options.level == SportsCatalogLevel::player && items.empty() &&
                                !text::trimmedOrNone(_options.teamExternalId);
            _results = std::move(items);
            if (noClub && _options.localizations != nullptr) {
                _error = std::string(_options.localizations->importClubFirst());
            }
        }
    } catch (...) {
        fail(std::current_exception());
    }
    end();
}

QFuture<void> SportsCatalogPickerState::loadTeamSquad() {
    auto self = shared_from_this();
    const std::shared_ptr<SportsProxyClient> client = clientOrNull();
    const std::optional<std::string> teamId = text::trimmedOrNone(_options.teamExternalId);
    if (!client || !teamId || !teamScoped()) {
        co_return;
    }
    begin(true);
    try {
        QFuture<std::vector<SportsCatalogItem>> squad =
            client->teamSquad(_options.teamExternalSeason, _options.sportId, *teamId);
        std::vector<SportsCatalogItem> items = co_await awaitFuture(std::move(squad));
        if (!_closed) {
            // The full squad is kept beside the shown list, so the filter has something to return
            // to.
            _squad = items;
            _results = std::move(items);
        }
    } catch (...) {
        fail(std::current_exception());
    }
    // Loaded either way: a failed squad is not asked for again.
    if (!_closed) {
        _squadLoaded = true;
    }
    end();
}

// Filters from the full squad, not from the last results, so deleting letters brings players back.
void SportsCatalogPickerState::filterSquad() {
    _results = byName(_squad, _query);
    _error.reset();
}

QFuture<void> SportsCatalogPickerState::loadCountries() {
    auto self = shared_from_this();
    const std::shared_ptr<SportsProxyClient> client = clientOrNull();
    if (!client) {
        co_return;
    }
    begin(true);
    try {
        std::vector<OrderedJson> rows = co_await awaitFuture(client->countries(_options.sportId));
        // The lists change only once the reply is there, so a failed call leaves the earlier view
        // standing.
        if (!_closed) {
            _countries = std::move(rows);
            _country.reset();
            _leagues.clear();
            _results.clear();
        }
    } catch (...) {
        fail(std::current_exception());
    }
    end();
}

// The name is taken by value because the coroutine still needs it after the await, when a caller's
// text could be gone.
QFuture<void> SportsCatalogPickerState::selectCountry(std::string name) {
    auto self = shared_from_this();
    const std::shared_ptr<SportsProxyClient> client = clientOrNull();
    if (!client) {
        co_return;
    }
    begin(false);
    try {
        QFuture<std::vector<OrderedJson>> rows = client->currentLeagues(_options.sportId, name);
        std::vector<OrderedJson> leagues = co_await awaitFuture(std::move(rows));
        if (!_closed) {
            // Set only on success: until then the model keeps showing the countries, and a failed
            // call lets the user choose again.
            _country = name;
            _leagues = std::move(leagues);
            _results.clear();
        }
    } catch (...) {
        fail(std::current_exception());
    }
    end();
}

// The league is a copy, since the caller passes an element of `_leagues`, a list that can change
// during the await and is emptied below. `inner` points into this copy.
QFuture<void> SportsCatalogPickerState::selectLeague(OrderedJson league) {
    auto self = shared_from_this();
    const std::shared_ptr<SportsProxyClient> client = clientOrNull();
    const OrderedJson* inner = league.is_object() && league.contains("league") ? &league["league"] : nullptr;
    const std::optional<std::int64_t> leagueId =
        inner != nullptr && inner->is_object() && inner->contains("id")
            ? SportsCatalog::parseInt((*inner)["id"])
            : std::nullopt;
    // Without a readable league id no request is made and nothing changes.
    if (!client || !leagueId) {
        co_return;
    }
    begin(false);
    try {
        const int season = seasonOf(league, _options.currentYear ? _options.currentYear() : 0);
        std::vector<OrderedJson> rows =
            co_await awaitFuture(client->teamsInLeague(*leagueId, season, _options.sportId));
        if (!_closed) {
            _results.clear();
            for (const OrderedJson& row : rows) {
                // Rows that yield no team item are skipped, so the results can be shorter than the
                // reply.
                if (std::optional<SportsCatalogItem> item =
                        SportsCatalog::teamFromResponse(row, _options.sportId)) {
                    _results.push_back(std::move(*item));
                }
            }
            // The model shows leagues while a country is set and results are empty, so emptying
            // the list here keeps a league without teams from leading back to it.
            _leagues.clear();
        }
    } catch (...) {
        fail(std::current_exception());
    }
    end();
}

// Matches by id, so an item from a newer list removes the one chosen earlier. New choices go to
// the end, which keeps the order of choosing.
void SportsCatalogPickerState::toggle(const SportsCatalogItem& item) {
    const auto found = std::find_if(_selected.begin(), _selected.end(), [&](const SportsCatalogItem& s) {
        return s.externalId == item.externalId;
    });
    if (found != _selected.end()) {
        _selected.erase(found);
    } else {
        _selected.push_back(item);
    }
    notify();
}

// Adds only what is not selected yet, so ids are not doubled and choices from earlier lists
// remain.
void SportsCatalogPickerState::selectAllVisible() {
    for (const SportsCatalogItem& item : _results) {
        if (!isSelected(item.externalId)) {
            _selected.push_back(item);
        }
    }
    notify();
}

// Removes only the listed items; choices made under another query or league stay selected.
void SportsCatalogPickerState::clearVisibleSelection() {
    std::erase_if(_selected, [&](const SportsCatalogItem& s) {
        return std::any_of(_results.begin(), _results.end(),
                           [&](const SportsCatalogItem& item) { return item.externalId == s.externalId; });
    });
    notify();
}

// Keeps the first position but the last value of each id: ids 7, 9, 7 give two items, the second 7
// followed by 9.
std::vector<SportsCatalogItem> SportsCatalogPickerState::uniqueById(
    const std::vector<SportsCatalogItem>& items) {
    std::vector<SportsCatalogItem> unique;
    std::map<std::string, std::size_t> at;
    for (const SportsCatalogItem& item : items) {
        // `unique.size()` is the index the item will get if it is new; for a known id `emplace`
        // leaves the stored index unchanged.
        const auto [found, fresh] = at.emplace(item.externalId, unique.size());
        if (fresh) {
            unique.push_back(item);
        } else {
            unique[found->second] = item;
        }
    }
    return unique;
}

// Takes the season marked current, else the first one: years 2023 and 2024 with 2024 marked give
// 2024. `currentYear` is returned whenever no entry or no readable year is found.
int SportsCatalogPickerState::seasonOf(const OrderedJson& league, int currentYear) {
    const OrderedJson* seasons =
        league.is_object() && league.contains("seasons") ? &league["seasons"] : nullptr;
    if (seasons == nullptr || !seasons->is_array() || seasons->empty()) {
        return currentYear;
    }
    const OrderedJson* chosen = nullptr;
    for (const OrderedJson& entry : *seasons) {
        // Only a JSON true counts; a 1 or the text "true" does not mark the season.
        if (entry.is_object() && entry.contains("current") && entry["current"] == true) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr && seasons->front().is_object()) {
        chosen = &seasons->front();
    }
    if (chosen == nullptr) {
        return currentYear;
    }
    // `year` wins by being present, even if its value turns out unreadable; `season` is read only
    // when there is no `year`.
    const OrderedJson* value = chosen->contains("year")     ? &(*chosen)["year"]
                               : chosen->contains("season") ? &(*chosen)["season"]
                                                            : nullptr;
    if (value != nullptr && value->is_number()) {
        return static_cast<int>(value->get<double>());
    }
    if (value != nullptr && value->is_string()) {
        // "2024-2025" is cut at the dash and read as 2024. Without a dash `find` gives npos and
        // the whole text is kept.
        const std::string textValue = value->get<std::string>();
        if (std::optional<std::int64_t> year =
                SportsCatalog::parseInt(OrderedJson(textValue.substr(0, textValue.find('-'))))) {
            return static_cast<int>(*year);
        }
    }
    return currentYear;
}

}  // namespace corvane::import
