// Turns saved texts into opaque printable texts and back under a text key: XXTEA over the text's
// bytes followed by a length word, carried as Base64. Holds no key itself; callers pass the key
// from the build settings. Stateless, safe from any thread.
#pragma once

#include <string>

class DataEncryptor {
public:
    static DataEncryptor* getInstance();

    // The Base64 of the enciphered words (the text's bytes packed four to a word, then a word
    // holding the byte count). The empty text gives the length word alone, not enciphered.
    std::string encrypt(std::string plain, std::string key) const;
    // The text, or "" when `cipher` is not a valid ciphertext under `key` (wrong key, altered
    // or not Base64 at all).
    std::string decrypt(std::string cipher, std::string key) const;

private:
    DataEncryptor() = default;
};
