/*
 * Builds the card data and texts shown when a sport is chosen, by joining the sport registry, the
 * sport visuals and the catalog labels. Nothing is kept between calls: each result depends on the
 * catalog passed in, so texts in another language need a new call.
 */
#include "features/workspaces/presentation/sport_choice_texts.h"

#include "core/sports/sport_registry.h"
#include "core/sports/sport_visuals.h"
#include "features/workspaces/domain/first_run_sport.h"
#include "features/workspaces/presentation/first_run_layout.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane {

std::uint32_t sportColorOf(const std::string& sportId) {
    return sports::SportVisuals::colorFor(sportId);
}

std::vector<SportChoice> sportChoices(const AppLocalizations& l) {
    std::vector<SportChoice> choices;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        choices.push_back({profile->id(), CatalogLabels::sport(l, profile->id()),
                           FirstRunSport::cardLabel(*profile), sports::SportVisuals::colorFor(profile->id()),
                           sportRailColor(profile->id().c_str())});
    }
    return choices;
}

std::string firstRunContinueText(const AppLocalizations& l, const std::optional<std::string>& selectedSportId,
                                 bool busy) {
    // Busy wins over the selection: with a sport picked and busy set, the text is the creating
    // one, not the one with the sport's name.
    if (busy) {
        return std::string(l.commonCreating());
    }
    if (!selectedSportId) {
        return std::string(l.commonContinue());
    }
    return l.workspaceContinueWith(CatalogLabels::sport(l, *selectedSportId));
}

std::string failureText(const AppLocalizations& l, const std::exception_ptr& error) {
    return CatalogLabels::uiError(l, error);
}

}  // namespace corvane
