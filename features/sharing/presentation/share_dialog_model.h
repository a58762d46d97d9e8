#pragma once

// The share dialog: one or more tactics, or one match, shared with a user found by nickname; for a
// single item the people who have access, each with "Remove access".
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/profiles/data/profile_repository.h"
#include "features/sharing/data/share_repository.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::sharing {

/// The item id followed by the others, later repeats dropped.
std::vector<std::string> uniqueShareIds(const std::string& entityId,
                                        const std::vector<std::string>& entityIds);

/// Who has access: `shareId`, `title` and `subtitle` roles.
class ShareAccessListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ShareIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole };
    struct Row {
        std::string shareId;
        std::string title;
        std::string subtitle;
        bool operator==(const Row&) const = default;
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    void setRows(std::vector<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> _rows;
};

class ShareDialogModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShareDialogModel)
    QML_UNCREATABLE("Made by SharingScreens")
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString found READ found NOTIFY foundChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool bulk READ bulk CONSTANT)
    Q_PROPERTY(corvane::sharing::ShareAccessListModel* access READ access CONSTANT)

public:
    struct Ports {
        std::shared_ptr<ShareRepository> shares;
        std::shared_ptr<ProfileRepository> profiles;
    };

    ShareDialogModel(Ports ports, std::vector<std::string> ids, ContentEntityType type,
                     const LocalizationScope& texts, QObject* parent = nullptr);

    QString nickname() const { return _nickname; }
    /// Every change clears the found line and the error.
    void setNickname(const QString& nickname);
    QString found() const { return _found; }
    QString error() const { return _error; }
    bool busy() const { return _busy; }
    bool bulk() const { return _ids.size() > 1; }
    ShareAccessListModel* access() { return &_access; }
    const std::vector<std::string>& ids() const { return _ids; }

    Q_INVOKABLE void find();
    /// Shares every item in order; the first refusal stops, and the items before it stay shared.
    Q_INVOKABLE void share();
    Q_INVOKABLE void revoke(const QString& shareId);

Q_SIGNALS:
    void nicknameChanged();
    void foundChanged();
    void errorChanged();
    void busyChanged();
    /// The short "Shared" toast.
    void toast(const QString& message);

private:
    friend struct ShareDialogSteps;
    void setFound(const QString& found);
    void setError(const QString& error);
    void setBusy(bool busy);
    void fail(const std::exception_ptr& error);

    Ports _ports;
    std::vector<std::string> _ids;
    ContentEntityType _type;
    const LocalizationScope& _texts;
    QString _nickname;
    QString _found;
    QString _error;
    bool _busy = false;
    ShareAccessListModel _access;
    Subscription _outgoing;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::sharing
