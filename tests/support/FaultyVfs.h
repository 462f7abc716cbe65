// An SQLite file-system layer over the platform's own that can be told to fail every write, as
// a full disk or a medium turned read-only would, for tests of stores that must survive that.
#pragma once

namespace testsupport {

// Registers the layer on first use and returns its name, for SettingsStore::Options::vfs.
const char* faultyVfsName();
// While set, every write, truncate and sync through the layer fails with "disk full".
void setFailWrites(bool fail);

}  // namespace testsupport
