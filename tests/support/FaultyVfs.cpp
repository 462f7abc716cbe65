/*
 * Wraps the platform's default SQLite file layer: each open file pairs a small wrapper with the
 * real file object, and most calls are forwarded straight to it. Writes and syncs first pass the
 * two atomic switches and then judge, which counts them against the current plan and decides
 * whether they succeed. While a plan is set, each accepted write or truncate is also logged per
 * file on top of the content at its last sync, and a sync drops that log. loseUnsyncedWrites
 * rebuilds the files from these logs after a simulated power cut. The plan, counters and logs are
 * shared by all connections and guarded by gMutex.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace testsupport {
namespace {

// These two switches work apart from the plan: they are read without gMutex, and setting or
// clearing a plan leaves them as they are.
std::atomic<bool> gFail{false};
std::atomic<long> gLogBudget{-1};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// The plan and its counters, and what each file held at its last sync.
struct Unsynced {
    // One change since the last sync. A truncate uses only offset, as the new size; a write uses
    // offset and bytes.
    struct Op {
        bool truncate = false;
        sqlite3_int64 offset = 0;  // or the new size
        std::string bytes;
    };
    std::string synced;  // the file as the last sync left it
    std::vector<Op> ops;
};
std::mutex gMutex;
FaultPlan gPlan;
bool gCounting = false;
bool gPowerCut = false;
IoCounts gCounts;
// An entry exists only for a file changed since its last sync while a plan is set, so a file
// without one is left alone by loseUnsyncedWrites.
std::map<std::string, Unsynced> gUnsynced;  // by file name

struct File {
    sqlite3_file base;
    // SQLite allocates szOsFile bytes per file, which faultyVfsName sets to the size of this
    // struct plus that of the real file object, so both fit in one block.
    sqlite3_file* real;  // follows this struct in the same allocation
    bool log;            // a write-ahead log
    std::string* name;   // owned; the full path
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Reads through the real file's own methods, so taking the snapshot is neither counted nor failed
// by the plan.
std::string readAll(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    if (f->pMethods->xFileSize(f, &size) != SQLITE_OK || size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    if (f->pMethods->xRead(f, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return {};
    return bytes;
}

// Remembers, before the first change since the last sync, what the file holds.
Unsynced& unsyncedOf(File* f) {
    auto [it, fresh] = gUnsynced.try_emplace(*f->name);
    if (fresh) it->second.synced = readAll(f->real);
    return it->second;
}

enum class Verdict { Pass, IoError, Full, PowerCut };

// Counts one write (of `bytes`) or sync and decides its fate, under gMutex.
Verdict judge(bool sync, long long bytes) {
    // With no plan set nothing is counted or failed here.
    if (!gCounting) return Verdict::Pass;
    // Once the power is gone the counters stand still, so ioCounts() still shows the call at which
    // it went.
    if (gPowerCut) return Verdict::PowerCut;
    // Counting starts at 1, so a failWrite or failSync of 0 never matches.
    const long n = sync ? ++gCounts.syncs : ++gCounts.writes;
    if (!sync) gCounts.bytes += bytes;
    // Writes and syncs share this count: with cutPowerAt = 3, the sequence write, sync, write
    // loses power at the second write. The test comes before the single failures, so a cut wins
    // when both fall on the same call.
    if (gPlan.cutPowerAt > 0 && gCounts.writes + gCounts.syncs >= gPlan.cutPowerAt) {
        gPowerCut = true;
        return Verdict::PowerCut;
    }
    if (sync && n == gPlan.failSync) return Verdict::IoError;
    if (!sync && n == gPlan.failWrite) return Verdict::IoError;
    // The current write is already in the total. With a budget of 100, a first write of 60 bytes
    // passes and a second of 60 makes 120 and fails; as refused bytes stay counted, every later
    // write fails too.
    if (!sync && gPlan.byteBudget >= 0 && gCounts.bytes > gPlan.byteBudget) return Verdict::Full;
    return Verdict::Pass;
}

int xClose(sqlite3_file* f) {
    // Closes the real file first; its methods are null if it never opened, and then there is
    // nothing to close. The name is owned by this wrapper and freed here.
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    delete file(f)->name;
    file(f)->name = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }

// Takes one write from the log budget; false once it is spent.
bool spendLogWrite() {
    long budget = gLogBudget.load();
    // A failed exchange reloads budget, so two threads cannot take the same unit. A budget of 2
    // lets two writes through and the third finds 0; -1 skips the loop and passes without being
    // used up.
    while (budget > 0 && !gLogBudget.compare_exchange_weak(budget, budget - 1)) {
    }
    return budget != 0;
}

int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Both switches act before judge, so a write they refuse does not advance the plan's counters.
    if (gFail) return SQLITE_FULL;
    if (file(f)->log && !spendLogWrite()) return SQLITE_FULL;
    std::lock_guard lock(gMutex);
    switch (judge(false, n)) {
        case Verdict::IoError: return SQLITE_IOERR_WRITE;
        case Verdict::Full: return SQLITE_FULL;
        case Verdict::PowerCut: return SQLITE_IOERR_WRITE;
        case Verdict::Pass: break;
    }
    // Logged before the real write because the first call for a file takes its snapshot. gMutex
    // stays held through the write, so the log has the same order as the changes on the disk.
    if (gCounting) unsyncedOf(file(f)).ops.push_back({false, o, std::string(static_cast<const char*>(b), n)});
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
// A truncate is not counted by judge, so it cannot be the call that cuts the power, but it fails
// once the power is gone. It is logged among the writes because replaying them needs the size
// changes in their place.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (gFail) return SQLITE_IOERR_TRUNCATE;
    std::lock_guard lock(gMutex);
    if (gCounting && gPowerCut) return SQLITE_IOERR_TRUNCATE;
    if (gCounting) unsyncedOf(file(f)).ops.push_back({true, size, {}});
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (gFail) return SQLITE_IOERR_FSYNC;
    std::lock_guard lock(gMutex);
    switch (judge(true, 0)) {
        case Verdict::Pass: break;
        default: return SQLITE_IOERR_FSYNC;
    }
    // The disk is never waited for: what a power cut leaves is decided by loseUnsyncedWrites,
    // from the syncs asked of this layer, so a real sync would only slow the tests down.
    (void)flags;
    // Everything written so far now counts as durable. The next change to this file takes a new
    // snapshot, which includes it.
    gUnsynced.erase(*file(f)->name);
    return SQLITE_OK;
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
    // Memory-mapped reads would read around the writes this layer tracks; keep them off.
    (void)f; (void)o; (void)n;
    *p = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

const sqlite3_io_methods kMethods = {
    3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
    xFetch, xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = file(f);
    // The real file object starts right behind the wrapper. Its methods are cleared first so that
    // a null afterwards shows that the real open produced no usable file.
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    self->real->pMethods = nullptr;
    self->log = (flags & SQLITE_OPEN_WAL) != 0;
    // SQLite passes a null name for temporary files, which becomes an empty string here.
    self->name = new std::string(name ? name : "");
    int rc = gReal->xOpen(gReal, name, self->real, flags, outFlags);
    // SQLite calls xClose whenever the methods are set, even after a failed open. They are
    // therefore set only if the real file has some; otherwise no xClose will come and the name
    // must be freed here.
    self->base.pMethods = self->real->pMethods ? &kMethods : nullptr;
    if (!self->base.pMethods) {
        delete self->name;
        self->name = nullptr;
    }
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) {
    {
        std::lock_guard lock(gMutex);
        if (gCounting && gPowerCut) return SQLITE_IOERR_DELETE;
        // Without this, loseUnsyncedWrites would write the deleted file back from its log.
        gUnsynced.erase(name);
    }
    return gReal->xDelete(gReal, name, sync);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int xSleep(sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return gReal->xCurrentTime(gReal, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gReal->xCurrentTimeInt64(gReal, t); }

void rewrite(const std::string& path, const std::string& bytes) {
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

}  // namespace

const char* faultyVfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        gReal = sqlite3_vfs_find(nullptr);
        gVfs = sqlite3_vfs{};
        gVfs.iVersion = 2;
        // Room for the wrapper and the real file object behind it, as xOpen lays them out.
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
        // SQLite keeps the pointer, so gVfs has to be static. The 0 leaves the platform's layer as
        // the default, and only stores that ask for this one by name go through it.
        sqlite3_vfs_register(&gVfs, 0);
    });
    return "faulty";
}

void setFaultPlan(const FaultPlan& plan) {
    std::lock_guard lock(gMutex);
    gPlan = plan;
    gCounting = true;
    gPowerCut = false;
    gCounts = {};
    // With the old logs gone, whatever a file holds at its first change under the new plan is
    // taken as its synced state.
    gUnsynced.clear();
}

void clearFaults() {
    std::lock_guard lock(gMutex);
    gPlan = {};
    gCounting = false;
    gPowerCut = false;
    gCounts = {};
    gUnsynced.clear();
}

IoCounts ioCounts() {
    std::lock_guard lock(gMutex);
    return gCounts;
}

bool powerIsCut() {
    std::lock_guard lock(gMutex);
    return gPowerCut;
}

void loseUnsyncedWrites(bool keepSomeWrites, uint32_t seed) {
    std::lock_guard lock(gMutex);
    // Files are visited in name order and the generator depends only on the seed, so the same logs
    // and seed keep the same writes.
    std::mt19937 rng(seed);
    for (const auto& [path, state] : gUnsynced) {
        std::string bytes = state.synced;
        for (const auto& op : state.ops) {
            // Without keepSomeWrites every logged change is dropped and the file returns to its
            // snapshot.
            if (!keepSomeWrites || rng() % 2 == 0) continue;
            if (op.truncate) {
                bytes.resize(static_cast<size_t>(op.offset));
                continue;
            }
            const size_t end = static_cast<size_t>(op.offset) + op.bytes.size();
            // A kept write may lie past the end because an earlier one was dropped. With "abcd"
            // synced and "xy" written at offset 6, the content grows to 8 bytes with zeros at 4
            // and 5.
            if (bytes.size() < end) bytes.resize(end, '\0');
            bytes.replace(static_cast<size_t>(op.offset), op.bytes.size(), op.bytes);
        }
        rewrite(path, bytes);
    }
    gUnsynced.clear();
    gPowerCut = false;
    gCounting = false;
    gPlan = {};
    gCounts = {};
}

void setFailWrites(bool fail) { gFail = fail; }

void setLogWriteBudget(long writes) { gLogBudget = writes; }

engine::SettingsStore::Options faultyStoreWithoutCheckpoints() {
    engine::SettingsStore::Options options;
    options.vfs = faultyVfsName();
    // Over a billion log pages or an hour between checkpoints: limits far beyond what a test
    // reaches.
    options.checkpointPages = 1 << 30;
    options.checkpointInterval = std::chrono::hours(1);
    options.copyAtOpen = false;
    return options;
}

}  // namespace testsupport
