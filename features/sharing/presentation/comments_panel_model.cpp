/*
 * Backs a comment thread's list and its composer. The constructor requests the read mark and the
 * pull, then listens to the repository's thread, and each value it gets replaces the list's rows
 * as a whole. send() checks the text, raises the sending flag and hands the text to the
 * repository; its continuation lowers the flag and then clears the body or deals with the failure.
 * A sent comment is not added to the rows here, so it appears through the thread's stream.
 */
#include "features/sharing/presentation/comments_panel_model.h"

#include <QtGlobal>

#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "features/sharing/domain/content_comments.h"
#include "features/sharing/presentation/future_outcome.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::sharing {

namespace {

QString utf8Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

int CommentListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: rows exist under the invalid root index and none below a row.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant CommentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const ContentComment& comment = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return utf8Text(comment.id);
        case AuthorRole:
            return utf8Text(comment.authorLabel());
        case BodyRole:
            return utf8Text(comment.body);
        default:
            return {};
    }
}

QHash<int, QByteArray> CommentListModel::roleNames() const {
    return {{IdRole, "commentId"}, {AuthorRole, "author"}, {BodyRole, "body"}};
}

void CommentListModel::setComments(std::vector<ContentComment> comments) {
    // The swap has to stay between the two reset calls, since views drop their indexes at the
    // first and read the rows anew after the second.
    beginResetModel();
    _rows = std::move(comments);
    endResetModel();
    Q_EMIT countChanged();
}

CommentsPanelModel::CommentsPanelModel(std::shared_ptr<CommentRepository> repository, std::string entityId,
                                       ContentEntityType type, bool canComment,
                                       const LocalizationScope& texts, QObject* parent)
    : QObject(parent)
    , _repository(std::move(repository))
    , _entityId(std::move(entityId))
    , _type(type)
    , _canComment(canComment)
    , _texts(texts) {
    // Opening marks the thread read (on the device at once) and pulls it; both fail quietly.
    outcomeOf(_repository->markRead(_entityId, _type)).then([](const std::exception_ptr& error) {
        if (error) {
            qWarning("Marking the thread read failed: %s", describeError(error).c_str());
        }
    });
    (void)outcomeOf(_repository->pullThread(_entityId, _type));
    _thread =
        _repository->watchThread(_entityId, _type)
            .listen([this](const std::vector<ContentComment>& thread) { _comments.setComments(thread); },
                    // A thread that cannot be read shows as empty.
                    [this](const std::exception_ptr&) { _comments.setComments({}); });
}

int CommentsPanelModel::maxLength() const {
    return static_cast<int>(ContentCommentRules::kMaxLength);
}

void CommentsPanelModel::setBody(const QString& body) {
    // An unchanged text stops here, so a field bound both ways does not set off signals in a
    // circle.
    if (body != _body) {
        _body = body;
        Q_EMIT bodyChanged();
    }
}

void CommentsPanelModel::setError(const QString& error) {
    if (error != _error) {
        _error = error;
        Q_EMIT errorChanged();
    }
}

void CommentsPanelModel::setSending(bool sending) {
    if (sending != _sending) {
        _sending = sending;
        Q_EMIT sendingChanged();
    }
}

void CommentsPanelModel::send() {
    // The flag refuses a second call while the first is pending, which would otherwise add the
    // comment twice.
    if (_sending || !_canComment) {
        return;
    }
    const AppLocalizations& l = l10n::LocalizationsBase::of(_texts);
    // A value means refused. Its own message is not used; the catalog's text is shown, and the
    // body stays for correction.
    if (ContentCommentRules::validate(_body.toStdString())) {
        setError(QString::fromUtf8(l.errorInvalidComment().data(),
                                   static_cast<qsizetype>(l.errorInvalidComment().size())));
        return;
    }
    setSending(true);
    setError({});
    std::weak_ptr<bool> alive = _alive;
    // The text is copied at this moment, untrimmed, although the check measured it trimmed.
    outcomeOf(_repository->addComment(_body.toStdString(), _entityId, _type))
        .then(this, [this, alive](const std::exception_ptr& error) {
            if (!alive.lock()) {
                return;
            }
            // Lowered for success and failure alike, or the composer would stay locked.
            setSending(false);
            if (!error) {
                setBody({});
                return;
            }
            try {
                // Rethrown to tell the failure by its type: an AppException has a text for the
                // user, others go to the log.
                std::rethrow_exception(error);
            } catch (const AppException& refused) {
                setError(utf8Text(CatalogLabels::uiError(l10n::LocalizationsBase::of(_texts), refused)));
            } catch (...) {
                // Offline: no text under the field; the failure is only logged, never thrown past the slot.
                qWarning("Sending a comment failed: %s", describeError(error).c_str());
            }
        });
}

}  // namespace corvane::sharing

#include "moc_comments_panel_model.cpp"
