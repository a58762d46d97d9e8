/*
 * Keeps the state behind the settings screen and runs its sign-out and account deletion flows. A
 * reported fact change enters through refresh(), which reads the facts anew, derives the status
 * texts, rebuilds the sidebar from them and then signals QML. Search, the route's need value and
 * direct selection all meet in setPane(). The flows are coroutines over the Ports callbacks; each
 * holds its own share of the _alive flag, because the model can be closed or destroyed while a
 * flow waits.
 */
#include "features/settings/presentation/settings_screen_model.h"

#include <QTimer>
#include <algorithm>

#include "core/coroutines/future_task.h"
#include "features/authentication/data/auth_repository.h"
#include "features/settings/domain/language_options.h"
#include "features/settings/domain/settings_texts.h"
#include "shared/l10n/labels/app_locales.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::settings {

// Local mode is tested first, so it wins whatever else the session holds. For a signed-in session
// value_or falls through absent values: no e-mail but the display name "Sam" gives "Sam", and
// neither gives the generic signed-in text.
std::string settingsAccountLabel(const AppLocalizations& l, const SessionState& session) {
    if (session.localMode()) {
        return std::string(l.settingsAccountLocal());
    }
    if (session.signedIn()) {
        return session.email().value_or(
            session.displayName().value_or(std::string(l.settingsAccountSignedIn())));
    }
    return std::string(l.settingsAccountNotSignedIn());
}

// The list is flat, so a valid parent, which would be one of the rows, has no children.
int SettingsSidebarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant SettingsSidebarModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KindRole:
            return row.kind;
        case PaneRole:
            return row.pane;
        case TitleRole:
            return row.title;
        case SubtitleRole:
            return row.subtitle;
        default:
            return {};
    }
}

QHash<int, QByteArray> SettingsSidebarModel::roleNames() const {
    return {{KindRole, "kind"}, {PaneRole, "pane"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}

// Picks the mildest update that fits: nothing for equal rows, dataChanged when just titles or
// subtitles differ, and a model reset when headings or panes come, go or move, as they do during a
// search.
void SettingsSidebarModel::setRows(std::vector<Row> rows) {
    if (rows == _rows) {
        return;
    }
    // The size test must come first, because std::equal is given no end for _rows and would read
    // past it if the new list were longer.
    const bool sameShape =
        rows.size() == _rows.size() &&
        std::equal(rows.begin(), rows.end(), _rows.begin(),
                   [](const Row& a, const Row& b) { return a.kind == b.kind && a.pane == b.pane; });
    if (sameShape) {
        // Status lines change on every fact: keep the delegates.
        _rows = std::move(rows);
        // There is at least one row here: two empty lists are equal and returned above, so count()
        // - 1 cannot be -1.
        Q_EMIT dataChanged(index(0), index(count() - 1));
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

SettingsScreenModel::SettingsScreenModel(std::shared_ptr<SettingsFacts> facts, const LocalizationScope& texts,
                                         Ports ports, QObject* parent)
    : QObject(parent), _factsSource(std::move(facts)), _texts(texts), _ports(std::move(ports)) {
    // Watching starts before the first refresh(), so a change between the two is not missed. The
    // callback may already run inside watch(), which works because every member is initialised
    // before the constructor body.
    _watching = _factsSource->watch([this] { refresh(); });
    refresh();
}

// A flow that is still waiting holds a copy of the shared pointer, so it can read this false after
// the model itself is gone.
SettingsScreenModel::~SettingsScreenModel() {
    *_alive = false;
}

// Does what the destructor does for waiting flows, and also drops the subscriptions so that later
// fact changes no longer reach refresh().
void SettingsScreenModel::close() {
    *_alive = false;
    _watching.clear();
}

void SettingsScreenModel::refresh() {
    _facts = _factsSource->read();
    const AppLocalizations& l = texts();
    SettingsPaneStatus next;
    next.themeMode = _facts.themeMode;
    next.languageLabel =
        _facts.locale ? AppLocales::nativeName(*_facts.locale) : std::string(l.settingsLanguageSystem());
    next.boardDefaultsLabel = settingsBoardDefaultsSubtitle(l, _facts.appearance, _facts.layers);
    next.sportsKeyConfigured = _facts.sportsKeyConfigured;
    // An empty workspace name counts as none and gets the generic label, so the row is not left
    // blank.
    next.workspaceName = _facts.workspaceName && !_facts.workspaceName->empty()
                             ? *_facts.workspaceName
                             : std::string(l.settingsWorkspace());
    next.peopleSubtitle =
        std::string(_facts.cloudAvailable ? l.settingsPeopleSubtitle() : l.onlineRequiredMessage());
    next.accountLabel = settingsAccountLabel(l, _facts.session);
    // The status has to be stored before rebuildSidebar(), which takes the pane subtitles from
    // _status, and before the signals, whose handlers read it through the getters.
    _status = std::move(next);
    rebuildSidebar();
    Q_EMIT statusChanged();
    // The detail texts depend on the language as well as on the pane, so they are announced even
    // though the pane stayed the same.
    Q_EMIT detailChanged();
}

// Applies the current query each time, so a fact or language change keeps the search filter. Two
// matching groups with two and three panes give seven rows: each heading followed by its panes.
void SettingsScreenModel::rebuildSidebar() {
    const AppLocalizations& l = texts();
    std::vector<SettingsSidebarModel::Row> rows;
    for (const SettingsPaneGroup& group : settingsPaneGroupsMatching(l, _query.toStdString())) {
        rows.push_back({QStringLiteral("heading"), {}, q(group.label(l)), {}});
        for (const SettingsPane pane : group.panes) {
            rows.push_back({QStringLiteral("pane"), q(settingsPaneName(pane)), q(settingsPaneTitle(l, pane)),
                            q(settingsPaneSubtitle(l, pane, _status))});
        }
    }
    _sidebar.setRows(std::move(rows));
}

void SettingsScreenModel::setQuery(const QString& query) {
    if (query == _query) {
        return;
    }
    _query = query;
    // The search may move the selection. When settingsPaneAfterSearch returns the current pane,
    // setPane() does nothing and no pane signal is sent.
    setPane(settingsPaneAfterSearch(texts(), _query.toStdString(), _pane));
    rebuildSidebar();
    Q_EMIT queryChanged();
}

void SettingsScreenModel::setNeed(const QString& need) {
    // Each new arrival counts, not only the first: the import sends a user here again while the
    // settings branch keeps its page.
    if (need == _need) {
        return;
    }
    // Stored before the test below, because prompted() looks at _need.
    _need = need;
    if (prompted()) {
        setPane(SettingsPane::sports);
    }
    Q_EMIT needChanged();
}

// The one place that changes _pane after construction, so paneChanged and detailChanged go out
// together and just on a real change.
void SettingsScreenModel::setPane(SettingsPane pane) {
    if (pane == _pane) {
        return;
    }
    _pane = pane;
    Q_EMIT paneChanged();
    Q_EMIT detailChanged();
}

// A name that matches no pane leaves the selection as it is.
void SettingsScreenModel::selectPane(const QString& pane) {
    if (const auto chosen = settingsPaneNamed(pane.toStdString())) {
        setPane(*chosen);
    }
}

QStringList SettingsScreenModel::openSections() const {
    return QStringList(_openSections.begin(), _openSections.end());
}

void SettingsScreenModel::toggleSection(const QString& section) {
    // erase() returns how many entries it removed: 1 means the section was open and is now closed,
    // 0 means it was closed and gets inserted.
    if (!_openSections.erase(section)) {
        _openSections.insert(section);
    }
    Q_EMIT openSectionsChanged();
}

bool SettingsScreenModel::isOpen(const QString& section) const {
    return _openSections.count(section) != 0;
}

QString SettingsScreenModel::themeSubtitle() const {
    return q(settingsThemeSubtitle(texts(), _facts.themeMode));
}

QString SettingsScreenModel::localeCode() const {
    return q(AppLocales::encode(_facts.locale));
}

QString SettingsScreenModel::sportsStatus() const {
    return q(_status.sportsKeyConfigured ? texts().settingsSportsDataConfigured()
                                         : texts().settingsSportsDataMissing());
}

// Diagnostics has a title of its own here; the other panes share settingsPaneTitle with the
// sidebar.
QString SettingsScreenModel::detailTitle() const {
    return q(_pane == SettingsPane::diagnostics ? texts().settingsSyncDiagnostics()
                                                : settingsPaneTitle(texts(), _pane));
}

QList<LanguageOptionValue> SettingsScreenModel::languageOptions() const {
    const std::optional<std::string> preferred =
        _ports.preferredLanguage ? _ports.preferredLanguage() : std::nullopt;
    QList<LanguageOptionValue> options;
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    for (const LanguageOption& option : settings::languageOptions(texts(), deviceLanguageText(preferred))) {
        options.push_back({q(option.code), q(option.badge), q(option.title), q(option.subtitle)});
    }
    return options;
}

QString SettingsScreenModel::detailDescription() const {
    return q(settingsPaneDescription(texts(), _pane));
}

// Takes the numbers of the themeMode property, 0 to 2, and ignores others before the cast. The new
// mode is not stored here; it shows once the facts report it and refresh() runs.
void SettingsScreenModel::setThemeMode(int mode) {
    if (mode < 0 || mode > 2 || !_ports.setThemeMode) {
        return;
    }
    try {
        _ports.setThemeMode(static_cast<ThemeMode>(mode));
    } catch (...) {
        report(std::current_exception());
    }
}

void SettingsScreenModel::setLocaleCode(const QString& code) {
    if (!_ports.setLocaleCode) {
        return;
    }
    try {
        _ports.setLocaleCode(code.toStdString());
    } catch (...) {
        report(std::current_exception());
    }
}

// Off the desktop a width of 900 gives 306, while 700 would give 238 and is raised to 280, and
// 1200 would give 408 and is cut to 340.
double settingsSidebarWidth(bool desktop, double availableWidth) {
    return desktop ? 220.0 : std::clamp(availableWidth * 0.34, 280.0, 340.0);
}

void SettingsScreenModel::setSigningOut(bool signingOut) {
    if (signingOut == _signingOut) {
        return;
    }
    _signingOut = signingOut;
    Q_EMIT signingOutChanged();
}

void SettingsScreenModel::report(const std::exception_ptr& error) {
    Q_EMIT snackbar(q(CatalogLabels::uiError(texts(), error)));
}

// Shared ending of the flows that signed out. The timer's lambda captures a copy of the port
// instead of the model, since leaving for the sign-in screen can destroy the model before the
// timer fires.
void SettingsScreenModel::finishSignOut() {
    if (_ports.go) {
        _ports.go("/auth");
    }
    // After the next frame, so that the sign-in screen is up before the session is read afresh.
    QTimer::singleShot(0, [invalidate = _ports.invalidateAuthState] {
        if (invalidate) {
            invalidate();
        }
    });
}

void SettingsScreenModel::signOut() {
    if (!_signingOut) {
        (void)signOutFlow();
    }
}

void SettingsScreenModel::discardAndSignOut() {
    (void)discardAndSignOutFlow();
}

void SettingsScreenModel::deleteAccount() {
    (void)deleteAccountFlow();
}

// With pending changes nothing is stopped or signed out; the user is asked first. Otherwise push
// is stopped before the session ends. Failures are kept in a variable so that the flag is reset
// before anything is shown.
QFuture<void> SettingsScreenModel::signOutFlow() {
    const std::shared_ptr<bool> alive = _alive;
    setSigningOut(true);
    bool pending = false;
    std::exception_ptr failure;
    try {
        pending = co_await awaitFuture(_ports.hasPendingChanges());
        if (!pending) {
            co_await awaitFuture(_ports.stopPush());
            co_await awaitFuture(_ports.signOut(false));
            if (*alive) {
                finishSignOut();
            }
        }
    } catch (const AuthException& refused) {
        // Changes can appear between the check above and the sign-out. The repository then refuses
        // with this code, and the user gets the same question as if the check had found them.
        if (refused.code() == AuthRepository::kPendingChanges) {
            pending = true;
        } else {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Members may be touched below this point just while the model is alive; the local copy of the
    // flag stays readable either way.
    if (!*alive) {
        co_return;
    }
    setSigningOut(false);
    if (pending) {
        Q_EMIT unsyncedChangesConfirmation();
    } else if (failure) {
        report(failure);
    }
}

// Runs after the user chose to discard. The steps are strictly ordered and the first failure skips
// the rest, so a failed discard leaves both push and the session untouched.
QFuture<void> SettingsScreenModel::discardAndSignOutFlow() {
    const std::shared_ptr<bool> alive = _alive;
    setSigningOut(true);
    std::exception_ptr failure;
    try {
        // The work that never reached the cloud goes to a file and leaves the outbox first, so a
        // later sign-in never pushes it under another session; without the file nobody signs out.
        co_await awaitFuture(_ports.discardPendingWork());
        co_await awaitFuture(_ports.stopPush());
        co_await awaitFuture(_ports.signOut(true));
        if (*alive) {
            finishSignOut();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) {
        co_return;
    }
    setSigningOut(false);
    if (failure) {
        report(failure);
    }
}

// Stopping push has its own try block because its failure must not prevent the deletion. The
// request goes out before the sign-out, while the session still exists; if it fails, the sign-out
// is skipped and the error is shown.
QFuture<void> SettingsScreenModel::deleteAccountFlow() {
    const std::shared_ptr<bool> alive = _alive;
    try {
        co_await awaitFuture(_ports.stopPush());
    } catch (...) {
        // Push messages may keep arriving; the deletion goes on.
    }
    std::exception_ptr failure;
    try {
        co_await awaitFuture(_ports.requestAccountDeletion());
        co_await awaitFuture(_ports.signOut(true));
        if (*alive) {
            finishSignOut();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive && failure) {
        report(failure);
    }
}

}  // namespace corvane::settings

#include "moc_settings_screen_model.cpp"
