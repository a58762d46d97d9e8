#pragma once

// The view state of the assign drawer: the squad of the slot's side and the tactic's line-up as the
// workspace gives them, and the drawer's own search, filter, position and selection, which survive
// the workspace's rebuilds and are lost when the drawer closes.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/matches/presentation/workspace/views/match_assign_rules.h"
#include "features/matches/presentation/workspace/views/match_keyed_rows.h"
#include "features/matches/presentation/workspace/views/match_view_values.h"

namespace corvane::matches {

/// What the workspace hands the drawer on each build: the squad of the slot's side in roster order,
/// the players assigned anywhere in the shown tactic, the player in the slot and the side's name.
class MatchAssignSquad {
    Q_GADGET
    QML_VALUE_TYPE(matchAssignSquad)
    Q_PROPERTY(bool opposition READ opposition)
    Q_PROPERTY(bool hasCurrent READ hasCurrent)
    Q_PROPERTY(corvane::matches::MatchPlayerValue current READ current)
    Q_PROPERTY(QString teamName READ teamName)
    /// The players of the side; none is a squad not filled yet, not a search without results.
    Q_PROPERTY(int size READ size)

public:
    struct Data {
        /// The slot's side is "opposition".
        bool opposition = false;
        std::vector<db::Player> players;
        std::set<std::string> assignedPlayerIds;
        std::optional<db::Player> currentPlayer;
        std::optional<std::string> teamName;
    };

    MatchAssignSquad() = default;
    explicit MatchAssignSquad(Data data) : _data(std::make_shared<const Data>(std::move(data))) {}

    const Data& data() const;
    bool opposition() const { return data().opposition; }
    bool hasCurrent() const { return data().currentPlayer.has_value(); }
    MatchPlayerValue current() const;
    QString teamName() const;
    int size() const { return static_cast<int>(data().players.size()); }

    bool operator==(const MatchAssignSquad& other) const { return _data == other._data; }

private:
    std::shared_ptr<const Data> _data;
};

struct MatchAssignRow {
    db::Player player;
    std::string caption;
    /// available, current, inAnotherRole.
    std::string status;
    bool selected = false;
    bool enabled = true;
    bool operator==(const MatchAssignRow&) const = default;
};

/// The visible players, each with its caption, status and marks.
class MatchAssignRows : public MatchKeyedRows<MatchAssignRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the assign drawer")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        PlayerRole = Qt::UserRole + 1,
        PlayerIdRole,
        CaptionRole,
        StatusRole,
        SelectedRole,
        EnabledRole,
    };
    using Row = MatchAssignRow;

    using MatchKeyedRows::MatchKeyedRows;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();
};

class MatchAssignDrawerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvane::matches::MatchAssignSquad squad READ squad WRITE setSquad NOTIFY squadChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY queryChanged)
    /// "squad", "unassigned" or "onField".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY queryChanged)
    /// The chosen position code; empty for any.
    Q_PROPERTY(QString positionCode READ positionCode WRITE setPositionCode NOTIFY queryChanged)
    Q_PROPERTY(QStringList positionChoices READ positionChoices NOTIFY squadChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY selectionChanged)
    Q_PROPERTY(QString currentCaption READ currentCaption NOTIFY squadChanged)
    Q_PROPERTY(corvane::matches::MatchAssignRows* rows READ rows CONSTANT)

public:
    explicit MatchAssignDrawerModel(QObject* parent = nullptr);

    const MatchAssignSquad& squad() const { return _squad; }
    void setSquad(const MatchAssignSquad& squad);
    QString search() const { return QString::fromStdString(_query.search); }
    void setSearch(const QString& search);
    QString filter() const;
    void setFilter(const QString& filter);
    QString positionCode() const { return QString::fromStdString(_query.positionCode.value_or("")); }
    void setPositionCode(const QString& code);
    QStringList positionChoices() const;
    QString selectedId() const { return QString::fromStdString(_selectedId.value_or("")); }
    bool canSubmit() const;
    QString currentCaption() const;
    MatchAssignRows* rows() { return &_rows; }

    /// Selects an enabled row's player; there is no deselection.
    Q_INVOKABLE void select(const QString& playerId);

    void classBegin() override {}
    /// The drawer opens: the selection starts at the player in the slot.
    void componentComplete() override;

Q_SIGNALS:
    void squadChanged();
    void queryChanged();
    void selectionChanged();

private:
    void rebuild();

    MatchAssignSquad _squad;
    MatchAssignQuery _query;
    std::optional<std::string> _selectedId;
    MatchAssignRows _rows;
};

}  // namespace corvane::matches
