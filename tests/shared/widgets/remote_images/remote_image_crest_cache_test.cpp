/*
 * Checks that crest sources stay empty while the store's download is pending, then switch to the
 * cached file, with one download shared by equal paths.
 */
#include "shared/widgets/remote_images/remote_image_crest_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPromise>
#include <QTemporaryDir>

#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using testing::await;

// Installs the cache as the global instance for one scope and resets it to null on exit, even when
// an ASSERT returns early. Declare it after the cache, so that it is destroyed first and the
// global never points to a dead object.
struct CrestOverride {
    explicit CrestOverride(widgets::CrestImageCache* cache) { widgets::CrestImageCache::setInstance(cache); }
    ~CrestOverride() { widgets::CrestImageCache::setInstance(nullptr); }
};

TEST(RemoteImageCrestCache, CrestsShowTheStoresFileOnceItsDownloadEnds) {
    QTemporaryDir folder;
    RemoteImageStore store(RemoteImageStore::Options{folder.path()});
    store.prepare();
    std::shared_ptr<QPromise<std::optional<QByteArray>>> held;
    int downloads = 0;
    // The returned future stays unfinished until the test completes `held`, which makes the
    // pending state observable.
    store.installStorageDownload([&](std::string) {
        ++downloads;
        held = std::make_shared<QPromise<std::optional<QByteArray>>>();
        held->start();
        return held->future();
    });
    widgets::RemoteImageCrestCache cache(store);
    CrestOverride installed(&cache);

    widgets::CrestImageSource crest;
    widgets::CrestImageSource sameCrest;
    crest.setPath("w/team/logo_v2.png");
    // The surrounding spaces must not count as another path, or `downloads` would reach 2.
    sameCrest.setPath(" w/team/logo_v2.png ");
    EXPECT_TRUE(crest.source().isEmpty());
    ASSERT_TRUE(held);
    EXPECT_EQ(downloads, 1);
    held->addResult(std::optional<QByteArray>("crest"));
    held->finish();
    ASSERT_TRUE(testing::waitUntil([&] { return !crest.source().isEmpty(); }));
    const QUrl file =
        QUrl::fromLocalFile(QString::fromStdString(*store.cachedFileSync("w/team/logo_v2.png")));
    EXPECT_EQ(crest.source(), file);
    EXPECT_EQ(sameCrest.source(), file);

    // A crest built later finds the cached file at once.
    widgets::CrestImageSource later;
    later.setPath("w/team/logo_v2.png");
    // No wait here: the source must be set by the time setPath returns.
    EXPECT_EQ(later.source(), file);
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(cache.isStorageObjectPath("/home/coach/team-logos/a.png"));
    EXPECT_TRUE(cache.isRemoteUrl(" https://cdn.example.org/a.png"));
}

}  // namespace
}  // namespace corvane
