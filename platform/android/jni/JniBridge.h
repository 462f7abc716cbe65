// The native side's hold on the Java VM, shared by the bridge's classes.
//
// Sections: the VM and the calling thread · texts and bytes · exceptions · local frames · a
// Java singleton and its methods · typed calls.
//
// Rules every call follows: the calling thread's environment is taken (a thread the VM does not
// know is attached, and detached again when it ends); each call runs in a local frame of its
// own, so no local reference outlives it; an exception the Java side leaves pending is cleared
// after the call (logged once per method) and the call answers false, 0 or an empty text.
// Texts cross as UTF-16 built by engine/base/Utf8, never through NewStringUTF/GetStringUTFChars,
// whose modified UTF-8 spells NUL and every character above U+FFFF differently.
#pragma once

#include <jni.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/android/jni/JavaMethods.h"

namespace jni {

// --- The VM and the calling thread --------------------------------------------------------------

// The VM of the process: from JNI_OnLoad on a phone, from JNI_CreateJavaVM in the tests.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's environment, attached (as "quenmoor-native") if the VM does not know the
// thread yet; detached when that thread ends. Null without a VM or when attaching fails.
JNIEnv* env();

// --- Texts and bytes ------------------------------------------------------------------------------

// A Java string of the UTF-8 text (malformed bytes become U+FFFD); a local reference, or null
// (with the exception cleared) when the VM could not make it.
jstring newString(JNIEnv* env, std::string_view utf8);
// The UTF-8 text of a Java string ("" for null); an unpaired surrogate becomes U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);
jbyteArray newBytes(JNIEnv* env, const uint8_t* data, size_t size);
// The bytes of a Java byte array, with its length ("" for null).
std::string toBytes(JNIEnv* env, jbyteArray bytes);

// --- Exceptions -----------------------------------------------------------------------------------

// Clears a pending exception, logging it the first time for `what` (a method). True when one
// was pending.
bool clearException(JNIEnv* env, std::string_view what);

// --- Local frames ---------------------------------------------------------------------------------

class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// --- A Java singleton and its methods -------------------------------------------------------------

// A Java class reached through its static getInstance(), with a table of instance methods. The
// class, the instance and each method are looked up once and kept (the class and instance as
// global references); a missing one is logged once and answers null from then on, with nothing
// left pending.
class JavaSingleton {
public:
    JavaSingleton(std::string className, std::span<const JavaMethodEntry> methods);
    ~JavaSingleton();
    JavaSingleton(const JavaSingleton&) = delete;
    JavaSingleton& operator=(const JavaSingleton&) = delete;

    const std::string& className() const { return className_; }
    jclass javaClass(JNIEnv* env);
    jobject instance(JNIEnv* env);
    jmethodID method(JNIEnv* env, size_t index);
    // Registers the class's native methods; false (logged once as `what`) when it cannot.
    bool registerNatives(JNIEnv* env, std::span<const JNINativeMethod> natives, std::string_view what);

private:
    enum State : uint8_t { Unknown, Found, Missing };
    struct Method {
        std::atomic<uint8_t> state{Unknown};
        std::atomic<jmethodID> id{nullptr};
    };

    const std::string className_;
    const std::span<const JavaMethodEntry> entries_;
    std::unique_ptr<Method[]> methods_;
    std::mutex mutex_;  // first look-ups only
    std::atomic<uint8_t> classState_{Unknown};
    std::atomic<jclass> class_{nullptr};
    std::atomic<jobject> instance_{nullptr};
};

// --- Typed calls ----------------------------------------------------------------------------------

namespace detail {

inline jvalue toJava(JNIEnv*, bool v) { jvalue j; j.z = v ? JNI_TRUE : JNI_FALSE; return j; }
inline jvalue toJava(JNIEnv*, int v) { jvalue j; j.i = v; return j; }
inline jvalue toJava(JNIEnv*, float v) { jvalue j; j.f = v; return j; }
inline jvalue toJava(JNIEnv*, long long v) { jvalue j; j.j = v; return j; }
inline jvalue toJava(JNIEnv* env, const std::string& v) { jvalue j; j.l = newString(env, v); return j; }
inline jvalue toJava(JNIEnv* env, const Bytes& v) { jvalue j; j.l = newBytes(env, v.data, v.size); return j; }

}  // namespace detail

// Calls `method` of `object` with `args` in a local frame of its own. The result, or R() when
// an argument could not be made or the Java side threw (cleared, logged once as `what`).
template <class R, class... Args>
R callMethod(JNIEnv* env, jobject object, jmethodID method, std::string_view what, const Args&... args) {
    LocalFrame frame(env, static_cast<jint>(sizeof...(Args)) + 2);
    if (!frame.ok()) {
        clearException(env, what);
        return R();
    }
    const std::array<jvalue, sizeof...(Args) + 1> values{detail::toJava(env, args)...};
    if (clearException(env, what)) return R();  // a text or byte array could not be made
    if constexpr (std::is_void_v<R>) {
        env->CallVoidMethodA(object, method, values.data());
        clearException(env, what);
    } else if constexpr (std::is_same_v<R, bool>) {
        const jboolean result = env->CallBooleanMethodA(object, method, values.data());
        return !clearException(env, what) && result != JNI_FALSE;
    } else if constexpr (std::is_same_v<R, int>) {
        const jint result = env->CallIntMethodA(object, method, values.data());
        return clearException(env, what) ? 0 : result;
    } else if constexpr (std::is_same_v<R, long long>) {
        const jlong result = env->CallLongMethodA(object, method, values.data());
        return clearException(env, what) ? 0 : static_cast<long long>(result);
    } else {
        static_assert(std::is_same_v<R, std::string>);
        auto result = static_cast<jstring>(env->CallObjectMethodA(object, method, values.data()));
        if (clearException(env, what)) return {};
        return toUtf8(env, result);
    }
}

}  // namespace jni
