// The maker's service's answer to the cross promotion: up to three apps, "App1" to "App3", each
// with its picture's address ("img") and the link to the app ("URL"). The answer is outside
// input: it is read with its length, iteratively, and a member of the wrong kind counts as
// absent. Touches nothing else, so the fuzz target reads it alone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CrossPromotionEntry {
    std::string image, target;
    bool operator==(const CrossPromotionEntry&) const = default;
};

// The answer's entries in order; none when it is not a JSON object (or is over kMaxBytes).
std::vector<CrossPromotionEntry> readCrossPromotionAnswer(const char* data, size_t size);

namespace CrossPromotionAnswer {
// The answer is a few hundred bytes; anything near this is not one.
inline constexpr size_t kMaxBytes = 64u << 10;
}  // namespace CrossPromotionAnswer
