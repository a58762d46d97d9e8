/*
 * Checks how RemoteImageStore names, downloads, writes, removes and presents cached images, and
 * what it does when a download or its folder fails. URLs are fetched from HTTP servers on the
 * local machine, while storage paths go through a hook whose promise the test completes by hand,
 * which makes the time in flight observable. The fixture creates and prepares its store on the
 * first call to store(), inside a temporary folder. Results are checked through the store's own
 * lookups and by counting the files in that folder.
 */
#include "core/sync/remote_image_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "core/crypto/sha256.h"
#include "tests/support/qt_wait.h"
#include "tests/support/scripted_http_server.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::await;
using ImageServer = testing::ScriptedHttpServer;
using SourceKind = RemoteImageSource::Kind;

/// Answers every request with a 200 whose body never ends: a few bytes at every tick.
class TricklingServer {
public:
    // Port 0 lets the system pick a free port, which url() reads back. The reply has no content
    // length, so a client can learn its end only from the connection closing, and this server does
    // not close it.
    explicit TricklingServer(int bytesPerTick) : _bytesPerTick(bytesPerTick) {
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop empties the queue.
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
                // The timer is a child of the socket, so it goes when the socket is deleted after
                // a disconnect, and no tick writes to a dead socket.
                auto* tick = new QTimer(socket);
                QObject::connect(tick, &QTimer::timeout, socket,
                                 [this, socket] { socket->write(QByteArray(_bytesPerTick, 'x')); });
                tick->start(20);
            }
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_server.serverPort()) + "/a.png"; }
    int connections = 0;

private:
    QTcpServer _server;
    int _bytesPerTick;
};

class RemoteImageStoreTest : public ::testing::Test {
protected:
    // Options count only on the first call in a test, as later calls return the existing store and
    // ignore them. The base folder is overwritten in either case.
    RemoteImageStore& store(RemoteImageStore::Options options = {}) {
        if (!_store) {
            options.baseFolder = folder.path();
            _store = std::make_unique<RemoteImageStore>(options);
            _store->prepare();
        }
        return *_store;
    }
    /// A storage download that waits until the test releases it, counting the calls.
    void installHeldDownload() {
        // Each call puts a new promise in held, so a test has to release one download before it
        // causes the next. The list of requested paths shows how many calls reached the hook.
        store().installStorageDownload([this](std::string path) {
            requested.push_back(path);
            held = std::make_shared<QPromise<std::optional<QByteArray>>>();
            held->start();
            return held->future();
        });
    }
    // A file that cannot be opened reads as empty, so this only tells something when compared with
    // non-empty text.
    static QByteArray contents(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden files are counted too, so a leftover temporary file with a leading dot would show. A
    // folder that does not exist counts as 0.
    std::size_t filesInCache() const {
        return QDir(QDir(folder.path()).filePath("remote-images"))
            .entryList(QDir::Files | QDir::Hidden)
            .size();
    }

    // Declared before the store, so the store is destroyed while its folder still exists.
    QTemporaryDir folder;
    ImageServer server;
    std::vector<std::string> requested;
    std::shared_ptr<QPromise<std::optional<QByteArray>>> held;

private:
    std::unique_ptr<RemoteImageStore> _store;
};

TEST(RemoteImageStoreNames, FileNamesHashTheTrimmedKeyAndKeepAKnownExtension) {
    struct Case {
        const char* key;
        const char* extension;
    };
    // The extension comes from the path part of the key, without regard to case:
    // crest.PNG?size=64#top gives .png, but query?file=x.png gives .img because the name is only
    // in the query. JPEG becomes .jpg, and an unknown type or a URL that does not parse gets .img.
    const Case cases[] = {
        {"https://cdn.example.org/crest.png", ".png"},
        {"https://cdn.example.org/crest.PNG?size=64#top", ".png"},
        {"https://cdn.example.org/photo.JPEG", ".jpg"},
        {"https://cdn.example.org/photo.jpg", ".jpg"},
        {"https://cdn.example.org/anim.gif", ".gif"},
        {"https://cdn.example.org/modern.webp", ".webp"},
        {"https://cdn.example.org/vector.svg", ".img"},
        {"https://cdn.example.org/query?file=x.png", ".img"},
        {"w/team/logo_v3.png", ".png"},
        {"w/team/p/profile_v1.jpg", ".jpg"},
        {"http://bad host/x.png", ".img"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string name = RemoteImageStore::cacheFileName(c.key);
        // The hash covers the whole key, query included, so two sizes of one picture get separate
        // files.
        EXPECT_EQ(name, crypto::sha256Hex(c.key) + c.extension);
        EXPECT_EQ(RemoteImageStore::cacheFileName(std::string("  ") + c.key + "\n"), name);
    }
}

TEST_F(RemoteImageStoreTest, CallersOfOneKeyShareOneDownloadAndAFailureIsTriedAgain) {
    installHeldDownload();
    auto first = store().ensureCached("w/team/logo_v1.png");
    // The blanks are trimmed before the lookup, so this call joins the download that the first one
    // started.
    auto second = store().ensureCached(" w/team/logo_v1.png ");
    // Nothing waits before this check, so the hook must have been called within ensureCached
    // itself.
    ASSERT_TRUE(held);
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_EQ(store().inFlightCount(), 1u);
    held->addResult(std::optional<QByteArray>());  // no bytes
    held->finish();
    EXPECT_EQ(await(first), std::nullopt);
    EXPECT_EQ(await(second), std::nullopt);
    EXPECT_EQ(store().inFlightCount(), 0u);
    EXPECT_EQ(filesInCache(), 0u);

    // The failure was not remembered, so the same key goes out again as a second request.
    auto again = store().ensureCached("w/team/logo_v1.png");
    EXPECT_EQ(requested.size(), 2u);
    held->addResult(std::optional<QByteArray>("logo"));
    held->finish();
    const auto file = await(again);
    ASSERT_TRUE(file);
    EXPECT_EQ(contents(*file), "logo");
    EXPECT_EQ(store().cachedFileSync("w/team/logo_v1.png"), file);
    // Cached now: no download at all.
    EXPECT_EQ(await(store().ensureCached("w/team/logo_v1.png")), file);
    EXPECT_EQ(requested.size(), 2u);
}

TEST_F(RemoteImageStoreTest, UrlsDownloadOverHttpOnceAndErrorsLeaveNoFile) {
    server.script("/crest.png", {200, "png-bytes", 100});
    const std::string url = server.url() + "/crest.png";
    auto a = store().ensureCached(url);
    auto b = store().ensureCached(url);
    const auto file = await(a);
    // Both callers get the same file from a single request.
    EXPECT_EQ(await(b), file);
    ASSERT_TRUE(file);
    EXPECT_EQ(contents(*file), "png-bytes");
    EXPECT_EQ(server.requests().size(), 1u);

    struct Case {
        const char* name;
        ImageServer::Reply reply;
    };
    // A 404 or 500 reply has a body, which must not be stored as an image, and a 200 with an empty
    // body counts as a failure too.
    for (const Case& c : {Case{"not found", {404, "missing"}}, Case{"server error", {500, "boom"}},
                          Case{"empty body", {200, ""}}, Case{"dropped", {200, "", 0, true}}}) {
        SCOPED_TRACE(c.name);
        const std::size_t before = server.requests().size();
        server.script("/gone.png", c.reply);
        EXPECT_EQ(await(store().ensureCached(server.url() + "/gone.png")), std::nullopt);
        // Every case has to reach the server again, which shows that the previous failure was not
        // cached. The exact number of requests is left open.
        EXPECT_GT(server.requests().size(), before);
        EXPECT_EQ(store().cachedFileSync(server.url() + "/gone.png"), std::nullopt);
    }
    // Only crest.png from the first half is left.
    EXPECT_EQ(filesInCache(), 1u);
}

TEST_F(RemoteImageStoreTest, ASlowEndlessOrHugeUrlIsGivenUp) {
    TricklingServer slow(4);
    RemoteImageStore::Options options;
    // The server sends 4 bytes every 20 ms, so a limit on silence alone would never be reached.
    // The 400 ms must cover the whole download.
    options.httpTimeout = 400ms;
    store(options);
    EXPECT_EQ(await(store().ensureCached(slow.url())), std::nullopt);
    EXPECT_EQ(store().inFlightCount(), 0u);

    TricklingServer flood(64 * 1024);
    // The 30 s limit is far off, so the size limit has to end this one: at 64 KiB per tick, the
    // fifth tick passes 256 KiB. prepare() is not called here, and ensureCached sets up the folder
    // by itself.
    RemoteImageStore limited(
        RemoteImageStore::Options{QDir(folder.path()).filePath("limited"), 30s, 256 * 1024});
    EXPECT_EQ(await(limited.ensureCached(flood.url())), std::nullopt);

    // A body of 300 KiB is over the limit and one of 200 KiB is under it, so the store still works
    // after giving up on the earlier downloads.
    server.script("/big.png", {200, std::string(300 * 1024, 'x')});
    EXPECT_EQ(await(limited.ensureCached(server.url() + "/big.png")), std::nullopt);
    server.script("/fits.png", {200, std::string(200 * 1024, 'x')});
    EXPECT_TRUE(await(limited.ensureCached(server.url() + "/fits.png")));
    EXPECT_EQ(filesInCache(), 0u);  // the limited store has a folder of its own
}

TEST_F(RemoteImageStoreTest, KeysThatAreNoImagesAndStoragePathsWithoutAHookGiveNothing) {
    for (const std::optional<std::string>& key :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("  "),
          std::optional<std::string>("/home/coach/team-logos/a.png"),
          std::optional<std::string>("w/team/logo_v1.jpeg")}) {
        SCOPED_TRACE(key.value_or("(null)"));
        EXPECT_EQ(await(store().ensureCached(key)), std::nullopt);
    }
    EXPECT_TRUE(server.requests().empty());
    // This path is well formed, but without an installed hook it can only be served from the
    // cache.
    EXPECT_EQ(await(store().ensureCached("w/team/logo_v1.png")), std::nullopt);

    // Once written by hand, the file is found by both lookups, still without a hook.
    const std::string written = await(store().writeCached("w/team/logo_v1.png", "bytes"));
    EXPECT_EQ(await(store().ensureCached("w/team/logo_v1.png")), written);
    EXPECT_EQ(await(store().cachedFile("w/team/logo_v1.png")), written);
    await(store().removeCached(" w/team/logo_v1.png "));
    EXPECT_EQ(store().cachedFileSync("w/team/logo_v1.png"), std::nullopt);
    await(store().removeCached("w/team/logo_v1.png"));  // nothing left to remove: no error
    // An absolute path used as a key must not remove the file it names. The check needs a system
    // on which this file exists.
    await(store().removeCached("/etc/passwd"));
    EXPECT_TRUE(QFile::exists("/etc/passwd"));
}

TEST_F(RemoteImageStoreTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFiles) {
    const std::string first = await(store().writeCached("https://cdn.example.org/x.png", "old contents"));
    // The new text is shorter than the old one, so writing over the file without cutting it would
    // leave "new contents".
    const std::string second = await(store().writeCached("https://cdn.example.org/x.png", "new"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(contents(second), "new");
    EXPECT_EQ(filesInCache(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(second)).fileName().toStdString(),
              RemoteImageStore::cacheFileName("https://cdn.example.org/x.png"));
}

TEST_F(RemoteImageStoreTest, ProvidersShowTheLocalFileTheCacheOrTheNetworkWhileItFills) {
    installHeldDownload();
    const QString localFile = QDir(folder.path()).filePath("picked.png");
    // The file stays empty, as it only has to exist to be chosen.
    QFile(localFile).open(QIODevice::WriteOnly);
    const std::string local = localFile.toStdString();
    const std::string url = server.url() + "/crest.png";
    server.script("/crest.png", {200, "crest", 200});

    // An uncached object path shows nothing and starts exactly one download.
    EXPECT_EQ(store().providerFor("w/team/logo_v1.png"), RemoteImageSource{});
    EXPECT_EQ(store().providerFor("w/team/logo_v1.png"), RemoteImageSource{});
    EXPECT_EQ(requested.size(), 1u);
    held->addResult(std::optional<QByteArray>("logo"));
    held->finish();
    // The store finishes its work after the promise does, so the test waits for the download to
    // leave the in-flight count before it reads the cached path.
    ASSERT_TRUE(testing::waitUntil([&] { return store().inFlightCount() == 0; }));
    const std::string cachedLogo = *store().cachedFileSync("w/team/logo_v1.png");

    struct Case {
        const char* name;
        std::optional<std::string> path;
        std::optional<std::string> localPath;
        RemoteImageSource expected;
    };
    // The order of choice is an existing local file, then the cache, then the network for a URL,
    // then nothing. A missing local file is passed over without an error, and blanks around a path
    // are trimmed.
    const Case cases[] = {
        {"cached object path", "w/team/logo_v1.png", std::nullopt, {SourceKind::file, cachedLogo}},
        {"local file wins over the cache", "w/team/logo_v1.png", local, {SourceKind::file, local}},
        {"missing local file falls back",
         "w/team/logo_v1.png",
         "/nowhere/x.png",
         {SourceKind::file, cachedLogo}},
        {"local path as the path", " " + local, std::nullopt, {SourceKind::file, local}},
        {"missing local path", "/nowhere/x.png", std::nullopt, {}},
        {"uncached URL", url, std::nullopt, {SourceKind::network, url}},
        {"nothing", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store().providerFor(c.path, c.localPath), c.expected);
    }
    EXPECT_EQ(store().providerFor(url).url(), QUrl(QString::fromStdString(url)));
    // Asking repeatedly while the download runs must not start another one, which the single
    // request below confirms.
    ASSERT_TRUE(testing::waitUntil([&] { return store().providerFor(url).kind == SourceKind::file; }));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(store().providerFor(url).url(),
              QUrl::fromLocalFile(QString::fromStdString(*store().cachedFileSync(url))));
}

TEST(RemoteImageStoreFolder, CachedFilesNeedAResolvedFolderAndAFailedFolderIsReported) {
    QTemporaryDir folder;
    RemoteImageStore fresh(RemoteImageStore::Options{folder.path()});
    // Before prepare() the folder is unknown, and the synchronous lookup answers with nothing
    // instead of working it out.
    EXPECT_EQ(fresh.cachedFileSync("w/team/logo_v1.png"), std::nullopt);
    EXPECT_TRUE(fresh.cacheFolder().isEmpty());
    fresh.prepare();
    EXPECT_EQ(fresh.cacheFolder(), QDir(folder.path()).filePath("remote-images"));

    // A plain file stands where the base folder should be, so no subfolder can be created below
    // it. Both prepare() and the asynchronous lookup have to report that.
    QFile blocker(QDir(folder.path()).filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    RemoteImageStore blocked(RemoteImageStore::Options{blocker.fileName()});
    EXPECT_THROW(blocked.prepare(), std::exception);
    EXPECT_THROW(await(blocked.cachedFile("w/team/logo_v1.png")), std::exception);
}

}  // namespace
}  // namespace corvane
