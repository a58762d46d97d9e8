/*
 * Turns a requested path into stacks of pages and mirrors them into the models QML reads. `go` and
 * `push` both run `show`, which follows the redirect, matches the route table and rebuilds `_root`
 * and `_branches`; `pop` and `goBranch` edit the stacks themselves or hand over to `go`. Every
 * change ends in `publish`, which answers the pushes whose pages have closed, updates the models
 * and then emits `locationChanged`. A page's key decides whether its row survives a navigation and
 * which waiting push it belongs to.
 */
#include "app/routing/app_router.h"

#include <QPromise>
#include <QQmlEngine>
#include <algorithm>
#include <map>

#include "core/geometry/orbit_camera_state.h"

namespace corvane {

namespace {

// One map for the whole process: a component set through the static `setScreenComponent` applies
// to every router. Being a function-local static, it is built on first use, whichever caller comes
// first.
std::map<RouteId, QUrl>& screenComponents() {
    static std::map<RouteId, QUrl> components;
    return components;
}

const QUrl kPlaceholderScreen(QStringLiteral("qrc:/corvane/qml/Corvane/App/screens/PlaceholderScreen.qml"));

/// The first `count` segments of `path`, as written.
std::string pathPrefix(const std::string& path, std::size_t count) {
    std::string prefix;
    std::size_t start = 0;
    // For "/a/b/c" and a count of 2, the first round appends "/a" and moves `start` to the second
    // slash, the next appends "/b", and the result is "/a/b". A run of slashes is skipped as one.
    for (std::size_t taken = 0; taken < count && start < path.size();) {
        while (start < path.size() && path[start] == '/') {
            ++start;
        }
        const std::size_t end = path.find('/', start);
        prefix.push_back('/');
        prefix.append(path, start, end == std::string::npos ? std::string::npos : end - start);
        ++taken;
        start = end == std::string::npos ? path.size() : end;
    }
    // A count of 0, which `segmentCount` gives for the pattern "/", yields the root path and not
    // an empty key.
    return prefix.empty() ? "/" : prefix;
}

// Counts the slashes that have a character after them: "/items/:id" gives 2, "/" gives 0, and a
// trailing slash adds nothing.
std::size_t segmentCount(const char* pattern) {
    std::size_t count = 0;
    for (const char* c = pattern; *c != '\0'; ++c) {
        if (*c == '/' && c[1] != '\0') {
            ++count;
        }
    }
    return count;
}

QVariantMap inputsOf(const RoutePage& page) {
    QVariantMap inputs;
    if (!page.route) {
        return inputs;
    }
    const ScreenInputs screen = screenInputsFor({*page.route, page.params}, page.query, page.extra);
    for (const auto& [name, value] : screen.ids) {
        inputs.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    inputs.insert(QStringLiteral("openComments"), screen.openComments);
    // The pointer form of `any_cast` gives null when the value is empty or of another type, so the
    // input is then left out and nothing is thrown.
    if (const auto* camera = std::any_cast<geometry::OrbitCameraState>(&screen.initialCamera)) {
        inputs.insert(QStringLiteral("initialCamera"), QVariantMap{{"azimuth", camera->azimuthDeg},
                                                                   {"elevation", camera->elevationDeg},
                                                                   {"distance", camera->distanceM},
                                                                   {"lookAtX", camera->lookAtX},
                                                                   {"lookAtY", camera->lookAtY},
                                                                   {"fovY", camera->fovYDeg}});
    }
    return inputs;
}

QVariantMap queryOf(const RoutePage& page) {
    QVariantMap query;
    for (const auto& [name, value] : page.query) {
        query.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return query;
}

bool sameContent(const RoutePage& a, const RoutePage& b) {
    return a.location == b.location && a.query == b.query && a.message == b.message;
}

}  // namespace

int RoutePageModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows, so a valid parent reports none.
    return parent.isValid() ? 0 : count();
}

QVariant RoutePageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const RoutePage& page = _pages[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return QString::fromStdString(page.key);
        case KindRole:
            switch (page.kind) {
                case RoutePage::Kind::shell:
                    return QStringLiteral("shell");
                case RoutePage::Kind::notFound:
                    return QStringLiteral("notFound");
                case RoutePage::Kind::error:
                    return QStringLiteral("error");
                case RoutePage::Kind::route:
                    break;
            }
            return QStringLiteral("route");
        case RouteNameRole:
            return page.route ? QString::fromStdString(routeName(*page.route)) : QString();
        case LocationRole:
            return QString::fromStdString(page.location);
        case InputsRole:
            return inputsOf(page);
        case QueryRole:
            return queryOf(page);
        case MessageRole:
            return QString::fromStdString(page.message);
        case LandscapeLockRole:
            return page.route && routeEntry(*page.route).landscapeLock;
        case NoTransitionRole:
            return page.route && routeEntry(*page.route).noTransition;
        default:
            return {};
    }
}

QHash<int, QByteArray> RoutePageModel::roleNames() const {
    return {{KeyRole, "pageKey"},
            {KindRole, "kind"},
            {RouteNameRole, "routeName"},
            {LocationRole, "location"},
            {InputsRole, "inputs"},
            {QueryRole, "query"},
            {MessageRole, "message"},
            {LandscapeLockRole, "landscapeLock"},
            {NoTransitionRole, "noTransition"}};
}

// Compares the keys from the bottom of the stack up to the first difference. Going from keys
// [shell, x, y] to [shell, z] keeps row 0, removes rows 1 and 2 and inserts one new row 1. A page
// further up is recreated even if its key occurs in both lists, because the rows below it changed.
void RoutePageModel::setPages(const std::vector<RoutePage>& pages) {
    // Rows whose page stays keep their delegate (and the screen's state); the rest is replaced.
    std::size_t kept = 0;
    while (kept < pages.size() && kept < _pages.size() && pages[kept].key == _pages[kept].key) {
        ++kept;
    }
    const int before = count();
    if (kept < _pages.size()) {
        beginRemoveRows({}, static_cast<int>(kept), before - 1);
        _pages.resize(kept);
        endRemoveRows();
    }
    // Here the model holds just the kept rows, so the indexes are valid in both lists.
    for (std::size_t i = 0; i < kept; ++i) {
        if (!sameContent(_pages[i], pages[i])) {
            _pages[i] = pages[i];
            Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
        }
    }
    if (kept < pages.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(pages.size()) - 1);
        _pages.insert(_pages.end(), pages.begin() + static_cast<std::ptrdiff_t>(kept), pages.end());
        endInsertRows();
    }
    // Compared with the count before the removal, so replacing two rows by two others emits no
    // `countChanged`.
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

AppRouter::AppRouter(Redirect redirect, QObject* parent) : QObject(parent), _redirect(std::move(redirect)) {
    // Handed to QML by an invokable, so the engine must know they are not its to delete.
    QQmlEngine::setObjectOwnership(&_rootModel, QQmlEngine::CppOwnership);
    for (RoutePageModel& model : _branchModels) {
        QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    }
}

void AppRouter::setScreenComponent(RouteId id, const QUrl& url) {
    screenComponents()[id] = url;
}

// An unknown name and a known route without a registered component both end at the placeholder, so
// QML gets a loadable URL in either case.
QUrl AppRouter::screenUrl(const QString& name) const {
    for (const RouteEntry& entry : routeTable()) {
        if (name == QLatin1String(entry.name)) {
            const auto found = screenComponents().find(entry.id);
            return found != screenComponents().end() ? found->second : kPlaceholderScreen;
        }
    }
    return kPlaceholderScreen;
}

QObject* AppRouter::branchPages(int index) {
    return index >= 0 && index < kShellBranchCount ? &_branchModels[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// Follows the redirect until it returns none. It is given the path alone, and its answer becomes
// the whole next location, so the query of the original is not carried over. With a limit of 5,
// five redirects are followed and a sixth answer fails. `error` is written only when the result is
// empty.
std::optional<std::string> AppRouter::resolve(const std::string& location, std::string* error) const {
    std::string current = location;
    for (int redirects = 0;; ++redirects) {
        const std::optional<std::string> next =
            _redirect ? _redirect(parseLocation(current).path) : std::nullopt;
        if (!next) {
            return current;
        }
        if (redirects == kRedirectLimit) {
            *error = "Too many redirects from " + location;
            return std::nullopt;
        }
        current = *next;
    }
}

bool AppRouter::shellShown() const {
    return !_root.empty() && _root.front().kind == RoutePage::Kind::shell;
}

// The pointer goes into `_root` or `_branches`, so it is valid only until the next navigation
// changes those stacks; copy what is needed before calling one.
const RoutePage* AppRouter::visiblePage() const {
    if (_root.empty()) {
        return nullptr;
    }
    if (_root.back().kind == RoutePage::Kind::shell) {
        const auto& branch = _branches[static_cast<std::size_t>(_currentBranch)];
        return branch.empty() ? &_root.back() : &branch.back();
    }
    return &_root.back();
}

void AppRouter::go(const std::string& location, std::any extra) {
    show(location, std::move(extra), false);
}

void AppRouter::push(const std::string& location, std::any extra) {
    show(location, std::move(extra), true);
}

// `requested` may refer to `_location` itself, as it does when `refresh` calls `go`, so it must
// not be read for the old location once `_location` has been assigned.
void AppRouter::show(const std::string& requested, std::any extra, bool pushing) {
    std::string error;
    const std::optional<std::string> resolved = resolve(requested, &error);
    if (!resolved) {
        showError(requested, error);
        return;
    }
    const ParsedLocation parsed = parseLocation(*resolved);
    const std::optional<RouteMatch> match = matchRoute(parsed.path);
    if (!match) {
        // The built-in not-found page; the shell and its branches are gone with the old stack.
        RoutePage page;
        page.kind = RoutePage::Kind::notFound;
        page.key = "notFound:" + parsed.uri;
        page.location = parsed.uri;
        _root = {page};
        _branches = {};
        _branchLocations = {};
        _location = parsed.uri;
        publish();
        return;
    }

    // The matched route with its ancestors in the branch, outermost first.
    std::vector<RouteId> chain{match->id};
    // Each parent is put in front: for a leaf C under B under A, the chain grows from {C} to {B,
    // C} to {A, B, C}.
    while (const auto parent = routeEntry(chain.front()).parent) {
        chain.insert(chain.begin(), *parent);
    }
    std::vector<RoutePage> pages;
    for (const RouteId id : chain) {
        RoutePage page;
        page.route = id;
        page.params = match->params;
        const bool leaf = id == match->id;
        // The key is cut from the actual path, not the pattern: an ancestor "/items/:id" of
        // "/items/7/edit" gets "/items/7". Moving between pages below the same item thus keeps the
        // ancestor's row, while another item gets a new one.
        page.key = pathPrefix(parsed.path, segmentCount(routeEntry(id).pattern));
        page.location = leaf ? parsed.uri : page.key;
        // An ancestor's location is its bare path; the query and `extra` belong to the requested
        // page only.
        if (leaf) {
            page.query = parsed.query;
            page.extra = extra;
        }
        pages.push_back(std::move(page));
    }
    if (pushing) {
        // Pushed pages are new pages even when the same location is pushed twice.
        pages.back().key += "#" + std::to_string(++_pushCounter);
    }

    const RouteEntry& entry = routeEntry(match->id);
    // A route without a branch lives on the root navigator and contributes only its own page, not
    // its ancestors. Pushing leaves the shell underneath, while going there discards it with all
    // branch stacks.
    if (entry.branch < 0) {
        if (pushing) {
            _root.push_back(pages.back());
        } else {
            _root = {pages.back()};
            _branches = {};
            _branchLocations = {};
        }
    } else {
        const auto branch = static_cast<std::size_t>(entry.branch);
        // `inShell` goes on the branch's stack and `above` covers the shell on the root navigator.
        // The code below takes `inShell.back()`, so it relies on the route table giving a branch
        // route at least one page inside the shell, unless it is pushed above a shown one.
        std::vector<RoutePage> inShell;
        std::vector<RoutePage> above;
        for (RoutePage& page : pages) {
            (routeEntry(*page.route).onRootNavigator ? above : inShell).push_back(std::move(page));
        }
        RoutePage shell;
        shell.kind = RoutePage::Kind::shell;
        shell.key = "shell";
        // A push over a shown shell adds a single page, since the stack below stays. Without a
        // shell there is nothing to add to, so the push builds the full stack as `go` does.
        if (pushing && shellShown()) {
            if (!above.empty()) {
                _root.push_back(above.back());
            } else {
                _branches[branch].push_back(inShell.back());
                _branchLocations[branch] = inShell.back().location;
            }
        } else {
            if (!shellShown()) {
                _branches = {};
                _branchLocations = {};
            }
            // Only this branch is replaced; the others keep their stacks and locations when the
            // shell was already shown.
            _branches[branch] = inShell;
            _branchLocations[branch] = inShell.back().location;
            _root = {shell};
            _root.insert(_root.end(), above.begin(), above.end());
        }
        _currentBranch = entry.branch;
        shell.location = _branchLocations[branch];
        // The shell's key is constant, so its row and the screens inside survive; a new location
        // only refreshes that row's data.
        _root.front().location = shell.location;
    }
    _location = parsed.uri;
    publish();
}

void AppRouter::showError(const std::string& location, const std::string& message) {
    RoutePage page;
    page.kind = RoutePage::Kind::error;
    page.key = "error:" + location;
    page.location = location;
    page.message = message;
    _root = {page};
    _branches = {};
    _branchLocations = {};
    _location = location;
    publish();
}

// Pages above the shell close first, then those of the current branch. The last page of a branch,
// or a lone root page, stays and gives false.
bool AppRouter::pop() {
    if (_root.size() > 1) {
        _root.pop_back();
    } else if (shellShown() && _branches[static_cast<std::size_t>(_currentBranch)].size() > 1) {
        auto& branch = _branches[static_cast<std::size_t>(_currentBranch)];
        branch.pop_back();
        _branchLocations[static_cast<std::size_t>(_currentBranch)] = branch.back().location;
    } else {
        return false;
    }
    const RoutePage& top = _root.back();
    // When the shell is uncovered, the location is the one its current branch remembers.
    _location = top.kind == RoutePage::Kind::shell
                    ? _branchLocations[static_cast<std::size_t>(_currentBranch)]
                    : top.location;
    publish();
    return true;
}

void AppRouter::goBranch(int index) {
    if (index < 0 || index >= kShellBranchCount) {
        return;
    }
    const auto branch = static_cast<std::size_t>(index);
    // A branch that has not been opened in this shell has no stack to restore, so it starts at its
    // root path through `go`.
    if (!shellShown() || _branches[branch].empty()) {
        go(std::string(branchRootPath(index)));
        return;
    }
    // A copy, because `go` may overwrite or clear `_branchLocations` while it still reads its
    // argument.
    const std::string restored = _branchLocations[branch];
    std::string error;
    const std::optional<std::string> resolved = resolve(restored, &error);
    // An empty `resolved`, from too many redirects, also differs from `restored`, so `go` then
    // shows the error page.
    if (resolved != restored) {
        go(restored);  // the gate sends the user elsewhere; let it
        return;
    }
    _currentBranch = index;
    _root.resize(1);  // pages above the shell close
    _root.front().location = restored;
    _location = restored;
    publish();
}

// Does nothing while the redirect accepts the current path, so the open stacks survive a ping that
// changes nothing.
void AppRouter::refresh() {
    if (_redirect && _redirect(parseLocation(_location).path)) {
        go(_location);
    }
}

QFuture<std::optional<std::string>> AppRouter::pushForResult(const std::string& location, std::any extra) {
    auto promise = std::make_shared<QPromise<std::optional<std::string>>>();
    promise->start();
    QFuture<std::optional<std::string>> future = promise->future();
    const int before = _pushCounter;
    push(location, std::move(extra));
    const RoutePage* page = visiblePage();
    // The "#" belongs to the suffix, so counter 12 does not match a key ending in "#112".
    const std::string suffix = "#" + std::to_string(_pushCounter);
    // The counter moves only when a route matched; not-found and error pages leave it alone. The
    // visible page is checked as well, because `push` emits `locationChanged` and a handler may
    // already have navigated on.
    if (_pushCounter != before && page != nullptr && page->key.ends_with(suffix)) {
        _awaitingResult.emplace(page->key, std::move(promise));
    } else {
        // Not shown (a redirect or an error page took its place): it will never answer.
        promise->addResult(std::nullopt);
        promise->finish();
    }
    return future;
}

bool AppRouter::popWithResult(const std::string& result) {
    const RoutePage* page = visiblePage();
    if (page == nullptr) {
        return false;
    }
    // Copied because `pop` destroys the page that `page` points to.
    const std::string key = page->key;
    const auto waiting = _awaitingResult.find(key);
    if (waiting == _awaitingResult.end()) {
        // Nobody waits for this page, so it closes as usual and the result is dropped.
        return pop();
    }
    const std::shared_ptr<QPromise<std::optional<std::string>>> promise = waiting->second;
    // Taken out before `pop`, whose `publish` would otherwise find the page closed and answer the
    // push with nothing.
    _awaitingResult.erase(waiting);
    if (!pop()) {
        // The page is still open, so its push goes on waiting.
        _awaitingResult.emplace(key, promise);
        return false;
    }
    promise->addResult(result);
    promise->finish();
    return true;
}

void AppRouter::settleClosedPages() {
    for (auto it = _awaitingResult.begin(); it != _awaitingResult.end();) {
        // A page counts as open on any stack, including those of branches not shown at the moment,
        // so switching branches does not answer a push made inside one.
        const auto shown = [&key = it->first](const std::vector<RoutePage>& stack) {
            return std::any_of(stack.begin(), stack.end(),
                               [&key](const RoutePage& p) { return p.key == key; });
        };
        const bool open = shown(_root) || std::any_of(_branches.begin(), _branches.end(), shown);
        if (open) {
            ++it;
            continue;
        }
        const std::shared_ptr<QPromise<std::optional<std::string>>> promise = it->second;
        // The entry leaves the map before its promise finishes, so a continuation that runs at
        // once no longer finds it.
        it = _awaitingResult.erase(it);
        promise->addResult(std::nullopt);
        promise->finish();
    }
}

// The signal comes last, so a handler of `locationChanged` finds the models already matching the
// new location. A model whose pages are unchanged emits nothing.
void AppRouter::publish() {
    settleClosedPages();
    _rootModel.setPages(_root);
    for (std::size_t i = 0; i < _branchModels.size(); ++i) {
        _branchModels[i].setPages(_branches[i]);
    }
    Q_EMIT locationChanged();
}

}  // namespace corvane

#include "moc_app_router.cpp"
