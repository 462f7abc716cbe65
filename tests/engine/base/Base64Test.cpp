#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using engine::base64Decode;
using engine::base64Encode;

struct Vector {
    std::string_view bytes;
    std::string_view text;
};
// The standard test vectors, four zero bytes (the empty ciphertext of the save store) and a
// Basic credential.
constexpr Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string_view("\0\0\0\0", 4), "AAAAAA=="},
    {"\xff\xfe\xfd", "//79"},
    {"\xfb\xef", "++8="},
    {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(base64Encode(v.bytes), v.text) << v.text;
        EXPECT_EQ(base64Decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLengthRemainder) {
    std::mt19937 rng(7);
    for (size_t length = 0; length < 70; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());
        std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64Decode(text), bytes) << length;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

struct DecodeCase {
    std::string_view text;
    std::string_view bytes;
};
// Decoding ends at a zero, at "=" and at any character outside the alphabet; whole bytes read
// before that point are kept, and a lone trailing character carries no whole byte.
constexpr DecodeCase kDecodeEdges[] = {
    {std::string_view("Zm9v\0YmFy", 9), "foo"},
    {"Zm9v YmFy", "foo"},
    {"Zm9v\nYmFy", "foo"},
    {"Zm9vY", "foo"},
    {"Zm9vYg", "foob"},
    {"Zm9vYmE", "fooba"},
    {"Zg==Zm9v", "f"},
    {"=Zm9v", ""},
    {"*", ""},
    {"Zm-_", "f"},
};

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    for (const auto& c : kDecodeEdges) {
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
}

}  // namespace
