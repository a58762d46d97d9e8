#pragma once

// The view state of the catalog picker: the workspace's library as the workspace loaded it, and the
// picker's own query and selection, which survive rebuilds and are lost when it closes. Both play
// types are built at once, so the tabs count what the search and filters leave of each.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/time/timestamp.h"
#include "features/matches/presentation/workspace/views/match_keyed_rows.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "features/tactics/presentation/library/tactic_library_preview.h"
#include "shared/l10n/app_strings.h"

namespace corvane::matches {

/// What the workspace hands the picker: the library's input (the workspace's tactics most recently
/// updated first, usage, favourites, field views, taxonomy and sport), the time of the build, the
/// source tactics already in the match, the match's four kit looks and how a card reads its board.
class MatchCatalogSource {
    Q_GADGET
    QML_VALUE_TYPE(matchCatalogSource)

public:
    struct Data {
        tactics::TacticLibraryInput library;
        Timestamp now{};
        std::set<std::string> addedSourceIds;
        tactics::TacticPreviewKits kits;
        /// A tactic's board, read for the cards shown; none: the previews show the pitch alone.
        std::function<Stream<std::optional<tactics::TacticLibraryBoard>>(const std::string&)> boards{};
    };

    MatchCatalogSource() = default;
    explicit MatchCatalogSource(Data data) : _data(std::make_shared<const Data>(std::move(data))) {}
    const Data& data() const;
    bool operator==(const MatchCatalogSource& other) const { return _data == other._data; }

private:
    std::shared_ptr<const Data> _data;
};

struct MatchCatalogCard {
    QString tacticId;
    QString name;
    /// "Already added", else the side and the style.
    QString detail;
    bool added = false;
    bool selected = false;
    bool operator==(const MatchCatalogCard&) const = default;
};

/// The cards of one rail.
class MatchCatalogCards : public MatchKeyedRows<MatchCatalogCard> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the catalog picker")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { TacticIdRole = Qt::UserRole + 1, NameRole, DetailRole, AddedRole, SelectedRole };
    using Card = MatchCatalogCard;

    using MatchKeyedRows::MatchKeyedRows;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setCards(std::vector<Card> cards);

Q_SIGNALS:
    void countChanged();
};

/// One rail per category that holds tactics of the current type, in taxonomy order.
class MatchCatalogRails : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the catalog picker")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, ChipRole, HeadingRole, CardsRole };
    struct Rail {
        QString categoryId;
        /// The category label, a space and the number of items.
        QString chip;
        /// The upper-cased label, "  ·  " and the count of tactics.
        QString heading;
        std::vector<MatchCatalogCards::Card> cards;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// Rails that stay keep their card models, so their delegates stay too.
    void setRails(std::vector<Rail> rails);

Q_SIGNALS:
    void countChanged();

private:
    struct Held {
        Rail rail;
        std::unique_ptr<MatchCatalogCards> cards;
    };
    std::vector<Held> _rails;
};

class MatchCatalogPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::matches::MatchCatalogSource source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(corvane::AppStrings* strings READ strings WRITE setStrings NOTIFY sourceChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY viewChanged)
    Q_PROPERTY(QString playType READ playType NOTIFY viewChanged)
    Q_PROPERTY(int attackCount READ attackCount NOTIFY viewChanged)
    Q_PROPERTY(int defenseCount READ defenseCount NOTIFY viewChanged)
    Q_PROPERTY(corvane::matches::MatchCatalogRails* rails READ rails CONSTANT)
    /// Empty while there are rails.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY viewChanged)
    /// Every tapped id, also of tactics gone from the library since.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY viewChanged)
    /// The tactics `add` hands over: selected and still in the library.
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY viewChanged)

public:
    explicit MatchCatalogPickerModel(QObject* parent = nullptr);

    const MatchCatalogSource& source() const { return _source; }
    void setSource(const MatchCatalogSource& source);
    AppStrings* strings() const { return _strings; }
    void setStrings(AppStrings* strings);
    QString search() const { return QString::fromStdString(_query.search); }
    void setSearch(const QString& search);
    QString playType() const;
    int attackCount() const { return static_cast<int>(_counts.attack); }
    int defenseCount() const { return static_cast<int>(_counts.defense); }
    MatchCatalogRails* rails() { return &_rails; }
    QString emptyMessage() const { return _emptyMessage; }
    int selectedCount() const { return static_cast<int>(_selected.size()); }
    int chosenCount() const { return static_cast<int>(chosenIds().size()); }
    const tactics::TacticLibraryQuery& query() const { return _query; }

    Q_INVOKABLE void setPlayType(const QString& playType);
    /// The filter menu: "usedIn", "notUsed", "updatedWeek", "sortByName" or "clear".
    Q_INVOKABLE void applyFilter(const QString& entry);
    /// Toggles a card that is not added.
    Q_INVOKABLE void toggle(const QString& tacticId);
    /// Reports the chosen tactics through `added`, when there is one.
    Q_INVOKABLE void add();
    /// The chosen tactics' ids in library order.
    QStringList chosenIds() const;
    /// The item of a tactic in the last build, for its preview; null when not shown.
    const tactics::TacticLibraryItem* itemOf(const QString& tacticId) const;

Q_SIGNALS:
    void sourceChanged();
    void viewChanged();
    /// The chosen library tactics' ids, most recently updated first.
    void added(const QStringList& tacticIds);

private:
    void rebuild();

    MatchCatalogSource _source;
    QPointer<AppStrings> _strings;
    tactics::TacticLibraryQuery _query;
    std::set<std::string> _selected;
    tactics::TacticLibrarySnapshot _snapshot;
    tactics::TacticLibraryTypeCounts _counts;
    QString _emptyMessage;
    MatchCatalogRails _rails;
};

/// The preview of a picker card: the tactic's board in the match's kits.
class MatchCatalogPreview : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        corvane::matches::MatchCatalogPickerModel* picker READ picker WRITE setPicker NOTIFY sourceChanged)
    Q_PROPERTY(QString tacticId READ tacticId WRITE setTacticId NOTIFY sourceChanged)

public:
    explicit MatchCatalogPreview(QQuickItem* parent = nullptr);
    MatchCatalogPickerModel* picker() const { return _picker; }
    void setPicker(MatchCatalogPickerModel* picker);
    QString tacticId() const { return _tacticId; }
    void setTacticId(const QString& tacticId);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    /// Reads the board of the card's tactic through the picker's source.
    void watchBoard();

    QPointer<MatchCatalogPickerModel> _picker;
    QString _tacticId;
    /// The reader and tactic the board is read with.
    const void* _readFrom = nullptr;
    QString _readId;
    std::optional<tactics::TacticLibraryBoard> _board;
    Subscription _boardRead;
};

}  // namespace corvane::matches
