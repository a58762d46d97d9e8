#pragma once

// The application's paths: the routes on the root navigator (full screen above the navigation
// shell) and the five branches of the shell, each route with its screen and the inputs it takes
// from the path, the query and the navigation's extra value.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

enum class RouteId {
    launch,
    auth,
    onboardingSport,
    tacticDetails,
    tacticEditor,
    matchWorkspace,
    notifications,
    fieldViewEditor,
    matchesLibrary,
    tacticsLibrary,
    teamsLibrary,
    roster,
    playerEditorNew,
    playerEditor,
    fieldViews,
    settings,
    peopleSettings,
    syncDiagnostics,
    tacticPhoto,
};

struct RouteEntry {
    RouteId id;
    /// Stable name of the screen ("tacticEditor").
    const char* name;
    /// The full path pattern; ":name" segments are parameters.
    const char* pattern;
    /// The shell branch (0 to 4), or -1 for a route of the root navigator outside the shell.
    int branch = -1;
    /// Within a branch: opens on the root navigator, above the shell.
    bool onRootNavigator = false;
    /// The parent route within its branch.
    std::optional<RouteId> parent;
    /// Shown without a transition (the launch screen).
    bool noTransition = false;
    /// Held in landscape on phones.
    bool landscapeLock = false;
};

/// Every route in the order of declaration, which is the order of matching.
const std::vector<RouteEntry>& routeTable();
const RouteEntry& routeEntry(RouteId id);
/// The route's screen name ("tacticEditor").
std::string routeName(RouteId id);

/// The five branches' first paths: /matches, /tactics, /teams, /field-views, /settings.
inline constexpr int kShellBranchCount = 5;
const char* branchRootPath(int branch);

/// A location split into its path and its query parameters.
struct ParsedLocation {
    std::string path;
    std::map<std::string, std::string> query;
    std::string uri;  // path and query as given
};

ParsedLocation parseLocation(const std::string& location);
struct RouteMatch {
    RouteId id;
    std::map<std::string, std::string> params;
};

/// The first route whose pattern matches the path exactly, with its decoded parameters.
std::optional<RouteMatch> matchRoute(const std::string& path);

/// What a screen receives from its route, as named inputs: ids from the path, flags from the query,
/// the initial camera from the extra value.
struct ScreenInputs {
    std::map<std::string, std::string> ids;
    bool openComments = false;
    /// The field view editor's initial camera, when the extra value is an `OrbitCameraState`.
    std::any initialCamera;
};

ScreenInputs screenInputsFor(const RouteMatch& match, const std::map<std::string, std::string>& query,
                             const std::any& extra);

}  // namespace corvane
