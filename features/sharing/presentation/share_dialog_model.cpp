/*
 * Looks up a user by nickname, shares the dialog's items with them and takes access away again.
 * The three actions share one busy flag: each returns at once while it is set, sets it before its
 * request and clears it when the outcome arrives. Outcomes reach QML as the found line, the error
 * line or the toast. The access list has a path of its own: only the watch on outgoing shares
 * fills it, so sharing and revoking never edit its rows themselves.
 */
#include "features/sharing/presentation/share_dialog_model.h"

#include <QtGlobal>
#include <set>

#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "features/profiles/domain/user_nickname.h"
#include "features/sharing/presentation/future_outcome.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::sharing {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Whether the error is one the dialog shows; others go on to the application's error reporting.
bool shownInDialog(const std::exception_ptr& error) {
    // Rethrowing is how the type behind the pointer is tested. The error must not be null, which
    // std::rethrow_exception requires, so callers check it first.
    try {
        std::rethrow_exception(error);
    } catch (const AppException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

/// The dialog's asynchronous steps; each checks that the dialog is still open after every wait.
struct ShareDialogSteps {
    static QFuture<void> shareAll(ShareDialogModel* model, std::weak_ptr<bool> aliveParameter,
                                  std::shared_ptr<ShareRepository> sharesParameter,
                                  std::vector<std::string> idsParameter, ContentEntityType type,
                                  std::string nicknameParameter) {
        // The steps work on their own copies, so editing the nickname field during a run does not
        // change who receives the remaining items, and the repository stays alive even if the
        // dialog is gone.
        const std::weak_ptr<bool> alive = aliveParameter;
        const std::shared_ptr<ShareRepository> shares = sharesParameter;
        const std::vector<std::string> ids = idsParameter;
        const std::string nickname = nicknameParameter;
        std::exception_ptr failure;
        try {
            // One item at a time, each awaited before the next. With ids a, b, c and a refusal at
            // b, a stays shared and c is never sent.
            for (const std::string& id : ids) {
                QFuture<std::string> shared = shares->share(id, type, nickname);
                co_await awaitFuture(std::move(shared));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The loop itself does not look at the dialog: closing it midway lets the remaining items
        // go out, and only the reporting below is skipped. The model pointer may dangle until this
        // check has passed.
        if (!alive.lock()) {
            co_return;
        }
        model->setBusy(false);
        if (failure) {
            model->fail(failure);
            co_return;
        }
        // Clears the found line and the error too. After a failure the nickname stays in the
        // field, and sharing again starts over from the first id.
        model->setNickname({});
        Q_EMIT model->toast(fromUtf8(l10n::LocalizationsBase::of(model->_texts).sharingSharedToast()));
    }
};

std::vector<std::string> uniqueShareIds(const std::string& entityId,
                                        const std::vector<std::string>& entityIds) {
    // The main id is seeded into both containers, so it comes first and its repeats are dropped.
    // For "a" with {"b", "a", "b", "c"} the result is a, b, c; for "a" with an empty list it is
    // just a, which makes the dialog a single-item one.
    std::vector<std::string> ids{entityId};
    std::set<std::string> seen{entityId};
    for (const std::string& id : entityIds) {
        if (seen.insert(id).second) {
            ids.push_back(id);
        }
    }
    return ids;
}

int ShareAccessListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ShareAccessListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ShareIdRole:
            return fromUtf8(row.shareId);
        case TitleRole:
            return fromUtf8(row.title);
        case SubtitleRole:
            return fromUtf8(row.subtitle);
        default:
            return {};
    }
}

QHash<int, QByteArray> ShareAccessListModel::roleNames() const {
    return {{ShareIdRole, "shareId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}

void ShareAccessListModel::setRows(std::vector<Row> rows) {
    // An emission with the same rows in the same order stops here, since a model reset makes
    // attached views rebuild their delegates.
    if (rows == _rows) {
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    // Sent after each reset, even when only texts changed and the number of rows is the same.
    Q_EMIT countChanged();
}

ShareDialogModel::ShareDialogModel(Ports ports, std::vector<std::string> ids, ContentEntityType type,
                                   const LocalizationScope& texts, QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _ids(std::move(ids)), _type(type), _texts(texts) {
    // Only a single item has an access list. With several ids, or none, nothing is watched and the
    // list stays empty; the check also keeps front() off an empty vector.
    if (bulk() || _ids.empty()) {
        return;
    }
    _outgoing = _ports.shares->watchOutgoing(_ids.front(), _type)
                    .listen([this](const std::vector<SharedContent>& list) {
                        // Looked up on each emission, so the rows use the texts current at that
                        // moment.
                        const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
                        std::vector<ShareAccessListModel::Row> rows;
                        for (const SharedContent& entry : list) {
                            // An entry without a profile gets general wording but keeps its share
                            // id, so it can be revoked like the others.
                            rows.push_back(
                                entry.profile
                                    ? ShareAccessListModel::Row{entry.shareId, entry.profile->label(),
                                                                UserNickname::format(entry.profile->nickname)}
                                    : ShareAccessListModel::Row{entry.shareId, std::string(l.sharingMember()),
                                                                std::string(l.sharingHasAccess())});
                        }
                        _access.setRows(std::move(rows));
                    });
}

void ShareDialogModel::setNickname(const QString& nickname) {
    if (nickname != _nickname) {
        _nickname = nickname;
        Q_EMIT nicknameChanged();
    }
    // Runs even when the text is unchanged, so a finished share also removes an old result.
    setFound({});
    setError({});
}

void ShareDialogModel::setFound(const QString& found) {
    if (found != _found) {
        _found = found;
        Q_EMIT foundChanged();
    }
}

void ShareDialogModel::setError(const QString& error) {
    if (error != _error) {
        _error = error;
        Q_EMIT errorChanged();
    }
}

void ShareDialogModel::setBusy(bool busy) {
    if (busy != _busy) {
        _busy = busy;
        Q_EMIT busyChanged();
    }
}

void ShareDialogModel::fail(const std::exception_ptr& error) {
    if (shownInDialog(error)) {
        setError(fromUtf8(CatalogLabels::uiError(l10n::LocalizationsBase::of(_texts), error)));
    } else {
        qWarning("Sharing failed: %s", describeError(error).c_str());
    }
}

void ShareDialogModel::find() {
    if (_busy) {
        return;
    }
    setBusy(true);
    setError({});
    std::weak_ptr<bool> alive = _alive;
    QFuture<std::optional<PublicProfile>> found;
    // A throw from the call itself is turned into a failed future. It then takes the same path as
    // a later failure, which clears the busy flag; otherwise the flag would stay set and block
    // every action.
    try {
        found = _ports.profiles->lookupByNickname(_nickname.toStdString());
    } catch (...) {
        found = QtFuture::makeExceptionalFuture<std::optional<PublicProfile>>(std::current_exception());
    }
    outcomeOf(found).then(this, [this, alive, found](const std::exception_ptr& error) {
        if (!alive.lock()) {
            return;
        }
        setBusy(false);
        // Must come before result(), which would rethrow the failure.
        if (error) {
            fail(error);
            return;
        }
        const std::optional<PublicProfile> profile = found.result();
        const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
        // Finding nobody is a normal result, not an exception. One of the two lines is filled and
        // the other emptied, so they never contradict each other.
        setFound(profile ? fromUtf8(profile->label() + " · " + UserNickname::format(profile->nickname))
                         : QString());
        setError(profile ? QString() : fromUtf8(l.shareErrorNoUser()));
    });
}

void ShareDialogModel::share() {
    if (_busy) {
        return;
    }
    // Sends the nickname as it stands in the field; a find beforehand is not required.
    setBusy(true);
    setError({});
    (void)ShareDialogSteps::shareAll(this, _alive, _ports.shares, _ids, _type, _nickname.toStdString());
}

void ShareDialogModel::revoke(const QString& shareId) {
    if (_busy) {
        return;
    }
    setBusy(true);
    std::weak_ptr<bool> alive = _alive;
    outcomeOf(_ports.shares->revoke(shareId.toStdString()))
        .then(this, [this, alive](const std::exception_ptr& error) {
            if (!alive.lock()) {
                return;
            }
            setBusy(false);
            if (error) {
                fail(error);
            }
        });
}

}  // namespace corvane::sharing

#include "moc_share_dialog_model.cpp"
