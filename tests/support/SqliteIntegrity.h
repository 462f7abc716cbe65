// SQLite's own verdict on a database file, read beside the store under test.
#pragma once

#include <cstdint>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace testsupport {

enum class OpenFor { Reading, Writing };

// "ok" for a sound file, SQLite's first complaint otherwise, "cannot open" when it does not
// open. Opening for writing lets SQLite recover a write-ahead log left by a killed writer.
std::string sqliteIntegrity(const std::string& path, OpenFor mode);

// Waits (up to ten seconds) until `store` has made `count` last good copies; what it made then.
uint64_t waitForCopies(const engine::SettingsStore& store, uint64_t count);

}  // namespace testsupport
