/*
 * Holds the favourites and the last selection as one observable state and mirrors each change into
 * the preference store. Changes are published first and stored second, so listeners do not wait
 * for the write, and a failed write shows only in the returned future.
 */
#include "features/field_views/data/field_view_library_prefs_controller.h"

#include <vector>

#include "core/errors/app_exception.h"

namespace corvane::field_views {

namespace {

// The store's answer is already known here, so the returned future is finished from the start.
QFuture<void> storedOrFailed(bool saved, const char* what) {
    if (!saved) {
        return QtFuture::makeExceptionalFuture(std::make_exception_ptr(AppException(what)));
    }
    return QtFuture::makeReadyFuture();
}

}  // namespace

// The base class is initialised before `_preferences`, so the reads go through the parameter,
// which is moved from only afterwards.
FieldViewLibraryPrefsController::FieldViewLibraryPrefsController(
    std::shared_ptr<SharedPreferences> preferences)
    : Observable<FieldViewLibraryPrefs>(FieldViewLibraryPrefs::fromStored(
          preferences->getStringList(kFavoritesKey).value_or(std::vector<std::string>{}),
          preferences->getString(kLastSelectedKey)))
    , _preferences(std::move(preferences)) {}

QFuture<void> FieldViewLibraryPrefsController::toggleFavorite(const std::string& viewId) {
    // Computed once so that the published and the stored list are the same; it is moved only at
    // its last use.
    std::vector<std::string> next = state().favoritesToggled(viewId);
    publish(state().copyWith(next));
    return storedOrFailed(_preferences->setStringList(kFavoritesKey, std::move(next)),
                          "The favourite field views could not be saved.");
}

QFuture<void> FieldViewLibraryPrefsController::setLastSelected(const std::string& viewId) {
    // Returns before publishing, so choosing the current view again wakes no listener either.
    if (state().lastSelectedId == viewId) {
        return QtFuture::makeReadyFuture();
    }
    publish(state().copyWith(std::nullopt, viewId));
    return storedOrFailed(_preferences->setString(kLastSelectedKey, viewId),
                          "The selected field view could not be saved.");
}

const Provider<FieldViewLibraryPrefsController> fieldViewLibraryPrefsProvider(
    "fieldViewLibraryPrefsProvider", [](ProviderRef& ref) {
        return std::make_shared<FieldViewLibraryPrefsController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane::field_views
