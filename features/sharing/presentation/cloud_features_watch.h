#pragma once

// Whether the controls of remote actions may be used now, and why not: `OnlineFeatures::watch` for
// a view, with the reason's text from the catalog.
#include <QMetaObject>
#include <functional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/providers/provider_container.h"

namespace corvane {
class AppLocalizations;
class LocalizationScope;
}

namespace corvane::sharing {

class CloudFeaturesWatch {
public:
    /// `changed` runs after the condition or its reason changed, on a later turn of the loop.
    CloudFeaturesWatch(ProviderContainer& container, std::function<const AppLocalizations&()> texts,
                       std::function<void()> changed);
    /// Reads the reason from the scope's current catalog, and again at once when the app's catalog
    /// changes its language.
    CloudFeaturesWatch(ProviderContainer& container, const LocalizationScope& texts, std::function<void()> changed);
    CloudFeaturesWatch(const CloudFeaturesWatch&) = delete;
    CloudFeaturesWatch& operator=(const CloudFeaturesWatch&) = delete;
    ~CloudFeaturesWatch();

    bool available() const { return _available; }
    /// Empty while available; else "Sign in online to use cloud features." in local mode, "Connect
    /// to the internet to use this." when signed in, "Sign in to use cloud features." otherwise.
    const std::string& reason() const { return _reason; }

private:
    void follow();
    /// Tells `changed` when the condition or its reason differs from what was last told.
    void settle(bool available);

    ProviderContainer& _container;
    std::function<const AppLocalizations&()> _texts;
    std::function<void()> _changed;
    std::vector<Subscription> _subscriptions;
    QMetaObject::Connection _language;
    bool _available = false;
    std::string _reason;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::sharing
