#pragma once

// The comments sheet of a tactic or match: the thread oldest first and, for those who may comment,
// the composer. Opening it marks the thread read and pulls it; it runs no timer.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "features/sharing/data/comment_repository.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::sharing {

/// The thread: `commentId`, `author` and `body` roles.
class CommentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, AuthorRole, BodyRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    void setComments(std::vector<ContentComment> comments);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<ContentComment> _rows;
};

class CommentsPanelModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommentsPanelModel)
    QML_UNCREATABLE("Made by SharingScreens")
    Q_PROPERTY(corvane::sharing::CommentListModel* comments READ comments CONSTANT)
    Q_PROPERTY(bool canComment READ canComment CONSTANT)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY bodyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    CommentsPanelModel(std::shared_ptr<CommentRepository> repository, std::string entityId,
                       ContentEntityType type, bool canComment, const LocalizationScope& texts,
                       QObject* parent = nullptr);

    CommentListModel* comments() { return &_comments; }
    bool canComment() const { return _canComment; }
    QString body() const { return _body; }
    void setBody(const QString& body);
    QString error() const { return _error; }
    bool sending() const { return _sending; }
    int maxLength() const;

    /// Validates, then sends; the field clears once the backend accepted the comment.
    Q_INVOKABLE void send();

Q_SIGNALS:
    void bodyChanged();
    void errorChanged();
    void sendingChanged();

private:
    void setError(const QString& error);
    void setSending(bool sending);

    std::shared_ptr<CommentRepository> _repository;
    std::string _entityId;
    ContentEntityType _type;
    bool _canComment;
    const LocalizationScope& _texts;
    CommentListModel _comments;
    QString _body;
    QString _error;
    bool _sending = false;
    Subscription _thread;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::sharing
