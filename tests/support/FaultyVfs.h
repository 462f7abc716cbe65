// An SQLite file-system layer over the platform's own that can be told to fail every write, as
// a full disk or a medium turned read-only would, for tests of stores that must survive that.
#pragma once

#include "engine/storage/SettingsStore.h"

namespace testsupport {

// Registers the layer on first use and returns its name, for SettingsStore::Options::vfs.
const char* faultyVfsName();
// While set, every write, truncate and sync through the layer fails with "disk full".
void setFailWrites(bool fail);
// Lets this many more writes into write-ahead logs through, then fails every later one with
// "disk full", as when the process stops between two of them; -1 lifts the limit. What
// reaches the disk is what a process killed at that moment leaves.
void setLogWriteBudget(long writes);
// Store options over the layer with checkpoints held off, so that every write of a test stays
// in the log where the write budget can stop it.
engine::SettingsStore::Options faultyStoreWithoutCheckpoints();

}  // namespace testsupport
