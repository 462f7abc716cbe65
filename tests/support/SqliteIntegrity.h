// SQLite's own verdict on a database file, read beside the store under test.
#pragma once

#include <string>

namespace testsupport {

enum class OpenFor { Reading, Writing };

// "ok" for a sound file, SQLite's first complaint otherwise, "cannot open" when it does not
// open. Opening for writing lets SQLite recover a write-ahead log left by a killed writer.
std::string sqliteIntegrity(const std::string& path, OpenFor mode);

}  // namespace testsupport
