/*
 * Keeps a flag and a reason text in step with the online condition and calls back when either
 * differs from what was last told. follow() subscribes and reads the condition, and settle()
 * compares and stores it. A change notice does not read at once but queues the next follow() on
 * the application's event loop.
 */
#include "features/sharing/presentation/cloud_features_watch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/presentation/workspace_controls.h"
#include "shared/l10n/app_catalog.h"

namespace corvane::sharing {

CloudFeaturesWatch::CloudFeaturesWatch(ProviderContainer& container,
                                       std::function<const AppLocalizations&()> texts,
                                       std::function<void()> changed)
    : _container(container), _texts(std::move(texts)), _changed(std::move(changed)) {
    // Runs settle() already here, so `changed` must be callable before the constructor returns.
    follow();
}

CloudFeaturesWatch::CloudFeaturesWatch(ProviderContainer& container, const LocalizationScope& texts,
                                       std::function<void()> changed)
    : CloudFeaturesWatch(
          container, [&texts]() -> const AppLocalizations& { return l10n::LocalizationsBase::of(texts); },
          std::move(changed)) {
    if (const auto* catalog = dynamic_cast<const AppCatalog*>(&texts)) {
        // Passes the last known condition again, so a language change renews the text alone.
        _language = QObject::connect(catalog, &AppCatalog::stringsChanged, [this] { settle(_available); });
    }
}

CloudFeaturesWatch::~CloudFeaturesWatch() {
    // The connection has no receiver object, so Qt would not drop it with this watch.
    QObject::disconnect(_language);
    *_alive = false;
}

void CloudFeaturesWatch::follow() {
    // Old subscriptions go first, or they would pile up with each pass.
    _subscriptions.clear();
    std::weak_ptr<bool> alive = _alive;
    const bool available = OnlineFeatures::watch(_container, _subscriptions, [this, alive] {
        // Told inside the session's or the connectivity's own change: read them again afterwards.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive] {
                // The queued call belongs to the application object and can outlive this watch,
                // hence the check before `this` is touched.
                if (auto held = alive.lock(); held && *held) {
                    follow();
                }
            },
            Qt::QueuedConnection);
    });
    settle(available);
}

void CloudFeaturesWatch::settle(bool available) {
    std::string reason;
    if (!available) {
        reason = WorkspaceControls::onlineReason(
            _texts(), OnlineFeatureRules::unavailableMessageKey(_container.read(sessionProvider)->state()));
    }
    if (available != _available || reason != _reason) {
        // Stored before the callback, so the getters already give the new values inside it.
        _available = available;
        _reason = std::move(reason);
        if (_changed) {
            _changed();
        }
    }
}

}  // namespace corvane::sharing
