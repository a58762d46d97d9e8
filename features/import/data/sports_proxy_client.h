#pragma once

// The one way to the sports-data service: a call of the backend function "sports-proxy", which
// forwards one lookup with the key the backend holds for the user. The key never travels here: the
// client only checks that one is stored, before every request. Every lookup is a read; the client
// writes nothing, caches nothing and logs nothing. Calls run on the UI thread, one request after
// another within an operation.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/backend_errors.h"
#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/import/domain/sports_catalog_item.h"

namespace corvane {
class BackendClient;
}

namespace corvane::import {

/// What the backend's edge-function call answers: the HTTP status and the decoded payload.
struct EdgeFunctionReply {
    int status = 200;
    OrderedJson payload;
};

/// The failure the backend client reports for an unsuccessful function call.
using EdgeFunctionFailure = corvane::EdgeFunctionError;

/// The backend client's call of one edge function by name with a JSON body.
using EdgeFunctionCall =
    std::function<QFuture<EdgeFunctionReply>(std::string functionName, OrderedJson body)>;

class SportsProxyClient : public std::enable_shared_from_this<SportsProxyClient> {
public:
    /// The call of the proxy function for a sport id and a path with its query; yields the payload.
    using Invoke = std::function<QFuture<OrderedJson>(std::string sport, std::string path)>;
    /// Whether the user has a stored sports-data key.
    using HasKey = std::function<QFuture<bool>()>;

    struct Options {
        Invoke invoke;
        HasKey hasKey;
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    /// Pages of one season player list read at the most.
    static constexpr int kMaxPages = 8;
    /// Upcoming fixtures asked for.
    static constexpr int kNextFixtures = 12;
    /// The time limit of one proxy call.
    static constexpr int kCallTimeoutMs = 30'000;

    explicit SportsProxyClient(Options options);

    /// `invoke` through a backend's function call: the body holds exactly "sport" and "path"; a
    /// status of 400 or more and a failed call become the error `proxyFailure` builds; every call
    /// fails with `TimeoutError` after `timeoutMs`.
    static Invoke invokeThrough(EdgeFunctionCall call, int timeoutMs = kCallTimeoutMs);
    /// `invokeThrough` the backend client's `invokeFunction`, whose refusals are `EdgeFunctionError`s.
    static Invoke invokeThrough(std::shared_ptr<BackendClient> backend, int timeoutMs = kCallTimeoutMs);

    QFuture<std::vector<OrderedJson>> countries(std::string sport);
    QFuture<std::vector<OrderedJson>> currentLeagues(std::string sport, std::string countryName);
    QFuture<std::vector<OrderedJson>> teamsInLeague(std::int64_t leagueId, int season, std::string sport);
    /// Nothing is sent for a query shorter than 3 characters.
    QFuture<std::vector<SportsCatalogItem>> searchTeams(std::string query, std::string sport);
    /// With a team id the team's squad filtered by name; else a search of at least 3 characters in the
    /// season (the default season when none), retried in the seasons a plan error names.
    QFuture<std::vector<SportsCatalogItem>> searchPlayers(std::string query, std::optional<int> season,
                                                          std::string sport,
                                                          std::optional<std::string> teamId);
    /// The squad list merged with the season list (all its pages, at most eight).
    QFuture<std::vector<SportsCatalogItem>> teamSquad(std::optional<int> season, std::string sport,
                                                      std::string teamId);
    QFuture<std::optional<SportsCatalogItem>> playerProfile(std::string playerId, std::string sport);
    /// Football only; the next twelve.
    QFuture<std::vector<SportsFixtureItem>> upcomingFixtures(std::string sport, std::string teamId);

    /// The season of the current UTC date: the year from July on, the year before until June.
    int defaultSeason() const;

    /// What a reply holds: its rows and its page count.
    struct Decoded {
        std::vector<OrderedJson> rows;
        int pages = 1;
    };
    /// Throws `AppException` `sports_search_failed` for a payload that is neither an object nor a list,
    /// and the service's error when the envelope names one.
    static Decoded decode(const OrderedJson& payload);
    /// The error of a failed call: the message the details give (else the fallback), the details'
    /// code, else "api_key_rejected" for a missing or invalid key, else the default code.
    static AppException proxyFailure(const OrderedJson& details, std::optional<std::string> fallback,
                                     std::optional<std::string> defaultCode);

private:
    QFuture<OrderedJson> get(std::string sport, std::string path);
    QFuture<Decoded> getDecoded(std::string sport, std::string path);
    QFuture<std::vector<OrderedJson>> paged(std::string sport, std::string path);
    QFuture<std::vector<SportsCatalogItem>> squadPlayers(std::string sport, std::string teamId);
    QFuture<std::vector<SportsCatalogItem>> seasonalPlayers(std::string sport, std::string teamId,
                                                            int season);
    QFuture<std::vector<SportsCatalogItem>> searchPlayersInSeason(std::string query, int season,
                                                                  std::string sport);

    Invoke _invoke;
    HasKey _hasKey;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane::import
