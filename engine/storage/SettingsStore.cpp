// The settings store on SQLite. Sections: helpers, opening and damaged files, reads, writes,
// whole-store JSON, the last good copy, the checkpoint thread, the process-wide store.
#include "engine/storage/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace fs = std::filesystem;

// --- Helpers -------------------------------------------------------------------------------

namespace {

// Extended codes keep the primary code in the low byte: 267 & 0xFF is 11, SQLITE_CORRUPT. Other
// errors, such as a locked file, say nothing against the contents, so they must not get the file
// moved aside.
bool isDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs one statement and returns the first column of its first row (or empty).
int queryText(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Later rows are stepped over and not kept, so the statement runs to its end and a late
        // error still reaches the caller.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    int finalRc = sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? finalRc : rc;
}

// Read as bytes with a length, so zero bytes inside a value survive. SQLite gives a null pointer
// for an empty value, which becomes an empty string.
std::string columnString(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(bytes)) : std::string();
}

// The error_code form does not throw; a path that cannot be examined counts as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

std::atomic<SettingsStore::Observer*> gObserver{nullptr};

// The first line of a reason, kept short for the log (an integrity check can list pages).
std::string brief(const std::string& why) {
    std::string line = why.substr(0, why.find('\n'));
    return line.size() > 160 ? line.substr(0, 160) + "..." : line;
}
std::atomic<uint64_t> gNextStoreId{1};

// A file name as an SQLite URI, for the query options of read-only opening.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Makes what was written to the file, or a rename in the folder, survive a power loss.
bool syncPath(const std::string& path, bool folder) {
    int fd = ::open(path.c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Copies a whole file to `target` by way of a temporary name: written, synced, renamed, and
// the rename synced, so that `target` is the old file or the whole new one after any stop.
bool copyFileDurably(const std::string& source, const std::string& target, std::string* why) {
    const std::string temp = target + "-new";
    int in = ::open(source.c_str(), O_RDONLY);
    if (in < 0) {
        *why = "cannot read " + source;
        return false;
    }
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = out >= 0;
    char buffer[1 << 16];
    while (ok) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
    }
    ::close(in);
    if (out >= 0) {
        ok = ok && ::fsync(out) == 0;
        ok = ::close(out) == 0 && ok;
    }
    std::error_code ec;
    if (ok) fs::rename(temp, target, ec);
    if (!ok || ec) {
        removeQuietly(temp);
        *why = "cannot write " + target;
        return false;
    }
    syncPath(folderOf(target), true);
    return true;
}

// SQLite's verdict on a copy, read without writing to it; `taken` is when it was made (0
// when it does not say).
bool checkCopy(const std::string& path, const std::string& vfs, int64_t* taken, std::string* why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((fileUri(path) + "?mode=ro&immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs.empty() ? nullptr : vfs.c_str());
    std::string verdict;
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA integrity_check", &verdict);
    if (rc == SQLITE_OK && verdict == "ok") rc = queryText(db, "SELECT count(*) FROM settings", nullptr);
    bool ok = rc == SQLITE_OK && verdict == "ok";
    if (!ok) {
        *why = rc != SQLITE_OK ? std::string(sqlite3_errstr(rc)) : "integrity check: " + verdict;
    } else if (taken) {
        std::string text;
        *taken = queryText(db, "SELECT taken FROM copy_info", &text) == SQLITE_OK ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    }
    sqlite3_close_v2(db);
    return ok;
}

// Moves a damaged store file (with its write-ahead log, which belongs to it and to no fresh
// file) out of the way under a name that tells when it happened. Returns the new name, or
// empty when the file could not be moved.
std::string moveAside(const std::string& path) {
    LocalTime t = Clock::get().localNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::string target = path + ".damaged-" + stamp;
    // A second damaged file within the same second gets "-2" at the end, the next one "-3".
    for (int n = 2; exists(target) && n < 1000; ++n) {
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    // Done only once the main file has moved, so a failed move leaves the file and its log
    // together. A log that cannot follow is deleted, or it would lie beside the fresh file. The
    // -shm file is only an index of the log and can be rebuilt.
    if (exists(path + "-wal")) {
        fs::rename(path + "-wal", target + "-wal", ec);
        if (ec) removeQuietly(path + "-wal");
    }
    removeQuietly(path + "-shm");
    return target;
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value, so
// 0.1f becomes "0.1". The buffer has room for every type used here.
template <class T>
std::string formatNumber(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be the number: "12" parses, while "", "12abc", " 12" and a value too large
// for T fail.
template <class T>
bool parseWhole(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, *out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// --- Opening and damaged files -------------------------------------------------------------

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, const Options& options) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = path;
    store->vfs_ = options.vfs;
    store->checkpointPages_ = std::max(1, options.checkpointPages);
    store->nextCheckpointAt_ = store->checkpointPages_;
    Recovery& recovery = store->recovery_;

    std::string why;
    OpenResult result;
    const bool missing = !exists(path);
    if (missing && exists(store->copyPath())) {
        // The store is gone but its copy is left: a restore stopped half way, or the file was
        // lost from the folder. Either way the copy holds the player's progress.
        why = "the store file is missing";
        result = OpenResult::Damaged;
    } else {
        result = store->openFile(path, options, &why);
    }
    if (result == OpenResult::Damaged) {
        store->closeDatabase();
        store->values_.clear();
        recovery.why = why;
        if (!missing) {
            std::string aside = moveAside(path);
            if (aside.empty()) {
                logf(LogLevel::Error,
                     "settings store %s is damaged (%s) and could not be moved aside; nothing will be "
                     "saved in this run",
                     path.c_str(), why.c_str());
                return store;
            }
            store->movedAside_ = recovery.damagedStore = aside;
        }
        std::string copyWhy;
        if (store->restoreFromCopy(path, options, &copyWhy)) {
            result = store->openFile(path, options, &why);
            if (result == OpenResult::Ok) {
                recovery.outcome = Recovery::Outcome::RestoredFromCopy;
                log(LogLevel::Warning, "settings store " + path + ": restored the last good copy; the store was damaged (" +
                                           brief(recovery.why) + ")" +
                                           (recovery.damagedStore.empty() ? "" : " and was moved to " + recovery.damagedStore));
            } else {
                // Checked a moment ago, so this is not expected; the restored file goes aside too.
                store->closeDatabase();
                store->values_.clear();
                copyWhy = "the restored copy would not open (" + why + ")";
                recovery.damagedCopy = moveAside(path);
            }
        }
        if (recovery.outcome != Recovery::Outcome::RestoredFromCopy) {
            recovery.outcome = Recovery::Outcome::StartedEmpty;
            log(LogLevel::Warning, "settings store " + path + ": started a fresh store; the store was damaged (" +
                                       brief(recovery.why) + ")" +
                                       (recovery.damagedStore.empty() ? "" : " and was moved to " + recovery.damagedStore) +
                                       ", and the last good copy cannot be used (" + brief(copyWhy) + ")");
            result = store->openFile(path, options, &why);
        }
    }
    if (result != OpenResult::Ok) {
        store->closeDatabase();
        store->values_.clear();
        std::string readWhy, found = "there are no saved settings";
        if (exists(path)) {
            found = store->loadReadOnly(path, &readWhy) ? "the saved settings were read"
                                                         : "the saved settings cannot be read either (" + readWhy + ")";
        }
        logf(LogLevel::Error, "settings store %s cannot be opened for writing (%s); %s; nothing will be saved in this run",
             path.c_str(), why.c_str(), found.c_str());
        return store;
    }
    // The file has just passed its check: what it holds is the next last good copy, made on the
    // store's own thread so that the launch does not wait for the disk. A store restored from
    // the copy is that copy already.
    store->startCheckpointer(options);
    if (options.copyAtOpen && recovery.outcome != Recovery::Outcome::RestoredFromCopy) store->requestLastGoodCopy();
    return store;
}

// Puts the last good copy, once it has passed its check, where the store belongs. A copy that
// fails its check is moved aside, so the next copy does not overwrite what is left of it.
bool SettingsStore::restoreFromCopy(const std::string& path, const Options& options, std::string* why) {
    const std::string copy = copyPath();
    if (!exists(copy)) {
        *why = "there is none";
        return false;
    }
    int64_t taken = 0;
    if (!checkCopy(copy, options.vfs, &taken, why)) {
        recovery_.damagedCopy = moveAside(copy);
        return false;
    }
    // A log or index left beside the store belongs to the damaged file, never to the copy.
    removeQuietly(path + "-wal");
    removeQuietly(path + "-shm");
    if (!copyFileDurably(copy, path, why)) return false;
    recovery_.copyTakenAt = taken;
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    // Tells a store meant to have no file, which accepts writes, from one whose file could not be
    // opened, which refuses them.
    store->memoryOnly_ = true;
    return store;
}

SettingsStore::SettingsStore() : id_(gNextStoreId.fetch_add(1)) {}

void SettingsStore::setObserver(Observer* observer) { gObserver.store(observer); }

// Reads the saved values of a file that cannot be written. A database in write-ahead mode is
// read through its log when the log's index can be used; otherwise the main file alone is
// read as it stands (what the last checkpoint left there).
bool SettingsStore::loadReadOnly(const std::string& path, std::string* why) {
    const std::string uri = fileUri(path);
    const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        int rc = sqlite3_open_v2((uri + query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
        if (rc == SQLITE_OK) {
            std::string verdict;
            rc = queryText(db_, "PRAGMA quick_check", &verdict);
            if (rc == SQLITE_OK && verdict != "ok") {
                *why = "check: " + verdict;
            } else if (rc != SQLITE_OK) {
                *why = sqlite3_errstr(rc);
            } else if (loadAll(why)) {
                sqlite3_close_v2(db_);
                db_ = nullptr;
                return true;
            }
        } else {
            *why = sqlite3_errstr(rc);
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
        values_.clear();
    }
    return false;
}

SettingsStore::OpenResult SettingsStore::openFile(const std::string& path, const Options& options,
                                                  std::string* why) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        // SQLite takes a file of zero bytes for a new database, so lost settings would pass
        // unnoticed; calling it damaged gets it moved aside and logged.
        if (fs::file_size(path, ec) == 0 && !ec) {
            *why = "empty file";
            return OpenResult::Damaged;
        }
    } else {
        // A log or index left without its database belongs to nothing we could open.
        removeQuietly(path + "-wal");
        removeQuietly(path + "-shm");
    }

    const char* vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();
    // NOMUTEX means SQLite does not serialise calls on this connection; writeMutex_ does that once
    // the store is in use, and the checkpoint thread opens a connection of its own.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             vfs);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection's lock is waited for up to 5 s before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // SQLite may open a file read-only although writing was asked for and still report success, so
    // this is asked separately.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *why = "the file or its folder is read-only";
        return OpenResult::Unusable;
    }

    // Checked before anything is written, so that a damaged file is moved aside as it was.
    std::string verdict;
    rc = queryText(db_, "PRAGMA integrity_check", &verdict);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    // A sound file gives the single row "ok"; anything else is the first problem found.
    if (verdict != "ok") {
        *why = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }

    std::string mode;
    // Small pages for a new file: a save is hundreds of short values, and each commit writes
    // the one page its key lives on, so a 1 KB page costs a quarter of the log traffic.
    sqlite3_exec(db_, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    // Comes after the page size, which can no longer change once the file is in write-ahead mode.
    rc = queryText(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    // When the mode cannot be had, SQLite may simply answer with the one still in force, so the
    // answer itself is compared.
    if (mode != "wal") {
        *why = "write-ahead log unavailable (journal mode " + mode + ")";
        return OpenResult::Unusable;
    }

    // With NORMAL in write-ahead mode a commit does not wait for the disk: a power cut may lose
    // the latest commits but does not corrupt the file. Automatic checkpoints are off because the
    // checkpoint thread does them.
    rc = sqlite3_exec(db_,
                      "PRAGMA synchronous=NORMAL;"
                      "PRAGMA wal_autocheckpoint=0;"
                      "CREATE TABLE IF NOT EXISTS settings("
                      "  key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (!prepareStatements(why) || !loadAll(why)) {
        // A readable database whose settings table cannot be used as ours is as good as damaged.
        return OpenResult::Damaged;
    }
    // Must come after wal_autocheckpoint is set, since SQLite implements that setting with the
    // same single hook and would replace this one.
    sqlite3_wal_hook(db_, &SettingsStore::walHook, this);
    return OpenResult::Ok;
}

// Both statements are kept as long as the connection and reused for every save. If the second
// fails to prepare, the first stays in upsert_ until closeDatabase() finalizes it.
bool SettingsStore::prepareStatements(std::string* why) {
    const char* upsert =
        "INSERT INTO settings(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    const char* remove = "DELETE FROM settings WHERE key = ?1";
    int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, remove, -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) {
        *why = std::string("settings table unusable: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Fills the copy in memory that all reads are served from. It is all or nothing: an error part way
// empties the copy, so half a store is not taken for the whole.
bool SettingsStore::loadAll(std::string* why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            values_.insert_or_assign(columnString(stmt, 0), columnString(stmt, 1));
        }
        int finalRc = sqlite3_finalize(stmt);
        if (rc == SQLITE_DONE) rc = finalRc;
    }
    if (rc != SQLITE_OK) {
        *why = std::string("reading the settings failed: ") + sqlite3_errstr(rc);
        values_.clear();
        return false;
    }
    return true;
}

// Also used on the failure paths of open(), where the thread or the statements may not exist. The
// thread is stopped and joined first, so that its connection is gone before db_ closes.
void SettingsStore::closeDatabase() {
    {
        // The flag changes under the mutex so that the thread cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(checkpointMutex_);
        stopCheckpointer_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointThread_.joinable()) checkpointThread_.join();
    std::lock_guard lock(writeMutex_);
    // Finalized before the close, because sqlite3_close_v2() keeps a connection alive while
    // statements remain. Finalizing null does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) {
        // The last connection to close folds the log into the database and removes it.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

SettingsStore::~SettingsStore() { closeDatabase(); }

// --- Reads ---------------------------------------------------------------------------------

const std::string* SettingsStore::findLocked(std::string_view key) const {
    // The caller holds mapMutex_, or writeMutex_ as write() does; the pointer is good only while
    // that lock is held.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Accepts what setBool() writes and also 1 and 0, so a value saved by setInt() can be read as a
// flag. Any other text, such as "yes", gives the default.
bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    if (!text) return defaultValue;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return defaultValue;
}

// Values are stored as text and parsed on each read. A saved "3000000000" does not fit an int and
// gives the default here, while getInt64() returns it.
int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    int value = 0;
    return text && parseWhole(*text, &value) ? value : defaultValue;
}

int64_t SettingsStore::getInt64(std::string_view key, int64_t defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    int64_t value = 0;
    return text && parseWhole(*text, &value) ? value : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    float value = 0;
    return text && parseWhole(*text, &value) ? value : defaultValue;
}

double SettingsStore::getDouble(std::string_view key, double defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    double value = 0;
    return text && parseWhole(*text, &value) ? value : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::shared_lock lock(mapMutex_);
    const std::string* text = findLocked(key);
    // Copied while the lock is held, since a writer may replace the stored text right after.
    return text ? *text : std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const {
    std::shared_lock lock(mapMutex_);
    return findLocked(key) != nullptr;
}

size_t SettingsStore::size() const {
    std::shared_lock lock(mapMutex_);
    return values_.size();
}

// --- Writes --------------------------------------------------------------------------------

bool SettingsStore::setBool(std::string_view key, bool value) { return setText(key, value ? "true" : "false"); }
bool SettingsStore::setInt(std::string_view key, int value) { return setText(key, formatNumber(value)); }
bool SettingsStore::setInt64(std::string_view key, int64_t value) { return setText(key, formatNumber(value)); }
// Formatted as a float, not widened first: 0.1f is saved as "0.1" and getDouble() then reads 0.1.
bool SettingsStore::setFloat(std::string_view key, float value) { return setText(key, formatNumber(value)); }
bool SettingsStore::setDouble(std::string_view key, double value) { return setText(key, formatNumber(value)); }
bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return setText(key, std::string(value));
}
// To write() a null value means delete; an empty string is an ordinary value.
bool SettingsStore::deleteKey(std::string_view key) { return write(key, nullptr); }
bool SettingsStore::setText(std::string_view key, std::string value) { return write(key, &value); }

// There is nothing left to push out, as each write() has committed before it returns. This waits
// for a write in progress and tells whether the store accepts writes.
bool SettingsStore::flush() {
    std::lock_guard lock(writeMutex_);
    return db_ != nullptr || memoryOnly_;
}

void SettingsStore::noteFailure(const char* what, int code, std::string_view key) {
    uint64_t count = ++failedWrites_;
    // The first failure and then ever fewer: a full disk must not flood the log.
    if (std::has_single_bit(count)) {
        logf(LogLevel::Error, "settings store %s: %s of \"%.*s\" failed: %s (failure %llu)", path_.c_str(), what,
             static_cast<int>(std::min<size_t>(key.size(), 80)), key.data(), sqlite3_errstr(code),
             static_cast<unsigned long long>(count));
    }
}

bool SettingsStore::write(std::string_view key, const std::string* value) {
    if (key.empty() || key.size() > kMaxKeyBytes) {
        logOnce("settings-bad-key", "settings store: a key must be 1 to 1024 bytes long; write refused");
        return false;
    }
    std::lock_guard lock(writeMutex_);
    // The copy equals the disk, so a write that changes nothing needs no transaction. (Only
    // writers change the copy, and they hold writeMutex_.)
    const std::string* current = findLocked(key);
    if (value ? current && *current == *value : current == nullptr) return true;

    if (!db_ && !memoryOnly_) {
        noteFailure(value ? "write" : "delete", SQLITE_READONLY, key);
        return false;
    }
    if (db_) {
        Observer* observer = gObserver.load();
        if (observer) observer->willCommit({Change{key, value}});
        sqlite3_stmt* stmt = value ? upsert_ : remove_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (observer) observer->didCommit(rc == SQLITE_DONE);
        if (rc != SQLITE_DONE) {
            noteFailure(value ? "write" : "delete", rc, key);
            return false;
        }
        commitsSinceCheckpoint_.fetch_add(1, std::memory_order_relaxed);
    }

    std::unique_lock mapLock(mapMutex_);
    if (value) {
        auto it = values_.find(key);
        if (it != values_.end()) {
            it->second = *value;
        } else {
            values_.emplace(std::string(key), *value);
        }
    } else {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    return true;
}

bool SettingsStore::setStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& entry : values) {
        if (entry.first.empty() || entry.first.size() > kMaxKeyBytes) {
            logOnce("settings-bad-key", "settings store: a key must be 1 to 1024 bytes long; write refused");
            return false;
        }
    }
    return writeTogether(values, "write");
}

bool SettingsStore::writeTogether(const std::vector<std::pair<std::string, std::string>>& entries, const char* what) {
    std::lock_guard lock(writeMutex_);
    if (!db_ && !memoryOnly_) {
        noteFailure(what, SQLITE_READONLY, "(several keys)");
        return false;
    }
    // The last entry of each key, and only where it changes what is stored (the copy equals
    // the disk, and only writers change it).
    std::unordered_map<std::string_view, size_t> last;
    last.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) last[entries[i].first] = i;
    std::vector<Change> changes;
    changes.reserve(last.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, value] = entries[i];
        if (last[key] != i) continue;
        const std::string* current = findLocked(key);
        if (!current || *current != value) changes.push_back({key, &value});
    }
    if (changes.empty()) return true;

    if (db_) {
        Observer* observer = gObserver.load();
        if (observer) observer->willCommit(changes);
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
            const Change& change = changes[i];
            sqlite3_bind_text(upsert_, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 2, change.value->data(), static_cast<int>(change.value->size()), SQLITE_STATIC);
            rc = sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (observer) observer->didCommit(rc == SQLITE_OK);
        if (rc != SQLITE_OK) {
            noteFailure(what, rc, "(several keys)");
            return false;
        }
        commitsSinceCheckpoint_.fetch_add(1, std::memory_order_relaxed);
    }
    std::unique_lock mapLock(mapMutex_);
    for (const Change& change : changes) values_.insert_or_assign(std::string(change.key), *change.value);
    return true;
}

// --- Whole-store JSON ----------------------------------------------------------------------

std::string SettingsStore::exportJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    {
        std::shared_lock lock(mapMutex_);
        // Pointers are sorted instead of copies, which is why the shared lock is held until the
        // last entry is written. Sorting makes equal stores give equal text.
        std::vector<const std::pair<const std::string, std::string>*> entries;
        entries.reserve(values_.size());
        for (const auto& entry : values_) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        writer.StartObject();
        for (const auto* entry : entries) {
            writer.Key(entry->first.data(), static_cast<rapidjson::SizeType>(entry->first.size()));
            writer.String(entry->second.data(), static_cast<rapidjson::SizeType>(entry->second.size()));
        }
        writer.EndObject();
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

SettingsStore::ImportResult SettingsStore::importJson(std::string_view json) {
    ImportResult result;
    if (json.size() > kImportMaxBytes) {
        result.error = "text too long";
        return result;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        result.error = "not JSON";
        return result;
    }
    if (!doc.IsObject()) {
        result.error = "not a JSON object";
        return result;
    }
    if (doc.MemberCount() > kImportMaxMembers) {
        result.error = "too many members";
        return result;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& member : doc.GetObject()) {
        size_t keyBytes = member.name.GetStringLength();
        if (!member.value.IsString() || keyBytes == 0 || keyBytes > kMaxKeyBytes) {
            ++result.skipped;
            continue;
        }
        entries.emplace_back(std::string(member.name.GetString(), keyBytes),
                             std::string(member.value.GetString(), member.value.GetStringLength()));
    }

    if (!writeTogether(entries, "import")) {
        result.error = isReadOnly() ? std::string("write failed: ") + sqlite3_errstr(SQLITE_READONLY)
                                    : std::string("write failed: the store refused the transaction");
        return result;
    }
    result.written = entries.size();
    result.ok = true;
    return result;
}

// --- The last good copy --------------------------------------------------------------------

bool SettingsStore::saveLastGoodCopy() {
    const int64_t now = Clock::get().now();
    std::lock_guard lock(writeMutex_);
    return db_ && makeCopy(db_, now);
}

void SettingsStore::requestLastGoodCopy() {
    if (!db_) return;
    // The time is read here, on the caller's thread: the clock is the main thread's to replace.
    const int64_t now = Clock::get().now();
    {
        std::lock_guard lock(checkpointMutex_);
        copyRequested_ = true;
        copyRequestedAt_ = now;
    }
    checkpointWake_.notify_one();
}

// Backs the store up from `source` (a connection the caller may use now) into a fresh file
// beside the copy, then checks it, syncs it and renames it over the copy. The copy is kept
// in the plain journal mode: it can be checked and read without a log beside it.
bool SettingsStore::makeCopy(sqlite3* source, int64_t now) {
    std::lock_guard lock(copyMutex_);
    Observer* observer = gObserver.load();
    if (observer) observer->willCopy();
    const std::string target = copyPath();
    const std::string temp = target + "-new";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeQuietly(temp + suffix);
    sqlite3* dest = nullptr;
    std::string why;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    // The copy is written without syncs or a journal (a copy stopped half way is thrown away),
    // then synced once, through the file layer, before it is checked and renamed into place.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    // The backup takes the store's write-ahead mode along; the copy is a plain file instead, so
    // that it is read and checked without a log beside it.
    std::string mode;
    if (rc == SQLITE_OK) rc = queryText(dest, "PRAGMA journal_mode=OFF", &mode);
    if (rc == SQLITE_OK && mode != "off") rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) {
        const std::string info = "CREATE TABLE IF NOT EXISTS copy_info(taken INTEGER NOT NULL);"
                                 "DELETE FROM copy_info; INSERT INTO copy_info VALUES(" + std::to_string(now) + ");";
        rc = sqlite3_exec(dest, info.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_file* file = nullptr;
        rc = sqlite3_file_control(dest, "main", SQLITE_FCNTL_FILE_POINTER, &file);
        if (rc == SQLITE_OK) rc = file && file->pMethods ? file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) : SQLITE_ERROR;
    }
    if (rc != SQLITE_OK) why = sqlite3_errstr(rc);
    if (sqlite3_close_v2(dest) != SQLITE_OK && why.empty()) why = "closing the copy failed";
    bool made = why.empty() && checkCopy(temp, vfs_, nullptr, &why);
    if (made) {
        std::error_code ec;
        fs::rename(temp, target, ec);
        made = !ec;
        if (ec) why = "renaming the copy failed: " + ec.message();
    }
    if (made) {
        syncPath(folderOf(target), true);
        lastCopyTime_.store(now);
        ++copiesMade_;
    } else {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) removeQuietly(temp + suffix);
        logOnce("settings-copy-failed", "settings store " + path_ + ": the last good copy could not be made (" + why +
                                            "); the previous one stays");
    }
    if (observer) observer->didCopy(made);
    return made;
}

bool SettingsStore::checkpointNow() {
    std::lock_guard lock(writeMutex_);
    if (!db_) return memoryOnly_;
    int logPages = -1, copiedPages = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    // A reader on an older snapshot holds back the frames after it: that is not all folded.
    return rc == SQLITE_OK && logPages == copiedPages;
}

// --- The checkpoint thread -----------------------------------------------------------------

int SettingsStore::walHook(void* self, sqlite3*, const char*, int pages) {
    // Runs on the writing connection after each commit, under writeMutex_. `pages` is the log's
    // length; it falls back when a writer starts the log over after a complete checkpoint.
    // While writes keep coming a passive checkpoint may never catch up, so ask again only
    // after another checkpointPages_ rather than after every commit.
    auto* store = static_cast<SettingsStore*>(self);
    // With checkpointPages_ at 100, a log of 103 pages asks for a checkpoint and sets the next
    // request at 203. When the log starts over and its length falls to 2, the threshold is 100
    // again.
    if (pages < store->lastLogPages_) store->nextCheckpointAt_ = store->checkpointPages_;
    store->lastLogPages_ = pages;
    if (pages >= store->nextCheckpointAt_) {
        store->nextCheckpointAt_ = pages + store->checkpointPages_;
        store->requestCheckpoint();
    }
    return SQLITE_OK;
}

void SettingsStore::requestCheckpoint() {
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointRequested_ = true;
    }
    checkpointWake_.notify_one();
}

void SettingsStore::startCheckpointer(const Options& options) {
    // closeDatabase() may have set this while open() dealt with a damaged file; left true, it
    // would end the new thread at once.
    stopCheckpointer_ = false;
    checkpointThread_ = std::thread([this, interval = options.checkpointInterval] { checkpointLoop(interval); });
}

void SettingsStore::checkpointLoop(std::chrono::milliseconds interval) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    if (rc != SQLITE_OK) {
        logf(LogLevel::Error, "settings store %s: checkpoint connection failed: %s", path_.c_str(), sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return;
    }
    // A connection knows the file is in write-ahead mode only once it has read it; until then
    // a checkpoint on it quietly does nothing.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    for (;;) {
        bool copy = false;
        int64_t copyTime = 0;
        {
            std::unique_lock lock(checkpointMutex_);
            checkpointWake_.wait_for(lock, interval,
                                     [this] { return stopCheckpointer_ || checkpointRequested_ || copyRequested_; });
            if (stopCheckpointer_) break;
            bool requested = std::exchange(checkpointRequested_, false);
            copy = std::exchange(copyRequested_, false);
            copyTime = copyRequestedAt_;
            if (!requested && !copy && commitsSinceCheckpoint_.load(std::memory_order_relaxed) == 0) continue;
        }
        commitsSinceCheckpoint_.store(0, std::memory_order_relaxed);
        // Passive: copies what it can without taking the writer's lock and never waits.
        int logPages = -1;
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr);
        if (rc == SQLITE_OK && logPages >= 0) {
            ++checkpointsRun_;
        } else if ((rc & 0xFF) != SQLITE_BUSY) {
            logOnce("settings-checkpoint", std::string("settings store: checkpoint failed: ") + sqlite3_errstr(rc));
        }
        if (copy) makeCopy(db, copyTime);
    }
    sqlite3_close_v2(db);
}

// --- The process-wide store ----------------------------------------------------------------

namespace {
std::mutex gSharedMutex;
std::unique_ptr<SettingsStore> gShared;
}  // namespace

// The reference is good only until another store is installed and this one destroyed, so callers
// should not keep it across openShared() or closeShared(). Values set in the temporary store are
// not carried over.
SettingsStore& SettingsStore::shared() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared) {
        logOnce("settings-shared-early",
                "settings store used before the save folder was opened; these settings are not saved");
        gShared = openInMemory();
    }
    return *gShared;
}

void SettingsStore::openShared(const std::string& folder, const Options& options) {
    std::error_code ec;
    // An error is not examined here; without the folder, open() cannot create the file and reports
    // that itself.
    fs::create_directories(folder, ec);
    std::string path = (fs::path(folder) / kFileName).string();
    // Opened before gSharedMutex is taken, so shared() is not held up while the file is checked
    // and read. The store it replaces is destroyed when installShared()'s result is dropped.
    auto store = open(path, options);
    installShared(std::move(store));
}

void SettingsStore::openSharedInSaveFolder() { openShared(FileUtils::getInstance()->getWritablePath()); }

// Hands the old store back instead of destroying it under the lock, because its destructor joins a
// thread and closes the file.
std::unique_ptr<SettingsStore> SettingsStore::installShared(std::unique_ptr<SettingsStore> store) {
    std::lock_guard lock(gSharedMutex);
    std::swap(gShared, store);
    return store;
}

// A later call to shared() starts a new store in memory.
void SettingsStore::closeShared() { installShared(nullptr).reset(); }

}  // namespace engine
