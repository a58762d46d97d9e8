/*
 * Builds the models behind the sharing screens from the container's repositories, gives QML its
 * texts and icons, and opens notified items. Opening an item first reads where it is stored, then
 * hands over to the shared sport navigation, which can ask for a workspace. That question goes out
 * as a signal, and its answer comes back through a promise that QML settles. At most one such
 * question is open at a time.
 */
#include "features/sharing/presentation/sharing_screens.h"

#include <QMetaMethod>
#include <QPromise>
#include <QQmlEngine>
#include <QtGlobal>

#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/orientation/phone_orientation_lock.h"
#include "features/sharing/data/shared_sport_workspace.h"
#include "features/sharing/presentation/future_outcome.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/qml_engine/screen_model_owner.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Sharing();

namespace corvane::sharing {

namespace {

// Hands the model to the JavaScript garbage collector, which may delete it once QML holds no
// reference to it. This works only for objects without a parent, so the callers pass none; QML has
// to keep the result in a property for as long as it needs it.
template <typename T>
T* ownedByQml(T* model) {
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

ContentEntityType typeOf(const QString& type) {
    return entityTypeFromWire(type.toStdString());
}

PublicProfile profileOf(const QString& displayName, const QString& nickname) {
    // The id stays empty because only the label and the initials are taken from this profile. An
    // empty display name becomes none instead of an empty string.
    return {{},
            nickname.toStdString(),
            displayName.isEmpty() ? std::nullopt : std::optional(displayName.toStdString())};
}

QFuture<void> openItem(ProviderContainer* container, SharingNavigation navigation,
                       ContentNotification notification, std::weak_ptr<bool> alive) {
    const ContentNotification item = notification;
    const SharingNavigation nav = navigation;
    const std::weak_ptr<bool> mounted = alive;
    QFuture<ItemPlacement> read =
        readItemPlacement(container->read(appDatabaseProvider), {item.entityId, item.entityType});
    const ItemPlacement placement = co_await awaitFuture(std::move(read));
    // The read may outlast the screens object. Stopping here keeps a late result from navigating
    // or reading the container afterwards.
    if (!mounted.lock()) {
        co_return;
    }
    // An item without a known sport counts as belonging to the sport of the current workspace
    // access. A placement with "handball" gives "handball"; one without a sport, while the access
    // says "futsal", gives "futsal".
    const std::string sportId =
        placement.sportId.value_or(container->read(workspaceAccessProvider)->state().sportId());
    // The view carries the same liveness test, so the steps after this point can also tell when to
    // stop.
    SharedLocationView view{.mounted = [mounted] { return !mounted.expired(); },
                            .go = nav.go,
                            .askForWorkspace = nav.askForWorkspace};
    QFuture<void> opened = openSharedSportLocation(*container, view, item.entityType, item.location(),
                                                   sportId, placement.workspaceId);
    co_await awaitFuture(std::move(opened));
}

}  // namespace

SharingScreens::SharingScreens(ProviderContainer& container, const LocalizationScope& texts,
                               SharingNavigation navigation, QObject* parent)
    : QObject(parent), _container(container), _texts(texts), _navigation(std::move(navigation)) {
    _cloud = std::make_unique<CloudFeaturesWatch>(
        _container, _texts, [this] { Q_EMIT cloudChanged(); });
}

NotificationsScreenModel* SharingScreens::notificationsScreen(QObject* screen) {
    NotificationsScreenModel::Ports ports;
    ports.notifications = _container.read(contentNotificationRepositoryProvider);
    ports.shares = _container.read(shareRepositoryProvider);
    ports.database = _container.read(appDatabaseProvider);
    ports.ensureOnline = _navigation.ensureOnline;
    // Captures this object, so the callback must not be called once the object is gone.
    ports.openItem = [this](const ContentNotification& notification) {
        openNotified(notification);
    };
    return ownedByScreen(new NotificationsScreenModel(std::move(ports), _texts), screen);
}

NotificationsBellModel* SharingScreens::bell() {
    // The callback holds its own copy of the push function and does not depend on this object.
    // Without one, pressing the bell does nothing.
    auto push = _navigation.push;
    return ownedByQml(new NotificationsBellModel(
        _container.read(contentNotificationRepositoryProvider)->watchUnreadCount(),
        [push] {
            if (push) {
                push("/notifications");
            }
        },
        _texts));
}

ShareDialogModel* SharingScreens::shareDialog(const QString& entityId, const QString& type,
                                              const QStringList& entityIds) {
    // The main id may appear among the others. "a" with ["a"] is still a single item and gets its
    // access list, while "a" with ["a", "b"] becomes a bulk share of two.
    std::vector<std::string> others;
    for (const QString& id : entityIds) {
        others.push_back(id.toStdString());
    }
    return ownedByQml(new ShareDialogModel(
        {_container.read(shareRepositoryProvider), _container.read(profileRepositoryProvider)},
        uniqueShareIds(entityId.toStdString(), others), typeOf(type), _texts));
}

CommentsPanelModel* SharingScreens::commentsPanel(const QString& entityId, const QString& type,
                                                  bool canComment) {
    return ownedByQml(new CommentsPanelModel(_container.read(commentRepositoryProvider),
                                             entityId.toStdString(), typeOf(type), canComment, _texts));
}

SharedSportPageModel* SharingScreens::sportWorkspacePage(const QString& sportId) {
    // The switch callback captures the container rather than this object, so the container has to
    // outlive the page model.
    ProviderContainer* container = &_container;
    return ownedByQml(new SharedSportPageModel(
        _container.read(workspaceAccessProvider), sportId.toStdString(),
        [container](const std::string& sport) { return switchToSportWorkspace(*container, sport); }));
}

QString SharingScreens::sharedByLine(const QString& displayName, const QString& nickname) const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    // Names made only of spaces count as missing: "  " with an empty nickname gives the general
    // member wording instead of a blank name.
    const bool known = !displayName.trimmed().isEmpty() || !nickname.trimmed().isEmpty();
    return QString::fromStdString(
        l.sharingSharedBy(known ? profileOf(displayName, nickname).label() : std::string(l.sharingMember())));
}

QString SharingScreens::initials(const QString& displayName, const QString& nickname) const {
    return QString::fromStdString(profileOf(displayName, nickname).initials());
}

QString SharingScreens::sportWorkspaceTitle(const QString& sportId) const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    return QString::fromStdString(
        l.sharingNeedSportWorkspaceTitle(CatalogLabels::sport(l, sportId.toStdString())));
}

QString SharingScreens::sportWorkspaceMessage(const QString& type, const QString& sportId) const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    const std::string sport = CatalogLabels::sport(l, sportId.toStdString());
    return QString::fromStdString(typeOf(type) == ContentEntityType::match
                                      ? l.sharingNeedSportWorkspaceMatch(sport)
                                      : l.sharingNeedSportWorkspaceTactic(sport));
}

// Matches the exact id: "rugby" gives "sports-rugby", "futsal" has its own outlined icon, and any
// other id, an empty one included, falls back to "sports-soccer".
QString SharingScreens::sportIcon(const QString& sportId) {
    if (sportId == QLatin1String("futsal")) {
        return QStringLiteral("sports-soccer-outlined");
    }
    for (const char* ball : {"basketball", "handball", "rugby"}) {
        if (sportId == QLatin1String(ball)) {
            return QStringLiteral("sports-") + sportId;
        }
    }
    return QStringLiteral("sports-soccer");
}

void SharingScreens::createWorkspace(const QString& type, const QString& sportId) {
    if (!_navigation.askForWorkspace) {
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    QFuture<bool> asked = _navigation.askForWorkspace(typeOf(type), sportId.toStdString());
    // The future is captured as well, because the outcome carries only the error. Its result is
    // read only after the error is known to be null, and a declined request sends no signal.
    outcomeOf(asked).then(this, [this, alive, sportId, asked](const std::exception_ptr& error) {
        if (error) {
            qWarning("Creating a workspace failed: %s", describeError(error).c_str());
        } else if (asked.result() && alive.lock()) {
            Q_EMIT workspaceCreated(sportId);
        }
    });
}

void SharingScreens::openNotified(const ContentNotification& notification) {
    // An item of a sport without a workspace of the user's asks through the dialog first.
    SharingNavigation navigation = _navigation;
    // Only the local copy is changed. askSportWorkspace falls back to the function in _navigation,
    // so replacing that one would make it call itself without end. When there is no function, the
    // copy stays empty too.
    if (navigation.askForWorkspace) {
        navigation.askForWorkspace = [this](ContentEntityType type, const std::string& sportId) {
            return askSportWorkspace(type, sportId);
        };
    }
    // The singleton lives as long as the engine: the navigation happens unless the app closes.
    outcomeOf(openItem(&_container, std::move(navigation), notification, _alive))
        .then([](const std::exception_ptr& error) {
            if (error) {
                qWarning("Opening a notified item failed: %s", describeError(error).c_str());
            }
        });
}

QFuture<bool> SharingScreens::askSportWorkspace(ContentEntityType type, const std::string& sportId) {
    // Settles an earlier question as declined, so its waiting caller can finish before its promise
    // is replaced.
    answerSportWorkspaceDialog(false);
    // With no dialog listening, nobody would ever answer and the future would stay open. The
    // navigation's own function is asked instead, or the answer is no when there is none.
    if (!isSignalConnected(QMetaMethod::fromSignal(&SharingScreens::sportWorkspaceDialogAsked))) {
        return _navigation.askForWorkspace ? _navigation.askForWorkspace(type, sportId)
                                           : QtFuture::makeReadyFuture(false);
    }
    _pendingDialog = std::make_shared<QPromise<bool>>();
    _pendingDialog->start();
    // Taken before the signal, because a handler may answer during the emit, which empties
    // _pendingDialog. The local future still delivers that answer.
    QFuture<bool> answered = _pendingDialog->future();
    Q_EMIT sportWorkspaceDialogAsked(QString::fromStdString(wireName(type)), QString::fromStdString(sportId));
    return answered;
}

void SharingScreens::answerSportWorkspaceDialog(bool created) {
    // The member is emptied before the promise is settled, so a continuation that asks a new
    // question at once does not find the old promise. A second answer to the same question finds
    // nothing and has no effect: after true, a later false is ignored.
    if (auto pending = std::exchange(_pendingDialog, nullptr)) {
        pending->addResult(created);
        pending->finish();
    }
}

void installSharingScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           SharingNavigation navigation) {
    registerOrientationQmlTypes();  // its pages keep a phone sideways
    // The static runs the type registration once per process, even when more than one engine is
    // set up.
    static const bool registered = [] {
        qml_register_types_Corvane_Sharing();
        return true;
    }();
    (void)registered;
    // The engine is the parent, so the screens object is destroyed with it.
    provideEngineSingleton(engine, new SharingScreens(container, texts, std::move(navigation), &engine));
}

}  // namespace corvane::sharing

#include "moc_sharing_screens.cpp"
