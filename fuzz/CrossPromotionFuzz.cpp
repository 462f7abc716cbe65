// The maker's service's answer to the cross promotion, over any bytes: it is never read outside
// them or recursed into with its nesting, and it never yields more than its three apps.
#include <cstddef>
#include <cstdint>

#include "ads/CrossPromotionAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const auto entries = readCrossPromotionAnswer(reinterpret_cast<const char*>(bytes), size);
    if (entries.size() > 3) __builtin_trap();
    for (const auto& e : entries)
        if (e.image.size() > size || e.target.size() > size) __builtin_trap();
    return 0;
}
