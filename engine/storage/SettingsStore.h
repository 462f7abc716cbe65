// The engine's persistent key-value settings store. Every value is kept as text under a key;
// the typed accessors format and parse that text. The store is an SQLite database in write-ahead
// mode ("settings.db" in the save folder):
//  - every set is its own committed transaction, acknowledged only once it is in the log, so a
//    crash or a kill never loses an acknowledged value;
//  - writes are accepted from any thread (one writing connection behind a mutex);
//  - reads are served from an in-memory copy that always equals what is on disk: a write that
//    fails (disk full, read-only medium) is logged, reported as false and leaves the copy alone;
//  - automatic checkpoints are off on the writing connection; a background thread checkpoints
//    on a connection of its own, so a frame never waits for one;
//  - a last good copy of the store is kept beside it ("settings.db.lastgood"): made with
//    SQLite's online backup on the background thread right after opening, once the file has
//    passed its integrity check, and whenever the owner asks; written under a temporary name, checked, synced and renamed, so
//    the copy in place is always a whole store that passed its check;
//  - a file that is not a readable database (empty, truncated, garbage, failing its integrity
//    check) is moved aside under a time-stamped name; the last good copy, once checked, takes
//    its place, and only when that is damaged too (or there is none) does a fresh store start.
//    recovery() tells what happened, so the game can tell the player.
//
// Sections: value access, whole-store JSON, the last good copy and recovery, the process-wide
// store, test and tuning hooks.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    struct Options {
        // SQLite file-system layer to open the file with; empty is the platform's own.
        std::string vfs;
        // Log pages after which the background thread checkpoints at once.
        int checkpointPages = 1000;
        // Otherwise pending commits are checkpointed this often.
        std::chrono::milliseconds checkpointInterval{1000};
        // Whether opening asks for a last good copy (restoring from one happens regardless).
        bool copyAtOpen = true;
    };

    // What opening found and did about a damaged store.
    struct Recovery {
        enum class Outcome {
            None,              // the store was sound (or new)
            RestoredFromCopy,  // damaged or missing; the last good copy took its place
            StartedEmpty,      // damaged, and no sound copy was left: a fresh store started
        };
        Outcome outcome = Outcome::None;
        // When the restored copy was taken: seconds since the epoch by the clock service.
        int64_t copyTakenAt = 0;
        // Where the damaged store (and a damaged copy) were moved; empty when not moved.
        std::string damagedStore, damagedCopy;
        std::string why;  // what was wrong with the store
    };

    // One value of a transaction, for observers: the new text, or null for a removal.
    struct Change {
        std::string_view key;
        const std::string* value;
    };
    // Told of every transaction the stores of the process commit and of every last good copy
    // they make, on the writing thread while the writer is held: for tools that check what a
    // kill at any moment leaves on disk. A commit is acknowledged to its caller only after
    // didCommit(true).
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void willCommit(const std::vector<Change>& changes) { (void)changes; }
        virtual void didCommit(bool committed) { (void)committed; }
        virtual void willCopy() {}
        virtual void didCopy(bool made) { (void)made; }
    };
    // Installs the process-wide observer (null: none); not owned.
    static void setObserver(Observer* observer);

    struct ImportResult {
        bool ok = false;
        size_t written = 0;  // string members stored
        size_t skipped = 0;  // members of another type, left alone
        std::string error;
    };

    // Opens or creates the store file at `path`. Never fails: a damaged file is moved aside and
    // replaced. When the file cannot be opened for writing (a read-only folder or medium) the
    // values already saved are still read when possible, every write is refused and reported
    // as failed, and the reason is logged (isPersistent() false).
    static std::unique_ptr<SettingsStore> open(const std::string& path, const Options& options);
    static std::unique_ptr<SettingsStore> open(const std::string& path) { return open(path, Options{}); }
    // A store that keeps its values in memory only; its writes succeed.
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // --- Value access. Getters return the default when the key is absent or its text does not
    // parse as the type asked for. Setters return true once the value is committed.
    bool getBool(std::string_view key, bool defaultValue) const;
    int getInt(std::string_view key, int defaultValue) const;
    int64_t getInt64(std::string_view key, int64_t defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    double getDouble(std::string_view key, double defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;
    size_t size() const;

    bool setBool(std::string_view key, bool value);  // "true" / "false"
    bool setInt(std::string_view key, int value);
    bool setInt64(std::string_view key, int64_t value);
    bool setFloat(std::string_view key, float value);    // shortest text that reads back exactly
    bool setDouble(std::string_view key, double value);  // likewise
    bool setString(std::string_view key, std::string_view value);
    // Stores several texts in one transaction: all of them or, when it fails, none (memory
    // then still equals the disk). Entries whose text is already stored are left out; a later
    // entry for the same key wins.
    bool setStrings(const std::vector<std::pair<std::string, std::string>>& values);
    // Removes the key; true when it is gone from disk (also when it was never there).
    bool deleteKey(std::string_view key);
    // Every set is already committed when it returns; flush reports whether the store can
    // write at all, for callers that flush after writing.
    bool flush();

    // --- Whole-store JSON: one object of key to stored text, keys in byte order.
    std::string exportJson() const;
    // Stores every string member of a JSON object in one transaction: all of them or none.
    // Members of other types are skipped. Text over the size limits, text that is not a JSON
    // object, or a failed write changes nothing.
    ImportResult importJson(std::string_view json);
    static constexpr size_t kImportMaxBytes = 8u << 20;
    static constexpr size_t kImportMaxMembers = 50000;
    static constexpr size_t kMaxKeyBytes = 1024;

    // --- The last good copy and recovery.
    static constexpr const char* kCopySuffix = ".lastgood";
    std::string copyPath() const { return path_ + kCopySuffix; }
    const Recovery& recovery() const { return recovery_; }
    // Copies the store as it stands into the last good copy, on the calling thread; the writer
    // waits meanwhile. False (and logged) when no copy could be made: the previous one stays.
    bool saveLastGoodCopy();
    // The same on the background thread, so that a frame never waits for the copy.
    void requestLastGoodCopy();
    // When the copy in place was taken (0: none made by this store yet), and how many were made.
    int64_t lastGoodCopyTime() const { return lastCopyTime_.load(); }
    uint64_t copiesMade() const { return copiesMade_.load(); }

    // --- The process-wide store. The host opens it on its save folder at start-up; code that
    // reaches it before that gets an in-memory store (and a warning in the log).
    static SettingsStore& shared();
    // Opens kFileName in `folder` (created when missing) as the shared store.
    static void openShared(const std::string& folder, const Options& options);
    static void openShared(const std::string& folder) { openShared(folder, Options{}); }
    // Opens it in the save folder (FileUtils' writable path: the --save-dir option, otherwise
    // the per-user folder); what the hosts call at start-up.
    static void openSharedInSaveFolder();
    // Replaces the shared store (tests install one over a temporary folder); returns the old.
    static std::unique_ptr<SettingsStore> installShared(std::unique_ptr<SettingsStore> store);
    // Closes the shared store (at exit, or between tests).
    static void closeShared();

    // --- State, test and tuning hooks.
    const std::string& path() const { return path_; }
    // True while the store writes to its file.
    bool isPersistent() const { return db_ != nullptr; }
    // True for a store whose file could not be opened for writing: it refuses every write.
    bool isReadOnly() const { return db_ == nullptr && !memoryOnly_; }
    // The name the damaged file was moved to when this store was opened, or empty.
    const std::string& movedAsidePath() const { return movedAside_; }
    uint64_t checkpointsRun() const { return checkpointsRun_.load(); }
    uint64_t failedWrites() const { return failedWrites_.load(); }
    // Asks the background thread for a checkpoint now (it still runs on that thread).
    void requestCheckpoint();
    // Folds the log into the file on the calling thread, as the background thread would; true
    // when all of it is in the file and synced there.
    bool checkpointNow();
    // A number no other store of this process has had, so a cache of values read or written
    // through one store can tell that the shared store was replaced.
    uint64_t id() const { return id_; }

private:
    SettingsStore();
    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult openFile(const std::string& path, const Options& options, std::string* why);
    bool prepareStatements(std::string* why);
    bool loadAll(std::string* why);
    bool loadReadOnly(const std::string& path, std::string* why);
    void closeDatabase();
    void startCheckpointer(const Options& options);
    void checkpointLoop(std::chrono::milliseconds interval);
    bool write(std::string_view key, const std::string* value);
    bool setText(std::string_view key, std::string value);
    bool writeTogether(const std::vector<std::pair<std::string, std::string>>& entries, const char* what);
    bool restoreFromCopy(const std::string& path, const Options& options, std::string* why);
    // `now` is when the copy was asked for, read on the asking thread.
    bool makeCopy(sqlite3* source, int64_t now);
    const std::string* findLocked(std::string_view key) const;
    void noteFailure(const char* what, int code, std::string_view key);
    static int walHook(void* self, sqlite3* db, const char* name, int pages);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };

    std::string path_;
    std::string movedAside_;
    Recovery recovery_;
    uint64_t id_ = 0;
    bool memoryOnly_ = false;  // openInMemory: no file, writes kept in memory

    // The writing connection and its statements, used only under writeMutex_.
    std::mutex writeMutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;

    // The in-memory copy; changed only under writeMutex_ as well, right after the disk.
    mutable std::shared_mutex mapMutex_;
    std::unordered_map<std::string, std::string, Hash, Equal> values_;

    // The checkpointer: its own connection, used only on its thread.
    std::thread checkpointThread_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopCheckpointer_ = false;
    bool checkpointRequested_ = false;
    bool copyRequested_ = false;
    int64_t copyRequestedAt_ = 0;
    int checkpointPages_ = 1000;
    int nextCheckpointAt_ = 1000;  // log length that asks for the next checkpoint (writer only)
    int lastLogPages_ = 0;
    std::atomic<uint64_t> commitsSinceCheckpoint_{0};
    std::atomic<uint64_t> checkpointsRun_{0};
    std::atomic<uint64_t> failedWrites_{0};
    std::atomic<int64_t> lastCopyTime_{0};
    std::atomic<uint64_t> copiesMade_{0};
    std::mutex copyMutex_;  // one copy at a time, from either thread
    std::string vfs_;
};

}  // namespace engine
