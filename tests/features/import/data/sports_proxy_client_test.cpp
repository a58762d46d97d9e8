/*
 * Drives SportsProxyClient with replies made in the process, so a test decides what the proxy
 * answers, whether a key exists and what day it is. Most tests build a Fixture, set its script,
 * await a lookup and then compare both the result and the recorded request paths. The script, the
 * records and the key flag live in one shared ScriptedProxy, so a test can change them between
 * lookups on the same client. Failures are compared as a single text from failureCode. The last
 * test leaves the fixture out and checks the function that invokeThrough builds around a backend
 * call.
 */
#include "features/import/data/sports_proxy_client.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/coroutines/future_task.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"
#include "tests/support/test_values.h"

namespace corvane::import {
namespace {

using namespace std::chrono;
using ::corvane::testing::await;
using ::corvane::testing::j;

// Returns a future that has already finished with the error, so awaiting it rethrows at once. T
// cannot be deduced from the argument and has to be named at the call.
template <typename T>
QFuture<T> failedWith(std::exception_ptr error) {
    QPromise<T> promise;
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return promise.future();
}

// A proxy that answers from a script and records every request it was sent.
struct ScriptedProxy {
    // The default is a valid reply without rows, so a test that only looks at the requests needs
    // no script.
    std::function<OrderedJson(const std::string& path)> answer = [](const std::string&) {
        return j(R"({"response": []})");
    };
    // Both lists grow by one entry per request, before the answer is made. A script can therefore
    // read paths.size() as the number of the request it is answering, and a request that fails is
    // still counted.
    std::vector<std::string> paths;
    std::vector<std::string> sports;
    bool hasKey = true;
    // Tells a lookup that was turned down before the key was asked for from one that got as far as
    // the key check.
    int keyChecks = 0;
};

// The default initialisers of proxy and clock run before the constructor body, so the callbacks
// capture pointers that are already set. Each callback holds its own copy of the shared pointer
// and does not refer to the Fixture itself.
struct Fixture {
    Fixture() {
        client = std::make_shared<SportsProxyClient>(SportsProxyClient::Options{
            [proxy = proxy](std::string sport, std::string path) -> QFuture<OrderedJson> {
                proxy->sports.push_back(sport);
                proxy->paths.push_back(path);
                // A script that throws becomes a failed future, so the client meets the error when
                // the request finishes and not as an exception out of the call.
                try {
                    return QtFuture::makeReadyFuture(proxy->answer(path));
                } catch (...) {
                    return failedWith<OrderedJson>(std::current_exception());
                }
            },
            [proxy = proxy] {
                ++proxy->keyChecks;
                return QtFuture::makeReadyFuture(proxy->hasKey);
            },
            clock});
    }
    std::shared_ptr<ScriptedProxy> proxy = std::make_shared<ScriptedProxy>();
    // Noon on 15 January 2025 lies before the July change of season, which makes 2024 the default
    // season in these tests.
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(Timestamp{sys_days{year{2025} / 1 / 15}} + hours{12});
    std::shared_ptr<SportsProxyClient> client;
};

// Turns the outcome into one comparable text: "code: message" for an AppException, "(none)" in
// place of a missing code, and "other: " before anything else derived from std::exception. The
// AppException handler stands first so that the code is not lost to the broader one. A future that
// succeeds gives "(no failure)", which lets a table of cases expect success too.
template <typename T>
std::string failureCode(QFuture<T> future) {
    try {
        await(std::move(future));
    } catch (const AppException& error) {
        return error.code().value_or("(none)") + ": " + error.message();
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
    return "(no failure)";
}

TEST(SportsProxyClientTest, LookupsAreCheckedBeforeAnyTraffic) {
    Fixture f;
    EXPECT_EQ(failureCode(f.client->countries("cricket")),
              "sports_lookup_not_allowed: That sports lookup is not allowed.");
    // Sport names match exactly: "Football" with a capital is refused although "football" is
    // allowed.
    EXPECT_EQ(failureCode(f.client->currentLeagues("Football", "France")),
              "sports_lookup_not_allowed: That sports lookup is not allowed.");
    // Both refusals came before the key was asked for, so a wrong sport is reported as such even
    // to a user without a key.
    EXPECT_EQ(f.proxy->keyChecks, 0);

    f.proxy->hasKey = false;
    EXPECT_EQ(failureCode(f.client->countries("football")),
              "api_key_required: Add your API-Sports key in Settings.");
    EXPECT_EQ(failureCode(f.client->searchTeams("Arsenal", "football")),
              "api_key_required: Add your API-Sports key in Settings.");
    EXPECT_EQ(failureCode(f.client->teamSquad(2024, "football", "42")),
              "api_key_required: Add your API-Sports key in Settings.");
    // The key check comes before the request: three lookups without a key failed and none reached
    // the proxy.
    EXPECT_TRUE(f.proxy->paths.empty());
}

TEST(SportsProxyClientTest, QueriesAreFormEncodedAndShortSearchesSendNothing) {
    Fixture f;
    // The text is trimmed before it is measured: "  ar " counts as two characters and is too
    // short, while " Ars " below counts as three and is sent.
    EXPECT_TRUE(await(f.client->searchTeams("  ar ", "football")).empty());
    EXPECT_TRUE(await(f.client->searchPlayers("Sa", std::nullopt, "football", std::nullopt)).empty());
    // Handball has no upcoming fixtures to ask for, so even a usable team id gives an empty list
    // and no request.
    EXPECT_TRUE(await(f.client->upcomingFixtures("handball", "42")).empty());
    EXPECT_TRUE(await(f.client->upcomingFixtures("football", "  ")).empty());
    EXPECT_TRUE(await(f.client->teamSquad(std::nullopt, "football", " ")).empty());
    // A blank id gives no profile at all, where the list lookups above give an empty list.
    EXPECT_EQ(await(f.client->playerProfile(" ", "football")), std::nullopt);
    EXPECT_TRUE(f.proxy->paths.empty());

    await(f.client->searchTeams(" Ars ", "football"));
    await(f.client->currentLeagues("football", "United Kingdom"));
    // The ü becomes its two UTF-8 bytes, %C3%BC, and a space becomes a plus. The ampersand has to
    // be escaped as %26, or it would end the search value and begin another parameter.
    await(f.client->searchTeams("Bayern München & Co", "football"));
    // The basketball season goes out as the span 2024-2025, while football sends the bare year.
    await(f.client->teamsInLeague(12, 2024, "basketball"));
    await(f.client->searchPlayers("Saka", std::nullopt, "football", std::nullopt));
    await(f.client->upcomingFixtures("football", " 42 "));
    await(f.client->playerProfile("276", "football"));
    EXPECT_EQ(f.proxy->paths, (std::vector<std::string>{
                                  "teams?search=Ars",
                                  "leagues?country=United+Kingdom&current=true",
                                  "teams?search=Bayern+M%C3%BCnchen+%26+Co",
                                  "teams?league=12&season=2024-2025",
                                  // The default season on 15 January 2025 is 2024.
                                  "players?search=Saka&season=2024",
                                  "fixtures?team=42&next=12",
                                  "players/profiles?player=276",
                              }));
    // Seven requests made seven key checks. The six lookups answered locally above asked for no
    // key, or the count would be 13.
    EXPECT_EQ(f.proxy->keyChecks, 7);

    // The season changes at the start of 1 July: midnight that day already gives 2025, while 23:00
    // on 30 June still gives 2024.
    f.clock->set(Timestamp{sys_days{year{2025} / 7 / 1}});
    EXPECT_EQ(f.client->defaultSeason(), 2025);
    f.clock->set(Timestamp{sys_days{year{2025} / 6 / 30}} + hours{23});
    EXPECT_EQ(f.client->defaultSeason(), 2024);
}

// The page count comes from the "total" of the paging part. A total of 20 is cut to 8, the text
// "3" is read as a number, and a total that is missing or not numeric means the first page is the
// only one.
TEST(SportsProxyClientTest, ASeasonListReadsAtMostEightPages) {
    struct Case {
        const char* paging;
        std::size_t requests;
    };
    for (const Case& c : std::vector<Case>{{R"({"total": 20})", 8},
                                           {R"({"total": "3"})", 3},
                                           {R"({"total": "many"})", 1},
                                           {R"({})", 1},
                                           {R"(5)", 1}}) {
        SCOPED_TRACE(c.paging);
        Fixture f;
        f.proxy->answer = [&](const std::string& path) {
            // The squad list stays empty, so the players counted below come from the season pages
            // alone.
            if (path.starts_with("players/squads")) {
                return j(R"({"response": []})");
            }
            OrderedJson reply = j(R"({"response": [{"player": {"id": 1, "name": "P"}}]})");
            // Each page needs a player with a new id, because players with the same id are merged
            // into one. The squad request is number 1, so eight pages carry the ids 2 to 9.
            reply["response"][0]["player"]["id"] = static_cast<int>(f.proxy->paths.size());
            reply["paging"] = j(c.paging);
            return reply;
        };
        const std::vector<SportsCatalogItem> squad = await(f.client->teamSquad(2024, "football", "42"));
        // The extra request is the one for the squad list. With a total of "3" that makes four
        // requests and three players.
        EXPECT_EQ(f.proxy->paths.size(), c.requests + 1);
        EXPECT_EQ(squad.size(), c.requests);
        if (c.requests == 8) {
            // Index 0 holds the squad request. The first season page is asked for without a page
            // parameter, and numbering starts at page=2.
            EXPECT_EQ(f.proxy->paths[1], "players?team=42&season=2024");
            EXPECT_EQ(f.proxy->paths[2], "players?team=42&season=2024&page=2");
            EXPECT_EQ(f.proxy->paths.back(), "players?team=42&season=2024&page=8");
        }
        // The key is checked again for every request, further pages included, and not once per
        // lookup.
        EXPECT_EQ(f.proxy->keyChecks, static_cast<int>(f.proxy->paths.size()));
    }
}

TEST(SportsProxyClientTest, RepliesThatNameAnErrorFailWithTheServicesWords) {
    struct Case {
        const char* reply;
        std::string failure;
    };
    // Errors may come as an object or as a list, and their text is passed on. A reply that is
    // plain text gets the general failure. An empty error list is no error, and a response holding
    // one object is accepted as well as a list.
    const std::vector<Case> cases = {
        {R"({"errors": {"token": "Error/Missing application key."}, "response": []})",
         "api_key_rejected: Error/Missing application key."},
        {R"({"errors": ["Too many requests"]})", "(none): Too many requests"},
        {R"("not a reply")", "sports_search_failed: Sports search failed."},
        {R"({"errors": [], "response": {"id": 1}})", "(no failure)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Fixture f;
        f.proxy->answer = [&](const std::string&) {
            return j(c.reply);
        };
        EXPECT_EQ(failureCode(f.client->countries("football")), c.failure);
    }
    // A list is the rows themselves; entries that are not objects are skipped.
    EXPECT_EQ(SportsProxyClient::decode(j(R"([{"name": "France"}, 3])")).rows.size(), 1U);
}

// When an error names a range of seasons, the client works through it from the newest year to the
// oldest, leaves out the season it has already asked for, and stops at the first success.
TEST(SportsProxyClientTest, APlanErrorRetriesTheSeasonsItNames) {
    const auto planError = [](const std::string& path) -> OrderedJson {
        if (path.ends_with("season=2020")) {
            return j(R"({"response": [{"player": {"id": 7, "name": "Found"}}]})");
        }
        throw AppException("Free plans do not have access to this season, try from 2019 to 2021.");
    };
    {
        Fixture f;
        f.proxy->answer = planError;
        const auto found = await(f.client->searchPlayers("Saka", 2024, "football", std::nullopt));
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].name, "Found");
        // 2024 was asked and refused, 2021 failed, 2020 answered, so 2019 is never requested.
        EXPECT_EQ(f.proxy->paths, (std::vector<std::string>{"players?search=Saka&season=2024",
                                                            "players?search=Saka&season=2021",
                                                            "players?search=Saka&season=2020"}));
    }
    {
        // Every season fails: the error of the last one tried.
        Fixture f;
        f.proxy->answer = [](const std::string& path) -> OrderedJson {
            // The season is the last parameter, so the final four characters of the path are the
            // year. That puts into the message which request it belongs to.
            throw AppException("No data for " + path.substr(path.size() - 4) + ", try from 2019 to 2021.");
        };
        EXPECT_EQ(failureCode(f.client->searchPlayers("Saka", 2024, "football", std::nullopt)),
                  "(none): No data for 2019, try from 2019 to 2021.");
        // The season asked, 2024, and then 2021, 2020 and 2019.
        EXPECT_EQ(f.proxy->paths.size(), 4U);
    }
    {
        // A range holding only the season asked: no second request.
        Fixture f;
        f.proxy->answer = [](const std::string&) -> OrderedJson {
            throw AppException("try from 2024 to 2024");
        };
        EXPECT_EQ(failureCode(f.client->searchPlayers("Saka", 2024, "football", std::nullopt)),
                  "(none): try from 2024 to 2024");
        EXPECT_EQ(f.proxy->paths.size(), 1U);
    }
    {
        // A validation failure and a failure that is not the service's are never retried.
        Fixture f;
        f.proxy->answer = [](const std::string&) -> OrderedJson {
            // The message names a range just as a plan error does, so only the exception type can
            // keep the client from retrying.
            throw ValidationException("try from 2019 to 2021", "bad");
        };
        EXPECT_EQ(failureCode(f.client->searchPlayers("Saka", 2024, "football", std::nullopt)),
                  "bad: try from 2019 to 2021");
        EXPECT_EQ(f.proxy->paths.size(), 1U);
        // The first request fails with a range and starts the retries; the next one, for 2021,
        // fails with an error of another kind, which ends them with 2020 and 2019 untried.
        f.proxy->answer = [](const std::string& path) -> OrderedJson {
            if (path.ends_with("2024")) {
                throw AppException("try from 2019 to 2021");
            }
            throw std::runtime_error("connection reset");
        };
        EXPECT_EQ(failureCode(f.client->searchPlayers("Saka", 2024, "football", std::nullopt)),
                  "other: connection reset");
        // One request from the validation case above on the same proxy, plus those for 2024 and
        // 2021.
        EXPECT_EQ(f.proxy->paths.size(), 3U);
    }
}

// A squad is built from two lists, the current squad and the season's players, joined by player
// id. Either list is enough when the other fails.
TEST(SportsProxyClientTest, ASquadFallsBackToWhicheverListAnswers) {
    const OrderedJson squadReply = j(R"({"response": [{"team": {"name": "Arsenal"},
        "players": [{"id": 276, "name": "B. Saka", "number": 7, "position": "Attacker"},
                    {"id": 1, "name": "D. Raya", "number": 22, "position": "Goalkeeper"}]}]})");
    // Player 276 is in both lists, here with a full name and a height but no shirt number. Player
    // 9 is in this list only.
    const OrderedJson seasonReply = j(R"({"response": [{"player": {"id": 276, "firstname": "Bukayo",
        "lastname": "Saka", "height": "178 cm", "photo": "https://p/276.png"}}, {"player": {"id": 9, "name": "G. Jesus"}}]})");
    {
        Fixture f;
        f.proxy->answer = [&](const std::string& path) {
            return path.starts_with("players/squads") ? squadReply : seasonReply;
        };
        const auto squad = await(f.client->teamSquad(2024, "football", "42"));
        // Two players from each list with one in common leave three.
        ASSERT_EQ(squad.size(), 3U);
        // The merged entry takes the full name and the height from the season list, "178 cm" being
        // read as 178, and keeps the shirt number from the squad list.
        EXPECT_EQ(squad[0].name, "Bukayo Saka");
        EXPECT_EQ(squad[0].shirtNumber, 7);
        EXPECT_EQ(squad[0].heightCm, 178);
        // A player found only in the season list comes after those of the squad list.
        EXPECT_EQ(squad[2].name, "G. Jesus");
        EXPECT_EQ(f.proxy->paths[0], "players/squads?team=42");

        // A team-scoped player search filters the squad by name.
        const auto named = await(f.client->searchPlayers(" SAKA ", std::nullopt, "football", "42"));
        // " SAKA " is trimmed and compared without regard to case, and it matches a part of
        // "Bukayo Saka".
        ASSERT_EQ(named.size(), 1U);
        EXPECT_EQ(named[0].externalId, "276");
    }
    {
        Fixture f;
        f.proxy->answer = [&](const std::string& path) -> OrderedJson {
            if (path.starts_with("players/squads")) {
                return squadReply;
            }
            throw AppException("Season list down");
        };
        EXPECT_EQ(await(f.client->teamSquad(2024, "football", "42")).size(), 2U);
        f.proxy->answer = [&](const std::string& path) -> OrderedJson {
            if (path.starts_with("players/squads")) {
                throw AppException("Squad down");
            }
            throw AppException("Season list down");
        };
        // With both lists down, the season list's error is the one reported.
        EXPECT_EQ(failureCode(f.client->teamSquad(2024, "football", "42")), "(none): Season list down");
        f.proxy->answer = [&](const std::string& path) -> OrderedJson {
            if (path.starts_with("players/squads")) {
                throw AppException("Squad down");
            }
            return seasonReply;
        };
        EXPECT_EQ(await(f.client->teamSquad(2024, "football", "42")).size(), 2U);
    }
}

// The backend side of the seam: the body, the status and the backend client's own failures.
TEST(SportsProxyClientTest, TheProxyCallSendsSportAndPathAndMapsItsFailures) {
    std::vector<std::string> bodies;
    // Held by reference in the callback below, so assigning a new reply changes what the same
    // invoke function receives.
    std::function<QFuture<EdgeFunctionReply>()> reply;
    // Kept unfinished for the whole test: a promise destroyed unfinished would cancel its future.
    auto never = std::make_shared<QPromise<EdgeFunctionReply>>();
    never->start();
    const SportsProxyClient::Invoke invoke = SportsProxyClient::invokeThrough(
        [&](std::string name, OrderedJson body) {
            // The body is compared as text, which fixes the order of its fields as well as their
            // values.
            bodies.push_back(name + " " + body.dump());
            return reply();
        },
        200);

    reply = [] {
        return QtFuture::makeReadyFuture(EdgeFunctionReply{200, j(R"({"response": []})")});
    };
    EXPECT_EQ(await(invoke("football", "countries")), j(R"({"response": []})"));
    EXPECT_EQ(bodies, (std::vector<std::string>{R"(sports-proxy {"sport":"football","path":"countries"})"}));

    struct Case {
        const char* name;
        std::function<QFuture<EdgeFunctionReply>()> reply;
        std::string failure;
    };
    // A code in the reply is kept, and a 401 whose text speaks of the key gets the code for a
    // rejected key. A reply without details gets the general failure. An EdgeFunctionFailure keeps
    // its own message, not the one in its body, and an AppException passes unchanged. The timeout
    // is not an AppException, hence "other".
    const std::vector<Case> cases = {
        {"4xx with a code",
         [] {
             return QtFuture::makeReadyFuture(
                 EdgeFunctionReply{403, j(R"({"code": "plan", "error": "Plan limit"})")});
         },
         "plan: Plan limit"},
        {"4xx with a rejected key",
         [] {
             return QtFuture::makeReadyFuture(EdgeFunctionReply{401, j(R"({"error": "Invalid API key"})")});
         },
         "api_key_rejected: Invalid API key"},
        {"5xx without details",
         [] {
             return QtFuture::makeReadyFuture(EdgeFunctionReply{502, j("null")});
         },
         "sports_search_failed: Sports search failed."},
        {"the client's failure",
         [] {
             return failedWith<EdgeFunctionReply>(std::make_exception_ptr(
                 EdgeFunctionFailure(500, j(R"({"message": "x"})"), "Function crashed")));
         },
         "(none): Function crashed"},
        {"an AppException passes",
         [] {
             return failedWith<EdgeFunctionReply>(
                 std::make_exception_ptr(AuthException("Signed out", "auth")));
         },
         "auth: Signed out"},
        {"no answer in time", [never] { return never->future(); }, "other: No answer within 200 ms."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        EXPECT_EQ(failureCode(invoke("football", "countries")), c.failure);
    }
}

}  // namespace
}  // namespace corvane::import
