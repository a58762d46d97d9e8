#pragma once

// The catalog picker's state: teams searched by name or browsed by country and league, players
// searched by name, or a team's squad loaded once and filtered as the user types; the selection of
// a multiple choice kept across every change of the list. Each lookup shows its progress and its
// failure in the error line; nothing changes once the sheet has closed. Runs on the UI thread.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "features/import/domain/sports_catalog_item.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::import {

class SportsProxyClient;

class SportsCatalogPickerState : public std::enable_shared_from_this<SportsCatalogPickerState> {
public:
    struct Options {
        SportsCatalogLevel level = SportsCatalogLevel::team;
        /// Empty without a sport.
        std::string sportId;
        std::optional<std::string> teamExternalId;
        std::optional<int> teamExternalSeason;
        std::optional<std::string> teamName;
        bool allowMultiple = false;
        /// The proxy client at the moment a lookup starts; none in local mode or offline.
        std::function<std::shared_ptr<SportsProxyClient>()> client;
        const AppLocalizations* localizations = nullptr;
        /// The current year (local time), for leagues without a season.
        std::function<int()> currentYear;
        /// Called after every change of the state.
        std::function<void()> changed{};
    };

    explicit SportsCatalogPickerState(Options options);

    /// A player picker of a team linked to the service.
    bool teamScoped() const;
    const std::string& query() const { return _query; }
    bool loading() const { return _loading; }
    bool squadLoaded() const { return _squadLoaded; }
    bool squadEmpty() const { return _squad.empty(); }
    const std::optional<std::string>& error() const { return _error; }
    const std::optional<std::string>& country() const { return _country; }
    const std::vector<OrderedJson>& countries() const { return _countries; }
    const std::vector<OrderedJson>& leagues() const { return _leagues; }
    const std::vector<SportsCatalogItem>& results() const { return _results; }
    /// The selected items in the order of selection, listed or not.
    const std::vector<SportsCatalogItem>& selected() const { return _selected; }
    bool isSelected(const std::string& externalId) const;
    bool allVisibleSelected() const;

    /// After the first frame: a team-scoped picker loads its squad.
    QFuture<void> opened();
    /// Each change of the search text; a team-scoped picker filters its squad.
    void setQuery(std::string query);
    /// The search button and the field's submit.
    QFuture<void> search();
    QFuture<void> loadTeamSquad();
    QFuture<void> loadCountries();
    QFuture<void> selectCountry(std::string name);
    QFuture<void> selectLeague(OrderedJson league);

    void toggle(const SportsCatalogItem& item);
    void selectAllVisible();
    void clearVisibleSelection();
    /// The sheet closed: later results are dropped.
    void close() { _closed = true; }

    /// What "Add all" / "Add visible" and "Add selected" close with: one item per external id,
    /// each at its first position with its last value.
    std::vector<SportsCatalogItem> listedItems() const { return uniqueById(_results); }
    std::vector<SportsCatalogItem> selectedItems() const { return uniqueById(_selected); }
    static std::vector<SportsCatalogItem> uniqueById(const std::vector<SportsCatalogItem>& items);
    /// A league row's season: its current season entry (else its first) by `year` or `season`.
    static int seasonOf(const OrderedJson& league, int currentYear);

private:
    /// The client for a lookup that may start: none without a sport or a client.
    std::shared_ptr<SportsProxyClient> clientOrNull() const;
    void begin(bool clearError);
    void fail(const std::exception_ptr& error);
    void end();
    void filterSquad();
    std::string errorText(const std::exception_ptr& error) const;
    void notify() const;

    Options _options;
    std::string _query;
    bool _loading = false;
    bool _squadLoaded = false;
    std::optional<std::string> _error;
    std::optional<std::string> _country;
    std::vector<OrderedJson> _countries;
    std::vector<OrderedJson> _leagues;
    std::vector<SportsCatalogItem> _results;
    std::vector<SportsCatalogItem> _squad;
    std::vector<SportsCatalogItem> _selected;
    bool _closed = false;
};

}  // namespace corvane::import
