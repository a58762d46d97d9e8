// /functions/v1: the edge functions that reach outside services elsewhere answer here from
// fixtures of our own: sports-proxy by sport and path, analyze-tactic-photo by sport, playsage by
// prompt. Failure bodies {"error": code} come from the fault switches (kind "status" with a body).
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "tools/backend/server/gateway.h"

namespace corvane::standin {

namespace {

HttpReply functionError(int status, const std::string& code) {
    return HttpReply::json(status, nlohmann::json{{"error", code}}.dump());
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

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

nlohmann::json teamRow(const nlohmann::json& team) {
    return {{"team",
             {{"id", team["id"]},
              {"name", team["name"]},
              {"code", team["code"]},
              {"country", team["country"]},
              {"logo", nullptr}}},
            {"venue", {{"name", team["venue"]}}}};
}

nlohmann::json playerObject(const nlohmann::json& player) {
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
            {"photo", nullptr}};
}

// One API-Sports-shaped reply for a lookup, from the fixture of teams and players.
nlohmann::json sportsReply(const nlohmann::json& fixture, const std::string& path) {
    const auto question = path.find('?');
    const std::string endpoint = path.substr(0, question);
    QUrlQuery query(
        QString::fromStdString(question == std::string::npos ? std::string() : path.substr(question + 1)));
    const auto param = [&](const char* key) {
        return query.queryItemValue(key, QUrl::FullyDecoded).replace('+', ' ').toStdString();
    };
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        parameters[key.toStdString()] = value.toStdString();
    }
    // Seasons outside the fixture's plan are refused the way the service words it.
    if (const std::string season = param("season"); !season.empty()) {
        const int year = std::atoi(season.c_str());
        const int first = fixture["plan_seasons"][0];
        const int last = fixture["plan_seasons"][1];
        if (year < first || year > last) {
            return envelope(endpoint, parameters, nlohmann::json::array(), 1, 1,
                            {{"plan", "Free plans do not have access to this season, try from " +
                                          std::to_string(first) + " to " + std::to_string(last) + "."}});
        }
    }
    const nlohmann::json& teams = fixture["teams"];
    const auto findTeam = [&](const std::string& id) -> const nlohmann::json* {
        for (const nlohmann::json& team : teams) {
            if (std::to_string(team["id"].get<int>()) == id) {
                return &team;
            }
        }
        return nullptr;
    };
    nlohmann::json rows = nlohmann::json::array();
    if (endpoint == "countries") {
        return envelope(endpoint, parameters, fixture["countries"], 1, 1);
    }
    if (endpoint == "leagues") {
        for (nlohmann::json league : fixture["leagues"]) {
            league["country"] = {{"name", param("country")}};
            rows.push_back(league);
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "teams") {
        const std::string search = lowered(param("search"));
        for (const nlohmann::json& team : teams) {
            if (search.empty() || lowered(team["name"]).find(search) != std::string::npos) {
                rows.push_back(teamRow(team));
            }
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players/squads") {
        if (const nlohmann::json* team = findTeam(param("team"))) {
            nlohmann::json players = nlohmann::json::array();
            for (const nlohmann::json& player : (*team)["players"]) {
                players.push_back(playerObject(player));
            }
            rows.push_back(
                {{"team", {{"id", (*team)["id"]}, {"name", (*team)["name"]}}}, {"players", players}});
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players/profiles") {
        for (const nlohmann::json& team : teams) {
            for (const nlohmann::json& player : team["players"]) {
                if (std::to_string(player["id"].get<int>()) == param("player")) {
                    rows.push_back({{"player", playerObject(player)}});
                }
            }
        }
        return envelope(endpoint, parameters, rows, 1, 1);
    }
    if (endpoint == "players") {
        // Two players a page, so that clients meet paging.
        std::vector<nlohmann::json> found;
        const std::string search = lowered(param("search"));
        for (const nlohmann::json& team : teams) {
            const bool teamMatches =
                param("team").empty() || std::to_string(team["id"].get<int>()) == param("team");
            for (const nlohmann::json& player : team["players"]) {
                if (teamMatches &&
                    (search.empty() || lowered(player["name"]).find(search) != std::string::npos)) {
                    found.push_back(
                        {{"player", playerObject(player)},
                         {"statistics",
                          nlohmann::json::array(
                              {{{"team", {{"id", team["id"]}, {"name", team["name"]}}},
                                {"games",
                                 {{"position", player["position"]}, {"number", player["number"]}}}}})}});
                }
            }
        }
        const int pages = std::max(1, static_cast<int>((found.size() + 1) / 2));
        const int page = std::clamp(param("page").empty() ? 1 : std::atoi(param("page").c_str()), 1, pages);
        for (std::size_t i = static_cast<std::size_t>(page - 1) * 2;
             i < found.size() && i < static_cast<std::size_t>(page) * 2; ++i) {
            rows.push_back(found[i]);
        }
        return envelope(endpoint, parameters, rows, page, pages);
    }
    if (endpoint == "fixtures") {
        if (const nlohmann::json* team = findTeam(param("team"))) {
            for (const nlohmann::json& other : teams) {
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
    return envelope(endpoint, parameters, rows, 1, 1, {{"endpoint", "This endpoint does not exist."}});
}

// A scene that names the request's own landmarks and categories, laid out the same way every time.
nlohmann::json photoScene(const nlohmann::json& request) {
    nlohmann::json landmarks = nlohmann::json::array();
    const nlohmann::json requested = request.value("landmarks", nlohmann::json::array());
    for (std::size_t i = 0; i < requested.size() && landmarks.size() < 4; ++i) {
        const nlohmann::json& landmark = requested[i];
        if (!landmark.is_object() || !landmark.contains("canonical")) {
            continue;
        }
        const double x = landmark["canonical"].value("x", 0.0);
        const double y = landmark["canonical"].value("y", 0.0);
        landmarks.push_back({{"code", landmark.value("code", std::string())},
                             {"x", 0.1 + 0.8 * std::clamp(x, 0.0, 1.0)},
                             {"y", 0.9 - 0.8 * std::clamp(y, 0.0, 1.0)},
                             {"confidence", 0.9}});
    }
    nlohmann::json players = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) {
        players.push_back({{"id", "a" + std::to_string(i + 1)},
                           {"team", "a"},
                           {"label", std::to_string(i + 1)},
                           {"x", 0.2 + 0.15 * i},
                           {"y", 0.65},
                           {"goalkeeper", i == 0},
                           {"confidence", 0.8}});
        players.push_back({{"id", "b" + std::to_string(i + 1)},
                           {"team", "b"},
                           {"label", std::to_string(i + 1)},
                           {"x", 0.2 + 0.15 * i},
                           {"y", 0.35},
                           {"goalkeeper", i == 0},
                           {"confidence", 0.8}});
    }
    const nlohmann::json categories = request.value("categories", nlohmann::json::array());
    return {{"sport", request.value("sport", std::string())},
            {"title", "Photo tactic"},
            {"category", categories.empty() ? nlohmann::json("open_play") : categories[0]},
            {"confidence", 0.85},
            {"teams", nlohmann::json::array({{{"key", "a"}, {"description", "Light shirts"}},
                                             {{"key", "b"}, {"description", "Dark shirts"}}})},
            {"landmarks", landmarks},
            {"players", players},
            {"ball", {{"x", 0.5}, {"y", 0.6}}},
            {"arrows", nlohmann::json::array()},
            {"notes", nlohmann::json::array()},
            {"warnings", nlohmann::json::array()}};
}

}  // namespace

HttpReply Gateway::handleFunction(const HttpRequest& request, const Caller& caller, const std::string& name) {
    if (request.method != "POST") {
        return functionError(405, "method_not_allowed");
    }
    if (caller.role != "authenticated" || caller.userId.empty()) {
        return functionError(401, "unauthorized");
    }
    const nlohmann::json body =
        nlohmann::json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!body.is_object()) {
        return functionError(400, "invalid_request");
    }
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
        const std::string sport = body.value("sport", std::string());
        const std::string path = body.value("path", std::string());
        if (std::find(sports.begin(), sports.end(), sport) == sports.end() || path.empty()) {
            return functionError(400, "sports_lookup_not_allowed");
        }
        bool hasKey = false;
        asCaller(caller, [&](PgConnection& c) {
            hasKey = c.exec(
                          "select 1 from public.user_sports_credentials where user_id = auth.uid() and "
                          "api_key <> ''")
                         .scalar()
                         .has_value();
        });
        if (!hasKey) {
            return functionError(400, "api_key_required");
        }
        return HttpReply::json(200, sportsReply(_config.sportsFixture, path).dump());
    }
    if (name == "analyze-tactic-photo") {
        if (!body.value("image", nlohmann::json()).is_string() ||
            body["image"].get<std::string>().rfind("data:image/jpeg;base64,", 0) != 0) {
            return functionError(400, "invalid_image");
        }
        if (!memberOf(body.value("workspaceId", std::string()))) {
            return functionError(403, "workspace_denied");
        }
        return HttpReply::json(200, nlohmann::json{{"scene", photoScene(body)}}.dump());
    }
    if (name == "playsage") {
        if (body.value("protocolVersion", 0) != 2 || !body.value("prompt", nlohmann::json()).is_string()) {
            return functionError(400, "invalid_request");
        }
        if (!memberOf(body.value("workspaceId", std::string()))) {
            return functionError(403, "workspace_denied");
        }
        const std::string prompt = lowered(body["prompt"]);
        for (const nlohmann::json& entry : _config.playsageFixture) {
            if (prompt.find(entry["when"].get<std::string>()) != std::string::npos) {
                nlohmann::json reply = entry["reply"];
                if (body.contains("context") && body["context"].is_object() &&
                    body["context"].contains("language")) {
                    reply["language"] = body["context"]["language"];
                }
                return HttpReply::json(200, nlohmann::json{{"reply", reply}}.dump());
            }
        }
        return functionError(500, "coach_unavailable");
    }
    return functionError(404, "function_not_found");
}

}  // namespace corvane::standin
