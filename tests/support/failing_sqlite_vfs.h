#pragma once

// Real SQLite failures on demand: while a `FailingSqliteWrites` lives, every write that SQLite
// makes to a file of this process (the database, its journal and its write-ahead log) fails with
// the given result code, as a full disk (SQLITE_FULL), a lock (SQLITE_BUSY), a damaged file
// (SQLITE_CORRUPT) or a read-only medium (SQLITE_READONLY) would make it fail. Reads go on.
#include <string>

namespace corvane::testing {

class FailingSqliteWrites {
public:
    /// With `onlyPathsContaining`, only the files whose path holds that text refuse writes.
    explicit FailingSqliteWrites(int resultCode, std::string onlyPathsContaining = {});
    ~FailingSqliteWrites();
    FailingSqliteWrites(const FailingSqliteWrites&) = delete;
    FailingSqliteWrites& operator=(const FailingSqliteWrites&) = delete;

    /// The count of writes refused so far.
    static int refusedWrites();
};

/// While it lives, SQLite cannot open any file below `folder` (as when the system refuses access to
/// the folder, which it never does for root): the open fails with SQLITE_CANTOPEN.
class RefusedSqliteOpens {
public:
    explicit RefusedSqliteOpens(std::string folder);
    ~RefusedSqliteOpens();
    RefusedSqliteOpens(const RefusedSqliteOpens&) = delete;
    RefusedSqliteOpens& operator=(const RefusedSqliteOpens&) = delete;
};

/// Makes the shim the process's default file system layer; connections opened after this call can
/// then be made to fail. `FailingSqliteWrites` calls it too.
void installFailingSqliteVfs();

}  // namespace corvane::testing
