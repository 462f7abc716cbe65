// Decrypting any text under any key: never a read outside the text, and whatever decrypts is a
// text that encrypts and decrypts back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persistence/DataEncryptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The first byte chooses how much of the rest is the key (up to 24 bytes, so keys shorter
    // and longer than 16 both occur); the rest is the ciphertext.
    const size_t keyLength = size == 0 ? 0 : bytes[0] % 25;
    const size_t start = size == 0 ? 0 : 1;
    const size_t split = start + keyLength < size ? start + keyLength : size;
    const std::string key(reinterpret_cast<const char*>(bytes) + start, split - start);
    const std::string cipher(reinterpret_cast<const char*>(bytes) + split, size - split);

    const DataEncryptor* encryptor = DataEncryptor::getInstance();
    const std::string plain = encryptor->decrypt(cipher, key);
    if (plain.size() > cipher.size()) __builtin_trap();  // Base64 never grows on decoding
    if (!plain.empty() && plain.find('\0') == std::string::npos &&
        encryptor->decrypt(encryptor->encrypt(plain, key), key) != plain)
        __builtin_trap();
    return 0;
}
