/*
 * Shows a tactic library as rails of cards, tracks which cards are selected and paints previews of
 * single tactics. The picker model's setters change the source, strings, query or selection and
 * then call rebuild(), which derives the snapshot, counts, rails and empty message from them and
 * ends with viewChanged. MatchCatalogRails owns one card model per rail and keeps those objects
 * while the rails stay the same. MatchCatalogPreview reacts to viewChanged, finds its tactic
 * through itemOf() and reads the board from the picker's source.
 */
#include "features/matches/presentation/workspace/views/match_catalog_picker_model.h"

#include <QPainter>
#include <algorithm>

#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

namespace {

QString catalogText(const std::string& text) {
    return QString::fromStdString(text);
}

// Anything other than "defense", including no play type at all, counts as attack, so there is
// always one current type.
std::string currentTypeOf(const tactics::TacticLibraryQuery& query) {
    return query.playTypeId && *query.playTypeId == "defense" ? "defense" : "attack";
}

}  // namespace

// A source without data reads as an empty one, so rebuild() and the preview need no null check.
const MatchCatalogSource::Data& MatchCatalogSource::data() const {
    static const Data empty;
    return _data ? *_data : empty;
}

QVariant MatchCatalogCards::data(const QModelIndex& index, int role) const {
    const Card* card = rowAt(index);
    if (card == nullptr) {
        return {};
    }
    switch (role) {
        case TacticIdRole:
            return card->tacticId;
        case NameRole:
            return card->name;
        case DetailRole:
            return card->detail;
        case AddedRole:
            return card->added;
        case SelectedRole:
            return card->selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchCatalogCards::roleNames() const {
    return {{TacticIdRole, "tacticId"},
            {NameRole, "name"},
            {DetailRole, "detail"},
            {AddedRole, "added"},
            {SelectedRole, "selected"}};
}

void MatchCatalogCards::setCards(std::vector<Card> cards) {
    // Cards are matched by tactic id, so toggling a selection changes a card without making it a
    // different one.
    if (replaceRows(std::move(cards),
                    [](const Card& a, const Card& b) { return a.tacticId == b.tacticId; })) {
        Q_EMIT countChanged();
    }
}

int MatchCatalogRails::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a rail, and rails have no child rows.
    return parent.isValid() ? 0 : static_cast<int>(_rails.size());
}

QVariant MatchCatalogRails::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Held& held = _rails[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CategoryIdRole:
            return held.rail.categoryId;
        case ChipRole:
            return held.rail.chip;
        case HeadingRole:
            return held.rail.heading;
        case CardsRole:
            // Only a borrowed pointer is handed out; the card model still belongs to its rail
            // entry.
            return QVariant::fromValue(static_cast<QObject*>(held.cards.get()));
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchCatalogRails::roleNames() const {
    return {
        {CategoryIdRole, "categoryId"}, {ChipRole, "chip"}, {HeadingRole, "heading"}, {CardsRole, "cards"}};
}

// The same category ids in the same order are updated in place, so the card models and the
// delegates bound to them survive a search or a selection. Any other change resets the list: going
// from rails a, b to b, a already does.
void MatchCatalogRails::setRails(std::vector<Rail> rails) {
    const bool sameIds =
        rails.size() == _rails.size() &&
        std::equal(rails.begin(), rails.end(), _rails.begin(),
                   [](const Rail& a, const Held& b) { return a.categoryId == b.rail.categoryId; });
    if (sameIds) {
        for (std::size_t i = 0; i < rails.size(); ++i) {
            // The cards are copied out first, since the next line moves the whole rail away.
            _rails[i].cards->setCards(rails[i].cards);
            _rails[i].rail = std::move(rails[i]);
        }
        // An empty list has no first or last index to report. CardsRole is left out of the signal
        // because each rail still has the same card model object.
        if (!_rails.empty()) {
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {ChipRole, HeadingRole});
        }
        return;
    }
    beginResetModel();
    std::vector<Held> next;
    for (Rail& rail : rails) {
        // The model has both a QObject parent and a unique_ptr. The pointer deletes it first when
        // the list is destroyed, and a deleted child leaves its parent's list, so it is not
        // deleted twice.
        auto cards = std::make_unique<MatchCatalogCards>(this);
        cards->setCards(rail.cards);
        next.push_back({std::move(rail), std::move(cards)});
    }
    // The old card models go once their delegates have let go of them.
    for (Held& old : _rails) {
        // The pointer has to be released before _rails is overwritten, as the assignment would
        // otherwise delete the models at once.
        old.cards.release()->deleteLater();
    }
    _rails = std::move(next);
    endResetModel();
    Q_EMIT countChanged();
}

MatchCatalogPickerModel::MatchCatalogPickerModel(QObject* parent) : QObject(parent), _rails(this) {}

void MatchCatalogPickerModel::setSource(const MatchCatalogSource& source) {
    if (source == _source) {
        return;
    }
    _source = source;
    // rebuild() emits viewChanged itself, so listeners get that before sourceChanged.
    rebuild();
    Q_EMIT sourceChanged();
}

void MatchCatalogPickerModel::setStrings(AppStrings* strings) {
    if (strings == _strings) {
        return;
    }
    _strings = strings;
    rebuild();
    Q_EMIT sourceChanged();
}

void MatchCatalogPickerModel::setSearch(const QString& search) {
    if (search.toStdString() == _query.search) {
        return;
    }
    _query = _query.copyWith({.search = search.toStdString()});
    // No further signal follows here; the viewChanged from rebuild() announces the new search.
    rebuild();
}

QString MatchCatalogPickerModel::playType() const {
    return QString::fromStdString(currentTypeOf(_query));
}

void MatchCatalogPickerModel::setPlayType(const QString& playType) {
    // There is no check for an unchanged type, so choosing the current one again also rebuilds.
    _query = _query.copyWith({.playTypeId = playType == QLatin1String("defense") ? "defense" : "attack"});
    rebuild();
}

void MatchCatalogPickerModel::applyFilter(const QString& entry) {
    using tactics::TacticLibrarySort;
    using tactics::TacticLibraryUpdatedFilter;
    using tactics::TacticLibraryUsedFilter;
    // Entries set a value and do not toggle it. "usedIn" and "notUsed" write the same field, so
    // the later choice wins, while "updatedWeek" writes a different one and can apply along with
    // either.
    if (entry == QLatin1String("usedIn")) {
        _query = _query.copyWith({.usedIn = TacticLibraryUsedFilter::used});
    } else if (entry == QLatin1String("notUsed")) {
        _query = _query.copyWith({.usedIn = TacticLibraryUsedFilter::unused});
    } else if (entry == QLatin1String("updatedWeek")) {
        _query = _query.copyWith({.updated = TacticLibraryUpdatedFilter::thisWeek});
    } else if (entry == QLatin1String("sortByName")) {
        _query = _query.copyWith({.sort = TacticLibrarySort::name});
    } else if (entry == QLatin1String("clear")) {
        // The current play type is passed back in, so clearing the filters does not switch the
        // tab.
        _query = _query.withoutChips().copyWith({.playTypeId = currentTypeOf(_query),
                                                 .usedIn = TacticLibraryUsedFilter::any,
                                                 .updated = TacticLibraryUpdatedFilter::any,
                                                 .sort = TacticLibrarySort::recent});
    } else {
        // An unknown entry changes nothing and skips the rebuild.
        return;
    }
    rebuild();
}

void MatchCatalogPickerModel::toggle(const QString& tacticId) {
    const std::string id = tacticId.toStdString();
    // A tactic that is already added cannot be selected again.
    if (_source.data().addedSourceIds.contains(id)) {
        return;
    }
    // erase() returns the number of removed ids; zero means the tactic was not selected, so it is
    // inserted.
    if (!_selected.erase(id)) {
        _selected.insert(id);
    }
    rebuild();
}

void MatchCatalogPickerModel::add() {
    const QStringList ids = chosenIds();
    // With nothing chosen no signal is sent. The selection itself is not cleared here.
    if (!ids.isEmpty()) {
        Q_EMIT added(ids);
    }
}

// Walking the library instead of the selected set gives the ids in library order and drops those
// no longer in it. Selected tactics hidden by the search or on the other tab are still included.
QStringList MatchCatalogPickerModel::chosenIds() const {
    QStringList ids;
    for (const tactics::TacticLibraryRow& tactic : _source.data().library.tactics) {
        if (_selected.contains(tactic.id)) {
            ids.push_back(QString::fromStdString(tactic.id));
        }
    }
    return ids;
}

// The pointer leads into _snapshot and is valid only until the next rebuild(), so callers must not
// keep it. It is null for a tactic that the query filters out.
const tactics::TacticLibraryItem* MatchCatalogPickerModel::itemOf(const QString& tacticId) const {
    const std::string id = tacticId.toStdString();
    const auto found =
        std::find_if(_snapshot.items.begin(), _snapshot.items.end(),
                     [&](const tactics::TacticLibraryItem& item) { return item.tactic.id == id; });
    return found != _snapshot.items.end() ? &*found : nullptr;
}

void MatchCatalogPickerModel::rebuild() {
    const MatchCatalogSource::Data& source = _source.data();
    // Both play types at once: the tabs count each, the rails show the current one.
    _snapshot =
        tactics::TacticLibrary::build(source.library, _query.copyWith({.clearPlayType = true}), source.now);
    _counts = tactics::TacticLibrary::typeCounts(_snapshot.items);
    const std::string type = currentTypeOf(_query);
    std::vector<tactics::TacticLibraryRail> rails;
    // Without categories there is nothing to group by; the rails stay empty and a message is
    // chosen below.
    if (!source.library.taxonomy.categories.empty()) {
        rails = tactics::TacticLibrary::railsForType(_snapshot.items, type, source.library.taxonomy);
    }
    std::vector<MatchCatalogRails::Rail> shown;
    for (const tactics::TacticLibraryRail& rail : rails) {
        MatchCatalogRails::Rail next;
        next.categoryId = QString::fromStdString(rail.categoryId);
        // Until the strings are set the rail's own label and a bare number are used: label "Wide"
        // with 3 items gives the chip "Wide 3" and the heading "WIDE  ·  3".
        const std::string label =
            _strings ? CatalogLabels::tacticCategory(_strings->localizations(), rail.categoryId) : rail.label;
        const auto count = static_cast<std::int64_t>(rail.items.size());
        next.chip = QString::fromStdString(label + " " + std::to_string(count));
        const QString tacticsCount =
            _strings ? catalogText(_strings->localizations().tacticsCount(count)) : QString::number(count);
        next.heading = QString::fromStdString(label).toUpper() + QStringLiteral("  ·  ") + tacticsCount;
        for (const tactics::TacticLibraryItem& item : rail.items) {
            MatchCatalogCards::Card card;
            card.tacticId = QString::fromStdString(item.tactic.id);
            card.name = QString::fromStdString(item.tactic.name);
            card.added = source.addedSourceIds.contains(item.tactic.id);
            card.selected = _selected.contains(item.tactic.id);
            if (_strings) {
                const AppLocalizations& l = _strings->localizations();
                // The note that a tactic is already added takes the place of its facets.
                if (card.added) {
                    card.detail = catalogText(std::string(l.matchesCatalogAlreadyAdded()));
                } else {
                    const std::vector<std::string> facets =
                        CatalogLabels::tacticFacets(l, item.tactic.phaseSide, item.tactic.style, {});
                    // Only the first two facets are shown. With fewer than two the detail stays
                    // empty, which also keeps the indexing in range.
                    card.detail =
                        catalogText(facets.size() >= 2 ? facets[0] + "   " + facets[1] : std::string());
                }
            }
            next.cards.push_back(std::move(card));
        }
        shown.push_back(std::move(next));
    }
    _rails.setRails(std::move(shown));
    _emptyMessage.clear();
    // The cases run from widest to narrowest: the library has no tactics, the query leaves none,
    // or some are left but no rail shows them for the current type. With rails present, or without
    // strings, the message stays empty.
    if (rails.empty() && _strings) {
        const AppLocalizations& l = _strings->localizations();
        if (source.library.tactics.empty()) {
            _emptyMessage = catalogText(std::string(l.matchesCatalogEmptyLibrary()));
        } else if (_snapshot.items.empty()) {
            _emptyMessage = catalogText(std::string(l.matchesCatalogEmptyFilter()));
        } else {
            _emptyMessage = catalogText(l.matchesCatalogEmptyTypeFilter(
                QString::fromStdString(CatalogLabels::tacticType(l, type)).toLower().toStdString()));
        }
    }
    // Emitted last, because the preview's handler reads the source again and its next paint looks
    // into the new snapshot.
    Q_EMIT viewChanged();
}

MatchCatalogPreview::MatchCatalogPreview(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void MatchCatalogPreview::setPicker(MatchCatalogPickerModel* picker) {
    if (picker == _picker) {
        return;
    }
    if (_picker) {
        // The old picker must no longer trigger reads or repaints of this preview.
        disconnect(_picker, nullptr, this, nullptr);
    }
    _picker = picker;
    if (_picker) {
        // Passing this as the context ends the connection when the preview is destroyed.
        connect(_picker, &MatchCatalogPickerModel::viewChanged, this, [this] {
            watchBoard();
            update();
        });
    }
    watchBoard();
    update();
    Q_EMIT sourceChanged();
}

// Starts a board read only when the reader or the tactic id has changed. viewChanged arrives on
// each rebuild, so without this check every typed letter of a search would start the read again.
void MatchCatalogPreview::watchBoard() {
    const auto* read = _picker ? &_picker->source().data().boards : nullptr;
    // Null stands for both no picker and a picker whose source has no board reader.
    const void* from = read != nullptr && *read ? static_cast<const void*>(read) : nullptr;
    if (from == _readFrom && _tacticId == _readId) {
        return;
    }
    _readFrom = from;
    _readId = _tacticId;
    // Dropping the old board first keeps the previous tactic's board from being painted under the
    // new id while the read is running.
    _board.reset();
    _boardRead = {};
    if (from != nullptr && !_tacticId.isEmpty()) {
        _boardRead = (*read)(_tacticId.toStdString())
                         .listen(
                             [this](const std::optional<tactics::TacticLibraryBoard>& board) {
                                 // A result without a board is stored as an empty one, which
                                 // paints the same as a board that has not arrived yet.
                                 _board = board.value_or(tactics::TacticLibraryBoard{});
                                 update();
                             },
                             [](const std::exception_ptr&) {
                                 // The preview is decoration: a failed read keeps the pitch.
                             });
    }
}

void MatchCatalogPreview::setTacticId(const QString& tacticId) {
    if (tacticId == _tacticId) {
        return;
    }
    _tacticId = tacticId;
    // watchBoard() compares _tacticId with the id last read, so the new id has to be stored before
    // this call.
    watchBoard();
    update();
    Q_EMIT sourceChanged();
}

void MatchCatalogPreview::paint(QPainter* painter) {
    if (!_picker) {
        return;
    }
    // The item is looked up on each paint because a rebuild replaces the snapshot it lives in. If
    // the tactic is not in the snapshot, nothing is painted.
    if (const tactics::TacticLibraryItem* item = _picker->itemOf(_tacticId)) {
        tactics::TacticLibraryPreview::paint(
            *painter, size(),
            tactics::TacticLibraryPreview::plan(*item, _board.value_or(tactics::TacticLibraryBoard{}),
                                                _picker->source().data().kits, {width(), height()}));
    }
}

}  // namespace corvane::matches

#include "moc_match_catalog_picker_model.cpp"
