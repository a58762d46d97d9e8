/*
 * Paths are turned into screens in three steps: a location is split into path and query, the path
 * is matched against a fixed table, and the match is translated into the named inputs its screen
 * takes. The steps share no state beyond the table, which is built on first use and then only
 * read. Row order in that table is part of the behaviour, because matching stops at the first row
 * that fits.
 */
#include "app/routing/route_table.h"

#include <stdexcept>

#include "core/geometry/orbit_camera_state.h"
#include "core/uri/percent_encoding.h"

namespace corvane {

namespace {

// Empty pieces are dropped, so leading, trailing and doubled slashes make no difference:
// "/teams//5/" gives "teams" and "5", and "/" gives no segments at all. Patterns and paths both go
// through here, which keeps their segment counts comparable.
std::vector<std::string> segmentsOf(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string segment =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!segment.empty()) {
            segments.push_back(segment);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return segments;
}

}  // namespace

const std::vector<RouteEntry>& routeTable() {
    using R = RouteId;
    // The three flags start false and are set by the loop below, so a row states only its
    // identity, pattern, branch and parent.
    const auto route = [](RouteId id, const char* name, const char* pattern, int branch = -1,
                          std::optional<RouteId> parent = std::nullopt) {
        return RouteEntry{id, name, pattern, branch, false, parent, false, false};
    };
    // Built once, on the first call; the references that `routeEntry` hands out therefore stay
    // valid for the rest of the run. "/teams/:id/players/new" must stay above
    // "/teams/:id/players/:playerId", or "new" would be taken for a player's id.
    static const std::vector<RouteEntry> table = [&route] {
        std::vector<RouteEntry> t = {
            route(R::launch, "launch", "/launch"),
            route(R::auth, "auth", "/auth"),
            route(R::onboardingSport, "onboardingSport", "/onboarding/sport"),
            route(R::tacticDetails, "tacticDetails", "/tactics/:id/edit"),
            route(R::tacticEditor, "tacticEditor", "/tactics/:id"),
            route(R::matchWorkspace, "matchWorkspace", "/matches/:id"),
            route(R::notifications, "notifications", "/notifications"),
            route(R::fieldViewEditor, "fieldViewEditor", "/field-views/:id"),
            route(R::matchesLibrary, "matchesLibrary", "/matches", 0),
            route(R::tacticsLibrary, "tacticsLibrary", "/tactics", 1),
            route(R::teamsLibrary, "teamsLibrary", "/teams", 2),
            route(R::roster, "roster", "/teams/:id", 2, R::teamsLibrary),
            route(R::playerEditorNew, "playerEditorNew", "/teams/:id/players/new", 2, R::roster),
            route(R::playerEditor, "playerEditor", "/teams/:id/players/:playerId", 2, R::roster),
            route(R::fieldViews, "fieldViews", "/field-views", 3),
            route(R::settings, "settings", "/settings", 4),
            route(R::peopleSettings, "peopleSettings", "/settings/people", 4, R::settings),
            route(R::syncDiagnostics, "syncDiagnostics", "/settings/diagnostics", 4, R::settings),
            route(R::tacticPhoto, "tacticPhoto", "/tactic-photo"),
        };
        // Both player editors keep branch 2 and a parent although they open on the root navigator,
        // so the branch number alone does not tell whether a screen covers the shell.
        for (RouteEntry& entry : t) {
            entry.noTransition = entry.id == R::launch;
            entry.landscapeLock = entry.id == R::tacticEditor || entry.id == R::matchWorkspace;
            entry.onRootNavigator = entry.id == R::playerEditorNew || entry.id == R::playerEditor;
        }
        return t;
    }();
    return table;
}

// Throws when the id has no row, so a new `RouteId` needs its row in the table before anything
// asks for its entry or name.
const RouteEntry& routeEntry(RouteId id) {
    for (const RouteEntry& entry : routeTable()) {
        if (entry.id == id) {
            return entry;
        }
    }
    throw std::logic_error("unknown route");
}

std::string routeName(RouteId id) {
    return routeEntry(id).name;
}

// The index is not checked: `branch` must be from 0 to 4, and the -1 of a root route must not be
// passed. The order has to agree with the branch numbers in the table.
const char* branchRootPath(int branch) {
    static constexpr const char* paths[kShellBranchCount] = {"/matches", "/tactics", "/teams", "/field-views",
                                                             "/settings"};
    return paths[branch];
}

// The fragment is cut off first, so a '?' after '#' never starts a query. For
// "/matches/7?comments=1#top" the path is "/matches/7", the query holds comments=1, and `uri` is
// everything before the '#'. An empty path becomes "/", while `uri` keeps the text as it came.
ParsedLocation parseLocation(const std::string& location) {
    ParsedLocation parsed;
    std::string rest = location.substr(0, location.find('#'));
    parsed.uri = rest;
    const std::size_t question = rest.find('?');
    parsed.path = rest.substr(0, question);
    if (parsed.path.empty()) {
        parsed.path.push_back('/');  // assigning a literal trips a false -Wrestrict of GCC 12 at -O3
    }
    if (question == std::string::npos) {
        return parsed;
    }
    const std::string query = rest.substr(question + 1);
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            // Splitting happens at the first '=' and before decoding, so an encoded '&' or '='
            // stays inside its key or value. "a=b=c" gives the key "a" with "b=c", and a bare
            // "flag" gives an empty value.
            const std::size_t equals = pair.find('=');
            const std::string key = percentDecode(pair.substr(0, equals), true);
            const std::string value =
                equals == std::string::npos ? "" : percentDecode(pair.substr(equals + 1), true);
            parsed.query.emplace(key, value);  // the first of repeated keys wins
        }
        start = end + 1;
    }
    return parsed;
}

// Segment counts must be equal, so no pattern matches a mere prefix. "/teams/7/players/new" passes
// over the shorter rows and stops at `playerEditorNew` with id = 7. "/" matches nothing, as every
// pattern has at least one segment.
std::optional<RouteMatch> matchRoute(const std::string& path) {
    const std::vector<std::string> segments = segmentsOf(path);
    for (const RouteEntry& entry : routeTable()) {
        const std::vector<std::string> pattern = segmentsOf(entry.pattern);
        if (pattern.size() != segments.size()) {
            continue;
        }
        // Made anew for each row, so parameters gathered by a row that fails later on are not
        // carried into the next.
        RouteMatch match{entry.id, {}};
        bool matches = true;
        for (std::size_t i = 0; i < pattern.size() && matches; ++i) {
            if (pattern[i].front() == ':') {
                // Decoding after the split lets an id contain an encoded slash without adding a
                // segment. Fixed segments are compared as written, undecoded and case-sensitive.
                match.params[pattern[i].substr(1)] = percentDecode(segments[i]);
            } else {
                matches = pattern[i] == segments[i];
            }
        }
        if (matches) {
            return match;
        }
    }
    return std::nullopt;
}

// Routes without a case get empty inputs. A missing path parameter becomes an empty id instead of
// an error, so a screen may be handed an id that is present but empty.
ScreenInputs screenInputsFor(const RouteMatch& match, const std::map<std::string, std::string>& query,
                             const std::any& extra) {
    ScreenInputs inputs;
    const auto param = [&match](const char* name) {
        const auto found = match.params.find(name);
        return found == match.params.end() ? std::string() : found->second;
    };
    // Only the exact value "1" opens the comments; "true" or an empty value does not.
    const auto comments = [&query] {
        const auto found = query.find("comments");
        return found != query.end() && found->second == "1";
    };
    switch (match.id) {
        case RouteId::tacticDetails:
            inputs.ids["tacticId"] = param("id");
            break;
        case RouteId::tacticEditor:
            inputs.ids["tacticId"] = param("id");
            inputs.openComments = comments();
            break;
        case RouteId::matchWorkspace:
            inputs.ids["matchId"] = param("id");
            inputs.openComments = comments();
            break;
        case RouteId::fieldViewEditor:
            inputs.ids["fieldViewId"] = param("id");
            // The type must be exactly this one. An empty or different extra value leaves
            // `initialCamera` empty, so its reader has to test for a value first.
            if (extra.type() == typeid(geometry::OrbitCameraState)) {
                inputs.initialCamera = extra;
            }
            break;
        case RouteId::roster:
        case RouteId::playerEditorNew:
            inputs.ids["teamId"] = param("id");
            break;
        case RouteId::playerEditor:
            inputs.ids["teamId"] = param("id");
            inputs.ids["playerId"] = param("playerId");
            break;
        case RouteId::tacticPhoto:
            // What the create dialog asked, in the query: the page is pushed, never linked to.
            for (const char* name : {"workspaceId", "sportId", "name", "playType"}) {
                const auto found = query.find(name);
                inputs.ids[name] = found == query.end() ? std::string() : found->second;
            }
            break;
        default:
            break;
    }
    return inputs;
}

}  // namespace corvane
