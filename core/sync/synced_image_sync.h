#pragma once

// Moves the images of teams, players and field views between this device and the object storage
// inside a sync pass: uploads the queued picks and points their roots at the stored objects,
// queues the picks that were never uploaded, and after a cloud row was applied makes its image a
// local file (a cached copy) unless this device's own pick still stands for it.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/database/app_database.h"
#include "core/database/tables/sync_outbox_table.h"
#include "core/json/json_fwd.h"
#include "core/sync/image/synced_image.h"
#include "core/sync/synced_image_io.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/clock.h"

namespace corvane {

class MutationWriter;
class RemoteImageStore;

/// An upload row that can never succeed as it stands (no paths, an empty file): a permanent failure.
class ImageUploadError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class SyncedImageSync {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        SyncedImageIO io;
        RemoteImageStore* store = nullptr;
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Operation ids of the upserts that a finished upload queues (UUID v7 by default).
        std::function<std::string()> newId{};
    };

    static constexpr const char* kMissingPathMessage = "Image upload is missing a local or object path.";
    static constexpr const char* kEmptyFileMessage = "Image upload file is empty.";

    explicit SyncedImageSync(Options options);

    /// Uploads the file of an outbox row of kind "upload", then, in one transaction, records the
    /// object path and version on the root (its local file column untouched) and marks the root
    /// dirty. Rows of tables without images complete at once. Fails without touching the database.
    QFuture<void> pushUpload(db::SyncOutboxData row);
    /// Queues an upload, under the stored version plus one, for every live root whose local file is
    /// this device's pick of its kind, whose object path is not a storage object path yet and that
    /// has no upload row of any status. Players, then teams, then field views.
    QFuture<void> enqueueBackfill(MutationWriter& writer);
    /// Makes the image of an applied cloud row a local file; nothing for tables without images.
    QFuture<void> hydrateRow(SyncRootTable table, OrderedJson row);
    QFuture<void> hydrateTeam(OrderedJson row);
    QFuture<void> hydratePlayer(OrderedJson row);
    QFuture<void> hydrateFieldView(OrderedJson row);

    /// The cloud still points at the object uploaded from this device's pick, and that file exists.
    static bool keepUserPickedLocal(const std::optional<std::string>& storedObjectPath,
                                    const std::optional<std::string>& cloudObjectPath, SyncedImageKind kind,
                                    const std::optional<std::string>& localPath);
    /// A payload's version: a number's integer part, 1 for anything else.
    static std::int64_t versionOf(const OrderedJson* value);

private:
    QFuture<void> hydrate(SyncedImageKind kind, OrderedJson row);
    QFuture<bool> hasUpload(SyncRoot root);
    /// The local path of a cached copy of a URL or storage object, or nothing; never fails.
    QFuture<std::optional<std::string>> cacheRemote(std::optional<std::string> path);

    std::shared_ptr<AppDatabase> _database;
    SyncedImageIO _io;
    RemoteImageStore* _store;
    std::shared_ptr<const Clock> _clock;
    std::function<std::string()> _newId;
};

}  // namespace corvane
