#pragma once

// The sharing views for QML: the notifications screen as the "/notifications" route's screen, and
// the singleton `SharingScreens` that gives each shown dialog, sheet, screen and bell a view model
// of its own over the container's repositories.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "core/providers/provider_container.h"
#include "features/sharing/presentation/cloud_features_watch.h"
#include "features/sharing/presentation/comments_panel_model.h"
#include "features/sharing/presentation/notifications_screen_model.h"
#include "features/sharing/presentation/share_dialog_model.h"
#include "features/sharing/presentation/shared_sport_page_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/qml_engine/engine_singleton.h"

class QQmlEngine;

namespace corvane::sharing {

/// What the views need of the application around them.
struct SharingNavigation {
    std::function<void(const std::string& location)> go;
    std::function<void(const std::string& location)> push;
    /// The online-features check, which tells the user itself when it says no.
    std::function<bool()> ensureOnline;
    /// Offers to create a workspace of the sport (the workspace create sheet); true when one was
    /// made. None: no workspace can be created from here.
    std::function<QFuture<bool>(ContentEntityType type, const std::string& sportId)> askForWorkspace{};
};

/// The QML singleton `SharingScreens` of "Corvane.Sharing".
class SharingScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SharingScreens)
    QML_SINGLETON
    /// Cloud features may be used now (`OnlineFeatures::watch`); the remote controls follow it.
    Q_PROPERTY(bool cloudAvailable READ cloudAvailable NOTIFY cloudChanged)
    /// Why they may not, for the controls' tooltip or line; empty while they may.
    Q_PROPERTY(QString cloudReason READ cloudReason NOTIFY cloudChanged)

public:
    static constexpr const char* kNotificationsScreen =
        "qrc:/corvane/qml/Corvane/Sharing/NotificationsScreen.qml";

    SharingScreens(ProviderContainer& container, const LocalizationScope& texts, SharingNavigation navigation,
                   QObject* parent = nullptr);
    static SharingScreens* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<SharingScreens>(engine);
    }

    /// Each a fresh model owned by the QML that asked, but the notifications screen's, which ends with
    /// `screen`, the item that asked (`ownedByScreen`). `type` is "tactic" or "match".
    Q_INVOKABLE corvane::sharing::NotificationsScreenModel* notificationsScreen(QObject* screen = nullptr);
    Q_INVOKABLE corvane::sharing::NotificationsBellModel* bell();
    Q_INVOKABLE corvane::sharing::ShareDialogModel* shareDialog(const QString& entityId, const QString& type,
                                                                const QStringList& entityIds = {});
    Q_INVOKABLE corvane::sharing::CommentsPanelModel* commentsPanel(const QString& entityId,
                                                                    const QString& type, bool canComment);
    /// The shared-sport page's state for an item of that sport.
    Q_INVOKABLE corvane::sharing::SharedSportPageModel* sportWorkspacePage(const QString& sportId);
    /// The "Shared by" caption of a sharer; "Member" without a profile.
    Q_INVOKABLE QString sharedByLine(const QString& displayName, const QString& nickname) const;
    Q_INVOKABLE QString initials(const QString& displayName, const QString& nickname) const;
    /// "Create a <sport> workspace" and the message for a tactic or a match of that sport.
    Q_INVOKABLE QString sportWorkspaceTitle(const QString& sportId) const;
    Q_INVOKABLE QString sportWorkspaceMessage(const QString& type, const QString& sportId) const;
    /// The kit icon of the sport's ball: futsal's outlined, a soccer ball for any id without its own.
    Q_INVOKABLE static QString sportIcon(const QString& sportId);
    /// Whether a workspace can be created from here (the create sheet is provided).
    Q_INVOKABLE bool canCreateWorkspace() const { return static_cast<bool>(_navigation.askForWorkspace); }
    /// Opens the create sheet with the sport locked; `created` is emitted when a workspace was made.
    Q_INVOKABLE void createWorkspace(const QString& type, const QString& sportId);

    bool cloudAvailable() const { return _cloud->available(); }
    QString cloudReason() const { return QString::fromStdString(_cloud->reason()); }

    /// The answer of the dialog of `sportWorkspaceDialogAsked`: whether a workspace was created.
    Q_INVOKABLE void answerSportWorkspaceDialog(bool created);

Q_SIGNALS:
    void cloudChanged();
    void workspaceCreated(const QString& sportId);
    /// Asks a shown screen for the dialog that offers a workspace of the sport (`type` is "tactic"
    /// or "match"); it answers through `answerSportWorkspaceDialog`.
    void sportWorkspaceDialogAsked(const QString& type, const QString& sportId);

public:
    /// Opens a notified item: its own workspace or one of its sport made active, then the route.
    void openNotified(const ContentNotification& notification);
    /// The dialog that offers a workspace of the sport: true when one was created from it. Without
    /// a screen that shows it, the create sheet itself; a new ask answers the one before with false.
    QFuture<bool> askSportWorkspace(ContentEntityType type, const std::string& sportId);

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    SharingNavigation _navigation;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<QPromise<bool>> _pendingDialog;
    std::unique_ptr<CloudFeaturesWatch> _cloud;
};

/// Registers the module and puts `SharingScreens` into the engine; the object lives as long as the
/// engine. The app's router shows `SharingScreens::kNotificationsScreen` at "/notifications".
void installSharingScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           SharingNavigation navigation);

}  // namespace corvane::sharing
