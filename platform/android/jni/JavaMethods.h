// What the bridge knows of a Java method before it calls it: its name and JNI signature, and
// the compile-time check that the C++ arguments and result of a call match that signature (a
// call with one float too few, or a text where Java takes an int, does not compile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace jni {

struct JavaMethodEntry {
    const char* name;
    const char* signature;
};

// Bytes crossing as a Java byte[] (saved games), with their length.
struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// The JNI type code of a C++ argument or result type.
template <class T>
constexpr std::string_view javaTypeCode() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, void>) return "V";
    else if constexpr (std::is_same_v<U, bool>) return "Z";
    else if constexpr (std::is_same_v<U, int>) return "I";
    else if constexpr (std::is_same_v<U, float>) return "F";
    else if constexpr (std::is_same_v<U, long long>) return "J";
    else if constexpr (std::is_same_v<U, std::string>) return "Ljava/lang/String;";
    else if constexpr (std::is_same_v<U, Bytes>) return "[B";
    else static_assert(!sizeof(U), "no Java type for this C++ type");
}

// Whether a call with arguments Args returning R matches `signature`.
template <class R, class... Args>
constexpr bool signatureMatches(std::string_view signature) {
    size_t at = 0;
    if (signature.empty() || signature[at++] != '(') return false;
    bool ok = true;
    auto take = [&](std::string_view code) {
        if (ok && signature.substr(at, code.size()) == code) {
            at += code.size();
        } else {
            ok = false;
        }
    };
    (take(javaTypeCode<Args>()), ...);
    take(")");
    take(javaTypeCode<R>());
    return ok && at == signature.size();
}

}  // namespace jni
