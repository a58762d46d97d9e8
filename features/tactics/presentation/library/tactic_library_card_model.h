#pragma once

// The cards of one rail for QML. Each cell's texts are built only when a delegate asks for its row,
// so scrolling never rebuilds the snapshot nor every card.
#include <QAbstractListModel>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "features/tactics/presentation/library/tactic_library_card.h"
#include "features/tactics/presentation/library/tactic_library_preview.h"
#include "shared/widgets/keyed_list_model.h"

namespace corvane::tactics {

/// Who shared a tactic with the user, from its inbox entry; empty texts when the profile is unknown.
struct TacticLibrarySharer {
    std::string displayName;
    std::string nickname;

    friend bool operator==(const TacticLibrarySharer&, const TacticLibrarySharer&) = default;
};
/// Tactic id to its sharer: the cards of these tactics show as shared.
using TacticLibrarySharers = std::unordered_map<std::string, TacticLibrarySharer>;

class TacticLibraryCardModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        EditAgeRole,
        UsageRole,
        UsedRole,
        FacetsRole,
        TypeBadgeRole,
        CategoryBadgeRole,
        FavoriteRole,
        FavoriteTooltipRole,
        HighlightedRole,
        SelectedRole,
        ShowsSelectionBoxRole,
        ShowsOverflowRole,
        SwipesRole,
        FormRole,
        ShowsFavoriteRole,
        ShowsChevronRole,
        LongPressSelectsRole,
        MenuIdsRole,
        MenuLabelsRole,
        SharedRole,
        SharedByNameRole,
        SharedByNicknameRole,
        PlayTypeRole,
    };

    explicit TacticLibraryCardModel(std::shared_ptr<const AppLocalizations> localizations,
                                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }

    /// `context.highlighted` is set for the first row only when `firstRail` holds; `selected`
    /// per row from `selectedIds`. The rows that stay keep their delegates: tactics that come and
    /// go are inserted and removed, and only rows whose card changed are told so.
    /// A row keeps its item while the new one is the same object, or shows as the same card.
    /// `plan`, worked out ahead by `planItems` from the items shown now, spares this thread the
    /// matching of rows; one for other rows is not used.
    void setItems(std::vector<std::shared_ptr<const TacticLibraryItem>> items,
                  TacticLibraryCardContext context, bool firstRail,
                  std::unordered_set<std::string> selectedIds, Timestamp now,
                  const KeyedListPlan* plan = nullptr);
    void setItems(std::vector<TacticLibraryItem> items, TacticLibraryCardContext context, bool firstRail,
                  std::unordered_set<std::string> selectedIds, Timestamp now);
    /// The tactics shown as shared (not editable, not selectable, only "Remove access"), read by the
    /// next `setItems`.
    void setSharers(TacticLibrarySharers sharers);
    /// The item of a row, for its preview; null out of range.
    const TacticLibraryItem* itemAt(int row) const;
    /// The row of a tactic id, or -1.
    int rowOf(const std::string& tacticId) const;
    /// The kits the rows' previews wear; a change repaints every row.
    void setKits(const TacticPreviewKits& kits);
    const TacticPreviewKits& kits() const { return _kits; }
    /// Whether the previews draw the players: the inbox pane's shared cards show the pitch alone.
    bool drawsPlayers() const { return !_context.shared; }
    /// How many cells have been built since the last `setItems`; a cell's roles share one build.
    int builtCells() const { return _builtCells; }
    /// Whether two items show as the same card (the shared view and taxonomy compared by value).
    static bool sameCard(const TacticLibraryItem& a, const TacticLibraryItem& b);
    /// The changes from the cards of `shown` to those of `next`, on any thread: rows whose item is
    /// the same object are left alone.
    static KeyedListPlan planItems(const std::vector<std::shared_ptr<const TacticLibraryItem>>& shown,
                                   const std::vector<std::shared_ptr<const TacticLibraryItem>>& next);

Q_SIGNALS:
    void countChanged();

private:
    /// More runs of cards coming back at once than this and the shown cards are filled anew.
    static constexpr std::size_t kMaxInsertedRuns = 16;
    /// A search over a rail of thousands keeps or brings back every third card or so: filling the
    /// few cards a grid shows with the new rows is less work than thousands of row signals, and
    /// than the new cards a grid makes for rows inserted among those it shows.
    static constexpr KeyedListBounds kBounds{kMaxMoves, kMaxMoves, kMaxInsertedRuns, true};

    struct Row {
        std::shared_ptr<const TacticLibraryItem> item;
        /// Its card, built when a delegate first asks for one of its roles; a rail of thousands
        /// holds only the few that were shown.
        mutable std::unique_ptr<TacticLibraryCardData> cell;
    };

    std::shared_ptr<const AppLocalizations> _localizations;
    std::vector<Row> _rows;
    TacticLibraryCardContext _context;
    bool _firstRail = false;
    std::unordered_set<std::string> _selectedIds;
    TacticLibrarySharers _sharers;
    /// The sharers changed since the last `setItems`: the cards they show are built again.
    bool _sharersChanged = false;
    Timestamp _now{};
    TacticPreviewKits _kits{};
    mutable int _builtCells = 0;
};

}  // namespace corvane::tactics
