#pragma once

// The roster screen's view state over one team's roster stream: search, sort, filter and selection,
// the listed players, the empty state, and the removals. A removal reports its end: the row leaves
// only once the archive write has committed, and a refused write keeps the row and shows its error.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/tables/players_table.h"
#include "features/roster/domain/roster_view.h"
#include "features/roster/presentation/roster_filter_sheet_model.h"
#include "shared/widgets/keyed_list_model.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::roster {

class PlayerRepository;

/// The listed players: `playerId`, `name`, `meta` ("#9 · ST"), `shirtNumber` (-1 without one),
/// `positionLabel`, `selected`, `photo` (the device's copy while it exists, else the stored one) and
/// `archived` roles.
class RosterPlayerListModel : public KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PlayerIdRole = Qt::UserRole + 1,
        NameRole,
        MetaRole,
        ShirtNumberRole,
        PositionLabelRole,
        SelectedRole,
        PhotoRole,
        ArchivedRole
    };

    struct Row {
        std::string playerId;
        std::string name;
        std::string meta;
        int shirtNumber = -1;
        std::string positionLabel;
        bool selected = false;
        QString photo;
        bool archived = false;
        bool operator==(const Row&) const = default;
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    const std::vector<Row>& rows() const { return _rows; }

    /// Replaces the rows; an unchanged list changes nothing.
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

/// One line metric of the team hero: the line's count and label, selected when the filter names it.
class RosterLineMetricValue {
    Q_GADGET
    QML_VALUE_TYPE(rosterLineMetric)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString code;
    QString label;
    int count = 0;
    bool selected = false;
    bool operator==(const RosterLineMetricValue&) const = default;
};

/// One position chip of the team hero: "CB  3", announced as "3 Centre-back".
class RosterPositionChipValue {
    Q_GADGET
    QML_VALUE_TYPE(rosterPositionChip)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    QString code;
    QString label;
    bool selected = false;
    QString accessibleName;
    bool operator==(const RosterPositionChipValue&) const = default;
};

class RosterScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen's host")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY sortChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectingChanged)
    /// The selected players that are listed: every selection count and action works on these.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    /// 0 listed, 1 build the squad, 2 the filter hides all, 3 the search hides all.
    Q_PROPERTY(int emptyKind READ emptyKind NOTIFY emptyKindChanged)
    Q_PROPERTY(corvane::roster::RosterPlayerListModel* players READ players CONSTANT)
    /// The host's facts about the team and the user (the team comes from the teams' providers).
    Q_PROPERTY(bool linked READ linked WRITE setLinked NOTIFY linkedChanged)
    Q_PROPERTY(bool canWrite READ canWrite WRITE setCanWrite NOTIFY canWriteChanged)
    Q_PROPERTY(bool online READ online WRITE setOnline NOTIFY onlineChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyTextsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY emptyTextsChanged)
    /// "import", "add", "clearFilter" or "" (none).
    Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY emptyTextsChanged)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY emptyTextsChanged)
    /// "Squad", or the selected count in selection mode.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /// The select-all toggle's text: "Clear selection" while every listed player is selected.
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY titleChanged)
    /// The question before the selection is removed.
    Q_PROPERTY(QString removalTitle READ removalTitle NOTIFY titleChanged)
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY titleChanged)
    /// An import into the team runs.
    Q_PROPERTY(bool importing READ importing WRITE setImporting NOTIFY importingChanged)
    /// False while the team is loading, or archived, deleted or of another workspace.
    Q_PROPERTY(bool teamFound READ teamFound WRITE setTeamFound NOTIFY teamFoundChanged)
    /// The team hero: the team's name and kind (from the host), its badge and squad lines, and the
    /// squad's spread over the lines and positions (every line, zeros included).
    Q_PROPERTY(QString teamName READ teamName WRITE setTeamName NOTIFY teamNameChanged)
    Q_PROPERTY(QString teamKind READ teamKind WRITE setTeamKind NOTIFY heroChanged)
    /// The team's logo (the device's copy while it exists, else the stored one) and main kit colour.
    Q_PROPERTY(QString teamLogo READ teamLogo NOTIFY heroChanged)
    Q_PROPERTY(QString teamKitColor READ teamKitColor NOTIFY heroChanged)
    Q_PROPERTY(QString heroBadge READ heroBadge NOTIFY heroChanged)
    Q_PROPERTY(QString squadCountLabel READ squadCountLabel NOTIFY heroChanged)
    Q_PROPERTY(QString squadOverview READ squadOverview NOTIFY heroChanged)
    Q_PROPERTY(QList<corvane::roster::RosterLineMetricValue> lineMetrics READ lineMetrics NOTIFY heroChanged)
    Q_PROPERTY(
        QList<corvane::roster::RosterPositionChipValue> positionChips READ positionChips NOTIFY heroChanged)

public:
    struct Options {
        std::shared_ptr<PlayerRepository> repository;
        Stream<std::vector<db::Player>> roster;
        std::string sportId;
        /// Texts of errors and position labels; must outlive the model.
        const AppLocalizations* localizations = nullptr;
        /// The team writes of the host; without them the team cannot be archived or deleted here.
        std::function<QFuture<void>()> archiveTeam{};
        std::function<QFuture<void>()> deleteTeam{};
    };

    explicit RosterScreenModel(Options options, QObject* parent = nullptr);

    QString query() const { return QString::fromStdString(_state.query); }
    void setQuery(const QString& query);
    QString sort() const { return QString::fromStdString(_state.sort); }
    void setSort(const QString& sort);
    bool selecting() const { return _state.selecting; }
    int selectedCount() const { return static_cast<int>(_effective.size()); }
    int emptyKind() const { return static_cast<int>(_emptyKind); }
    RosterPlayerListModel* players() { return &_players; }
    const RosterViewState& state() const { return _state; }

    bool linked() const { return _linked; }
    void setLinked(bool linked);
    bool canWrite() const { return _canWrite; }
    void setCanWrite(bool canWrite);
    bool online() const { return _online; }
    void setOnline(bool online);
    QString emptyTitle() const { return QString::fromStdString(_emptyTexts.title); }
    QString emptyMessage() const { return QString::fromStdString(_emptyTexts.message); }
    QString emptyAction() const { return QString::fromStdString(_emptyTexts.action); }
    QString emptyActionLabel() const { return QString::fromStdString(_emptyTexts.actionLabel); }
    QString title() const { return QString::fromStdString(_title); }
    QString selectAllLabel() const { return QString::fromStdString(_selectionTexts.selectAll); }
    QString removalTitle() const { return QString::fromStdString(_selectionTexts.removalTitle); }
    QString removalMessage() const { return QString::fromStdString(_selectionTexts.removalMessage); }
    bool teamFound() const { return _teamFound; }
    bool importing() const { return _importing; }
    void setImporting(bool importing);
    /// The user text of the error, for the snackbar.
    void showError(const std::exception_ptr& error);
    void setTeamFound(bool found);
    QString teamName() const { return _teamName; }
    void setTeamName(const QString& name);
    QString teamKind() const { return _teamKind; }
    void setTeamKind(const QString& kind);
    QString teamLogo() const { return _teamLogo; }
    QString teamKitColor() const { return _teamKitColor; }
    void setTeamLook(const QString& logo, const QString& kitColor);
    QString heroBadge() const;
    QString squadCountLabel() const;
    QString squadOverview() const;
    QList<RosterLineMetricValue> lineMetrics() const { return _lineMetrics; }
    QList<RosterPositionChipValue> positionChips() const { return _positionChips; }
    /// A tap on a line metric or a position chip toggles the filter.
    Q_INVOKABLE void tapLine(const QString& code) {
        setFilter(_state.filter.togglingLine(code.toStdString()));
    }
    Q_INVOKABLE void tapPosition(const QString& code) {
        setFilter(_state.filter.togglingPosition(code.toStdString()));
    }

    void setFilter(RosterPositionFilter filter);
    /// The empty state's "Clear filter": the empty filter, the search kept.
    Q_INVOKABLE void clearFilter() { setFilter({}); }
    /// How many players a filter would list with the current search (the filter sheet's count).
    int resultCountOf(const RosterPositionFilter& filter) const;
    /// A draft of the filter and the sort for the phone's filter sheet; its show button applies
    /// both. Opening another drops the earlier draft.
    Q_INVOKABLE corvane::roster::RosterFilterSheetModel* openFilterSheet();

    Q_INVOKABLE void startSelection();
    /// A long press: selection mode with this player added (never removed).
    Q_INVOKABLE void longPress(const QString& playerId);
    Q_INVOKABLE void toggleSelected(const QString& playerId);
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void exitSelection();
    /// A back navigation: leaves selection mode instead of the page; true when it did.
    Q_INVOKABLE bool interceptBack();

    /// Archives one player; `removalFinished` tells whether it left the roster, `errorShown` why not.
    Q_INVOKABLE void removePlayer(const QString& playerId);
    /// Archives the listed selection, then leaves selection mode.
    Q_INVOKABLE void removeSelection();
    /// The team archived or (softly) deleted; `teamRemoved` follows, `errorShown` on a failure.
    Q_INVOKABLE void archiveTeam() { removeTeam(_archiveTeam); }
    Q_INVOKABLE void deleteTeam() { removeTeam(_deleteTeam); }

Q_SIGNALS:
    void queryChanged();
    void sortChanged();
    void selectingChanged();
    void selectedCountChanged();
    void emptyKindChanged();
    void linkedChanged();
    void canWriteChanged();
    void onlineChanged();
    void emptyTextsChanged();
    void titleChanged();
    void teamNameChanged();
    void heroChanged();
    void removalFinished(const QString& playerId, bool removed);
    void teamFoundChanged();
    void importingChanged();
    /// The team was archived or deleted: the screen leaves for the library.
    void teamRemoved();
    /// The user text of a failed write, for the snackbar.
    void errorShown(const QString& message);

private:
    struct EmptyTexts {
        std::string title;
        std::string message;
        std::string action;
        std::string actionLabel;
        bool operator==(const EmptyTexts&) const = default;
    };
    struct SelectionTexts {
        std::string selectAll;
        std::string removalTitle;
        std::string removalMessage;
        bool operator==(const SelectionTexts&) const = default;
    };
    EmptyTexts emptyTexts() const;
    SelectionTexts selectionTexts(const std::vector<db::Player>& visiblePlayers) const;
    void removeTeam(const std::function<QFuture<void>()>& write);
    void setState(RosterViewState state);
    void rebuild();

    std::shared_ptr<PlayerRepository> _repository;
    std::string _sportId;
    const AppLocalizations* _localizations;
    std::vector<db::Player> _roster;
    RosterViewState _state;
    std::vector<std::string> _visibleIds;
    std::vector<std::string> _effective;
    RosterEmptyKind _emptyKind = RosterEmptyKind::buildSquad;
    bool _linked = false;
    bool _canWrite = true;
    bool _online = true;
    EmptyTexts _emptyTexts;
    std::string _title;
    SelectionTexts _selectionTexts;
    bool _teamFound = false;
    bool _importing = false;
    std::function<QFuture<void>()> _archiveTeam;
    std::function<QFuture<void>()> _deleteTeam;
    QString _teamName;
    QString _teamKind = QStringLiteral("club");
    QString _teamLogo;
    QString _teamKitColor = QStringLiteral("#808080");
    int _summaryTotal = 0;
    QList<RosterLineMetricValue> _lineMetrics;
    QList<RosterPositionChipValue> _positionChips;
    RosterPlayerListModel _players;
    QPointer<RosterFilterSheetModel> _filterSheet;
    Subscription _subscription;
};

}  // namespace corvane::roster
