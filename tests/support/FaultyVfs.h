// An SQLite file-system layer over the platform's own that injects the faults a phone's storage
// can have, for tests of stores that must survive them: a write or a sync that fails once (an
// I/O error), a disk that fills up, and a power loss that drops whatever was written since the
// last sync. It counts the writes and syncs that pass through it, so a test can run a save once
// to learn how many there are and then stop it at every one of them. Its syncs only mark what
// a power cut keeps; they never wait for the real disk.
#pragma once

#include <cstdint>

#include "engine/storage/SettingsStore.h"

namespace testsupport {

// Registers the layer on first use and returns its name, for SettingsStore::Options::vfs.
const char* faultyVfsName();

// What to break. Calls are counted from the moment the plan is set, over every file opened
// through the layer (the store, its log, a copy and its journal); 0 and -1 mean "never".
struct FaultPlan {
    long failWrite = 0;         // the N-th write fails with an I/O error; the ones after it work
    long failSync = 0;          // the N-th sync fails with an I/O error
    long long byteBudget = -1;  // once this many bytes were written, every write fails: the disk is full
    long cutPowerAt = 0;        // the power goes at the N-th write or sync: it and everything after fails
};
// Sets the plan and starts counting afresh; clearFaults() lifts every fault and stops counting.
void setFaultPlan(const FaultPlan& plan);
void clearFaults();

struct IoCounts {
    long writes = 0;
    long syncs = 0;
    long long bytes = 0;
};
// The writes and syncs asked of the layer since the plan was set, whether they failed or not.
IoCounts ioCounts();
bool powerIsCut();

// After a power cut, once every connection is closed: each file written through the layer since
// its last sync goes back to what that sync left on the disk. With `keepSomeWrites`, a random
// half (by `seed`) of its unsynced writes reach the disk anyway, in their order, as a drive's
// cache may flush some of them before the power goes. Then the power is back.
void loseUnsyncedWrites(bool keepSomeWrites = false, uint32_t seed = 0);

// The older switches, kept for the tests that use them:
// while set, every write, truncate and sync through the layer fails with "disk full".
void setFailWrites(bool fail);
// Lets this many more writes into write-ahead logs through, then fails every later one with
// "disk full", as when the process stops between two of them; -1 lifts the limit. What
// reaches the disk is what a process killed at that moment leaves.
void setLogWriteBudget(long writes);

// Store options over the layer with checkpoints held off and no copy made at opening, so that
// every write of a test stays in the log where the faults can stop it.
engine::SettingsStore::Options faultyStoreWithoutCheckpoints();

}  // namespace testsupport
