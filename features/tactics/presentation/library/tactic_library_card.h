#pragma once

// What one library card shows and offers, decided without QML: its form, texts, badges, menu and
// which gestures it answers.
#include <string>
#include <vector>

#include "core/time/timestamp.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

enum class TacticLibraryCardForm { desktopGrid, desktopList, phoneGrid, phoneList };

/// The screen's facts about one card.
struct TacticLibraryCardContext {
    TacticLibraryLayout layout = TacticLibraryLayout::grid;
    bool phone = false;
    bool canEdit = false;
    bool selectionMode = false;
    bool selected = false;
    bool shared = false;
    bool highlighted = false;

    friend bool operator==(const TacticLibraryCardContext&, const TacticLibraryCardContext&) = default;
};

struct TacticLibraryMenuEntry {
    std::string id;
    std::string label;

    friend bool operator==(const TacticLibraryMenuEntry&, const TacticLibraryMenuEntry&) = default;
};

struct TacticLibraryCardData {
    TacticLibraryCardForm form = TacticLibraryCardForm::desktopGrid;
    std::string id;
    std::string title;
    std::string editAge;
    std::string usage;
    bool used = false;
    /// At most three: side, style, then tags.
    std::vector<std::string> facets;
    /// The play type's label in upper case, the raw id upper-cased for an unknown type.
    std::string typeBadge;
    /// "attack" or "defense": the badge takes that play type's colour.
    std::string playType;
    /// The category's short badge in the catalog's language.
    std::string categoryBadge;
    bool favorite = false;
    /// English only.
    std::string favoriteTooltip;
    bool showsFavorite = false;
    bool showsSelectionBox = false;
    bool showsOverflow = false;
    bool showsChevron = false;
    bool highlighted = false;
    /// Start edge archives, end edge deletes.
    bool swipes = false;
    bool longPressSelects = false;
    std::vector<TacticLibraryMenuEntry> menu;
};

/// What a tap does.
enum class TacticLibraryCardTap { open, toggleSelection, nothing };

namespace TacticLibraryCard {

TacticLibraryCardData data(const AppLocalizations& l, const TacticLibraryItem& item,
                           const TacticLibraryCardContext& context, Timestamp now);
TacticLibraryCardTap tap(const TacticLibraryCardContext& context);

}  // namespace TacticLibraryCard

}  // namespace corvane::tactics
