/*
 * Checks that encrypting and decrypting text undo each other, and pins the stored form: Base64
 * over a block of 32-bit words that holds the text and its length. Every test goes through one
 * shared encryptor. Fixed sizes and known answers catch a format change that a round trip alone
 * would miss.
 */
#include "persistence/DataEncryptor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/base/Base64.h"

namespace {

const DataEncryptor& enc() { return *DataEncryptor::getInstance(); }

constexpr const char* kKey = "k3yOfTwelve!";

TEST(DataEncryptorTest, CiphertextSizeFollowsTheTextLength) {
    struct Case { std::string plain; size_t bytes; };
    // The text is filled up to whole four-byte words and a length word is added: "abcde" takes 8 +
    // 4 = 12 bytes, which Base64 turns into (12 + 2) / 3 * 4 = 16 characters.
    const Case cases[] = {{"", 4}, {"a", 8}, {"abcd", 8}, {"abcde", 12}, {std::string(40, 'x'), 44}};
    for (const auto& c : cases) {
        const std::string cipher = enc().encrypt(c.plain, kKey);
        EXPECT_EQ(engine::base64Decode(cipher).size(), c.bytes) << c.plain;
        EXPECT_EQ(cipher.size(), (c.bytes + 2) / 3 * 4) << c.plain;
        EXPECT_EQ(cipher.find('\n'), std::string::npos);
    }
}

TEST(DataEncryptorTest, EmptyTextIsTheBareLengthWord) {
    EXPECT_EQ(enc().encrypt("", kKey), "AAAAAA==");
    EXPECT_EQ(enc().decrypt("AAAAAA==", kKey), "");
}

// Known answer worked out with a separate script of the block cipher (which gives the published
// 053704ab 575d8c80 for two zero words under the zero key): "abcd" and its length word under
// the key "1234567890abcdef".
TEST(DataEncryptorTest, MatchesTheReferenceCipher) {
    EXPECT_EQ(enc().encrypt("abcd", "1234567890abcdef"), "j0ZeAwcYGpk=");
    EXPECT_EQ(enc().decrypt("j0ZeAwcYGpk=", "1234567890abcdef"), "abcd");
}

TEST(DataEncryptorTest, KeysArePaddedOrCutToSixteenBytes) {
    const std::string shortKey = "short";
    std::string padded = shortKey;
    padded.resize(16, '\0');
    EXPECT_EQ(enc().encrypt("hello world", shortKey), enc().encrypt("hello world", padded));
    EXPECT_EQ(enc().encrypt("hello world", "0123456789abcdefXYZ"),
              enc().encrypt("hello world", "0123456789abcdef"));
}

// Failure gives the same empty string as a valid empty text, so the result alone cannot tell them
// apart.
TEST(DataEncryptorTest, InvalidCiphertextsDecryptToEmpty) {
    const std::string cipher = enc().encrypt("1234567", kKey);
    EXPECT_EQ(enc().decrypt(cipher, "another key!"), "");
    std::string altered = cipher;
    // Choosing between two letters guarantees a real change, whatever character stood there.
    altered[2] = altered[2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(enc().decrypt(altered, kKey), "");
    EXPECT_EQ(enc().decrypt("not base64 at all!", kKey), "");
    EXPECT_EQ(enc().decrypt("", kKey), "");
    EXPECT_EQ(enc().decrypt("QQ==", kKey), "");      // one byte: not even one word
    EXPECT_EQ(enc().decrypt("QUJDRA==", kKey), "");  // one word: no room for a text
}

TEST(DataEncryptorTest, RoundTripsRandomTextsAndKeys) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(1, 255), length(0, 120);
    for (int i = 0; i < 300; ++i) {
        // The remainder keeps key lengths within 0 to 23, covering empty, padded and cut keys.
        std::string text(length(rng), ' '), key(length(rng) % 24, ' ');
        for (char& c : text) c = static_cast<char>(byte(rng));
        for (char& c : key) c = static_cast<char>(byte(rng));
        ASSERT_EQ(enc().decrypt(enc().encrypt(text, key), key), text) << i;
    }
}

}  // namespace
