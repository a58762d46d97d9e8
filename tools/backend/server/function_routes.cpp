// /functions/v1: the edge functions that reach outside services elsewhere answer here from
// fixtures of our own: sports-proxy by sport and path, analyze-tactic-photo by sport, playsage by
// prompt. Failure bodies {"error": code} come from the fault switches (kind "status" with a body).
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/backend/server/gateway.h"
#include "tools/backend/server/outside_json.h"
#include "tools/backend/server/photo_scene_reply.h"

namespace corvane::standin {

namespace {

// An empty message is left out of the body altogether, so a client sees either {"error": code}
// alone or both members.
HttpReply functionError(int status, const std::string& code, const std::string& message = {}) {
    nlohmann::json body{{"error", code}};
    if (!message.empty()) {
        body["message"] = message;
    }
    return HttpReply::json(status, body.dump());
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, and bytes
// of non-ASCII text can be negative as plain char.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The proxy's own refusals carry their code twice: as the error text and as `code`.
HttpReply sportsProxyError(int status, const std::string& code, const std::string& message = {}) {
    nlohmann::json body{{"error", code}, {"code", code}};
    if (!message.empty()) {
        body["message"] = message;
    }
    return HttpReply::json(status, body.dump());
}

// The first member of a board's players that the coach's reply cannot read as it reads it.
std::optional<std::string> mistypedBoardPlayer(const nlohmann::json& context) {
    // The kinds are checked up front because playsageBoardProposal() reads these members through
    // value() with typed defaults, which throws on a member of another type.
    if (auto mistyped = mistypedMember(context, {{"players", JsonKind::array}, {"playType", JsonKind::text}})) {
        return "context." + *mistyped;
    }
    // A context without players gives an empty array and passes.
    for (const nlohmann::json& player : context.value("players", nlohmann::json::array())) {
        if (!player.is_object()) {
            return std::string("context.players must hold objects");
        }
        if (auto mistyped = mistypedMember(player, {{"id", JsonKind::text},
                                                    {"side", JsonKind::text},
                                                    {"x", JsonKind::number},
                                                    {"y", JsonKind::number}})) {
            return "context.players[]." + *mistyped;
        }
    }
    return std::nullopt;
}

// The lookups the proxy forwards: the same allow-list the app checks, kept here as well so that no
// other client reaches past it.
bool isAllowedSportsPath(const std::string& path) {
    static const std::vector<std::string> allowed{"countries",        "leagues",        "teams",   "players",
                                                  "players/profiles", "players/squads", "fixtures"};
    // These tests cover the query as well as the endpoint, so ".." or "://" inside a search term
    // is refused too. The test for an empty path comes first because front() needs at least one
    // character.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
        path.find("://") != std::string::npos) {
        return false;
    }
    const auto question = path.find('?');
    // Without a question mark the position is npos and substr() returns the whole path. The
    // endpoint must then equal an entry exactly, so "players/profiles" passes only because it is
    // listed itself.
    const std::string endpoint = path.substr(0, question);
    if (std::find(allowed.begin(), allowed.end(), endpoint) == allowed.end()) {
        return false;
    }
    // The list of countries takes no query, not even a bare "?".
    if (endpoint == "countries") {
        return question == std::string::npos;
    }
    // Every other endpoint needs a query that is not empty and holds no second question mark:
    // "teams" and "teams?" are refused, "teams?search=a" passes.
    if (question == std::string::npos || question + 1 == path.size() ||
        path.find('?', question + 1) != std::string::npos) {
        return false;
    }
    const std::string query = path.substr(question + 1);
    // Fixtures must be narrowed to a team or an id and may not ask for live matches:
    // "fixtures?team=5" passes, "fixtures?team=5&live=all" does not.
    return endpoint != "fixtures" ||
           (query.find("live=") == std::string::npos &&
            (query.find("team=") != std::string::npos || query.find("id=") != std::string::npos));
}

// Wraps rows in the common reply shape. `errors` is an empty array when nothing went wrong, while
// refusals pass an object such as {"plan": …}, so its JSON type differs between the two. `results`
// counts the rows of this page, not of the whole search.
nlohmann::json envelope(const std::string& endpoint, const nlohmann::json& parameters, nlohmann::json rows,
                        int page, int pages, nlohmann::json errors = nlohmann::json::array()) {
    const std::size_t results = rows.size();
    return {{"get", endpoint},
            {"parameters", parameters},
            {"errors", std::move(errors)},
            {"results", results},
            {"paging", {{"current", page}, {"total", pages}}},
            {"response", std::move(rows)}};
}

// Crests and photos are small PNGs served by the stand-in itself (/media/v1), so clients can cache
// them over loopback.
std::string mediaUrl(const std::string& media, const std::string& kind, const nlohmann::json& id) {
    // The id must be a number, since get<int>() throws otherwise. Team 7 gets "/crest-7.png" after
    // the media base, a name that handleMedia() accepts.
    return media + "/" + kind + "-" + std::to_string(id.get<int>()) + ".png";
}

// The team must hold each member read here, because operator[] on a const object has no defined
// result for a missing key. The same goes for playerObject().
nlohmann::json teamRow(const nlohmann::json& team, const std::string& media) {
    return {{"team",
             {{"id", team["id"]},
              {"name", team["name"]},
              {"code", team["code"]},
              {"country", team["country"]},
              {"logo", mediaUrl(media, "crest", team["id"])}}},
            {"venue", {{"name", team["venue"]}}}};
}

// A team of the fixture with "squad_size" and no players gets that many made-up players, so that
// clients meet long squads and many pages.
nlohmann::json withGeneratedSquad(nlohmann::json team) {
    // Works on its own copy, so the shared fixture stays as loaded. Loops in sportsReply() read
    // "players" of a team, so a fixture team needs either that member or a "squad_size".
    if (team.contains("players") || !team.contains("squad_size")) {
        return team;
    }
    static const char* const positions[] = {"Goalkeeper", "Defender", "Midfielder", "Attacker"};
    const int size = team["squad_size"];
    const int teamId = team["id"];
    team["players"] = nlohmann::json::array();
    for (int i = 1; i <= size; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        // Player 12 of team 7 gets id 712, age 32, position "Goalkeeper" (12 % 4 is 0) and birth
        // 1992-04-12. Months stay within 01 to 09 and days within 10 to 19, so each date is valid.
        // Beyond 100 players the ids run into those of the next team: 7 * 100 + 101 is 801, also
        // the first player of team 8.
        team["players"].push_back({{"id", teamId * 100 + i},
                                   {"name", "V. Player" + n},
                                   {"firstname", "Vic"},
                                   {"lastname", "Player" + n},
                                   {"age", 20 + i % 15},
                                   {"number", i},
                                   {"position", positions[i % 4]},
                                   {"birth", "199" + std::to_string(i % 10) + "-0" +
                                                 std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10)},
                                   {"height", std::to_string(170 + i % 25) + " cm"},
                                   {"weight", std::to_string(65 + i % 20) + " kg"}});
    }
    return team;
}

// The flat "birth" text of the fixture becomes an object with a "date", and the photo address is
// derived from the id instead of being stored.
nlohmann::json playerObject(const nlohmann::json& player, const std::string& media) {
    return {{"id", player["id"]},
            {"name", player["name"]},
            {"firstname", player["firstname"]},
            {"lastname", player["lastname"]},
            {"age", player["age"]},
            {"number", player["number"]},
            {"position", player["position"]},
            {"birth", {{"date", player["birth"]}}},
            {"height", player["height"]},
            {"weight", player["weight"]},
            {"photo", mediaUrl(media, "player", player["id"])}};
}

// One API-Sports-shaped reply for a lookup, from the fixture of teams and players.
nlohmann::json sportsReply(const nlohmann::json& fixture, const std::string& path, const std::string& media) {
    const auto question = path.find('?');
    const std::string endpoint = path.substr(0, question);
    QUrlQuery query(
        QString::fromStdString(question == std::string::npos ? std::string() : path.substr(question + 1)));
    // Returns an empty string for an absent key, which the code below reads as "not given".
    // QUrlQuery leaves a plus sign as it is, so it is turned into a space here: "north+end"
    // searches for "north end".
    const auto param = [&](const char* key) {
        return query.queryItemValue(key, QUrl::FullyDecoded).replace('+', ' ').toStdString();
    };
    nlohmann::json parameters = nlohmann::json::object();
    // Echoes the query back in the reply. A repeated key keeps its last value here, while param()
    // returns the first.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        parameters[key.toStdString()] = value.toStdString();
    }
    nlohmann::json teams = nlohmann::json::array();
    for (const nlohmann::json& team : fixture["teams"]) {
        teams.push_back(withGeneratedSquad(team));
    }
    // Compares ids as text, so an empty or non-numeric id finds no team and "07" does not find
    // team 7. The pointer leads into the local `teams` array, which must not change while it is in
    // use.
    const auto findTeam = [&](const std::string& id) -> const nlohmann::json* {
        for (const nlohmann::json& team : teams) {
            if (std::to_string(team["id"].get<int>()) == id) {
                return &team;
            }
        }
        return nullptr;
    };
    // Seasons outside the plan (the team's own, else the fixture's) are refused the way the service
    // words it.
    if (const std::string season = param("season"); !season.empty()) {
        // atoi gives 0 for text that is not a number, and that falls outside a plan made of years.
        const int year = std::atoi(season.c_str());
        const nlohmann::json* asked = findTeam(param("team"));
        // A season asked for without a known team falls back to the plan of the whole fixture.
        // Both bounds are inclusive: with [2022, 2024], 2021 is refused and 2024 passes.
        const nlohmann::json& plan = asked != nullptr && asked->contains("plan_seasons")
                                         ? (*asked)["plan_seasons"]
                                         : fixture["plan_seasons"];
        const int first = plan[0];
        const int last = plan[1];
        if (year < first || year > last) {
            // This comes before the endpoints are told apart, so a season outside the plan is
            // refused for any of them. The handler still sends it with status 200, so clients have
            // to look at `errors`.
            return envelope(endpoint, parameters, nlohmann::json::array(), 1, 1,
                            {{"plan", "Free plans do not have access to this season, try from " +
                                          std::to_string(first) + " to " + std::to_string(last) + "."}});
        }
    }
    nlohmann::json rows = nlohmann::json::array();
    if (endpoint == "countries") {
        return envelope(endpoint, parameters, fixture["countries"], 1, 1);
    }
    if (endpoint == "leagues") {
        // The loop copies each league so that adding the country leaves the fixture alone. Every
        // league is returned, labelled with whatever country was asked for.
        for (nlohmann::json league : fixture["leagues"]) {
            league["country"] = {{"name", param("country")}};
            rows.push_back(league);
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "teams") {
        const std::string search = lowered(param("search"));
        for (const nlohmann::json& team : teams) {
            // The search matches anywhere in the name regardless of case, and an empty search
            // lists every team.
            if (search.empty() || lowered(team["name"]).find(search) != std::string::npos) {
                rows.push_back(teamRow(team, media));
            }
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players/squads") {
        // An unknown team gives an empty response list rather than an error.
        if (const nlohmann::json* team = findTeam(param("team"))) {
            nlohmann::json players = nlohmann::json::array();
            for (const nlohmann::json& player : (*team)["players"]) {
                players.push_back(playerObject(player, media));
            }
            rows.push_back({{"team",
                             {{"id", (*team)["id"]},
                              {"name", (*team)["name"]},
                              {"logo", mediaUrl(media, "crest", (*team)["id"])}}},
                            {"players", players}});
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players/profiles") {
        // Ids are looked for in every squad, generated ones included, because the query names no
        // team.
        for (const nlohmann::json& team : teams) {
            for (const nlohmann::json& player : team["players"]) {
                if (std::to_string(player["id"].get<int>()) == param("player")) {
                    rows.push_back({{"player", playerObject(player, media)}});
                }
            }
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players") {
        // Two players a page, so that clients meet paging.
        std::vector<nlohmann::json> found;
        const std::string search = lowered(param("search"));
        // All matches are gathered before any are cut away, because the number of pages depends on
        // the full count.
        for (const nlohmann::json& team : teams) {
            const bool teamMatches =
                param("team").empty() || std::to_string(team["id"].get<int>()) == param("team");
            for (const nlohmann::json& player : team["players"]) {
                if (teamMatches &&
                    (search.empty() || lowered(player["name"]).find(search) != std::string::npos)) {
                    found.push_back(
                        {{"player", playerObject(player, media)},
                         {"statistics",
                          nlohmann::json::array(
                              {{{"team", {{"id", team["id"]}, {"name", team["name"]}}},
                                {"league",
                                 {{"id", 900},
                                  {"name", "Stand-in League"},
                                  {"season", param("season").empty()
                                                 ? nlohmann::json(nullptr)
                                                 : nlohmann::json(std::atoi(param("season").c_str()))}}},
                                {"games",
                                 {{"position", player["position"]}, {"number", player["number"]}}}}})}});
                }
            }
        }
        // Adding 1 rounds up, so 5 matches make 3 pages. No matches would make 0, and the minimum
        // of 1 keeps the range of the clamp below valid.
        const int pages = std::max(1, static_cast<int>((found.size() + 1) / 2));
        // A page past the end gives the last one, and 0 or text that is not a number gives the
        // first. The reply reports the page served, not the one asked for.
        const int page = std::clamp(param("page").empty() ? 1 : std::atoi(param("page").c_str()), 1, pages);
        // Page 2 covers indexes 2 and 3; the size test shortens the last page when the count is
        // odd.
        for (std::size_t i = static_cast<std::size_t>(page - 1) * 2;
             i < found.size() && i < static_cast<std::size_t>(page) * 2; ++i) {
            rows.push_back(found[i]);
        }
        return envelope(endpoint, parameters, rows, page, pages);
    }
    if (endpoint == "fixtures") {
        // Makes one home match against each other team. A query with only an id passes
        // isAllowedSportsPath() but names no team, so its list is empty.
        if (const nlohmann::json* team = findTeam(param("team"))) {
            for (const nlohmann::json& other : teams) {
                // Comparing addresses works because findTeam() returns a pointer into this same
                // array.
                if (&other == team) {
                    continue;
                }
                rows.push_back({{"fixture",
                                 {{"id", 70000 + other["id"].get<int>()},
                                  {"date", "2030-08-17T15:00:00+00:00"},
                                  {"venue", {{"name", (*team)["venue"]}}}}},
                                {"league", {{"id", 900}, {"name", "Stand-in League"}, {"season", 2024}}},
                                {"teams",
                                 {{"home", {{"id", (*team)["id"]}, {"name", (*team)["name"]}}},
                                  {"away", {{"id", other["id"]}, {"name", other["name"]}}}}}});
            }
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    // Each endpoint that isAllowedSportsPath() lists has a branch above, so one added to that list
    // without a branch here ends in this error.
    return envelope(endpoint, parameters, rows, 1, 1, {{"endpoint", "This endpoint does not exist."}});
}

// A coach proposal made from the request's own board, so that it passes every check: each board
// player where it stands, the first own player dribbling on and passing to the second. A hostile
// fixture names one change that breaks it.
nlohmann::json playsageBoardProposal(const nlohmann::json& context, const std::string& change) {
    nlohmann::json players = nlohmann::json::array();
    // Holds indexes rather than pointers, since `players` is still growing and may move its
    // elements.
    std::vector<std::size_t> own;
    for (const nlohmann::json& player : context.value("players", nlohmann::json::array())) {
        // A player without a side counts as one of the own team, and a missing coordinate becomes
        // 0.5.
        nlohmann::json entry = {{"id", player.value("id", std::string())},
                                {"side", player.value("side", std::string("own"))},
                                {"x", player.value("x", 0.5)},
                                {"y", player.value("y", 0.5)}};
        // A roster link that is not a string is dropped rather than refused.
        if (player.contains("playerId") && player["playerId"].is_string()) {
            entry["playerId"] = player["playerId"];
        }
        if (entry["side"] == "own") {
            own.push_back(players.size());
        }
        players.push_back(std::move(entry));
    }
    // The plan gets its own copy of the players. The changes below edit that copy, while the
    // indexes in `own` fit both as long as nothing is removed.
    nlohmann::json plan = {{"players", players}, {"actions", nlohmann::json::array()}};
    // A defense board, or one without own players, gets neither a carrier nor actions, so the plan
    // is just the board.
    if (!own.empty() && context.value("playType", std::string("attack")) != "defense") {
        const nlohmann::json& carrier = players[own[0]];
        plan["ballCarrierId"] = carrier["id"];
        const double x = carrier["x"].get<double>();
        // Moves the ball on by 0.1 but no further than 0.95: from 0.5 to 0.6, from 0.9 to 0.95.
        const double y = std::min(carrier["y"].get<double>() + 0.1, 0.95);
        plan["actions"].push_back({{"kind", "dribble"},
                                   {"actorId", carrier["id"]},
                                   {"x", x},
                                   {"y", y},
                                   {"step", 1},
                                   {"receiverId", nullptr}});
        // The pass needs a second own player and ends exactly where that player stands, which the
        // "offReceiver" change relies on.
        if (own.size() > 1) {
            const nlohmann::json& receiver = players[own[1]];
            plan["actions"].push_back({{"kind", "pass"},
                                       {"actorId", carrier["id"]},
                                       {"x", receiver["x"]},
                                       {"y", receiver["y"]},
                                       {"step", 2},
                                       {"receiverId", receiver["id"]}});
        }
    }
    nlohmann::json& actions = plan["actions"];
    const auto newPlayer = [&](const std::string& id) {
        plan["players"].push_back({{"id", id}, {"side", "own"}, {"x", 0.5}, {"y", 0.5}});
    };
    // Each change applies only if the plan has what it alters. Otherwise, and for an empty or
    // unknown name, the plan stays as built: "gap" does nothing on a board with one own player.
    if (change == "step0" && !actions.empty()) {
        actions[0]["step"] = 0;
    } else if (change == "step25" && !actions.empty()) {
        actions.back()["step"] = 25;
    } else if (change == "step1.0" && !actions.empty()) {
        // A double is written out as 1.0, so the step reaches the client as a number with a
        // fraction part.
        actions[0]["step"] = 1.0;
    } else if (change == "gap" && actions.size() > 1) {
        // Leaves steps 1 and 3 with nothing at 2.
        actions[1]["step"] = 3;
    } else if (change == "drop" && actions.size() > 1) {
        // The steps now fall from 2 to 1 in the order of the list.
        actions[0]["step"] = 2;
        actions[1]["step"] = 1;
    } else if (change == "twice" && !actions.empty()) {
        // Gives the carrier two dribbles in step 1, the second 0.05 further on. A separate copy is
        // altered, so the first stays as it was.
        nlohmann::json again = actions[0];
        again["y"] = std::min(again["y"].get<double>() + 0.05, 1.0);
        actions.insert(actions.begin() + 1, again);
    } else if (change == "offReceiver" && actions.size() > 1) {
        // Shifts the end of the pass away from its receiver. fmod wraps the sum to stay below 1,
        // so 0.95 becomes about 0.05.
        actions[1]["x"] = std::fmod(actions[1]["x"].get<double>() + 0.1, 1.0);
    } else if (change == "dropPlayer" && !plan["players"].empty()) {
        // Takes away the last board player but leaves the actions alone, so they may still name
        // that player.
        plan["players"].erase(plan["players"].size() - 1);
    } else if (change == "crowd") {
        // Adds 61 players beside those of the board, each with its own id and all on the same
        // spot.
        for (int i = 1; i <= 61; ++i) {
            newPlayer("new-" + std::to_string(i));
        }
    } else if (change == "unknownRoster" && !own.empty()) {
        plan["players"][own[0]]["playerId"] = "nobody-on-the-roster";
    } else if (change == "idQuotes") {
        // dump() escapes these quotes, so the reply is still valid JSON and the client reads the
        // id with them.
        newPlayer("new-\"1\"");
    } else if (change == "idSql") {
        // JSON needs no escapes for these characters, so the id reaches the client just as
        // written.
        newPlayer("new-1'; DROP TABLE tactics; --");
    } else if (change == "idNonAscii") {
        // dump() throws on text that is not UTF-8, so the build has to encode string literals as
        // UTF-8.
        newPlayer("new-\u00e9l\u00e8ve");
    }
    return {{"kind", "proposal"},
            {"message", "Move the ball forward and find the free player."},
            {"assumptions", nlohmann::json::array()},
            {"recommendations", nlohmann::json::array()},
            {"plan", plan}};
}

// The reply bodies of the hostile fixtures that no JSON value can carry.
std::string playsageGeneratedBody(const std::string& kind) {
    // Builds a well-formed answer whose message alone is 3 MiB, or 3145728 characters, long.
    if (kind == "oversized") {
        return "{\"reply\":{\"kind\":\"answer\",\"message\":\"" + std::string(3 * 1024 * 1024, 'x') +
               "\",\"assumptions\":[],\"recommendations\":[]}}";
    }
    // Balanced brackets keep the text valid, so only the depth of 1000 arrays is unusual.
    if (kind == "deep") {
        return "{\"reply\":" + std::string(1000, '[') + std::string(1000, ']') + "}";
    }
    // An unknown kind gives an empty body, which the caller still sends with status 200.
    return {};
}

}  // namespace

// The name only has to look like an image: whatever the kind or id in it, the answer is the same
// picture, decoded once and kept.
HttpReply Gateway::handleMedia(const HttpRequest& request, const std::string& name) {
    // One 2 x 2 opaque PNG stands for every crest and photo.
    static const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGOQqzgBRAwQCgAjrgV5XtGN4QAAAABJRU5ErkJggg="
        "=");
    // The length test demands at least one character before ".png" and also keeps size() - 4 from
    // wrapping below zero in the comparison after it. A method other than GET gets the same 404 as
    // a bad name.
    if (request.method != "GET" || name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0 ||
        name.find('/') != std::string::npos) {
        return HttpReply::json(404, R"({"message":"no such image"})");
    }
    return HttpReply{200, {{"Content-Type", "image/png"}}, png.toStdString()};
}

// Checks run in a fixed order: method, caller, shape of the body, then the members the named
// function needs. An unknown function is therefore reported only to a signed-in caller who posts
// an object; others get 405, 401 or 400 first.
HttpReply Gateway::handleFunction(const HttpRequest& request, const Caller& caller, const std::string& name) {
    if (request.method != "POST") {
        return functionError(405, "method_not_allowed");
    }
    if (caller.role != "authenticated" || caller.userId.empty()) {
        return functionError(401, "unauthorized");
    }
    // An empty body counts as {}, so it is refused by the function's own checks and not as
    // unreadable JSON.
    const nlohmann::json body = parseOutsideJson(request.body.empty() ? "{}" : request.body);
    if (!body.is_object()) {
        return functionError(400, "invalid_request");
    }
    // Asks the database under the caller's identity. Anything but a "t" in the result, a null
    // included, leaves the answer at false.
    const auto memberOf = [&](const std::string& workspace) {
        bool member = false;
        asCaller(caller, [&](PgConnection& c) {
            member =
                c.exec("select public.is_workspace_member($1)", {workspace}).scalar() == std::string("t");
        });
        return member;
    };
    if (name == "sports-proxy") {
        static const std::vector<std::string> sports{"football",          "basketball", "volleyball",
                                                     "handball",          "hockey",     "baseball",
                                                     "american-football", "rugby"};
        // The body is exactly {"sport", "path"}: a key or anything else has no place in it.
        for (const auto& [member, value] : body.items()) {
            if (member != "sport" && member != "path") {
                return sportsProxyError(400, "invalid_request");
            }
        }
        if (auto mistyped = mistypedMember(body, {{"sport", JsonKind::text}, {"path", JsonKind::text}})) {
            return sportsProxyError(400, "invalid_request", *mistyped);
        }
        // An absent member reads as an empty string, which neither the list of sports nor
        // isAllowedSportsPath() accepts.
        const std::string sport = body.value("sport", std::string());
        const std::string path = body.value("path", std::string());
        if (std::find(sports.begin(), sports.end(), sport) == sports.end() || !isAllowedSportsPath(path)) {
            return sportsProxyError(400, "sports_lookup_not_allowed");
        }
        std::optional<std::string> key;
        // The query passes over blank keys, so a stored key of nothing but spaces is reported as
        // missing.
        asCaller(caller, [&](PgConnection& c) {
            key = c.exec(
                       "select api_key from public.user_sports_credentials where user_id = auth.uid() and "
                       "btrim(api_key) <> ''")
                      .scalar();
        });
        if (!key) {
            return sportsProxyError(400, "api_key_required");
        }
        // A key the service does not know: it answers 200 and says so in `errors`.
        if (key->rfind("rejected", 0) == 0) {
            // Taken for any key that begins with "rejected". The endpoint is named without its
            // query, and the paging is 0 of 0, unlike an empty search, which has one page.
            return HttpReply::json(
                200, envelope(path.substr(0, path.find('?')), nlohmann::json::object(),
                              nlohmann::json::array(), 0, 0,
                              {{"token",
                                "Error/Missing application key. Go to the dashboard to get your "
                                "API application key."}})
                         .dump());
        }
        // The sport is checked above but not passed on, so each sport is answered from the same
        // teams and players.
        return HttpReply::json(
            200, sportsReply(_config.sportsFixture, path, _config.publicUrl + "/media/v1").dump());
    }
    if (name == "analyze-tactic-photo") {
        // A missing image reads as null and fails the string test, which also makes the operator[]
        // after it valid. Only the prefix is compared here; the picture data is not decoded.
        if (!body.value("image", nlohmann::json()).is_string() ||
            body["image"].get<std::string>().rfind("data:image/jpeg;base64,", 0) != 0) {
            return functionError(400, "invalid_image");
        }
        // Has to come before the reads below, because value() with a string default throws when
        // the member has another type.
        if (auto mistyped = mistypedMember(body, {{"workspaceId", JsonKind::text},
                                                  {"sport", JsonKind::text},
                                                  {"categories", JsonKind::array},
                                                  {"landmarks", JsonKind::array}})) {
            return functionError(400, "invalid_request", *mistyped);
        }
        for (const nlohmann::json& landmark : body.value("landmarks", nlohmann::json::array())) {
            // The order of the tests counts: value() throws on anything but an object, so the
            // landmark itself is tested first, and its "canonical" member before the coordinates
            // inside it.
            if (!landmark.is_object() ||
                mistypedMember(landmark, {{"code", JsonKind::text}, {"canonical", JsonKind::object}}) ||
                mistypedMember(landmark.value("canonical", nlohmann::json::object()),
                               {{"x", JsonKind::number}, {"y", JsonKind::number}})) {
                return functionError(400, "invalid_request",
                                     "landmarks must hold objects with a code and canonical x and y");
            }
        }
        // Membership comes after the checks on the body, so a malformed request costs no database
        // query.
        if (!memberOf(body.value("workspaceId", std::string()))) {
            return functionError(403, "workspace_denied");
        }
        return HttpReply::json(200, nlohmann::json{{"scene", photoSceneReply(body)}}.dump());
    }
    if (name == "playsage") {
        if (auto mistyped = mistypedMember(body, {{"protocolVersion", JsonKind::integer},
                                                  {"prompt", JsonKind::text},
                                                  {"workspaceId", JsonKind::text},
                                                  {"context", JsonKind::object}})) {
            return functionError(400, "invalid_request", *mistyped);
        }
        // The context is known to have the right kind by now, which mistypedBoardPlayer() needs to
        // read members from it.
        if (auto mistyped = mistypedBoardPlayer(body.value("context", nlohmann::json::object()))) {
            return functionError(400, "invalid_request", *mistyped);
        }
        // This is where missing members are caught: an absent version reads as 0 and an absent
        // prompt as null, and both are refused.
        if (body.value("protocolVersion", 0) != 2 || !body.value("prompt", nlohmann::json()).is_string()) {
            return functionError(400, "invalid_request");
        }
        if (!memberOf(body.value("workspaceId", std::string()))) {
            return functionError(403, "workspace_denied");
        }
        const std::string prompt = lowered(body["prompt"]);
        // The first entry whose "when" text occurs in the prompt wins, so a narrow phrase must
        // stand before a broader one it contains. The prompt is in lower case here, so "when" has
        // to be as well.
        for (const nlohmann::json& entry : _config.playsageFixture) {
            if (prompt.find(entry["when"].get<std::string>()) != std::string::npos) {
                // Hostile fixtures: a body as written, one made up, or a plan from the board changed.
                if (entry.contains("raw")) {
                    // Sent as it stands without being parsed, so the fixture may hold text that is
                    // not JSON. Within an entry "raw" goes before "generate", "generate" before
                    // "plan", and "reply" is the last resort.
                    return HttpReply::json(200, entry["raw"].get<std::string>());
                }
                if (entry.contains("generate")) {
                    return HttpReply::json(200, playsageGeneratedBody(entry["generate"].get<std::string>()));
                }
                const nlohmann::json context = body.value("context", nlohmann::json::object());
                if (entry.contains("plan")) {
                    // An empty text asks for the unchanged proposal, which is how a fixture gets a
                    // valid plan.
                    const std::string change = entry.value("plan", std::string());
                    std::string text =
                        nlohmann::json{{"reply", playsageBoardProposal(context, change)}}.dump();
                    if (change == "hugeNumber") {
                        // No JSON value is this large: only the text can carry it.
                        const auto at = text.find("\"y\":");
                        // dump() writes keys in alphabetical order, so the first "y" belongs to
                        // the first action, or to the first player if there are no actions. The
                        // number runs from behind the 4 characters of the key to the next comma or
                        // brace: "y":0.6} becomes "y":1e400}.
                        const auto end = text.find_first_of(",}", at);
                        text.replace(at + 4, end - at - 4, "1e400");
                    }
                    return HttpReply::json(200, text);
                }
                // A copy, so that the language set below does not stay in the configured fixture
                // for later requests.
                nlohmann::json reply = entry["reply"];
                if (body.contains("context") && body["context"].is_object() &&
                    body["context"].contains("language")) {
                    // The language of the request is echoed unchecked, whatever its JSON type;
                    // without one the fixture's own value stands.
                    reply["language"] = body["context"]["language"];
                }
                return HttpReply::json(200, nlohmann::json{{"reply", reply}}.dump());
            }
        }
        // Reached when no entry matches the prompt, so a new prompt needs a fixture entry before
        // it gets an answer.
        return functionError(500, "coach_unavailable");
    }
    return functionError(404, "function_not_found");
}

}  // namespace corvane::standin
