#pragma once

// The rails of the current tab for QML: one row per category with its headers and its own card
// model, whose cells are built by index when a delegate asks for them.
#include <QAbstractListModel>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "features/tactics/presentation/library/tactic_library_card_model.h"
#include "features/tactics/presentation/library/tactic_library_screen.h"

namespace corvane::tactics {

/// The changes from the rails of one build to those of the next, worked out beside the next build
/// so that the page's thread only applies them.
struct TacticLibraryRailsPlan {
    /// The build it was worked out from: the plan is used only while that one is shown.
    std::uint64_t from = 0;
    KeyedListPlan rails;
    /// Per rail of the next build, its cards from those of the shown rail of its category.
    std::vector<KeyedListPlan> cards;
};

class TacticLibraryRailsModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RailIdRole = Qt::UserRole + 1, HeaderRole, LabelRole, ItemCountRole, CardsRole };

    explicit TacticLibraryRailsModel(std::shared_ptr<const AppLocalizations> localizations,
                                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rails.size()); }

    /// A rail keeps its card model while its category stays, and rails whose category comes or goes
    /// are inserted or removed, so the delegates of the others stay.
    /// The rails' items are shared with the cards, not copied. `build` names the rails: the same
    /// build shown again changes no card's item, and `plan`, made from the build shown now, spares
    /// this thread matching the rows; without one (or one from another build) they are matched here.
    void setRails(const std::vector<TacticLibraryScreenRail>& rails, const TacticLibraryCardContext& context,
                  const std::unordered_set<std::string>& selectedIds, Timestamp now, std::uint64_t build = 0,
                  const TacticLibraryRailsPlan* plan = nullptr);
    /// The plan from the rails of build `from` to `next`, on any thread.
    static TacticLibraryRailsPlan plan(const std::vector<TacticLibraryScreenRail>& shown,
                                       const std::vector<TacticLibraryScreenRail>& next, std::uint64_t from);
    /// The tactics whose cards show as shared, for the next `setRails`.
    void setSharers(TacticLibrarySharers sharers) { _sharers = std::move(sharers); }
    /// The kits of every rail's previews, kept for rails made later.
    void setKits(const TacticPreviewKits& kits);
    TacticLibraryCardModel* cardsAt(int row) const;
    /// The item of a tactic id in any rail, or null.
    const TacticLibraryItem* find(const std::string& tacticId) const;

    /// "OPEN PLAY  ·  12 tactics".
    static std::string headerText(const AppLocalizations& l, const TacticLibraryRail& rail);
    static std::string headerText(const AppLocalizations& l, const TacticLibraryScreenRail& rail);

Q_SIGNALS:
    void countChanged();

private:
    /// Rails coming and going as categories; another tab's written over the shown ones.
    static constexpr KeyedListBounds kBounds{kMaxMoves, std::numeric_limits<std::size_t>::max(),
                                             std::numeric_limits<std::size_t>::max(), true};

    struct Row {
        std::string id;
        std::string header;
        std::string label;
        int itemCount = 0;
        std::unique_ptr<TacticLibraryCardModel> cards;
    };

    std::shared_ptr<const AppLocalizations> _localizations;
    std::vector<Row> _rails;
    TacticPreviewKits _kits{};
    TacticLibrarySharers _sharers;
    /// The build whose rails are shown; 0 for rails set without a name.
    std::uint64_t _shownBuild = 0;
};

}  // namespace corvane::tactics
