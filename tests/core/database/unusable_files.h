#pragma once

// The states a coach's database file can be found in that keep it from opening, made for real on a
// file that holds data: damaged, not a database, locked by another program, refused by the system,
// on a full disk. Shared by the database's own tests and those of the app's start.
#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/database/database_failure.h"
#include "tests/support/failing_sqlite_vfs.h"

namespace corvane::testing {

struct UnusableFile {
    const char* name;
    db::DatabaseFailure cause;
    /// Makes the file at `path` unusable; the cause lasts as long as the returned guard (none for a
    /// cause that stays: a damaged file, another file in its place).
    std::function<std::shared_ptr<void>(const std::string& path)> make;
    bool causeCanGo;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Another program's connection that holds the file's exclusive lock until it goes.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &_handle, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(_handle, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    ~ExclusiveLock() {
        sqlite3_exec(_handle, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_handle);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    sqlite3* _handle = nullptr;
};

/// The file's folder without any permission. Root passes the system's check, so there the file layer
/// refuses the folder instead, as the system would for anyone else.
class FolderWithoutPermission {
public:
    explicit FolderWithoutPermission(const std::string& path)
        : _folder(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString()) {
        ::chmod(_folder.c_str(), 0);
        if (QFile(QString::fromStdString(path)).open(QIODevice::ReadOnly)) {
            _refused = std::make_unique<RefusedSqliteOpens>(_folder + "/");
        }
    }
    ~FolderWithoutPermission() { ::chmod(_folder.c_str(), 0700); }
    FolderWithoutPermission(const FolderWithoutPermission&) = delete;
    FolderWithoutPermission& operator=(const FolderWithoutPermission&) = delete;

private:
    std::string _folder;
    std::unique_ptr<RefusedSqliteOpens> _refused;
};

inline std::vector<UnusableFile> unusableFiles() {
    using db::DatabaseFailure;
    return {
        {"damaged: cut short with its first page garbled", DatabaseFailure::damaged,
         [](const std::string& path) -> std::shared_ptr<void> {
             std::string bytes = fileBytes(path);
             const std::size_t pageSize = 4096;
             for (std::size_t i = 100; i < pageSize && i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
             }
             bytes.resize(std::min(bytes.size(), 3 * pageSize));
             writeBytes(path, bytes);
             return nullptr;
         },
         false},
        {"not a database: a text file in its place", DatabaseFailure::notADatabase,
         [](const std::string& path) -> std::shared_ptr<void> {
             writeBytes(path, std::string("Training notes for Saturday\n").append(4096, 'x'));
             return nullptr;
         },
         false},
        {"locked by another program", DatabaseFailure::locked,
         [](const std::string& path) -> std::shared_ptr<void> { return std::make_shared<ExclusiveLock>(path); }, true},
        {"no permission on its folder", DatabaseFailure::cannotOpen,
         [](const std::string& path) -> std::shared_ptr<void> {
             return std::make_shared<FolderWithoutPermission>(path);
         },
         true},
        // A full disk stops an open that must write (here an upgrade from the version before); an
        // up-to-date file still opens for reading, and each write then fails with its cause.
        {"disk full while the open upgrades it", DatabaseFailure::diskFull,
         [](const std::string& path) -> std::shared_ptr<void> {
             sqlite3* handle = nullptr;
             sqlite3_open(path.c_str(), &handle);
             sqlite3_exec(handle, "PRAGMA user_version = 37;", nullptr, nullptr, nullptr);
             sqlite3_close(handle);
             return std::make_shared<FailingSqliteWrites>(SQLITE_FULL);
         },
         true},
    };
}

}  // namespace corvane::testing
