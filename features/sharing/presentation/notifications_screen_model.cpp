/*
 * Turns the user's inbox and the local data about its items into list tiles, the detail of one
 * selected notification and the actions on it, and feeds the badge of a bell. Each stream stores
 * its latest value in a member and calls refresh(), which builds the tiles anew from these
 * members. The streams may deliver in any order, so a tile can be built before its item is known
 * and is corrected by a later pass. The selection is kept as an id and looked up on each use. The
 * actions go to the repositories and leave the inbox copy as it is.
 */
#include "features/sharing/presentation/notifications_screen_model.h"

#include <QtGlobal>

#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "features/sharing/domain/content_comments.h"
#include "features/sharing/presentation/future_outcome.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::sharing {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The fixed labels of the two play types; any other stored value shows as it is.
std::string notifiedPlayTypeLabel(const std::string& playType) {
    return playType == "attack" ? "Attack" : playType == "defense" ? "Defense" : playType;
}

/// Screen actions swallow their failures: the screen shows what the local inbox holds.
void quietly(QFuture<void> future, const char* what) {
    // `what` is kept as a bare pointer until the future ends, so callers have to pass a string
    // literal or other text that lives as long.
    outcomeOf(std::move(future)).then([what](const std::exception_ptr& error) {
        if (error) {
            qWarning("%s failed: %s", what, describeError(error).c_str());
        }
    });
}

}  // namespace

namespace detail_notifications_model {

NotificationCrest crestOf(const std::optional<NotifiedTeam>& team) {
    NotificationCrest crest;
    // Without a team the crest keeps its defaults, and `stored` is not set.
    if (!team) {
        return crest;
    }
    crest.stored = true;
    crest.name = qs(team->name);
    crest.logo = teams::teamImageSource(team->localLogoPath, team->logoPath);
    crest.initials = qs(teams::TeamLibrary::initials(team->name));
    crest.kitColor =
        QStringLiteral("#") + qs(teams::KitPalette::hexRgb(teams::KitPalette::fromStored(team->kitColor)));
    return crest;
}

}  // namespace detail_notifications_model

std::vector<ContentNotification> visibleNotifications(const std::vector<ContentNotification>& inbox,
                                                      bool unreadOnly) {
    if (!unreadOnly) {
        return inbox;
    }
    std::vector<ContentNotification> unread;
    for (const ContentNotification& notification : inbox) {
        // Unread means there is no read time. The order of the inbox is kept.
        if (!notification.readAt) {
            unread.push_back(notification);
        }
    }
    return unread;
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const NotificationTile& tile = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return qs(tile.id);
        case CommentRole:
            return tile.comment;
        case HeadlineRole:
            return qs(tile.headline);
        case SubtitleRole:
            // A missing subtitle becomes an empty string, so the role's type stays the same for
            // each row.
            return tile.subtitle ? qs(*tile.subtitle) : QString();
        case AgeRole:
            return qs(tile.age);
        case UnreadRole:
            return tile.unread;
        case SelectedRole:
            // Selection is not part of a tile but compared here, and it is false for all rows
            // while nothing is selected.
            return _selected && *_selected == tile.id;
        default:
            return {};
    }
}

QHash<int, QByteArray> NotificationListModel::roleNames() const {
    return {{IdRole, "notificationId"}, {CommentRole, "comment"}, {HeadlineRole, "headline"},
            {SubtitleRole, "subtitle"}, {AgeRole, "age"},         {UnreadRole, "unread"},
            {SelectedRole, "selected"}};
}

void NotificationListModel::setRows(std::vector<NotificationTile> rows,
                                    const std::optional<std::string>& selectedId) {
    // Both differences are taken before the old rows and the old selection are overwritten below.
    const bool countChanges = rows.size() != _rows.size();
    const bool selectionChanges = selectedId != _selected;
    // Set before the rows change, because views may read SelectedRole while they handle the row
    // signals.
    _selected = selectedId;
    applyRows(_rows, std::move(rows), [](const NotificationTile& row) { return row.id; });
    // A tile does not carry the selection, so comparing tiles cannot reveal that it moved; the
    // role is announced for the whole range instead. With no rows, count() - 1 would be -1 and
    // give no valid index.
    if (selectionChanges && !_rows.empty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1), {SelectedRole});
    }
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

NotificationsScreenModel::NotificationsScreenModel(Ports ports, const LocalizationScope& texts,
                                                   QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _texts(texts) {
    // Opening the screen pulls the inbox; the streams below show what arrives.
    quietly(_ports.notifications->pullInbox(), "Pulling the notifications");
    // The tiles are rebuilt before inboxChanged, so a listener finds list and inbox in agreement.
    // When reading fails, the last inbox stays on screen.
    _subscriptions.push_back(_ports.notifications->watchInbox().listen(
        [this](const std::vector<ContentNotification>& inbox) {
            _inbox = inbox;
            refresh();
            Q_EMIT inboxChanged();
        },
        [](const std::exception_ptr& error) {
            qWarning("Reading the inbox failed: %s", describeError(error).c_str());
        }));
    // Without a user id no items are watched. `_items` then stays empty, and titles come from the
    // fallbacks.
    if (const auto& userId = _ports.shares->userId()) {
        _subscriptions.push_back(
            watchNotifiedItems(_ports.database, *userId).listen([this](const NotifiedItems& items) {
                _items = items;
                refresh();
            }));
    }
    // The handlers below copy this helper, since they run after the constructor's locals are gone.
    const auto idsOf = [](const auto& rows) {
        std::set<std::string> ids;
        for (const auto& row : rows) {
            ids.insert(row.id);
        }
        return ids;
    };
    _subscriptions.push_back(
        _ports.shares->watchInboxTactics().listen([this, idsOf](const std::vector<db::Tactic>& rows) {
            _sharedTactics = idsOf(rows);
            refresh();
        }));
    _subscriptions.push_back(
        _ports.shares->watchInboxMatches().listen([this, idsOf](const std::vector<db::Matche>& rows) {
            _sharedMatches = idsOf(rows);
            refresh();
        }));
}

void NotificationsScreenModel::setUnreadOnly(bool unreadOnly) {
    if (unreadOnly == _unreadOnly) {
        return;
    }
    _unreadOnly = unreadOnly;
    // Rebuilt before the signal, so that list and selection already follow the new filter when
    // listeners react.
    refresh();
    Q_EMIT filterChanged();
}

int NotificationsScreenModel::unreadCount() const {
    // Counts over the whole inbox, whichever filter is set.
    return static_cast<int>(
        std::count_if(_inbox.begin(), _inbox.end(), [](const ContentNotification& n) { return !n.readAt; }));
}

QString NotificationsScreenModel::listEmptyText() const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    return qs(_unreadOnly ? l.notificationsEmptyUnread() : l.notificationsEmpty());
}

// The result points into `_inbox` and is valid until the next inbox value replaces it; code that
// goes on after that needs a copy.
const ContentNotification* NotificationsScreenModel::selected() const {
    if (!_selectedId) {
        return nullptr;
    }
    for (const ContentNotification& notification : _inbox) {
        // Under the unread filter a read notification is not selected, yet its id is kept:
        // switching the filter off brings the selection back, as long as nothing else was
        // selected.
        if (notification.id == *_selectedId && (!_unreadOnly || !notification.readAt)) {
            return &notification;
        }
    }
    return nullptr;
}

bool NotificationsScreenModel::removed(const ContentNotification& notification) const {
    // The item's availability: any notification of the user about it with the backend's mark, or
    // its row deleted.
    bool marked = false;
    // The mark on one notification holds for its whole item: if a share and a comment concern the
    // same tactic and just the share has the mark, both are judged as marked.
    for (const ContentNotification& other : _inbox) {
        marked = marked || (other.entityType == notification.entityType &&
                            other.entityId == notification.entityId && other.targetRemovedAt);
    }
    const auto item = _items.find({notification.entityType, notification.entityId});
    // An item without an entry is treated like one whose row is not stored.
    const ContentPresence presence = item == _items.end() ? ContentPresence::missing : item->second.presence;
    return notification.isRemovedGiven(availabilityOf(marked, presence));
}

NotificationTile NotificationsScreenModel::tileOf(const ContentNotification& notification) const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    const std::string actor = notification.actorLabel();
    const bool match = notification.entityType == ContentEntityType::match;
    NotificationTile tile;
    tile.id = notification.id;
    tile.comment = notification.kind == ContentNotificationKind::comment;
    // The kind is tested first, so a comment gets the same headline for a match and for a tactic.
    tile.headline = tile.comment ? l.notificationsCommentBody(actor)
                    : match      ? l.notificationsShareMatchBody(actor)
                                 : l.notificationsShareTacticBody(actor);
    // Removal wins over a known title. If the item is not known or has no title, the subtitle
    // stays unset.
    if (removed(notification)) {
        tile.subtitle = std::string(l.notificationsTargetRemovedShort());
    } else if (const auto item = _items.find({notification.entityType, notification.entityId});
               item != _items.end()) {
        tile.subtitle = item->second.title;
    }
    // The age is fixed as text here and moves on with the next refresh(), not by itself.
    tile.age = CatalogLabels::notificationAge(l, notification.createdAt, _ports.clock->now());
    tile.unread = !notification.readAt;
    return tile;
}

void NotificationsScreenModel::refresh() {
    std::vector<NotificationTile> tiles;
    for (const ContentNotification& notification : visibleNotifications(_inbox, _unreadOnly)) {
        tiles.push_back(tileOf(notification));
    }
    const ContentNotification* current = selected();
    // The list gets the id of the visible selection and not `_selectedId`, which may name a
    // notification that the filter hides or the inbox no longer holds.
    _list.setRows(std::move(tiles), current ? std::optional(current->id) : std::nullopt);
    // Sent on each pass, even for the same id, because detail() also depends on the items and the
    // shared ids, which may have changed.
    Q_EMIT selectionChanged();
}

// Worked out anew from the members at each call. With nothing selected the result has its
// defaults.
NotificationDetail NotificationsScreenModel::detail() const {
    const ContentNotification* notification = selected();
    if (notification == nullptr) {
        return {};
    }
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    const bool match = notification->entityType == ContentEntityType::match;
    const bool comment = notification->kind == ContentNotificationKind::comment;
    NotificationDetail detail;
    detail.id = qs(notification->id);
    detail.entityId = qs(notification->entityId);
    detail.match = match;
    detail.kindLabel = qs(comment ? l.notificationsCommentKind()
                          : match ? l.notificationsSharedMatch()
                                  : l.notificationsSharedTactic())
                           .toUpper();
    const auto item = _items.find({notification->entityType, notification->entityId});
    // The title can be absent for a stored item too, as with a tactic whose name is blank, so both
    // are tested.
    if (item != _items.end() && item->second.title) {
        detail.title = qs(*item->second.title);
    } else {
        detail.title = qs(match ? l.notificationsUntitledMatch() : l.notificationsUntitledTactic());
    }
    detail.sharedBy = qs(l.sharingSharedBy(notification->actorLabel()));
    detail.initials = notification->actor ? qs(notification->actor->initials()) : QStringLiteral("?");
    detail.removed = removed(*notification);
    detail.removedNotice =
        qs(match ? l.notificationsTargetRemovedMatch() : l.notificationsTargetRemovedTactic());
    // Needs presence `present`: a deleted item has an entry and perhaps a title, but does not
    // count as stored. When true, `item` may be dereferenced, and the branches below rely on that.
    const bool stored = item != _items.end() && item->second.presence == ContentPresence::present;
    // The order decides: removed comes before the type. A match that is not stored still gives
    // "match", with two default crests, while a tactic that is not stored gives "blank".
    if (detail.removed) {
        detail.preview = QStringLiteral("removed");
    } else if (match) {
        detail.preview = QStringLiteral("match");
        if (stored) {
            detail.homeCrest = detail_notifications_model::crestOf(item->second.home);
            detail.awayCrest = detail_notifications_model::crestOf(item->second.away);
        }
    } else {
        detail.preview = stored ? QStringLiteral("tactic") : QStringLiteral("blank");
    }
    const std::set<std::string>& shared = match ? _sharedMatches : _sharedTactics;
    // Access can be given up for a share, not for a comment, and just while the item is among
    // those shared with the user.
    detail.canRemoveAccess = notification->kind == ContentNotificationKind::share && !detail.removed &&
                             shared.contains(notification->entityId);
    detail.openLabel = qs(comment ? l.notificationsViewComment()
                          : match ? l.notificationsOpenMatch()
                                  : l.notificationsOpenTactic());
    // `stored` guards the dereference of `item`, which may be the end of the map.
    if (!match && !detail.removed && stored) {
        const NotifiedItem& tactic = item->second;
        detail.hasPills = true;
        detail.playType = qs(tactic.playType);
        detail.playTypeLabel = qs(notifiedPlayTypeLabel(tactic.playType));
        detail.playersLabel = qs(l.notificationsPlayersCount(tactic.playerCount));
        detail.editedLabel = tactic.updatedAt
                                 ? qs(CatalogLabels::matchEdited(l, *tactic.updatedAt, _ports.clock->now()))
                                 : QString();
    }
    return detail;
}

void NotificationsScreenModel::select(const QString& id) {
    // The id is not checked against the inbox. An unknown one makes selected() return null, but
    // marking it read is still requested.
    _selectedId = id.toStdString();
    refresh();
    quietly(_ports.notifications->markRead(*_selectedId), "Marking a notification read");
}

void NotificationsScreenModel::clearSelection() {
    _selectedId.reset();
    refresh();
}

void NotificationsScreenModel::dismiss() {
    const ContentNotification* notification = selected();
    if (notification == nullptr) {
        return;
    }
    // No pointer to the notification goes into the continuation, since the inbox may be replaced
    // before it runs.
    std::weak_ptr<bool> alive = _alive;
    outcomeOf(_ports.notifications->markRead(notification->id))
        .then(this, [this, alive](const std::exception_ptr& error) {
            if (error) {
                qWarning("Dismissing a notification failed: %s", describeError(error).c_str());
            }
            // The selection is cleared after a failure as well; the failure is merely logged.
            if (alive.lock()) {
                clearSelection();
            }
        });
}

void NotificationsScreenModel::open() {
    const ContentNotification* current = selected();
    if (current == nullptr) {
        return;
    }
    // Copied, because the pointer leads into `_inbox` and the calls below could bring a new inbox
    // value.
    const ContentNotification notification = *current;
    // Done before the removal test, so a notification about a removed item is marked read too.
    quietly(_ports.notifications->markRead(notification.id), "Marking a notification read");
    // A removed item is answered with a notice, and `openItem` is not called.
    if (removed(notification)) {
        const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
        Q_EMIT snackbar(qs(notification.entityType == ContentEntityType::match
                               ? l.notificationsTargetRemovedMatch()
                               : l.notificationsTargetRemovedTactic()));
        return;
    }
    if (_ports.openItem) {
        _ports.openItem(notification);
    }
}

void NotificationsScreenModel::removeAccess() {
    const ContentNotification* current = selected();
    // Tests the same condition the detail shows, so a call that comes after the access has gone
    // does nothing.
    if (current == nullptr || !detail().canRemoveAccess) {
        return;
    }
    // An unset `ensureOnline` lets the action pass; one that returns false ends it here.
    if (_ports.ensureOnline && !_ports.ensureOnline()) {
        return;
    }
    // Held by the continuation, so the repository lives until the second step has been started.
    const std::shared_ptr<ShareRepository> shares = _ports.shares;
    std::weak_ptr<bool> alive = _alive;
    // Kept beside its outcome, because outcomeOf() tells the failure and not the value. The
    // continuation runs once the future has finished, so result() does not have to wait there.
    QFuture<std::optional<std::string>> found = shares->inboxShareId(current->entityId, current->entityType);
    outcomeOf(found).then(this, [this, shares, alive, found](const std::exception_ptr& error) {
        if (error) {
            qWarning("Finding the share failed: %s", describeError(error).c_str());
            return;
        }
        const std::optional<std::string> shareId = found.result();
        // Without a share id there is nothing to revoke.
        if (!shareId || !alive.lock()) {
            return;
        }
        outcomeOf(shares->revoke(*shareId)).then(this, [this, alive](const std::exception_ptr& failure) {
            // Success is silent here; the failure's text is shown if the model still exists.
            if (failure && alive.lock()) {
                // The catalog's text of an AppException; other failures by their text.
                Q_EMIT snackbar(qs(CatalogLabels::uiError(l10n::LocalizationsBase::of(_texts), failure)));
            }
        });
    });
}

void NotificationsScreenModel::markAllRead() {
    quietly(_ports.notifications->markAllRead(), "Marking all read");
}

NotificationsBellModel::NotificationsBellModel(Stream<int> unread, std::function<void()> push,
                                               const LocalizationScope& texts, QObject* parent)
    : QObject(parent), _push(std::move(push)), _texts(texts) {
    _subscription = unread.listen([this](const int& count) {
        // A repeated count sends no signal, so badge and tooltip are not read again for nothing.
        if (count != _count) {
            _count = count;
            Q_EMIT countChanged();
        }
    });
}

QString NotificationsBellModel::badge() const {
    // The same cap as in a comment thread's badge: a count of 140 reads "99+", while the tooltip
    // gets the full number.
    return qs(UnreadComments::badgeLabel(_count));
}

QString NotificationsBellModel::tooltip() const {
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    // At zero the screen's title takes the place of a count.
    return _count == 0 ? qs(l.notificationsTitle()) : qs(l.notificationsUnreadCount(_count));
}

}  // namespace corvane::sharing

#include "moc_notifications_screen_model.cpp"
