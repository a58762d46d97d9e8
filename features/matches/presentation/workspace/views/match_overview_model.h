#pragma once

// The view state of the overview overlay: the play type and category it shows, chosen when it opens
// from the tactic on the board and changed only by the user's choices in it, with the categories of
// the sport and the tactics of the shown type and category.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <vector>

#include "features/matches/presentation/workspace/views/match_keyed_rows.h"
#include "features/matches/presentation/workspace/views/match_view_values.h"
#include "shared/l10n/app_strings.h"

namespace corvane::matches {

struct MatchOverviewTile {
    QString id;
    QString label;
    bool selected = false;
    bool operator==(const MatchOverviewTile&) const = default;
};

/// Rows of (id, label or name, selected).
class MatchOverviewTiles : public MatchKeyedRows<MatchOverviewTile> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the overview")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, SelectedRole };
    using Tile = MatchOverviewTile;

    using MatchKeyedRows::MatchKeyedRows;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setTiles(std::vector<Tile> tiles);
    const std::vector<Tile>& tiles() const { return rows(); }

Q_SIGNALS:
    void countChanged();
};

class MatchOverviewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        corvane::matches::MatchBoardListing listing READ listing WRITE setListing NOTIFY listingChanged)
    Q_PROPERTY(
        QString currentTacticId READ currentTacticId WRITE setCurrentTacticId NOTIFY currentTacticIdChanged)
    Q_PROPERTY(corvane::AppStrings* strings READ strings WRITE setStrings NOTIFY stringsChanged)
    Q_PROPERTY(QString playType READ playType NOTIFY choiceChanged)
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY choiceChanged)
    Q_PROPERTY(int attackCount READ attackCount NOTIFY listingChanged)
    Q_PROPERTY(int defenseCount READ defenseCount NOTIFY listingChanged)
    Q_PROPERTY(corvane::matches::MatchOverviewTiles* categories READ categories CONSTANT)
    Q_PROPERTY(corvane::matches::MatchOverviewTiles* tactics READ tactics CONSTANT)

public:
    explicit MatchOverviewModel(QObject* parent = nullptr);

    const MatchBoardListing& listing() const { return _listing; }
    void setListing(const MatchBoardListing& listing);
    QString currentTacticId() const { return _currentTacticId; }
    void setCurrentTacticId(const QString& id);
    AppStrings* strings() const { return _strings; }
    void setStrings(AppStrings* strings);

    QString playType() const { return QString::fromStdString(_playType); }
    QString categoryId() const { return QString::fromStdString(_categoryId); }
    int attackCount() const { return _attackCount; }
    int defenseCount() const { return _defenseCount; }
    MatchOverviewTiles* categories() { return &_categories; }
    MatchOverviewTiles* tactics() { return &_tactics; }

    /// The choice from the tactic on the board; made once the QML has set the inputs.
    Q_INVOKABLE void open();
    Q_INVOKABLE void setPlayType(const QString& playType);
    Q_INVOKABLE void setCategory(const QString& categoryId);
    /// The arrow keys: up and down switch the type, left and right step the category (wrapping).
    Q_INVOKABLE void moveType(int offset);
    Q_INVOKABLE void moveCategory(int offset);
    /// Enter: the board's tactic when it is listed, else the first listed; nothing with none.
    Q_INVOKABLE void selectCurrent();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void listingChanged();
    void currentTacticIdChanged();
    void stringsChanged();
    void choiceChanged();
    /// The chosen match tactic's id.
    void selected(const QString& tacticId);

private:
    std::vector<db::MatchTactic> visibleTactics() const;
    void rebuild();

    MatchBoardListing _listing;
    QString _currentTacticId;
    QPointer<AppStrings> _strings;
    bool _opened = false;
    std::string _playType = MatchPresentation::kAttack;
    std::string _categoryId;
    int _attackCount = 0;
    int _defenseCount = 0;
    MatchOverviewTiles _categories;
    MatchOverviewTiles _tactics;
};

}  // namespace corvane::matches
