#pragma once

// Combines the orientation wishes of all live locks and tells the platform: through the channel
// "corvanes/orientation" (method "set" with "portrait", "landscape" or "restored") and through its
// preferred-orientation setting. Locks hold only on the phone form factor, so a desktop build never
// sends anything.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

enum class DeviceOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };

namespace detail {

/// The channel's mode for a set of orientations: "landscape" or "portrait" when only that kind is
/// in it, else "restored".
std::string orientationModeName(const std::vector<DeviceOrientation>& orientations);

}  // namespace detail

class PhoneOrientationScope {
public:
    static constexpr const char* kChannel = "corvanes/orientation";

    /// What the scope tells the platform; tests replace it.
    struct Platform {
        std::function<void(const std::string& mode)> sendMode;
        std::function<void(const std::vector<DeviceOrientation>&)> setPreferredOrientations;
    };

    static PhoneOrientationScope& instance();

    /// Stores a copy of the lock's wish (replacing an earlier one of the same lock) and applies.
    void add(const void* lock, const std::vector<DeviceOrientation>& orientations);
    /// Drops the lock's wish; applies only when it had one.
    void remove(const void* lock);
    /// Landscape when any lock wants landscape, else portrait when any wants portrait, else the
    /// restored set (portrait up and both landscapes).
    std::vector<DeviceOrientation> current() const;
    /// Sends `current` to the platform without waiting; failures (no native handler) are ignored.
    void apply();

    void setPlatform(Platform platform);
    /// The channel and an ignored preferred-orientation setting (desktop runners have neither).
    static Platform defaultPlatform();
    std::size_t holderCount() const { return _holders.size(); }

private:
    PhoneOrientationScope();

    std::vector<std::pair<const void*, std::vector<DeviceOrientation>>> _holders;  // insertion order
    Platform _platform;
};

}  // namespace corvane
