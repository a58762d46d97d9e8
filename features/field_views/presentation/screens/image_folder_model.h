#pragma once

// The photo picker's folder for QML: the folders and the image files (of the picker's types) of
// one folder of this device, folders first, each group by name.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace corvane::field_views {

class ImageFolderModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageFolderModel)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(int count READ count NOTIFY folderChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, PathRole, IsFolderRole };

    explicit ImageFolderModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString folder() const { return _folder; }
    /// An absolute folder; one that does not exist lists nothing.
    void setFolder(const QString& folder);
    int count() const { return static_cast<int>(_entries.size()); }
    /// The folder above, when there is one.
    Q_INVOKABLE void up();

Q_SIGNALS:
    void folderChanged();

private:
    struct Entry {
        QString name;
        QString path;
        bool isFolder = false;
    };

    QString _folder;
    std::vector<Entry> _entries;
};

}  // namespace corvane::field_views
