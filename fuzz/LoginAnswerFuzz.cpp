// The check of the log-in record's answer over any bytes the network may deliver: it never
// reads outside them or recurses with the nesting, takes nothing from an answer it rejects, and
// takes an id only from a whole number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ZEROV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    ZEROV::Answer answer;
    answer.userId = 7;
    answer.dialogAds = true;
    if (!ZEROV::readAnswer(body, answer)) {
        if (answer.userId || answer.dialogAds) __builtin_trap();
        return 0;
    }
    if (size > ZEROV::kMaxAnswerBytes) __builtin_trap();
    // An accepted answer read twice reads the same.
    ZEROV::Answer again;
    if (!ZEROV::readAnswer(body, again) || again.userId != answer.userId || again.dialogAds != answer.dialogAds)
        __builtin_trap();
    return 0;
}
