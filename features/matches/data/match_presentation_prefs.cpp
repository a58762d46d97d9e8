/*
 * Keeps one stored flag as observable state: construction loads it, and dismissing the hint
 * publishes the new state before writing it to the store. The provider at the end builds the
 * controller over the shared preferences.
 */
#include "features/matches/data/match_presentation_prefs.h"

#include "core/errors/app_exception.h"

namespace corvane::matches {

// The base class is initialized before the member, so the flag is read from the pointer before it
// is moved from.
MatchPresentationPrefsController::MatchPresentationPrefsController(
    std::shared_ptr<SharedPreferences> preferences)
    : Observable<MatchPresentationPrefs>(
          MatchPresentationPrefs{preferences->getBool(kSwipeHintDismissedKey).value_or(false)})
    , _preferences(std::move(preferences)) {}

QFuture<void> MatchPresentationPrefsController::dismissSwipeHint() {
    if (state().swipeHintDismissed) {
        return QtFuture::makeReadyFuture();
    }
    // Published ahead of the write, so watchers need not wait for the store. Later calls then
    // return at the check above.
    publish(MatchPresentationPrefs{true});
    if (!_preferences->setBool(kSwipeHintDismissedKey, true)) {
        return QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(AppException("The swipe hint could not be saved.")));
    }
    return QtFuture::makeReadyFuture();
}

const Provider<MatchPresentationPrefsController> matchPresentationPrefsProvider(
    "matchPresentationPrefsProvider", [](ProviderRef& ref) {
        return std::make_shared<MatchPresentationPrefsController>(ref.watch(sharedPreferencesProvider));
    });

}  // namespace corvane::matches
