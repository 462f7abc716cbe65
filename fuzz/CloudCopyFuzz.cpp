// The check a cloud copy passes before anything of it is stored, over any bytes: it never reads
// outside them or recurses with the nesting, and what it accepts keeps within its bounds, each
// member a text under a name of the saved keys' shape. The cloud code of an accepted copy is
// then decrypted as the restore does.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persistence/DataEncryptor.h"
#include "persistence/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    DataManager::CloudCopy copy;
    if (!DataManager::readCloudCopy(data, copy)) {
        if (!copy.values.empty() || copy.hasCode) __builtin_trap();
        return 0;
    }
    if (size > DataManager::kMaxCloudBytes || copy.values.size() > DataManager::kMaxCloudMembers)
        __builtin_trap();
    for (const auto& [key, value] : copy.values) {
        if (key.empty() || key.size() > 80 || value.size() > DataManager::kMaxCloudValueBytes)
            __builtin_trap();
        for (unsigned char c : key)
            if (!std::isalnum(c) && c != '_' && c != '[' && c != ']') __builtin_trap();
    }
    if (copy.hasCode) (void)DataEncryptor::getInstance()->decrypt(copy.code, "fuzzing-key!");
    return 0;
}
