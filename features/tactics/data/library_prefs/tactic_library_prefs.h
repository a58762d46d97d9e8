#pragma once

// The favourite tactics of the library: a per-device preference under "tactic_library_favorites",
// neither in the database nor synchronised. Ids of deleted tactics stay until toggled off.
#include <QFuture>
#include <memory>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"

namespace corvane::tactics {

struct TacticLibraryPrefs {
    /// Favourite tactic ids, each once, in the order they were first added.
    std::vector<std::string> favorites{};

    bool isFavorite(const std::string& tacticId) const;
    TacticLibraryPrefs copyWith(std::vector<std::string> nextFavorites) const {
        return {std::move(nextFavorites)};
    }
    friend bool operator==(const TacticLibraryPrefs&, const TacticLibraryPrefs&) = default;
};

class TacticLibraryPrefsController : public Observable<TacticLibraryPrefs> {
public:
    static constexpr const char* kFavoritesKey = "tactic_library_favorites";

    /// Loads the stored list; nothing is written.
    explicit TacticLibraryPrefsController(std::shared_ptr<SharedPreferences> preferences);

    /// Adds the id, or removes it when it is a favourite. Watchers see the new set at once; the
    /// future completes once the store has written it and fails when it could not (the new set
    /// stays in memory).
    QFuture<void> toggleFavorite(const std::string& tacticId);

private:
    std::shared_ptr<SharedPreferences> _preferences;
};

/// Lives as long as the container, over `sharedPreferencesProvider`.
extern const Provider<TacticLibraryPrefsController> tacticLibraryPrefsProvider;

}  // namespace corvane::tactics
