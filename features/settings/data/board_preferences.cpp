/*
 * Defines the providers of the two board defaults; each hands its new controller the store from
 * `sharedPreferencesProvider`, and the controller reads its own key while being constructed.
 */
#include "features/settings/data/board_preferences.h"

namespace corvane::settings {

const Provider<MarkerAppearanceController> markerAppearanceProvider(
    "markerAppearanceProvider", [](ProviderRef& ref) {
        return std::make_shared<MarkerAppearanceController>(ref.watch(sharedPreferencesProvider));
    });

const Provider<BoardLayerVisibilityController> boardLayerVisibilityProvider(
    "boardLayerVisibilityProvider", [](ProviderRef& ref) {
        return std::make_shared<BoardLayerVisibilityController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane::settings
