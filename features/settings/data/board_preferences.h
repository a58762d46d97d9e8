#pragma once

// The two board defaults every new tactic copies once: the marker appearance and the layer
// switches. Each is read from the preferences store when first asked for, told to listeners
// synchronously when it changes, and written back on every change; an equal value writes nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"
#include "core/storage/shared_preferences.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "shared/models/marker_appearance.h"

namespace corvane::settings {

/// A default kept as JSON text under one key; `Value` decodes without failing (`decode`) and
/// encodes (`encode`).
template <typename Value>
class StoredBoardDefault {
public:
    StoredBoardDefault(std::shared_ptr<SharedPreferences> preferences, std::string_view key)
        : _preferences(std::move(preferences))
        , _key(key)
        , _state(Value::decode(_preferences->getString(_key))) {}

    const Value& state() const { return _state.state(); }

    /// Replaces the state first (listeners rebuild at once), then stores it. Returns whether the
    /// store saved it; an equal value changes and writes nothing and counts as saved.
    bool set(const Value& next) {
        if (next == _state.state()) {
            return true;
        }
        _state.set(next);
        return _preferences->setString(_key, next.encode());
    }

    Subscription listen(std::function<void(const Value&)> listener) {
        return _state.listen(std::move(listener));
    }

private:
    std::shared_ptr<SharedPreferences> _preferences;
    std::string _key;
    Observable<Value> _state;
};

class MarkerAppearanceController : public StoredBoardDefault<models::MarkerAppearance> {
public:
    static constexpr std::string_view preferenceKey = "marker_appearance";
    explicit MarkerAppearanceController(std::shared_ptr<SharedPreferences> preferences)
        : StoredBoardDefault(std::move(preferences), preferenceKey) {}
};

class BoardLayerVisibilityController : public StoredBoardDefault<BoardLayerVisibility> {
public:
    static constexpr std::string_view preferenceKey = "board_layer_visibility";
    explicit BoardLayerVisibilityController(std::shared_ptr<SharedPreferences> preferences)
        : StoredBoardDefault(std::move(preferences), preferenceKey) {}
};

/// Both live as long as the container, over `sharedPreferencesProvider`.
extern const Provider<MarkerAppearanceController> markerAppearanceProvider;
extern const Provider<BoardLayerVisibilityController> boardLayerVisibilityProvider;

}  // namespace corvane::settings
