/*
 * Backs the workspace controls in QML: the switcher, the create sheet, the rename dialog, the
 * workspace tiles and the people screen. Access, session and online state are gathered in one
 * facts object per model, which calls the model's rebuild on a change; rebuild recomputes the
 * shown values, and the switcher and tiles signal only real differences. User actions first check
 * that the online features are available or that input is valid, then call the workspace
 * repository. Most results come back through whenDone, which reports the failure. Changed
 * workspaces reach the screens through the followed state, not from the action itself.
 */
#include "features/workspaces/presentation/workspace_control_models.h"

#include <QFutureWatcher>
#include <QQmlEngine>
#include <QtGlobal>

#include "core/async/future_failure.h"
#include "core/errors/error_text.h"
#include "core/providers/followed_value.h"
#include "core/text/utf16.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/domain/workspace_name_rules.h"
#include "features/workspaces/presentation/first_run_layout.h"
#include "features/workspaces/presentation/sport_choice_texts.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane {

namespace {

// The size is passed explicitly, so the view needs no terminating null and an embedded null does
// not cut the text.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Runs `done` with the failure (or null) once the future ends, unless `alive` is gone by then:
/// nothing is done after a wait when the view has been closed meanwhile.
template <typename T>
void whenDone(QObject* context, QFuture<T> future, std::weak_ptr<bool> alive,
              std::function<void(const std::exception_ptr&, const QFuture<T>&)> done) {
    // The context owns the watcher, so it goes with the model if the future never ends. The signal
    // is connected before setFuture at the end; the other way round, the finish of a quick future
    // could be missed.
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, alive, done] {
        // Scheduled before the early return, so the watcher is freed on that path too. The
        // deletion waits for the event loop, which keeps the watcher usable for the rest of this
        // handler.
        watcher->deleteLater();
        if (alive.expired()) {
            return;
        }
        std::exception_ptr error;
        try {
            // The future has already ended, so this does not block; it is called because it
            // rethrows a stored exception, which is then handed on as a pointer. On failure, done
            // must not read the result from the future, as that would throw again.
            watcher->future().waitForFinished();
        } catch (...) {
            error = std::current_exception();
        }
        done(error, watcher->future());
    });
    watcher->setFuture(future);
}

}  // namespace

// Facts.

struct WorkspaceControlFacts::Follows {
    FollowedValue<WorkspaceAccessNotifier> access;
    FollowedValue<SessionNotifier> session;
    std::vector<Subscription> online;
};

// Follows the three sources with one shared callback that refreshes the copies first and tells the
// owner second, so the owner's rebuild reads current facts.
WorkspaceControlFacts::WorkspaceControlFacts(WorkspaceControlContext context, std::function<void()> changed)
    : _context(context), _changed(std::move(changed)), _follows(std::make_unique<Follows>()) {
    const auto update = [this] {
        refresh();
        _changed();
    };
    _follows->access.follow(*_context.container, workspaceAccessProvider, update);
    _follows->session.follow(*_context.container, sessionProvider, update);
    (void)OnlineFeatures::watch(*_context.container, _follows->online, update);
    // The first fill does not call the owner back: its pointer to this object is still unset while
    // the constructor runs. Each owner therefore calls its own rebuild once after creating the
    // facts.
    refresh();
}

// Defined here because the unique pointer can destroy Follows only where that type is complete.
WorkspaceControlFacts::~WorkspaceControlFacts() = default;

// Copies everything from the followed sources in one go, so a rebuild works on one set of values.
// References taken from these fields, such as the current workspace, should not be kept across a
// wait, since the next refresh overwrites them.
void WorkspaceControlFacts::refresh() {
    _access = _follows->access.get()->state();
    const SessionState& session = _follows->session.get()->state();
    _userId = session.userId();
    // A display name that is missing or only blanks gives way to the email: a name of two spaces
    // trims to empty, so the email is used. A kept name is stored untrimmed.
    _ownName = session.displayName() && !text::trim(*session.displayName()).empty() ? session.displayName()
                                                                                    : session.email();
    _online = OnlineFeatures::available(*_context.container);
}

// Returns whether the action may go on; callers stop on false. The reason arrives as a key and is
// turned into text in the current language before it reaches the snackbar callback.
bool WorkspaceControlFacts::ensureAvailable(const std::function<void(const QString&)>& snackbar) const {
    return OnlineFeatures::ensureAvailable(*_context.container, true,
                                           [this, &snackbar](const std::string& key) {
                                               snackbar(qText(WorkspaceControls::onlineReason(texts(), key)));
                                           });
}

// The switcher.

int WorkspaceMenuModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child of a row, and a flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant WorkspaceMenuModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case WorkspaceIdRole:
            return qText(row.workspaceId);
        case NameRole:
            return qText(row.name);
        case SportIdRole:
            return qText(row.sportId);
        case SportNameRole:
            return qText(row.sportName);
        case SharedRole:
            return row.shared;
        case IdentityRole:
            return qText(row.identity);
        case SportColorRole:
            // The colour is a packed ARGB number, so fromRgba is used to keep its alpha; building
            // a QColor directly from the number would ignore it.
            return QColor::fromRgba(row.sportColor);
        default:
            return {};
    }
}

// These names are what QML delegates bind to, so renaming one here breaks the bindings without a
// compile error.
QHash<int, QByteArray> WorkspaceMenuModel::roleNames() const {
    return {{WorkspaceIdRole, "workspaceId"}, {NameRole, "name"},     {SportIdRole, "sportId"},
            {SportNameRole, "sportName"},     {SharedRole, "shared"}, {IdentityRole, "identity"},
            {SportColorRole, "sportColor"}};
}

// Equal rows leave the model untouched, so views keep their delegates and scroll position when a
// rebuild brought nothing new. Any difference resets the whole list.
void WorkspaceMenuModel::setRows(std::vector<Row> rows) {
    if (rows == _rows) {
        return;
    }
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    // Sent after the reset has ended, so a reader of count gets the new size. Swapping two rows
    // resets the list but does not send it.
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

WorkspaceSwitcherModel::WorkspaceSwitcherModel(WorkspaceControlContext context, QObject* parent)
    : QObject(parent) {
    _facts = std::make_unique<WorkspaceControlFacts>(context, [this] { rebuild(); });
    if (context.textSource != nullptr) {
        connect(context.textSource, SIGNAL(stringsChanged()), this, SLOT(refreshTexts()));
    }
    rebuild();
}

void WorkspaceSwitcherModel::refreshTexts() {
    rebuild();
}

// Runs on each change of the facts or the language. The menu decides for itself whether to reset,
// while the changed signal covers only the current workspace's row and whether creating is
// possible.
void WorkspaceSwitcherModel::rebuild() {
    const AppLocalizations& l = _facts->texts();
    const std::optional<std::string>& userId = _facts->userId();
    const auto rowOf = [&](const Workspace& workspace) {
        return WorkspaceMenuModel::Row{workspace.id,
                                       WorkspaceControls::displayName(l, workspace),
                                       workspace.sportId,
                                       CatalogLabels::sport(l, workspace.sportId),
                                       userId.has_value() && isSharedWithUser(workspace, *userId),
                                       WorkspaceControls::identityLabel(l, workspace, userId),
                                       sportColorOf(workspace.sportId)};
    };
    // Kept in the same order as the menu rows built from it, because choose uses a menu row number
    // as an index into this list.
    _memberships = _facts->access().memberships();
    std::vector<WorkspaceMenuModel::Row> rows;
    for (const WorkspaceMembership& membership : _memberships) {
        rows.push_back(rowOf(membership.workspace));
    }
    _menu.setRows(std::move(rows));
    std::optional<WorkspaceMenuModel::Row> row;
    if (const std::optional<Workspace>& workspace = _facts->access().workspace()) {
        row = rowOf(*workspace);
    }
    // The current row is compared by its contents, so a rename or a new language counts as a
    // change even though the workspace id is the same.
    if (row == _row && _facts->online() == _canCreate) {
        return;
    }
    _row = std::move(row);
    _canCreate = _facts->online();
    Q_EMIT changed();
}

// Takes a row number of the menu; one outside the list, such as -1 or 3 with three memberships, is
// ignored. The role goes along with the id because the repository stores both as the active
// choice.
void WorkspaceSwitcherModel::choose(int row) {
    if (row < 0 || row >= static_cast<int>(_memberships.size())) {
        return;
    }
    const WorkspaceMembership& membership = _memberships[static_cast<std::size_t>(row)];
    QFuture<void> written = _facts->container()
                                .read(workspaceRepositoryProvider)
                                ->setActive(membership.workspace.id, membership.role);
    // The future is not waited for and a failure is only logged, not shown to the user.
    logFailure(written, "Switching the workspace");
}

// Creates nothing yet: it only asks for the sheet, and the creation itself is done by the submit
// of CreateWorkspaceModel.
void WorkspaceSwitcherModel::create() {
    if (_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        Q_EMIT createSheetRequested();
    }
}

qreal WorkspaceSwitcherModel::menuWidth(qreal available) const {
    return WorkspaceControls::menuWidth(available);
}

// The create sheet.

CreateWorkspaceModel::CreateWorkspaceModel(WorkspaceControlContext context,
                                           std::optional<std::string> initialSportId, bool lockSport,
                                           QObject* parent)
    : QObject(parent)
    , _context(context)
    , _sportId(initialSportId && !initialSportId->empty() ? *initialSportId : "football")
    , _lockSport(lockSport) {
    // A missing or empty initial sport has become football by this point. The cards cover the full
    // registry even with a locked sport; enabledSportIds is what narrows the choice.
    _sports.setSports(sportChoices(*_context.texts->localizations()));
}

CreateWorkspaceModel::~CreateWorkspaceModel() = default;

// Cuts before comparing, so text typed past the limit yields the same name and no signal. The
// limit counts UTF-16 units, so a character outside the basic plane uses two.
void CreateWorkspaceModel::setName(const QString& name) {
    const QString cut = name.left(maxLength());
    if (cut == _name) {
        return;
    }
    // Read before the name changes, so that canSubmitChanged is sent only when the answer flips.
    const bool could = canSubmit();
    _name = cut;
    Q_EMIT nameChanged();
    if (could != canSubmit()) {
        Q_EMIT canSubmitChanged();
    }
}

bool CreateWorkspaceModel::nameValid() const {
    // The rules return a problem if there is one, so an empty result means the name is valid.
    return !WorkspaceNameRules::validate(_name.toStdString());
}

int CreateWorkspaceModel::maxLength() const {
    return static_cast<int>(WorkspaceNameRules::kMaxLength);
}

// With a locked sport this is a single id, whether or not the registry knows it; otherwise it is
// the ids of all the cards, in their order.
QStringList CreateWorkspaceModel::enabledSportIds() const {
    if (_lockSport) {
        return {qText(_sportId)};
    }
    QStringList ids;
    for (const SportChoice& sport : _sports.sports()) {
        ids.push_back(qText(sport.id));
    }
    return ids;
}

void CreateWorkspaceModel::select(const QString& sportId) {
    const std::string id = sportId.toStdString();
    if (_lockSport || id == _sportId || !enabledSportIds().contains(sportId)) {
        return;
    }
    _sportId = id;
    Q_EMIT sportIdChanged();
}

void CreateWorkspaceModel::setBusy(bool busy) {
    if (busy == _busy) {
        return;
    }
    const bool could = canSubmit();
    _busy = busy;
    Q_EMIT busyChanged();
    if (could != canSubmit()) {
        Q_EMIT canSubmitChanged();
    }
}

// Busy is set before the repository is called and an earlier error is cleared, so a retry starts
// without the old text.
void CreateWorkspaceModel::submit() {
    if (!canSubmit()) {
        return;
    }
    setBusy(true);
    if (!_error.isEmpty()) {
        _error.clear();
        Q_EMIT errorChanged();
    }
    QFuture<std::string> creation;
    try {
        creation =
            _context.container->read(workspaceRepositoryProvider)->createNamed(_name.toStdString(), _sportId);
    } catch (...) {
        // A throw from the call itself becomes a failed future, so it takes the same path as a
        // failure that comes later and busy is cleared for it too.
        creation = QtFuture::makeExceptionalFuture<std::string>(std::current_exception());
    }
    whenDone<std::string>(
        this, creation, _alive, [this](const std::exception_ptr& error, const QFuture<std::string>& f) {
            if (error) {
                _error = qText(CatalogLabels::uiError(*_context.texts->localizations(), error));
                Q_EMIT errorChanged();
                // Only a failure clears busy, so the user can try again. After a success it stays
                // set while the receiver of created deals with the new id.
                setBusy(false);
                return;
            }
            Q_EMIT created(qText(f.result()));
        });
}

int CreateWorkspaceModel::columns(qreal contentWidth) const {
    return WorkspaceControls::sheetColumns(contentWidth);
}

bool CreateWorkspaceModel::compactFooter(qreal contentWidth) const {
    return WorkspaceControls::sheetCompactFooter(contentWidth);
}

SportGridCells CreateWorkspaceModel::gridLayout(qreal width, int columns, qreal tileHeight) const {
    // QML has no empty number, so a negative value stands for an absent one: -1 gives no width
    // limit, while 0 is passed on as a real width of zero.
    const SportChoiceGridLayout grid =
        SportChoiceGridLayout::of(width < 0 ? std::nullopt : std::optional<double>(width), columns,
                                  tileHeight < 0 ? std::nullopt : std::optional<double>(tileHeight));
    return {grid.cardWidth, grid.cardHeight, grid.rows, grid.height};
}

// The rename dialog.

RenameWorkspaceDialogModel::RenameWorkspaceDialogModel(const LocalizationScope& texts,
                                                       const QString& currentName, QObject* parent)
    : QObject(parent)
    , _texts(texts)
    , _text(currentName)
    , _maxLength(WorkspaceControls::renameMaxLength(currentName.toStdString())) {
    // The hint and the length limit come from the name the dialog opened with; later typing
    // changes neither.
    if (WorkspaceControls::renameShowsLengthHint(currentName.toStdString())) {
        _hint = qText(_texts.localizations()->workspaceNameTooLong(
            static_cast<std::int64_t>(WorkspaceNameRules::kMaxLength)));
    }
}

void RenameWorkspaceDialogModel::setText(const QString& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    Q_EMIT textChanged();
    // An edit removes the error of the last save, since it spoke of the earlier text. Setting the
    // same text again returns above and keeps it.
    if (!_error.isEmpty()) {
        _error.clear();
        Q_EMIT errorChanged();
    }
}

void RenameWorkspaceDialogModel::save() {
    // The trimmed name is both checked and sent, so typed blanks around a name neither fail it nor
    // get stored. The field itself keeps the text as typed.
    const std::string trimmed = text::trim(_text.toStdString());
    if (WorkspaceNameRules::validate(trimmed)) {
        _error = qText(CatalogLabels::workspaceNameError(*_texts.localizations(), trimmed));
        Q_EMIT errorChanged();
        return;
    }
    Q_EMIT accepted(qText(trimmed));
}

// The tiles.

WorkspaceTilesModel::WorkspaceTilesModel(WorkspaceControlContext context, QObject* parent) : QObject(parent) {
    _facts = std::make_unique<WorkspaceControlFacts>(context, [this] { rebuild(); });
    if (context.textSource != nullptr) {
        connect(context.textSource, SIGNAL(stringsChanged()), this, SLOT(refreshTexts()));
    }
    rebuild();
}

void WorkspaceTilesModel::refreshTexts() {
    rebuild();
}

WorkspaceTilesModel::~WorkspaceTilesModel() = default;

void WorkspaceTilesModel::rebuild() {
    const AppLocalizations& l = _facts->texts();
    const WorkspaceAccess& access = _facts->access();
    // Tiles are computed in full and then compared, so a change of the facts that alters none of
    // them sends no signal.
    WorkspaceControls::Tile rename = WorkspaceControls::renameTile(l, access, _facts->online());
    WorkspaceControls::Tile remove =
        WorkspaceControls::deleteTile(l, access, _facts->online(), _facts->userId());
    WorkspaceControls::Tile leave = WorkspaceControls::leaveTile(l, access, _facts->online(), _leaving);
    if (rename == _rename && remove == _delete && leave == _leave) {
        return;
    }
    _rename = std::move(rename);
    _delete = std::move(remove);
    _leave = std::move(leave);
    Q_EMIT changed();
}

void WorkspaceTilesModel::report(const std::exception_ptr& error) {
    Q_EMIT snackbar(qText(CatalogLabels::uiError(_facts->texts(), error)));
}

void WorkspaceTilesModel::rename() {
    if (!_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        return;
    }
    // The workspace is remembered when the dialog is asked for, and applyRename uses this copy. If
    // the active workspace changes while the dialog is open, the rename still goes to the one the
    // user saw.
    _target = _facts->access().workspace();
    if (_target) {
        Q_EMIT renameRequested();
    }
}

RenameWorkspaceDialogModel* WorkspaceTilesModel::renameDialog() {
    auto* model =
        new RenameWorkspaceDialogModel(*_facts->context().texts, _target ? qText(_target->name) : QString());
    // The dialog model has no parent, so the QML engine is made its owner and collects it once
    // JavaScript no longer refers to it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

// An empty name or a missing target does nothing. A success is not reported here; only a failure
// leads to a message.
void WorkspaceTilesModel::applyRename(const QString& name) {
    if (name.isEmpty() || !_target) {
        return;
    }
    QFuture<void> renamed;
    try {
        renamed =
            _facts->container().read(workspaceRepositoryProvider)->rename(_target->id, name.toStdString());
    } catch (...) {
        renamed = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    whenDone<void>(this, renamed, _alive, [this](const std::exception_ptr& error, const QFuture<void>&) {
        if (error) {
            report(error);
        }
    });
}

// Only asks for confirmation. The deletion runs in answer, on the target stored here.
void WorkspaceTilesModel::deleteWorkspace() {
    if (!_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        return;
    }
    _target = _facts->access().workspace();
    if (!_target) {
        return;
    }
    const AppLocalizations& l = _facts->texts();
    Q_EMIT confirmRequested(QStringLiteral("delete"), qText(l.peopleDeleteWorkspaceTitle()),
                            qText(l.peopleDeleteWorkspaceMessage(_target->name)), qText(l.commonDelete()));
}

void WorkspaceTilesModel::setLeaving(bool leaving) {
    if (leaving != _leaving) {
        _leaving = leaving;
        // The leave tile is built from this flag, so it must be rebuilt whenever the flag flips.
        rebuild();
    }
}

// The flag is set before the question is shown, so a second call returns at once while the first
// is open or running. It is cleared only through answer, so the dialog must send an answer when it
// is dismissed too; otherwise leaving stays blocked.
void WorkspaceTilesModel::leave() {
    if (_leaving || !_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        return;
    }
    _target = _facts->access().workspace();
    if (!_target) {
        return;
    }
    setLeaving(true);
    const AppLocalizations& l = _facts->texts();
    Q_EMIT confirmRequested(QStringLiteral("leave"), qText(l.peopleLeaveCollaboration()),
                            qText(l.peopleLeaveCollaborationMessage(_target->name)),
                            qText(l.peopleLeaveCollaboration()));
}

// Second half of leave and deleteWorkspace. The action must be the string that confirmRequested
// carried: "leave" leaves the target, and any other value is taken as the deletion.
void WorkspaceTilesModel::answer(const QString& action, bool yes) {
    const bool leaving = action == QStringLiteral("leave");
    if (!yes || !_target) {
        if (leaving) {
            setLeaving(false);
        }
        return;
    }
    const std::shared_ptr<WorkspaceRepository> repository =
        _facts->container().read(workspaceRepositoryProvider);
    QFuture<void> done;
    try {
        done = leaving ? repository->leave(_target->id) : repository->deleteWorkspace(_target->id);
    } catch (...) {
        done = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    whenDone<void>(this, done, _alive,
                   [this, leaving](const std::exception_ptr& error, const QFuture<void>&) {
                       if (error) {
                           report(error);
                       }
                       if (leaving) {
                           // Cleared after success and failure alike, so the tile does not stay in
                           // its leaving state.
                           setLeaving(false);
                       }
                   });
}

// The people screen.

int PeopleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant PeopleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case UserIdRole:
            return qText(row.userId);
        case TitleRole:
            return qText(row.title);
        case SubtitleRole:
            return qText(row.subtitle);
        case HasMenuRole:
            return row.hasMenu;
        default:
            return {};
    }
}

QHash<int, QByteArray> PeopleListModel::roleNames() const {
    return {
        {UserIdRole, "userId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {HasMenuRole, "hasMenu"}};
}

void PeopleListModel::setRows(std::vector<Row> rows) {
    if (rows == _rows) {
        return;
    }
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

PeopleScreenModel::PeopleScreenModel(WorkspaceControlContext context, QObject* parent)
    : QObject(parent), _tiles(context) {
    _facts = std::make_unique<WorkspaceControlFacts>(context, [this] { rebuild(); });
    // The tiles are a model of their own with their own facts; their messages are passed on so
    // that the screen listens to one signal.
    connect(&_tiles, &WorkspaceTilesModel::snackbar, this, &PeopleScreenModel::snackbar);
    if (context.textSource != nullptr) {
        connect(context.textSource, SIGNAL(stringsChanged()), this, SLOT(refreshTexts()));
    }
    rebuild();
}

void PeopleScreenModel::refreshTexts() {
    rebuild();
}

PeopleScreenModel::~PeopleScreenModel() = default;

QString PeopleScreenModel::workspaceTitle() const {
    const std::optional<Workspace>& workspace = _facts->access().workspace();
    return workspace ? qText(workspace->name) : qText(_facts->texts().peopleNoWorkspace());
}

QString PeopleScreenModel::workspaceSubtitle() const {
    return qText(WorkspaceControls::workspaceSubtitle(_facts->texts(), _facts->access()));
}

QString PeopleScreenModel::renameTooltip() const {
    return qText(WorkspaceControls::renameTile(_facts->texts(), _facts->access(), _facts->online()).tooltip);
}

// Compares workspace ids, so a rename or a new role keeps the running people stream, and only
// another workspace, or none, replaces it.
void PeopleScreenModel::rebuild() {
    const std::optional<Workspace>& workspace = _facts->access().workspace();
    const std::optional<std::string> id = workspace ? std::optional(workspace->id) : std::nullopt;
    if (id != _watchedWorkspaceId) {
        _watchedWorkspaceId = id;
        // The old people and the old subscription go before the new stream is opened, so members
        // of the previous workspace are not listed under the new one. Without a workspace the list
        // stays empty.
        _persons.clear();
        _peopleStream = Subscription();
        if (id) {
            _peopleStream =
                _facts->container()
                    .read(workspaceRepositoryProvider)
                    ->watchPeople(*id)
                    .listen(
                        [this](const std::vector<WorkspacePerson>& people) {
                            _persons = people;
                            rebuildPeople();
                        },
                        [](const std::exception_ptr& error) {
                            qWarning("Reading the people failed: %s", describeError(error).c_str());
                        });
        }
    }
    // The people are pulled once per workspace the screen shows, not again on every change.
    if (id && id != _refreshedWorkspaceId) {
        // Not reset when the workspace goes away: from A to none and back to A the stream is
        // opened again but nothing is pulled, while A, B, A pulls three times.
        _refreshedWorkspaceId = id;
        QFuture<void> refreshed = _facts->container().read(workspaceRepositoryProvider)->refreshPeople(*id);
        logFailure(refreshed, "Refreshing the people");
    }
    // Needed even when the people are the same, because labels, subtitles and menus also depend on
    // the user, the language and the access.
    rebuildPeople();
    Q_EMIT changed();
}

void PeopleScreenModel::rebuildPeople() {
    const AppLocalizations& l = _facts->texts();
    std::vector<PeopleListModel::Row> rows;
    for (const WorkspacePerson& person : _persons) {
        // The user's own row gets no menu, whatever their rights. Without a signed-in user no row
        // counts as own.
        const bool own = _facts->userId() == person.userId;
        rows.push_back({person.userId, person.label(_facts->userId(), _facts->ownName()),
                        WorkspaceControls::memberSubtitle(l, person), mayManageNow() && !own});
    }
    _people.setRows(std::move(rows));
}

void PeopleScreenModel::setInviteRole(const QString& role) {
    // The parsed role is turned back into its name and compared with the input, so an unknown
    // string is refused whatever role the parser gives for it. Owner cannot be chosen for an
    // invitation.
    const WorkspaceRole next = workspaceRoleFrom(role.toStdString());
    if (next == WorkspaceRole::owner || next == _inviteRole ||
        role.toStdString() != workspaceRoleName(next)) {
        return;
    }
    _inviteRole = next;
    Q_EMIT inviteRoleChanged();
}

void PeopleScreenModel::setBusy(bool busy) {
    if (busy != _busy) {
        _busy = busy;
        Q_EMIT busyChanged();
    }
}

void PeopleScreenModel::invite(const QString& email) {
    if (_busy || !_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        return;
    }
    const std::optional<Workspace>& workspace = _facts->access().workspace();
    if (!workspace) {
        return;
    }
    setBusy(true);
    if (!_error.isEmpty()) {
        _error.clear();
        Q_EMIT errorChanged();
    }
    const std::shared_ptr<WorkspaceRepository> repository =
        _facts->container().read(workspaceRepositoryProvider);
    // Copied, because the workspace reference points into the facts, which may be refreshed before
    // the invitation has been sent.
    const std::string workspaceId = workspace->id;
    QFuture<void> sent;
    try {
        // The people are pulled again only after the invitation succeeded; unwrap makes the whole
        // chain one future, so a failure of either step ends in the error text. The continuation
        // holds the repository and the id itself and does not touch this model.
        sent = repository->invite(email.toStdString(), _inviteRole, workspaceId)
                   .then([repository, workspaceId] { return repository->refreshPeople(workspaceId); })
                   .unwrap();
    } catch (...) {
        sent = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    whenDone<void>(this, sent, _alive, [this](const std::exception_ptr& error, const QFuture<void>&) {
        if (error) {
            _error = qText(CatalogLabels::uiError(_facts->texts(), error));
            Q_EMIT errorChanged();
        } else {
            Q_EMIT invited();
        }
        setBusy(false);
    });
}

// Runs one entry of a member's menu: "editor" and "viewer" set that role, "transfer" and "revoke"
// call their own repository methods.
void PeopleScreenModel::memberAction(const QString& userId, const QString& action) {
    if (!_facts->ensureAvailable([this](const QString& message) { Q_EMIT snackbar(message); })) {
        return;
    }
    const std::optional<Workspace>& workspace = _facts->access().workspace();
    if (!workspace) {
        return;
    }
    const std::shared_ptr<WorkspaceRepository> repository =
        _facts->container().read(workspaceRepositoryProvider);
    const std::string member = userId.toStdString();
    QFuture<void> done;
    try {
        if (action == QStringLiteral("editor") || action == QStringLiteral("viewer")) {
            done = repository->updateRole(workspaceRoleFrom(action.toStdString()), member, workspace->id);
        } else if (action == QStringLiteral("transfer")) {
            done = repository->transfer(member, workspace->id);
        } else if (action == QStringLiteral("revoke")) {
            done = repository->revoke(member, workspace->id);
        } else {
            // An unknown action ends here, before anything has been started or shown.
            return;
        }
    } catch (...) {
        done = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    // The screen is left as it was; the failure is reported rather than swallowed.
    whenDone<void>(this, done, _alive, [this](const std::exception_ptr& error, const QFuture<void>&) {
        if (error) {
            Q_EMIT snackbar(qText(CatalogLabels::uiError(_facts->texts(), error)));
        }
    });
}

}  // namespace corvane

#include "moc_workspace_control_models.cpp"
