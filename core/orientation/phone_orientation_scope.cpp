/*
 * Keeps one orientation wish per lock and turns the combined result into messages for the
 * platform. A lock's `add` or `remove` edits the shared `_holders` list, then `apply` asks
 * `current` for the winning set and passes it to the two `_platform` callbacks. The mode text is
 * derived from that set, so both callbacks always describe the same decision. All state lives in
 * the single object returned by `instance`.
 */
#include "core/orientation/phone_orientation_scope.h"

#include <algorithm>

#include "core/platform_channel/method_channel.h"

namespace corvane {

namespace {

bool isLandscape(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::landscapeLeft || orientation == DeviceOrientation::landscapeRight;
}

// An empty list gives false for both kinds, so a lock with an empty wish counts as a holder but
// sways nothing.
bool anyOf(const std::vector<DeviceOrientation>& list, bool landscape) {
    return std::any_of(list.begin(), list.end(),
                       [landscape](DeviceOrientation o) { return isLandscape(o) == landscape; });
}

}  // namespace

PhoneOrientationScope& PhoneOrientationScope::instance() {
    static PhoneOrientationScope scope;
    return scope;
}

PhoneOrientationScope::PhoneOrientationScope() : _platform(defaultPlatform()) {}

PhoneOrientationScope::Platform PhoneOrientationScope::defaultPlatform() {
    Platform platform;
    platform.sendMode = [](const std::string& mode) {
        // Not awaited: the answer (or the missing handler's failure) changes nothing.
        (void)MethodChannel(kChannel).invokeMethod("set", QVariant(QString::fromStdString(mode)));
    };
    platform.setPreferredOrientations = [](const std::vector<DeviceOrientation>&) {};
    return platform;
}

// Nothing is sent here; a new platform first hears the wish at the next `apply`.
void PhoneOrientationScope::setPlatform(Platform platform) {
    _platform = std::move(platform);
}

// The pointer serves only as a key and is never dereferenced. A repeated call with an unchanged
// wish still reaches `apply`, which is how `setOrientations` can re-send it.
void PhoneOrientationScope::add(const void* lock, const std::vector<DeviceOrientation>& orientations) {
    const auto found = std::find_if(_holders.begin(), _holders.end(),
                                    [lock](const auto& entry) { return entry.first == lock; });
    if (found != _holders.end()) {
        found->second = orientations;
    } else {
        _holders.emplace_back(lock, orientations);
    }
    apply();
}

void PhoneOrientationScope::remove(const void* lock) {
    const auto before = _holders.size();
    std::erase_if(_holders, [lock](const auto& entry) { return entry.first == lock; });
    if (_holders.size() != before) {
        apply();
    }
}

std::vector<DeviceOrientation> PhoneOrientationScope::current() const {
    const auto wants = [this](bool landscape) {
        return std::any_of(_holders.begin(), _holders.end(),
                           [landscape](const auto& entry) { return anyOf(entry.second, landscape); });
    };
    // Landscape is tested first, so with one portrait and one landscape holder the result is
    // landscape, whatever the order in which they were added.
    if (wants(true)) {
        return {DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight};
    }
    if (wants(false)) {
        return {DeviceOrientation::portraitUp, DeviceOrientation::portraitDown};
    }
    // This set mixes both kinds on purpose: `orientationModeName` finds landscape and portrait in
    // it and so answers "restored".
    return {DeviceOrientation::portraitUp, DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight};
}

std::string detail::orientationModeName(const std::vector<DeviceOrientation>& orientations) {
    const bool landscape = anyOf(orientations, true);
    const bool portrait = anyOf(orientations, false);
    if (landscape && !portrait) {
        return "landscape";
    }
    if (portrait && !landscape) {
        return "portrait";
    }
    return "restored";
}

void PhoneOrientationScope::apply() {
    const std::vector<DeviceOrientation> wish = current();
    // Either callback may be left empty in a replaced platform; calling an empty std::function
    // would throw.
    if (_platform.sendMode) {
        _platform.sendMode(detail::orientationModeName(wish));
    }
    if (_platform.setPreferredOrientations) {
        _platform.setPreferredOrientations(wish);
    }
}

}  // namespace corvane
