#pragma once

// The one persistent preference of match presentation: whether the swipe hint was dismissed. A
// per-device value under "match_presentation_swipe_hint_dismissed"; only true is ever written.
#include <QFuture>
#include <memory>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"

namespace corvane::matches {

struct MatchPresentationPrefs {
    bool swipeHintDismissed = false;
    friend bool operator==(const MatchPresentationPrefs&, const MatchPresentationPrefs&) = default;
};

class MatchPresentationPrefsController : public Observable<MatchPresentationPrefs> {
public:
    static constexpr const char* kSwipeHintDismissedKey = "match_presentation_swipe_hint_dismissed";

    /// Reads the stored flag (absent reads as false); writes nothing.
    explicit MatchPresentationPrefsController(std::shared_ptr<SharedPreferences> preferences);

    /// Watchers see the hint dismissed at once; then true is stored. Does nothing when already
    /// dismissed. Fails when the store could not write (the hint stays hidden until the next start).
    QFuture<void> dismissSwipeHint();

private:
    std::shared_ptr<SharedPreferences> _preferences;
};

/// Lives as long as the container, over `sharedPreferencesProvider`.
extern const Provider<MatchPresentationPrefsController> matchPresentationPrefsProvider;

}  // namespace corvane::matches
