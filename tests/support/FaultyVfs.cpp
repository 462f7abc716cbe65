/*
 * Wraps SQLite's default file-system layer: opening a file through gVfs opens the real one behind
 * it, and kMethods forwards each operation there unless a switch refuses it first. gFail refuses
 * writes, truncates and syncs on every file, while gLogBudget counts writes to write-ahead logs
 * alone. Both are process-wide atomics, so a change also reaches connections that are already
 * open, on any thread. faultyVfsName() has to run before a database is opened through the layer,
 * because it fills in gReal and gVfs.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace testsupport {
namespace {

std::atomic<bool> gFail{false};
// Negative means no limit and zero means spent. With 2, two log writes pass and the third fails.
std::atomic<long> gLogBudget{-1};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// SQLite allocates this and passes it around as a sqlite3_file*, so `base` must stay the first
// member for the casts back to File* to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
    bool log;            // a write-ahead log
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
// Takes one write from the log budget; false once it is spent.
bool spendLogWrite() {
    // A failed exchange reloads `budget`, so two threads can't take the same unit. Zero and
    // negative values skip the loop.
    long budget = gLogBudget.load();
    while (budget > 0 && !gLogBudget.compare_exchange_weak(budget, budget - 1)) {
    }
    // After a successful exchange `budget` still holds the old count: taking the last unit leaves
    // 1 here and 0 in gLogBudget, so this write passes and the next one fails.
    return budget != 0;
}

int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Checked before the budget, so a write refused here doesn't use up a log write. Neither
    // refusal touches the real file, so no partial data is left.
    if (gFail) return SQLITE_FULL;
    if (reinterpret_cast<File*>(f)->log && !spendLogWrite()) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (gFail) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (gFail) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, sz, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    // Memory-mapped reads would bypass nothing we fail, but keep them off for simplicity.
    (void)f; (void)o; (void)n;
    *p = nullptr;
    // Success with a null pointer tells SQLite that the page isn't mapped, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// The entries are positional. Version 3 promises the shared-memory methods, which write-ahead
// logging uses between connections, and the fetch pair.
const sqlite3_io_methods kMethods = {
    3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    xFetch, xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // The real layer's file object starts right behind this struct, in the space that szOsFile
    // reserves.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first so that the check after the open reads null, not leftover memory, if the real
    // open fails before setting it.
    file->real->pMethods = nullptr;
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open when pMethods is set, so this mirrors whether
    // the real file needs closing.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) { return gReal->xDelete(gReal, name, sync); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int xSleep(sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return gReal->xCurrentTime(gReal, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gReal->xCurrentTimeInt64(gReal, t); }

}  // namespace

const char* faultyVfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        gReal = sqlite3_vfs_find(nullptr);
        gVfs = sqlite3_vfs{};
        gVfs.iVersion = 2;
        // SQLite allocates this many bytes per file: the wrapper plus whatever the real layer
        // needs. Leaving out the second part would let the real xOpen write past the end.
        gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
        gVfs.mxPathname = gReal->mxPathname;
        gVfs.zName = "faulty";
        gVfs.xOpen = xOpen;
        gVfs.xDelete = xDelete;
        gVfs.xAccess = xAccess;
        gVfs.xFullPathname = xFullPathname;
        gVfs.xRandomness = xRandomness;
        gVfs.xSleep = xSleep;
        gVfs.xCurrentTime = xCurrentTime;
        gVfs.xGetLastError = xGetLastError;
        gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the platform's layer as the default, so connections that don't name this one
        // are unaffected.
        sqlite3_vfs_register(&gVfs, 0);
    });
    return "faulty";
}

void setFailWrites(bool fail) { gFail = fail; }

void setLogWriteBudget(long writes) { gLogBudget = writes; }

engine::SettingsStore::Options faultyStoreWithoutCheckpoints() {
    engine::SettingsStore::Options options;
    options.vfs = faultyVfsName();
    // 1,073,741,824 pages. A checkpoint writes to the main database file, which the log budget
    // doesn't count, so it would carry data past the point where a test wants writing to stop.
    options.checkpointPages = 1 << 30;
    options.checkpointInterval = std::chrono::hours(1);
    return options;
}

}  // namespace testsupport
