#pragma once

// The favourite field views and the last one selected: per-device preferences under
// "field_view_favorites" and "field_view_last_selected", neither in the database nor synchronised.
#include <QFuture>
#include <memory>
#include <string>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "features/field_views/domain/field_view_library_prefs.h"

namespace corvane::field_views {

class FieldViewLibraryPrefsController : public Observable<FieldViewLibraryPrefs> {
public:
    static constexpr const char* kFavoritesKey = "field_view_favorites";
    static constexpr const char* kLastSelectedKey = "field_view_last_selected";

    /// Loads the stored values (a repeated favourite once, first place kept); nothing is written.
    explicit FieldViewLibraryPrefsController(std::shared_ptr<SharedPreferences> preferences);

    /// Adds the id at the end, or removes it when it is a favourite. Watchers see the new state at
    /// once; the future completes once the store has written it and fails when it could not (the new
    /// state stays in memory).
    QFuture<void> toggleFavorite(const std::string& viewId);
    /// Publishes and then stores a new last selected id, failing like `toggleFavorite`; the current
    /// id writes nothing.
    QFuture<void> setLastSelected(const std::string& viewId);

private:
    std::shared_ptr<SharedPreferences> _preferences;
};

/// Lives as long as the container, over `sharedPreferencesProvider`.
extern const Provider<FieldViewLibraryPrefsController> fieldViewLibraryPrefsProvider;

}  // namespace corvane::field_views
