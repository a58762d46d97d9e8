#pragma once

// The view models of the workspace controls: the switcher with its menu, the create sheet, the
// rename, delete and leave tiles with the rename dialog, and the people screen. Each follows the
// access context, the session and the online-features condition of the container and acts through
// the container's current workspace repository; a failure comes back as a text to show.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"
#include "features/workspaces/domain/workspace_access.h"
#include "features/workspaces/presentation/first_run_sport_model.h"
#include "features/workspaces/presentation/workspace_controls.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane {

/// What every workspace control reads: the container, the catalog and its change signal.
struct WorkspaceControlContext {
    ProviderContainer* container = nullptr;
    const LocalizationScope* texts = nullptr;
    /// Emits `stringsChanged()` when the language changes; may be null.
    QObject* textSource = nullptr;
};

/// The facts a control follows, re-read on every change of the access context, the session or the
/// online condition; `changed` runs after each.
class WorkspaceControlFacts {
public:
    WorkspaceControlFacts(WorkspaceControlContext context, std::function<void()> changed);
    ~WorkspaceControlFacts();

    const WorkspaceAccess& access() const { return _access; }
    const std::optional<std::string>& userId() const { return _userId; }
    /// The session's display name, else its e-mail.
    const std::optional<std::string>& ownName() const { return _ownName; }
    bool online() const { return _online; }
    const AppLocalizations& texts() const { return *_context.texts->localizations(); }
    ProviderContainer& container() const { return *_context.container; }
    const WorkspaceControlContext& context() const { return _context; }
    /// The online check before a cloud action: false, with the reason's text through `snackbar`.
    bool ensureAvailable(const std::function<void(const QString&)>& snackbar) const;

private:
    void refresh();

    struct Follows;
    WorkspaceControlContext _context;
    std::function<void()> _changed;
    std::unique_ptr<Follows> _follows;
    WorkspaceAccess _access;
    std::optional<std::string> _userId;
    std::optional<std::string> _ownName;
    bool _online = false;
};

/// The switcher's menu: one row per membership (`workspaceId`, `name`, `sportId`, `sportName`,
/// `shared`, `identity` roles), in the access context's order.
class WorkspaceMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        std::string workspaceId;
        std::string name;
        std::string sportId;
        std::string sportName;
        bool shared = false;
        std::string identity;
        std::uint32_t sportColor = 0;
        bool operator==(const Row&) const = default;
    };
    enum Role {
        WorkspaceIdRole = Qt::UserRole + 1,
        NameRole,
        SportIdRole,
        SportNameRole,
        SharedRole,
        IdentityRole,
        SportColorRole
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

class WorkspaceSwitcherModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// False without an active workspace: then nothing at all shows, not even the create button.
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString sportId READ sportId NOTIFY changed)
    Q_PROPERTY(QString sportName READ sportName NOTIFY changed)
    Q_PROPERTY(bool shared READ shared NOTIFY changed)
    Q_PROPERTY(QString identity READ identity NOTIFY changed)
    Q_PROPERTY(QColor sportColor READ sportColor NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(corvane::WorkspaceMenuModel* menu READ menu CONSTANT)

public:
    WorkspaceSwitcherModel(WorkspaceControlContext context, QObject* parent = nullptr);

    bool present() const { return _row.has_value(); }
    QString name() const { return text(&WorkspaceMenuModel::Row::name); }
    QString sportId() const { return text(&WorkspaceMenuModel::Row::sportId); }
    QString sportName() const { return text(&WorkspaceMenuModel::Row::sportName); }
    bool shared() const { return _row && _row->shared; }
    QString identity() const { return text(&WorkspaceMenuModel::Row::identity); }
    QColor sportColor() const { return QColor::fromRgba(_row ? _row->sportColor : 0); }
    bool canCreate() const { return _canCreate; }
    WorkspaceMenuModel* menu() { return &_menu; }

    /// Makes the row's workspace active with its role, without waiting for the write.
    Q_INVOKABLE void choose(int row);
    /// Asks for the create sheet once cloud features are available; else the reason as a snackbar.
    Q_INVOKABLE void create();
    Q_INVOKABLE qreal menuWidth(qreal available) const;

Q_SIGNALS:
    void changed();
    void createSheetRequested();
    void snackbar(const QString& message);

private Q_SLOTS:
    void refreshTexts();

private:
    void rebuild();
    QString text(std::string WorkspaceMenuModel::Row::*field) const {
        return _row ? QString::fromStdString((*_row).*field) : QString();
    }

    WorkspaceMenuModel _menu;
    std::optional<WorkspaceMenuModel::Row> _row;
    std::vector<WorkspaceMembership> _memberships;
    bool _canCreate = false;
    std::unique_ptr<WorkspaceControlFacts> _facts;
};

/// The create sheet: the name, the sport, the busy flag and the failure text above the footer.
class CreateWorkspaceModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool nameValid READ nameValid NOTIFY nameChanged)
    Q_PROPERTY(QString sportId READ sportId NOTIFY sportIdChanged)
    Q_PROPERTY(bool lockSport READ lockSport CONSTANT)
    Q_PROPERTY(QStringList enabledSportIds READ enabledSportIds CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(corvane::SportChoiceListModel* sports READ sports CONSTANT)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    CreateWorkspaceModel(WorkspaceControlContext context, std::optional<std::string> initialSportId,
                         bool lockSport, QObject* parent = nullptr);
    ~CreateWorkspaceModel() override;

    QString name() const { return _name; }
    void setName(const QString& name);
    bool nameValid() const;
    QString sportId() const { return QString::fromStdString(_sportId); }
    bool lockSport() const { return _lockSport; }
    QStringList enabledSportIds() const;
    bool busy() const { return _busy; }
    QString error() const { return _error; }
    bool canSubmit() const { return nameValid() && !_busy; }
    SportChoiceListModel* sports() { return &_sports; }
    int maxLength() const;

    /// Ignored while the sport is locked.
    Q_INVOKABLE void select(const QString& sportId);
    Q_INVOKABLE void submit();
    Q_INVOKABLE int columns(qreal contentWidth) const;
    Q_INVOKABLE bool compactFooter(qreal contentWidth) const;
    Q_INVOKABLE corvane::SportGridCells gridLayout(qreal width, int columns, qreal tileHeight = -1) const;

Q_SIGNALS:
    void nameChanged();
    void sportIdChanged();
    void busyChanged();
    void errorChanged();
    void canSubmitChanged();
    /// The sheet closes with the new workspace's id.
    void created(const QString& workspaceId);

private:
    void setBusy(bool busy);

    WorkspaceControlContext _context;
    SportChoiceListModel _sports;
    QString _name;
    std::string _sportId;
    bool _lockSport = false;
    bool _busy = false;
    QString _error;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The rename dialog: the field's text, its limit, the too-long hint and the error under it.
class RenameWorkspaceDialogModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)

public:
    RenameWorkspaceDialogModel(const LocalizationScope& texts, const QString& currentName,
                               QObject* parent = nullptr);

    QString text() const { return _text; }
    /// Every change clears a shown error.
    void setText(const QString& text);
    QString error() const { return _error; }
    int maxLength() const { return _maxLength; }
    QString hint() const { return _hint; }

    /// Closes with the trimmed name when it is valid; else the rule's error stays under the field.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void textChanged();
    void errorChanged();
    void accepted(const QString& name);

private:
    const LocalizationScope& _texts;
    QString _text;
    QString _error;
    int _maxLength = 20;
    QString _hint;
};

/// The rename, delete and leave tiles of the active workspace, and the flows behind them.
class WorkspaceTilesModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool renameVisible READ renameVisible NOTIFY changed)
    Q_PROPERTY(bool renameEnabled READ renameEnabled NOTIFY changed)
    Q_PROPERTY(QString renameTooltip READ renameTooltip NOTIFY changed)
    Q_PROPERTY(bool deleteVisible READ deleteVisible NOTIFY changed)
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled NOTIFY changed)
    Q_PROPERTY(QString deleteTooltip READ deleteTooltip NOTIFY changed)
    Q_PROPERTY(bool leaveVisible READ leaveVisible NOTIFY changed)
    Q_PROPERTY(bool leaveEnabled READ leaveEnabled NOTIFY changed)
    Q_PROPERTY(QString leaveTooltip READ leaveTooltip NOTIFY changed)

public:
    WorkspaceTilesModel(WorkspaceControlContext context, QObject* parent = nullptr);
    ~WorkspaceTilesModel() override;

    bool renameVisible() const { return _rename.visible; }
    bool renameEnabled() const { return _rename.enabled; }
    QString renameTooltip() const { return QString::fromStdString(_rename.tooltip); }
    bool deleteVisible() const { return _delete.visible; }
    bool deleteEnabled() const { return _delete.enabled; }
    QString deleteTooltip() const { return QString::fromStdString(_delete.tooltip); }
    bool leaveVisible() const { return _leave.visible; }
    bool leaveEnabled() const { return _leave.enabled; }
    QString leaveTooltip() const { return QString::fromStdString(_leave.tooltip); }

    /// Asks for the rename dialog of the active workspace (`renameRequested`).
    Q_INVOKABLE void rename();
    Q_INVOKABLE corvane::RenameWorkspaceDialogModel* renameDialog();
    /// The dialog's name; an empty one (cancelled) does nothing.
    Q_INVOKABLE void applyRename(const QString& name);
    /// Asks for the delete confirmation (`confirmRequested` with "delete").
    Q_INVOKABLE void deleteWorkspace();
    /// Asks for the leave confirmation (`confirmRequested` with "leave"); ignored while leaving.
    Q_INVOKABLE void leave();
    /// The confirmation's answer; dismissing it counts as no.
    Q_INVOKABLE void answer(const QString& action, bool yes);

Q_SIGNALS:
    void changed();
    void renameRequested();
    void confirmRequested(const QString& action, const QString& title, const QString& body,
                          const QString& confirm);
    void snackbar(const QString& message);

private Q_SLOTS:
    void refreshTexts();

private:
    void rebuild();
    void setLeaving(bool leaving);
    void report(const std::exception_ptr& error);

    std::unique_ptr<WorkspaceControlFacts> _facts;
    WorkspaceControls::Tile _rename;
    WorkspaceControls::Tile _delete;
    WorkspaceControls::Tile _leave;
    /// The workspace the flow acts on, as it was when it started.
    std::optional<Workspace> _target;
    bool _leaving = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The members of the active workspace: `userId`, `title`, `subtitle` and `hasMenu` roles.
class PeopleListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        std::string userId;
        std::string title;
        std::string subtitle;
        bool hasMenu = false;
        bool operator==(const Row&) const = default;
    };
    enum Role { UserIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, HasMenuRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

class PeopleScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool online READ online NOTIFY changed)
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY changed)
    Q_PROPERTY(QString workspaceTitle READ workspaceTitle NOTIFY changed)
    Q_PROPERTY(QString workspaceSubtitle READ workspaceSubtitle NOTIFY changed)
    Q_PROPERTY(bool renameEnabled READ renameEnabled NOTIFY changed)
    Q_PROPERTY(QString renameTooltip READ renameTooltip NOTIFY changed)
    Q_PROPERTY(bool mayManage READ mayManage NOTIFY changed)
    Q_PROPERTY(bool mayManageNow READ mayManageNow NOTIFY changed)
    Q_PROPERTY(corvane::PeopleListModel* people READ people CONSTANT)
    Q_PROPERTY(QString inviteRole READ inviteRole NOTIFY inviteRoleChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(corvane::WorkspaceTilesModel* tiles READ tiles CONSTANT)

public:
    PeopleScreenModel(WorkspaceControlContext context, QObject* parent = nullptr);
    ~PeopleScreenModel() override;

    bool online() const { return _facts->online(); }
    bool hasWorkspace() const { return _facts->access().workspace().has_value(); }
    QString workspaceTitle() const;
    QString workspaceSubtitle() const;
    bool renameEnabled() const { return mayManageNow() && hasWorkspace(); }
    QString renameTooltip() const;
    bool mayManage() const { return _facts->access().canManagePeople(); }
    bool mayManageNow() const { return mayManage() && online(); }
    PeopleListModel* people() { return &_people; }
    QString inviteRole() const { return QString::fromStdString(workspaceRoleName(_inviteRole)); }
    bool busy() const { return _busy; }
    QString error() const { return _error; }
    WorkspaceTilesModel* tiles() { return &_tiles; }

    /// "editor" or "viewer"; anything else is ignored.
    Q_INVOKABLE void setInviteRole(const QString& role);
    /// Invites the address as typed; `invited` empties the field after success.
    Q_INVOKABLE void invite(const QString& email);
    /// "editor", "viewer", "transfer" or "revoke" on a member, without confirmation.
    Q_INVOKABLE void memberAction(const QString& userId, const QString& action);

Q_SIGNALS:
    void changed();
    void inviteRoleChanged();
    void busyChanged();
    void errorChanged();
    void invited();
    void snackbar(const QString& message);

private Q_SLOTS:
    void refreshTexts();

private:
    void rebuild();
    void rebuildPeople();
    void setBusy(bool busy);

    std::unique_ptr<WorkspaceControlFacts> _facts;
    WorkspaceTilesModel _tiles;
    PeopleListModel _people;
    std::vector<WorkspacePerson> _persons;
    std::optional<std::string> _watchedWorkspaceId;
    std::optional<std::string> _refreshedWorkspaceId;
    Subscription _peopleStream;
    WorkspaceRole _inviteRole = WorkspaceRole::editor;
    bool _busy = false;
    QString _error;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane
