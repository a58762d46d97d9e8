/*
 * Asks a sports-data service for countries, leagues, teams, players and fixtures through a backend
 * function and turns the JSON replies into catalog items. Each lookup builds a relative path with
 * encoded query values and goes through get, which checks the request and the stored key before
 * calling the injected _invoke; decode then reduces the reply to a list of object rows. Player
 * searches by name and season squads also pass through a retry that moves to other seasons when
 * the plan refuses the one asked for. The methods are coroutines that hold a shared pointer to the
 * client across their awaits, so the client must be owned by a shared_ptr. Failures travel as
 * exceptions through the futures, and the retry and the squad fallback decide by exception type.
 */
#include "features/import/data/sports_proxy_client.h"

#include <QString>
#include <chrono>
#include <exception>

#include "core/backend/backend_client.h"
#include "core/coroutines/future_task.h"
#include "core/json/json_read.h"
#include "core/text/utf16.h"
#include "features/import/domain/sports_catalog.h"

namespace corvane::import {

namespace {

// Stands in when a reply with a status of 400 or more brings no message of its own, and is the
// whole message for a payload that is neither a list nor an object.
constexpr const char* kSearchFailed = "Sports search failed.";
constexpr const char* kSearchFailedCode = "sports_search_failed";
// Counted in UTF-16 units after trimming, see isSearchable.
constexpr std::size_t kMinSearchLength = 3;

// A query value encoded as a form component: UTF-8 percent-encoding, a blank as "+".
std::string formEncoded(std::string_view value) {
    // Example: "São P" becomes "S%C3%A3o+P", and "R&B" becomes "R%26B", so a typed "&" or "="
    // cannot start another query parameter.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char raw : value) {
        // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and the
        // shift below would index before the start of kHex.
        const auto c = static_cast<unsigned char>(raw);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += raw;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// Works for paths with and without a query: "teams?league=39" gives "teams?league=39&page=2", and
// "countries" gives "countries?page=2".
std::string withPage(const std::string& path, int page) {
    return path + (path.find('?') != std::string::npos ? "&" : "?") + "page=" + std::to_string(page);
}

// Expects text that is already trimmed, since blanks would count. "Özi" is four bytes in UTF-8 but
// three units here, so it passes.
bool isSearchable(const std::string& trimmedQuery) {
    return text::utf16Length(trimmedQuery) >= kMinSearchLength;
}

// The parameters are taken by value because the coroutine outlives the call expression: references
// into the caller could dangle once it suspends.
QFuture<OrderedJson> callSportsProxy(EdgeFunctionCall call, int timeoutMs, std::string sport,
                                     std::string path) {
    OrderedJson body = OrderedJson::object();
    body["sport"] = std::move(sport);
    body["path"] = std::move(path);
    EdgeFunctionReply reply;
    try {
        QFuture<EdgeFunctionReply> answered = withTimeout(call("sports-proxy", std::move(body)), timeoutMs);
        reply = co_await awaitFuture(std::move(answered));
    } catch (const EdgeFunctionFailure& failure) {
        // A thrown failure supplies its own reason as the fallback message and gets no default
        // code, while the status branch below uses the general search message and code.
        throw SportsProxyClient::proxyFailure(failure.details(), failure.reason(), std::nullopt);
    }
    if (reply.status >= 400) {
        throw SportsProxyClient::proxyFailure(reply.payload, kSearchFailed, kSearchFailedCode);
    }
    co_return std::move(reply.payload);
}

// The backend answers a function call with its payload; refusals arrive as `EdgeFunctionError`.
QFuture<EdgeFunctionReply> invokeOnBackend(std::shared_ptr<BackendClient> backend, std::string functionName,
                                           OrderedJson body) {
    QFuture<OrderedJson> answered = backend->invokeFunction(std::move(functionName), std::move(body));
    OrderedJson payload = co_await awaitFuture(std::move(answered));
    // The backend hands over a bare payload without a status, so a fixed 200 is filled in and the
    // status check in callSportsProxy lets it pass.
    co_return EdgeFunctionReply{200, std::move(payload)};
}

// Runs the request in the season; after a plan error that is neither a sign-in nor a validation
// failure, in each season the error names (newest first, the one tried skipped) until one answers.
template <typename T>
QFuture<T> withPlanSeasonRetry(int season, std::function<QFuture<T>(int)> request) {
    std::exception_ptr last;
    std::string message;
    try {
        QFuture<T> first = request(season);
        co_return co_await awaitFuture(std::move(first));
    } catch (const AuthException&) {
        throw;
    } catch (const ValidationException&) {
        throw;
    } catch (const AppException& error) {
        last = std::current_exception();
        message = error.message();
    }
    // Only the first error's message is read for seasons. If it names 2024, 2023 and 2022 and 2024
    // was the one tried, 2023 and then 2022 follow. If it names none, the loop does nothing and
    // the first error is raised again.
    for (const int named : SportsCatalog::seasonsFromPlanError(message)) {
        if (named == season) {
            continue;
        }
        try {
            QFuture<T> retried = request(named);
            co_return co_await awaitFuture(std::move(retried));
        } catch (const AppException&) {
            // The newest failure replaces the earlier one, so when no season answers the caller
            // sees the error of the last season tried.
            last = std::current_exception();
        }
    }
    std::rethrow_exception(last);
}

// An exception_ptr can only be inspected by throwing it again. The pointer must not be null, as
// rethrowing a null one is undefined; the callers pass one taken inside a catch block.
bool isSignInOrValidation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthException&) {
        return true;
    } catch (const ValidationException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

SportsProxyClient::SportsProxyClient(Options options)
    : _invoke(std::move(options.invoke))
    , _hasKey(std::move(options.hasKey))
    , _clock(std::move(options.clock)) {}

// The returned function can be called repeatedly: each call copies the captured function into
// callSportsProxy instead of moving it out.
SportsProxyClient::Invoke SportsProxyClient::invokeThrough(EdgeFunctionCall call, int timeoutMs) {
    return [call = std::move(call), timeoutMs](std::string sport, std::string path) {
        return callSportsProxy(call, timeoutMs, std::move(sport), std::move(path));
    };
}

// Adapts the backend to the function-call form and reuses the overload above, so timeout and error
// handling are the same on both routes. The captured shared_ptr keeps the backend alive as long as
// the returned function exists.
SportsProxyClient::Invoke SportsProxyClient::invokeThrough(std::shared_ptr<BackendClient> backend,
                                                           int timeoutMs) {
    return invokeThrough(
        [backend = std::move(backend)](std::string functionName, OrderedJson body) {
            return invokeOnBackend(backend, std::move(functionName), std::move(body));
        },
        timeoutMs);
}

// Replies and failures.

AppException SportsProxyClient::proxyFailure(const OrderedJson& details, std::optional<std::string> fallback,
                                             std::optional<std::string> defaultCode) {
    std::string message = SportsCatalog::messageFromFunctionDetails(details, fallback);
    std::optional<std::string> code = SportsCatalog::functionErrorCode(details);
    // A code found in the details wins. Only without one is the message tested for a rejected key,
    // and only after that does defaultCode apply; it may be none, which leaves the exception
    // without a code.
    if (!code) {
        code = SportsCatalog::storedKeyRejected(message) ? std::optional<std::string>("api_key_rejected")
                                                         : std::move(defaultCode);
    }
    return AppException(std::move(message), std::move(code));
}

SportsProxyClient::Decoded SportsProxyClient::decode(const OrderedJson& payload) {
    // A string, number, boolean or null cannot hold rows, so it fails here instead of passing as
    // an empty result.
    if (!payload.is_array() && !payload.is_object()) {
        throw AppException(kSearchFailed, kSearchFailedCode);
    }
    // A bare list is the response itself and carries no error or paging. The reply is read in place:
    // only the rows are copied out.
    if (payload.is_object()) {
        // A reply with a good status can still carry an error in its body, so this comes before
        // any row is read. The text is wrapped as details so that it gets its code by the same
        // rules as a refused call.
        if (const std::optional<std::string> error = SportsCatalog::apiSportsError(payload)) {
            OrderedJson details = OrderedJson::object();
            details["error"] = *error;
            throw proxyFailure(details, std::nullopt, std::nullopt);
        }
    }
    Decoded decoded;
    const OrderedJson* response = payload.is_array() ? &payload : json::member(payload, "response");
    if (response != nullptr && response->is_array()) {
        for (const OrderedJson& entry : *response) {
            // Entries that are not objects are dropped, so the lookups can treat each row as an
            // object.
            if (entry.is_object()) {
                decoded.rows.push_back(entry);
            }
        }
    } else if (response != nullptr && response->is_object()) {
        // A single object counts as a list of one row.
        decoded.rows.push_back(*response);
    }
    if (payload.is_array()) {
        return decoded;
    }
    const auto paging = payload.find("paging");
    if (paging != payload.end() && paging->is_object()) {
        const auto total = paging->find("total");
        const std::optional<std::int64_t> pages =
            total != paging->end() ? SportsCatalog::parseInt(*total) : std::nullopt;
        // Clamped before the narrowing to int, so a total of 5000000000 ends as kMaxPages instead
        // of overflowing. A paging object without a readable total counts as one page; zero or a
        // negative total also keeps paged from asking beyond the first.
        decoded.pages = pages ? static_cast<int>(std::clamp<std::int64_t>(*pages, -1, kMaxPages)) : 1;
    }
    return decoded;
}

// A season carries the year it starts in and turns over in July: 30 June 2025 gives 2024, 1 July
// 2025 gives 2025. The time comes from the injected clock, without a time zone conversion here.
int SportsProxyClient::defaultSeason() const {
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(_clock->now())};
    const int currentYear = static_cast<int>(today.year());
    return static_cast<unsigned>(today.month()) < 7 ? currentYear - 1 : currentYear;
}

// Requests.

QFuture<OrderedJson> SportsProxyClient::get(std::string sport, std::string path) {
    auto self = shared_from_this();
    if (!SportsCatalog::isAllowedSport(sport) || !SportsCatalog::isAllowedPath(path)) {
        throw ValidationException("That sports lookup is not allowed.", "sports_lookup_not_allowed");
    }
    // Asked again for each request and not remembered here, so a multi-page read asks once per
    // page.
    QFuture<bool> stored = _hasKey();
    if (!co_await awaitFuture(std::move(stored))) {
        throw AuthException("Add your API-Sports key in Settings.", "api_key_required");
    }
    QFuture<OrderedJson> answered = _invoke(std::move(sport), std::move(path));
    co_return co_await awaitFuture(std::move(answered));
}

QFuture<SportsProxyClient::Decoded> SportsProxyClient::getDecoded(std::string sport, std::string path) {
    auto self = shared_from_this();
    QFuture<OrderedJson> payload = get(std::move(sport), std::move(path));
    const OrderedJson answered = co_await awaitFuture(std::move(payload));
    co_return decode(answered);
}

// Joins the rows of all pages in page order, one request after another. A failure on any page
// fails the whole read, and the rows gathered so far are lost.
QFuture<std::vector<OrderedJson>> SportsProxyClient::paged(std::string sport, std::string path) {
    auto self = shared_from_this();
    // Sport and path are copied, not moved, because the later pages need them again.
    QFuture<Decoded> first = getDecoded(sport, path);
    Decoded decoded = co_await awaitFuture(std::move(first));
    std::vector<OrderedJson> rows = std::move(decoded.rows);
    // The first reply alone sets the number of pages. With a total of 3, the plain path is
    // followed by page=2 and page=3.
    for (int page = 2; page <= std::min(decoded.pages, kMaxPages); ++page) {
        QFuture<Decoded> next = getDecoded(sport, withPage(path, page));
        Decoded more = co_await awaitFuture(std::move(next));
        rows.insert(rows.end(), std::make_move_iterator(more.rows.begin()),
                    std::make_move_iterator(more.rows.end()));
    }
    co_return rows;
}

// Lookups.

QFuture<std::vector<OrderedJson>> SportsProxyClient::countries(std::string sport) {
    auto self = shared_from_this();
    QFuture<Decoded> decoded = getDecoded(std::move(sport), "countries");
    Decoded reply = co_await awaitFuture(std::move(decoded));
    co_return std::move(reply.rows);
}

QFuture<std::vector<OrderedJson>> SportsProxyClient::currentLeagues(std::string sport,
                                                                    std::string countryName) {
    auto self = shared_from_this();
    QFuture<Decoded> decoded =
        getDecoded(std::move(sport), "leagues?country=" + formEncoded(countryName) + "&current=true");
    Decoded reply = co_await awaitFuture(std::move(decoded));
    co_return std::move(reply.rows);
}

QFuture<std::vector<OrderedJson>> SportsProxyClient::teamsInLeague(std::int64_t leagueId, int season,
                                                                   std::string sport) {
    auto self = shared_from_this();
    // Built in its own statement because it reads sport, which the next call moves away; within
    // one call the order in which arguments are evaluated is not fixed.
    const std::string path = "teams?league=" + std::to_string(leagueId) +
                             "&season=" + formEncoded(SportsCatalog::seasonQuery(sport, season));
    QFuture<Decoded> decoded = getDecoded(std::move(sport), path);
    Decoded reply = co_await awaitFuture(std::move(decoded));
    co_return std::move(reply.rows);
}

QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::searchTeams(std::string query, std::string sport) {
    auto self = shared_from_this();
    const std::string trimmed = text::trim(query);
    std::vector<SportsCatalogItem> items;
    // A query that is too short yields an empty list without a request, so this case needs no
    // stored key either.
    if (!isSearchable(trimmed)) {
        co_return items;
    }
    QFuture<Decoded> decoded = getDecoded(sport, "teams?search=" + formEncoded(trimmed));
    const Decoded reply = co_await awaitFuture(std::move(decoded));
    for (const OrderedJson& row : reply.rows) {
        // A row the catalog cannot turn into a team is skipped and does not fail the search.
        if (auto item = SportsCatalog::teamFromResponse(row, sport)) {
            items.push_back(std::move(*item));
        }
    }
    co_return items;
}

// One season's attempt for searchPlayers, which has already trimmed the query and checked its
// length. Failures pass through untouched, since the retry reads their type and message.
QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::searchPlayersInSeason(std::string query,
                                                                                 int season,
                                                                                 std::string sport) {
    auto self = shared_from_this();
    QFuture<Decoded> decoded =
        getDecoded(sport, "players?search=" + formEncoded(query) + "&season=" + std::to_string(season));
    std::vector<SportsCatalogItem> items;
    const Decoded reply = co_await awaitFuture(std::move(decoded));
    for (const OrderedJson& row : reply.rows) {
        if (auto item = SportsCatalog::playerFromRow(row, sport)) {
            items.push_back(std::move(*item));
        }
    }
    co_return items;
}

QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::searchPlayers(std::string query,
                                                                         std::optional<int> season,
                                                                         std::string sport,
                                                                         std::optional<std::string> teamId) {
    auto self = shared_from_this();
    const std::string trimmed = text::trim(query);
    const std::string team = text::trim(teamId.value_or(""));
    // With a team the squad is fetched and filtered here, so the minimum length does not apply:
    // one letter is enough, and an empty query gives the whole squad.
    if (!team.empty()) {
        QFuture<std::vector<SportsCatalogItem>> squadRead = teamSquad(season, sport, team);
        std::vector<SportsCatalogItem> squad = co_await awaitFuture(std::move(squadRead));
        if (trimmed.empty()) {
            co_return squad;
        }
        // Lowercased through QString so that letters beyond ASCII match too: "ÖZI" finds "Özil".
        // Accents still count, so "ozi" does not.
        const QString needle = QString::fromStdString(trimmed).toLower();
        std::vector<SportsCatalogItem> matching;
        for (SportsCatalogItem& item : squad) {
            if (QString::fromStdString(item.name).toLower().contains(needle)) {
                matching.push_back(std::move(item));
            }
        }
        co_return matching;
    }
    if (!isSearchable(trimmed)) {
        co_return std::vector<SportsCatalogItem>{};
    }
    // Captured by value, with self keeping the client alive, because the retry may call this again
    // after a suspension.
    std::function<QFuture<std::vector<SportsCatalogItem>>(int)> request = [self, trimmed, sport](int tried) {
        return self->searchPlayersInSeason(trimmed, tried, sport);
    };
    QFuture<std::vector<SportsCatalogItem>> found =
        withPlanSeasonRetry(season.value_or(defaultSeason()), std::move(request));
    co_return co_await awaitFuture(std::move(found));
}

// The path names no season, so this list is not run through the season retry.
QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::squadPlayers(std::string sport,
                                                                        std::string teamId) {
    auto self = shared_from_this();
    QFuture<Decoded> decoded = getDecoded(sport, "players/squads?team=" + formEncoded(teamId));
    const Decoded reply = co_await awaitFuture(std::move(decoded));
    co_return SportsCatalog::playersFromAnyRows(reply.rows, sport);
}

// Each call reads its season from the first page on, so a retry after a failed page never mixes
// rows of two seasons.
QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::seasonalPlayers(std::string sport,
                                                                           std::string teamId, int season) {
    auto self = shared_from_this();
    QFuture<std::vector<OrderedJson>> rows =
        paged(sport, "players?team=" + formEncoded(teamId) +
                         "&season=" + formEncoded(SportsCatalog::seasonQuery(sport, season)));
    const std::vector<OrderedJson> all = co_await awaitFuture(std::move(rows));
    co_return SportsCatalog::playersFromAnyRows(all, sport);
}

// Combines two sources: the squad list, which may fail, and the season's list, which is tried even
// then. Either one alone is enough for a result.
QFuture<std::vector<SportsCatalogItem>> SportsProxyClient::teamSquad(std::optional<int> season,
                                                                     std::string sport, std::string teamId) {
    auto self = shared_from_this();
    const std::string team = text::trim(teamId);
    if (team.empty()) {
        co_return std::vector<SportsCatalogItem>{};
    }
    const int chosen = season.value_or(defaultSeason());
    std::vector<SportsCatalogItem> squad;
    try {
        QFuture<std::vector<SportsCatalogItem>> squadRead = squadPlayers(sport, team);
        squad = co_await awaitFuture(std::move(squadRead));
    } catch (...) {
        // Only the season list is needed; the squad list adds shirt numbers and positions.
        if (isSignInOrValidation(std::current_exception())) {
            throw;
        }
    }
    std::exception_ptr seasonFailure;
    try {
        std::function<QFuture<std::vector<SportsCatalogItem>>(int)> request = [self, sport, team](int tried) {
            return self->seasonalPlayers(sport, team, tried);
        };
        QFuture<std::vector<SportsCatalogItem>> seasonRead = withPlanSeasonRetry(chosen, std::move(request));
        std::vector<SportsCatalogItem> seasonList = co_await awaitFuture(std::move(seasonRead));
        co_return SportsCatalog::mergePlayerLists(squad, seasonList);
    } catch (...) {
        seasonFailure = std::current_exception();
    }
    // When the season list fails, a squad already read is returned by itself: 25 squad players and
    // a season error give those 25. With an empty squad the season error is raised, and an earlier
    // squad failure is not reported. Sign-in and validation failures are raised even when a squad
    // is there.
    if (isSignInOrValidation(seasonFailure) || squad.empty()) {
        std::rethrow_exception(seasonFailure);
    }
    co_return squad;
}

QFuture<std::optional<SportsCatalogItem>> SportsProxyClient::playerProfile(std::string playerId,
                                                                           std::string sport) {
    auto self = shared_from_this();
    const std::string id = text::trim(playerId);
    if (id.empty()) {
        co_return std::nullopt;
    }
    QFuture<Decoded> decoded = getDecoded(sport, "players/profiles?player=" + formEncoded(id));
    const Decoded reply = co_await awaitFuture(std::move(decoded));
    // No rows means an unknown player and gives none, while a failed request raises. Only the
    // first row is used.
    if (reply.rows.empty()) {
        co_return std::nullopt;
    }
    co_return SportsCatalog::profileFromResponse(reply.rows.front(), sport);
}

QFuture<std::vector<SportsFixtureItem>> SportsProxyClient::upcomingFixtures(std::string sport,
                                                                            std::string teamId) {
    auto self = shared_from_this();
    const std::string team = text::trim(teamId);
    std::vector<SportsFixtureItem> fixtures;
    // The comparison is exact, and any other sport or a blank team gives an empty list without a
    // request.
    if (sport != "football" || team.empty()) {
        co_return fixtures;
    }
    QFuture<Decoded> decoded =
        getDecoded(sport, "fixtures?team=" + formEncoded(team) + "&next=" + std::to_string(kNextFixtures));
    const Decoded reply = co_await awaitFuture(std::move(decoded));
    for (const OrderedJson& row : reply.rows) {
        // Rows that do not yield a fixture are left out, so fewer than kNextFixtures may come
        // back.
        if (auto fixture = SportsCatalog::fixtureFromResponse(row)) {
            fixtures.push_back(std::move(*fixture));
        }
    }
    co_return fixtures;
}

}  // namespace corvane::import
