#pragma once

// The notifications screen: the inbox with its unread filter and selection, each tile's texts, the
// selected notification's detail card and its actions, and the bell's count. Everything comes from
// the local inbox and the device's own item data.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/time/clock.h"
#include "features/sharing/data/content_notification_repository.h"
#include "features/sharing/data/share_repository.h"
#include "features/sharing/presentation/notification_items.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/widgets/keyed_list_model.h"

namespace corvane::sharing {

/// The visible list: the inbox, or its unread notifications with the filter on.
std::vector<ContentNotification> visibleNotifications(const std::vector<ContentNotification>& inbox,
                                                      bool unreadOnly);

/// One tile.
struct NotificationTile {
    std::string id;
    bool comment = false;
    std::string headline;
    /// None when there is nothing to add under the headline.
    std::optional<std::string> subtitle;
    std::string age;
    bool unread = false;
    bool operator==(const NotificationTile&) const = default;
};

/// Tiles of the visible notifications: `id`, `comment`, `headline`, `subtitle`, `age`, `unread` and
/// `selected` roles.
class NotificationListModel : public KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        CommentRole,
        HeadlineRole,
        SubtitleRole,
        AgeRole,
        UnreadRole,
        SelectedRole
    };
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }

    void setRows(std::vector<NotificationTile> rows, const std::optional<std::string>& selectedId);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<NotificationTile> _rows;
    std::optional<std::string> _selected;
};

/// One team's crest on a match card: a stored team's name, logo, initials and kit colour, else a shield.
struct NotificationCrest {
    Q_GADGET
    QML_VALUE_TYPE(notificationCrest)
    Q_PROPERTY(bool stored MEMBER stored)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString initials MEMBER initials)
    Q_PROPERTY(QString kitColor MEMBER kitColor)

public:
    bool stored = false;
    QString name;
    /// The local logo file when it exists, else the stored path; empty without a logo.
    QString logo;
    QString initials;
    /// "#RRGGBB".
    QString kitColor;
    bool operator==(const NotificationCrest&) const = default;
};

/// The selected notification's card.
struct NotificationDetail {
    Q_GADGET
    QML_VALUE_TYPE(notificationDetail)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString entityId MEMBER entityId)
    Q_PROPERTY(QString preview MEMBER preview)
    Q_PROPERTY(corvane::sharing::NotificationCrest homeCrest MEMBER homeCrest)
    Q_PROPERTY(corvane::sharing::NotificationCrest awayCrest MEMBER awayCrest)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString sharedBy MEMBER sharedBy)
    Q_PROPERTY(QString initials MEMBER initials)
    Q_PROPERTY(bool removed MEMBER removed)
    Q_PROPERTY(QString removedNotice MEMBER removedNotice)
    Q_PROPERTY(bool canRemoveAccess MEMBER canRemoveAccess)
    Q_PROPERTY(QString openLabel MEMBER openLabel)
    Q_PROPERTY(bool match MEMBER match)
    Q_PROPERTY(bool hasPills MEMBER hasPills)
    Q_PROPERTY(QString playType MEMBER playType)
    Q_PROPERTY(QString playTypeLabel MEMBER playTypeLabel)
    Q_PROPERTY(QString playersLabel MEMBER playersLabel)
    Q_PROPERTY(QString editedLabel MEMBER editedLabel)

public:
    QString id;
    QString entityId;
    /// What the preview panel shows: "removed", "tactic" (a stored tactic's board), "blank" (a
    /// tactic not stored) or "match" (the two crests).
    QString preview;
    NotificationCrest homeCrest;
    NotificationCrest awayCrest;
    QString kindLabel;
    QString title;
    QString sharedBy;
    QString initials;
    bool removed = false;
    QString removedNotice;
    bool canRemoveAccess = false;
    QString openLabel;
    bool match = false;
    /// A stored tactic that is not removed: its play type (as stored, and its label), its players
    /// and the age of its last edit.
    bool hasPills = false;
    QString playType;
    QString playTypeLabel;
    QString playersLabel;
    QString editedLabel;
    bool operator==(const NotificationDetail&) const = default;
};

class NotificationsScreenModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationsScreenModel)
    QML_UNCREATABLE("Made by SharingScreens")
    Q_PROPERTY(corvane::sharing::NotificationListModel* notifications READ notifications CONSTANT)
    Q_PROPERTY(bool unreadOnly READ unreadOnly WRITE setUnreadOnly NOTIFY filterChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY inboxChanged)
    Q_PROPERTY(bool inboxEmpty READ inboxEmpty NOTIFY inboxChanged)
    Q_PROPERTY(QString listEmptyText READ listEmptyText NOTIFY filterChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(corvane::sharing::NotificationDetail detail READ detail NOTIFY selectionChanged)

public:
    struct Ports {
        std::shared_ptr<ContentNotificationRepository> notifications;
        std::shared_ptr<ShareRepository> shares;
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Opens an available item (the sport switch and the navigation).
        std::function<void(const ContentNotification&)> openItem{};
        /// The online-features check, which tells the user itself when it says no.
        std::function<bool()> ensureOnline{};
    };

    NotificationsScreenModel(Ports ports, const LocalizationScope& texts, QObject* parent = nullptr);

    NotificationListModel* notifications() { return &_list; }
    bool unreadOnly() const { return _unreadOnly; }
    void setUnreadOnly(bool unreadOnly);
    int unreadCount() const;
    bool inboxEmpty() const { return _inbox.empty(); }
    QString listEmptyText() const;
    bool hasSelection() const { return selected() != nullptr; }
    NotificationDetail detail() const;

    /// Selects and marks read.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void open();
    Q_INVOKABLE void removeAccess();
    Q_INVOKABLE void markAllRead();

Q_SIGNALS:
    void filterChanged();
    void inboxChanged();
    void selectionChanged();
    void snackbar(const QString& message);

private:
    const ContentNotification* selected() const;
    bool removed(const ContentNotification& notification) const;
    NotificationTile tileOf(const ContentNotification& notification) const;
    void refresh();

    Ports _ports;
    const LocalizationScope& _texts;
    NotificationListModel _list;
    bool _unreadOnly = false;
    std::optional<std::string> _selectedId;
    std::vector<ContentNotification> _inbox;
    NotifiedItems _items;
    std::set<std::string> _sharedTactics;
    std::set<std::string> _sharedMatches;
    std::vector<Subscription> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The bell of the library headers: the unread count, its badge and tooltip.
class NotificationsBellModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationsBellModel)
    QML_UNCREATABLE("Made by SharingScreens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString badge READ badge NOTIFY countChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY countChanged)

public:
    NotificationsBellModel(Stream<int> unread, std::function<void()> push, const LocalizationScope& texts,
                           QObject* parent = nullptr);

    int count() const { return _count; }
    QString badge() const;
    QString tooltip() const;
    Q_INVOKABLE void press() const {
        if (_push) {
            _push();
        }
    }

Q_SIGNALS:
    void countChanged();

private:
    std::function<void()> _push;
    const LocalizationScope& _texts;
    int _count = 0;
    Subscription _subscription;
};

}  // namespace corvane::sharing
