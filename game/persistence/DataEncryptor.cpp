/*
 * Enciphers a text as little-endian 32-bit words with its byte count as the last word, and undoes
 * it. Encrypting packs the bytes, appends the count, mixes the whole block in place and encodes
 * it; decrypting reverses those steps and uses the recovered count both to drop the padding and to
 * reject a bad result. Byte order, word order and round count must stay matched on both sides, or
 * stored texts no longer read back.
 */
#include "persistence/DataEncryptor.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Base64.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

using Key = std::array<uint32_t, 4>;

// The first 16 bytes of the key, zero-filled when shorter, as four little-endian words.
Key prepareKey(const std::string& key) {
    Key k{};
    for (size_t i = 0; i < 16 && i < key.size(); ++i)
        k[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(key[i])) << (8 * (i % 4));
    return k;
}

inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Needs a non-empty block, since n divides. Short blocks get more rounds: 3 words give 6 + 52 / 3
// = 23, 53 or more give 6.
void encipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, k);
        }
        // The last word's neighbour is the first, already changed in this round; decipher
        // therefore restores the last word first.
        const uint32_t y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, k);
    }
}

void decipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    // Wraps modulo 2^32 to the sum encipher ended on, so one kDelta less per round reaches exactly
    // 0.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        size_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, k);
        sum -= kDelta;
    }
}

std::vector<uint32_t> toWords(const std::string& bytes) {
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return words;
}

std::string toBytes(const std::vector<uint32_t>& words, size_t count) {
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    return out;
}

}  // namespace

DataEncryptor* DataEncryptor::getInstance() {
    static DataEncryptor instance;
    return &instance;
}

std::string DataEncryptor::encrypt(std::string plain, std::string key) const {
    std::vector<uint32_t> words = toWords(plain);
    // Lets decrypt tell zero padding from zero bytes of the text.
    words.push_back(static_cast<uint32_t>(plain.size()));
    if (words.size() >= 2) encipher(words, prepareKey(key));
    return engine::base64Encode(toBytes(words, words.size() * 4));
}

std::string DataEncryptor::decrypt(std::string cipher, std::string key) const {
    std::vector<uint32_t> words = toWords(engine::base64Decode(cipher));
    const size_t n = words.size();
    if (n < 2) return {};
    decipher(words, prepareKey(key));
    // The count must fit the n - 1 data words: with n = 3, only 5 to 8 pass. 64 bits keep the
    // additions from wrapping on a garbage count.
    const uint64_t length = words[n - 1];
    if (length + 7 < 4 * n || length + 4 > 4 * n) return {};
    return toBytes(words, static_cast<size_t>(length));
}
