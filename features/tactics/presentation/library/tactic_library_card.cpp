/*
 * Turns a library item and the screen's facts about its card into plain data: texts, badges, flags
 * and menu. data() works out the form first, since the chevron and the highlight depend on it,
 * then the texts and flags, and last the menu, which is filled only when the overflow button
 * shows. tap() decides from the same context alone. Nothing is stored between calls.
 */
#include "features/tactics/presentation/library/tactic_library_card.h"

#include "features/tactics/domain/library/tactic_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

namespace detail_library_card {

TacticLibraryCardForm formOf(const TacticLibraryCardContext& context) {
    const bool list = context.layout == TacticLibraryLayout::list;
    if (context.phone) {
        return list ? TacticLibraryCardForm::phoneList : TacticLibraryCardForm::phoneGrid;
    }
    return list ? TacticLibraryCardForm::desktopList : TacticLibraryCardForm::desktopGrid;
}

// A shared card offers giving back access and nothing else. Otherwise "edit" is listed even
// without edit rights, though data() asks for a menu only with those rights or for a shared card.
// The ids are the texts the library's operations go by, so a changed id must change there too.
std::vector<TacticLibraryMenuEntry> menuOf(const AppLocalizations& l,
                                           const TacticLibraryCardContext& context) {
    if (context.shared) {
        return {{"remove_access", std::string(l.sharingRemoveAccess())}};
    }
    std::vector<TacticLibraryMenuEntry> entries;
    if (context.canEdit) {
        entries.push_back({"share", std::string(l.commonShare())});
    }
    entries.push_back({"edit", std::string(l.tacticsEdit())});
    if (context.canEdit) {
        entries.push_back({"clone", std::string(l.tacticsClone())});
        entries.push_back({"archive", std::string(l.rosterArchive())});
        entries.push_back({"delete", std::string(l.commonDelete())});
    }
    return entries;
}

}  // namespace detail_library_card

namespace TacticLibraryCard {

// context.selected plays no part here, so a tick can turn without the card being built again.
TacticLibraryCardData data(const AppLocalizations& l, const TacticLibraryItem& item,
                           const TacticLibraryCardContext& context, Timestamp now) {
    TacticLibraryCardData card;
    card.form = detail_library_card::formOf(context);
    card.id = item.tactic.id;
    card.title = item.tactic.name;
    card.editAge = CatalogLabels::matchEdited(l, item.tactic.updatedAt, now);
    card.usage = CatalogLabels::tacticUsage(l, item.usageCount);
    card.used = item.usageCount > 0;
    std::vector<CatalogLabels::TacticTag> tags;
    for (const TacticTag& tag : item.tags) {
        tags.push_back({tag.key, tag.value});
    }
    card.facets = CatalogLabels::tacticFacets(l, item.tactic.phaseSide, item.tactic.style, tags);
    // Cutting from the end drops tags before side and style: with side, style and two tags, the
    // first tag stays.
    if (card.facets.size() > 3) {
        card.facets.resize(3);
    }
    card.typeBadge = CatalogLabels::tacticTypeBadge(l, item.tactic.playType);
    card.playType = TacticCatalog::normalizeType(item.tactic.playType);
    // English keeps the taxonomy's own badge; other languages read the category's badge (or its
    // label, upper-cased) from the catalog.
    card.categoryBadge =
        l.localeName() == "en" || !item.taxonomy
            ? item.badgeLabel()
            : CatalogLabels::tacticBadge(l, item.taxonomy->normalizeCategory(item.tactic.category));
    card.favorite = item.isFavorite;
    card.favoriteTooltip = item.isFavorite ? "Remove from favorites" : "Add to favorites";
    // A shared card takes no part in selection: it keeps its star and menu meanwhile and gets no
    // box.
    const bool selecting = context.selectionMode && !context.shared;
    const bool selectable = context.canEdit && !context.shared;
    card.showsFavorite = !selecting;
    card.showsSelectionBox = selecting;
    card.showsOverflow = !selecting && (context.canEdit || context.shared);
    card.showsChevron = !selecting && card.form == TacticLibraryCardForm::phoneList;
    card.highlighted = context.highlighted && card.form == TacticLibraryCardForm::desktopGrid;
    // Swiping follows the layout, not the form, so list cards swipe on phone and desktop alike.
    card.swipes = !selecting && selectable && context.layout == TacticLibraryLayout::list;
    card.longPressSelects = !selecting && selectable;
    if (card.showsOverflow) {
        card.menu = detail_library_card::menuOf(l, context);
    }
    return card;
}

// In selection mode a tap never opens a card: it toggles one the user may edit and does nothing on
// others, shared ones included.
TacticLibraryCardTap tap(const TacticLibraryCardContext& context) {
    if (!context.selectionMode) {
        return TacticLibraryCardTap::open;
    }
    return context.canEdit && !context.shared ? TacticLibraryCardTap::toggleSelection
                                              : TacticLibraryCardTap::nothing;
}

}  // namespace TacticLibraryCard

}  // namespace corvane::tactics
