#include "features/sharing/presentation/cloud_features_watch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/presentation/workspace_controls.h"

namespace corvane::sharing {

CloudFeaturesWatch::CloudFeaturesWatch(ProviderContainer& container,
                                       std::function<const AppLocalizations&()> texts,
                                       std::function<void()> changed)
    : _container(container), _texts(std::move(texts)), _changed(std::move(changed)) {
    follow();
}

CloudFeaturesWatch::~CloudFeaturesWatch() {
    *_alive = false;
}

void CloudFeaturesWatch::follow() {
    _subscriptions.clear();
    std::weak_ptr<bool> alive = _alive;
    const bool available = OnlineFeatures::watch(_container, _subscriptions, [this, alive] {
        // Told inside the session's or the connectivity's own change: read them again afterwards.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive] {
                if (auto held = alive.lock(); held && *held) {
                    follow();
                }
            },
            Qt::QueuedConnection);
    });
    std::string reason;
    if (!available) {
        reason = WorkspaceControls::onlineReason(
            _texts(), OnlineFeatureRules::unavailableMessageKey(_container.read(sessionProvider)->state()));
    }
    if (available != _available || reason != _reason) {
        _available = available;
        _reason = std::move(reason);
        if (_changed) {
            _changed();
        }
    }
}

}  // namespace corvane::sharing
