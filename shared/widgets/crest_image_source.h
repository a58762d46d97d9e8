#pragma once

// Which picture a crest, player photo or team logo shows: a given image, a local file, or a remote
// or storage path that the remote image cache downloads. A newer resolution always wins: each one
// takes the next generation number, and a result of an older generation is dropped.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace corvane::widgets {

/// What the crest needs of the process-wide remote image cache.
class CrestImageCache {
public:
    virtual ~CrestImageCache() = default;

    virtual bool isRemoteUrl(const QString& text) const;
    virtual bool isStorageObjectPath(const QString& text) const = 0;
    /// The cached file of a key, when it is there; never blocks, never downloads.
    virtual std::optional<QString> cachedFile(const QString& key) const = 0;
    /// Fetches the key into the cache and calls `done` on the UI thread with the file, or nothing.
    virtual void ensureCached(const QString& key, std::function<void(std::optional<QString>)> done) = 0;

    /// The cache crests use; `setInstance` swaps it (tests), null restores the default.
    static CrestImageCache& instance();
    static void setInstance(CrestImageCache* cache);
};

class CrestImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY inputChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY inputChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(int generation READ generation NOTIFY sourceChanged)

public:
    explicit CrestImageSource(QObject* parent = nullptr);

    QUrl image() const { return _image; }
    void setImage(const QUrl& image);
    QString path() const { return _path; }
    void setPath(const QString& path);
    QUrl source() const { return _source; }
    int generation() const { return _generation; }

Q_SIGNALS:
    void inputChanged();
    void sourceChanged();

private:
    void resolve();
    void show(const QUrl& source);

    QUrl _image;
    QString _path;
    QUrl _source;
    int _generation = 0;
};

}  // namespace corvane::widgets
