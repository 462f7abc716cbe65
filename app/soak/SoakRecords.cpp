/*
 * Packs store events into length-prefixed bytes and unpacks them from a stream that may arrive in
 * arbitrary pieces. encodeChanges builds the payload that encodeRecord wraps with a type and
 * length, and takeRecords reverses both. Integers are copied in native byte order, so writer and
 * reader must share it.
 */
#include "SoakRecords.h"

#include <cstring>

namespace soak {
namespace {

void putU32(std::string& out, uint32_t v) {
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    out.append(bytes, 4);
}

bool getU32(const std::string& in, size_t& at, uint32_t& v) {
    if (in.size() < at + 4) return false;
    std::memcpy(&v, in.data() + at, 4);
    at += 4;
    return true;
}

// On failure the text is untouched, but the cursor may already be past the length.
bool getText(const std::string& in, size_t& at, std::string& text) {
    uint32_t n = 0;
    if (!getU32(in, at, n) || in.size() < at + n) return false;
    text.assign(in, at, n);
    at += n;
    return true;
}

}  // namespace

// Setting "ab" to "x" takes 16 bytes: count 4, key 4+2, flag 1, value 4+1. A removal stops after
// its zero flag, which keeps it distinct from an empty value.
std::string encodeChanges(const std::vector<Change>& changes) {
    std::string out;
    putU32(out, static_cast<uint32_t>(changes.size()));
    for (const auto& [key, value] : changes) {
        putU32(out, static_cast<uint32_t>(key.size()));
        out += key;
        out += value ? '\1' : '\0';
        if (value) {
            putU32(out, static_cast<uint32_t>(value->size()));
            out += *value;
        }
    }
    return out;
}

std::string encodeRecord(RecordType type, const std::string& payload) {
    std::string out(1, static_cast<char>(type));
    putU32(out, static_cast<uint32_t>(payload.size()));
    return out + payload;
}

std::vector<Record> takeRecords(std::string& buffer) {
    std::vector<Record> records;
    size_t at = 0;
    // Five bytes are the type and length, so the length read below cannot fail.
    while (buffer.size() >= at + 5) {
        size_t cursor = at + 1;
        uint32_t length = 0;
        getU32(buffer, cursor, length);
        // An incomplete record stays in the buffer until a later call finds the rest.
        if (buffer.size() < cursor + length) break;
        const std::string payload = buffer.substr(cursor, length);
        Record record;
        record.type = static_cast<RecordType>(buffer[at]);
        if (record.type == RecordType::WillCommit) {
            size_t p = 0;
            uint32_t count = 0;
            getU32(payload, p, count);
            for (uint32_t i = 0; i < count; ++i) {
                Change change;
                if (!getText(payload, p, change.first) || p >= payload.size()) break;
                const bool hasValue = payload[p++] != 0;
                if (hasValue) {
                    std::string value;
                    if (!getText(payload, p, value)) break;
                    change.second = std::move(value);
                }
                record.changes.push_back(std::move(change));
            }
        } else if (!payload.empty()) {
            record.flag = static_cast<uint8_t>(payload[0]);
        }
        records.push_back(std::move(record));
        at = cursor + length;
    }
    // Erasing once, after the loop, keeps the offsets valid while parsing.
    buffer.erase(0, at);
    return records;
}

}  // namespace soak
