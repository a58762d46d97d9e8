/*
 * Puts a wrapper VFS in front of SQLite's default one and hands calls on to it, except for the
 * opens, writes and truncations a test wants refused. Installing it makes it the default, so a
 * connection gets wrapped files only when opened after that. Two kinds of scoped object steer it
 * through the globals below: one sets a result code and a path filter, the other a folder. Filter
 * and folder are looked at when a file opens, the code at each write.
 */
#include "tests/support/failing_sqlite_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane::testing {

namespace {

std::atomic<int> failingCode{0};
std::atomic<int> refused{0};
// Set while no connection works (a test's set-up); read when files open.
std::mutex namesMutex;
std::string failingPathPart;
std::string refusedFolder;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;

// SQLite allocates szOsFile bytes per file and sees only a sqlite3_file there, so `base` has to
// stay the first member for the casts to work. The real layer's file object lies directly behind
// this struct in the same block, and `real` points at it.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool failing;  // writes to this file may be refused
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

// Gives the code a write has to fail with, or 0 to let it through. With 13 (SQLITE_FULL) set, a
// marked file gets 13 and the counter grows by one, while an unmarked file gets 0 and is not
// counted.
int refusal(sqlite3_file* file) {
    if (!reinterpret_cast<ShimFile*>(file)->failing) {
        return 0;
    }
    const int code = failingCode.load();
    if (code != 0) {
        refused.fetch_add(1);
    }
    return code;
}

int shimClose(sqlite3_file* file) {
    sqlite3_file* inner = real(file);
    return inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
}
int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int code = refusal(file)) {
        return code;
    }
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
// Cutting a file changes it too, so it is refused and counted like a write; syncs, locks and
// shared memory go on to the real file.
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int code = refusal(file)) {
        return code;
    }
    return real(file)->pMethods->xTruncate(real(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    return real(file)->pMethods->xSync(real(file), flags);
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int shimLock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}
int shimUnlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int shimSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int shimDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int shimShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), page, size, extend, out);
}
int shimShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}
int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are present; write-ahead logging
// works through the former. The entries are positional and must keep the order of
// sqlite3_io_methods.
const sqlite3_io_methods shimMethods = {
    3,         shimClose,          shimRead,          shimWrite,        shimTruncate,
    shimSync,  shimFileSize,       shimLock,          shimUnlock,       shimCheckReservedLock,
    shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap, shimFetch, shimUnfetch,
};

// `failing` is settled here for as long as the file is open. With the filter "-wal", the path
// "app.db-wal" is marked and "app.db" is not; a file opened earlier under an empty filter stays
// marked. SQLite passes a null name for temporary files, which becomes an empty path: no folder
// refuses it and only an empty filter marks it.
int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    {
        const std::lock_guard lock(namesMutex);
        const std::string_view path = name != nullptr ? std::string_view(name) : std::string_view();
        if (!refusedFolder.empty() && path.starts_with(refusedFolder)) {
            shim->base.pMethods = nullptr;
            return SQLITE_CANTOPEN;  // what the file layer reports when the system refuses access
        }
        shim->failing = failingPathPart.empty() || path.find(failingPathPart) != std::string_view::npos;
    }
    // Zeroed so that pMethods stays null if the real open fails before setting it; the choice of
    // methods below relies on that.
    std::memset(shim->real, 0, static_cast<std::size_t>(realVfs->szOsFile));
    const int result = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    // A file the real layer did not open has no methods, so SQLite does not close it.
    shim->base.pMethods = shim->real->pMethods != nullptr ? &shimMethods : nullptr;
    return result;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs->xDelete(realVfs, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void shimDlError(sqlite3_vfs*, int size, char* out) {
    realVfs->xDlError(realVfs, size, out);
}
void (*shimDlSym(sqlite3_vfs*, void* handle, const char* symbol))() {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void shimDlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int shimRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int shimSleep(sqlite3_vfs*, int micros) {
    return realVfs->xSleep(realVfs, micros);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int shimGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError != nullptr ? realVfs->xGetLastError(realVfs, size, out) : 0;
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

}  // namespace

void installFailingSqliteVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Initializing first registers the built-in default. It has to be looked up before the
        // shim takes its place; a later lookup would find the shim itself, and each call would
        // forward to itself without end.
        sqlite3_initialize();
        realVfs = sqlite3_vfs_find(nullptr);
        shimVfs = sqlite3_vfs{};
        shimVfs.iVersion = 2;
        // Room for both objects in one block: if ShimFile takes 24 bytes and the real file 120,
        // SQLite allocates 144 and the real one starts at byte 24.
        shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
        shimVfs.mxPathname = realVfs->mxPathname;
        shimVfs.zName = "corvane-failing-writes";
        shimVfs.xOpen = shimOpen;
        shimVfs.xDelete = shimDelete;
        shimVfs.xAccess = shimAccess;
        shimVfs.xFullPathname = shimFullPathname;
        shimVfs.xDlOpen = shimDlOpen;
        shimVfs.xDlError = shimDlError;
        shimVfs.xDlSym = shimDlSym;
        shimVfs.xDlClose = shimDlClose;
        shimVfs.xRandomness = shimRandomness;
        shimVfs.xSleep = shimSleep;
        shimVfs.xCurrentTime = shimCurrentTime;
        shimVfs.xGetLastError = shimGetLastError;
        shimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
        sqlite3_vfs_register(&shimVfs, 1);
    });
}

// The settings are process-wide, so a second object alive at the same time replaces the first
// one's, and whichever ends first lifts the failures for both.
FailingSqliteWrites::FailingSqliteWrites(int resultCode, std::string onlyPathsContaining) {
    installFailingSqliteVfs();
    {
        const std::lock_guard lock(namesMutex);
        failingPathPart = std::move(onlyPathsContaining);
    }
    refused.store(0);
    failingCode.store(resultCode);
}

FailingSqliteWrites::~FailingSqliteWrites() {
    failingCode.store(0);
    const std::lock_guard lock(namesMutex);
    failingPathPart.clear();
}

RefusedSqliteOpens::RefusedSqliteOpens(std::string folder) {
    installFailingSqliteVfs();
    const std::lock_guard lock(namesMutex);
    refusedFolder = std::move(folder);
}

RefusedSqliteOpens::~RefusedSqliteOpens() {
    const std::lock_guard lock(namesMutex);
    refusedFolder.clear();
}

// The count outlives the object and stays readable until the next one is constructed, which sets
// it back to zero.
int FailingSqliteWrites::refusedWrites() {
    return refused.load();
}

}  // namespace corvane::testing
