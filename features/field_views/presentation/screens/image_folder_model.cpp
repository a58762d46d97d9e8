/*
 * Serves one folder as a Qt list model and rebuilds the whole list whenever the folder changes.
 * The constructor and up both go through setFolder, the one place that writes the path and the
 * entries, so the two stay in step; the row queries only read them.
 */
#include "image_folder_model.h"

#include <QDir>

#include "features/field_views/presentation/image_picker.h"

namespace corvane::field_views {

ImageFolderModel::ImageFolderModel(QObject* parent) : QAbstractListModel(parent) {
    setFolder(QDir::homePath());
}

int ImageFolderModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no rows below a row, so a valid parent gives 0.
    return parent.isValid() ? 0 : count();
}

QVariant ImageFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Entry& entry = _entries[static_cast<std::size_t>(index.row())];
    switch (role) {
        case NameRole:
            return entry.name;
        case PathRole:
            return entry.path;
        case IsFolderRole:
            return entry.isFolder;
        default:
            return {};
    }
}

QHash<int, QByteArray> ImageFolderModel::roleNames() const {
    return {{NameRole, "name"}, {PathRole, "path"}, {IsFolderRole, "isFolder"}};
}

void ImageFolderModel::setFolder(const QString& folder) {
    // Cleaning comes before the comparison, so "/a/b/../c" and "/a/c" count as the same folder,
    // and naming the current one again neither rereads the disk nor emits.
    const QString clean = QDir::cleanPath(folder);
    if (clean == _folder) {
        return;
    }
    beginResetModel();
    _folder = clean;
    _entries.clear();
    const QDir dir(clean);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                   QDir::Name | QDir::IgnoreCase)) {
        _entries.push_back({info.fileName(), info.absoluteFilePath(), true});
    }
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
        if (isFieldViewImageName(info.fileName().toStdString())) {
            _entries.push_back({info.fileName(), info.absoluteFilePath(), false});
        }
    }
    endResetModel();
    Q_EMIT folderChanged();
}

void ImageFolderModel::up() {
    QDir dir(_folder);
    // cdUp fails at the root, and the list then stays as it is.
    if (dir.cdUp()) {
        setFolder(dir.absolutePath());
    }
}

}  // namespace corvane::field_views

#include "moc_image_folder_model.cpp"
