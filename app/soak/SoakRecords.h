// What the game in a soak run tells the soak about its store, through a pipe: every
// transaction before it is committed and its outcome, every last good copy begun and ended, and
// what opening the store found. One record is a type byte, a 32-bit length and the payload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace soak {

enum class RecordType : uint8_t {
    Opened = 'O',     // payload: one byte, the store's recovery outcome (0 none, 1 restored, 2 empty)
    WillCommit = 'B', // payload: the changes (below)
    DidCommit = 'C',  // payload: one byte, 1 when committed
    WillCopy = 'P',
    DidCopy = 'Q',    // payload: one byte, 1 when made
};

// One change: the key and its new text, or none for a removal.
using Change = std::pair<std::string, std::optional<std::string>>;

struct Record {
    RecordType type = RecordType::Opened;
    std::vector<Change> changes;  // WillCommit
    uint8_t flag = 0;             // Opened, DidCommit, DidCopy
};

std::string encodeChanges(const std::vector<Change>& changes);
std::string encodeRecord(RecordType type, const std::string& payload);

// Takes the whole records at the front of `buffer` off it.
std::vector<Record> takeRecords(std::string& buffer);

}  // namespace soak
