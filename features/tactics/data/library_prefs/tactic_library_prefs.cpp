/*
 * Keeps the favourite tactic ids in memory as observable state and mirrors each toggle to the
 * preferences store. The stored list is read once, at construction; from then on the state in
 * memory leads and the store follows.
 */
#include "features/tactics/data/library_prefs/tactic_library_prefs.h"

#include <algorithm>

#include "core/errors/app_exception.h"

namespace corvane::tactics {

namespace {

// Keeps the first place of each id: [b, a, b] becomes [b, a]. toggleFavorite relies on this,
// because it erases a single match.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& ids) {
    std::vector<std::string> unique;
    for (const auto& id : ids) {
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) {
            unique.push_back(id);
        }
    }
    return unique;
}

}  // namespace

bool TacticLibraryPrefs::isFavorite(const std::string& tacticId) const {
    return std::find(favorites.begin(), favorites.end(), tacticId) != favorites.end();
}

// The base class is initialised before the members, so the stored list is read before
// `preferences` is moved into `_preferences`.
TacticLibraryPrefsController::TacticLibraryPrefsController(std::shared_ptr<SharedPreferences> preferences)
    : Observable<TacticLibraryPrefs>(TacticLibraryPrefs{
          withoutRepeats(preferences->getStringList(kFavoritesKey).value_or(std::vector<std::string>{}))})
    , _preferences(std::move(preferences)) {}

QFuture<void> TacticLibraryPrefsController::toggleFavorite(const std::string& tacticId) {
    std::vector<std::string> next = state().favorites;
    if (const auto it = std::find(next.begin(), next.end(), tacticId); it != next.end()) {
        next.erase(it);
    } else {
        next.push_back(tacticId);
    }
    // Published before the write, from a copy of `next`, which is still whole when it is moved
    // into the store below.
    publish(state().copyWith(next));
    if (!_preferences->setStringList(kFavoritesKey, std::move(next))) {
        return QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(AppException("The favourite tactics could not be saved.")));
    }
    return QtFuture::makeReadyFuture();
}

const Provider<TacticLibraryPrefsController> tacticLibraryPrefsProvider(
    "tacticLibraryPrefsProvider", [](ProviderRef& ref) {
        return std::make_shared<TacticLibraryPrefsController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane::tactics
