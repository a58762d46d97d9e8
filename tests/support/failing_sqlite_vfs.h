#pragma once

// Real SQLite failures on demand: while a `FailingSqliteWrites` lives, every write that SQLite
// makes to a file of this process (the database, its journal and its write-ahead log) fails with
// the given result code, as a full disk (SQLITE_FULL), a lock (SQLITE_BUSY), a damaged file
// (SQLITE_CORRUPT) or a read-only medium (SQLITE_READONLY) would make it fail. Reads go on.
namespace corvane::testing {

class FailingSqliteWrites {
public:
    explicit FailingSqliteWrites(int resultCode);
    ~FailingSqliteWrites();
    FailingSqliteWrites(const FailingSqliteWrites&) = delete;
    FailingSqliteWrites& operator=(const FailingSqliteWrites&) = delete;

    /// The count of writes refused so far.
    static int refusedWrites();
};

/// Makes the shim the process's default file system layer; connections opened after this call can
/// then be made to fail. `FailingSqliteWrites` calls it too.
void installFailingSqliteVfs();

}  // namespace corvane::testing
