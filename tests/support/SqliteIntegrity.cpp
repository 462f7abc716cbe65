/*
 * Asks SQLite to check a database file, and polls a store until it has made enough copies.
 */
#include "support/SqliteIntegrity.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace testsupport {

std::string sqliteIntegrity(const std::string& path, OpenFor mode) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Neither mode has the create flag, so a missing file fails to open instead of becoming a new,
    // sound database.
    const int flags = mode == OpenFor::Writing ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied before the finalize, which frees the column's text.
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace testsupport

namespace testsupport {

uint64_t waitForCopies(const engine::SettingsStore& store, uint64_t count) {
    // 5000 waits of 2 ms make the ten seconds; after a timeout the result is below `count`.
    for (int wait = 0; wait < 5000 && store.copiesMade() < count; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return store.copiesMade();
}

}  // namespace testsupport
