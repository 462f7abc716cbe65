/*
 * Starts one JVM for the whole process and lets C++ tests script a Java device, fire its events
 * and read back the calls it received. Each device function gets the calling thread's environment,
 * opens a local frame, turns its texts into Java strings and goes through callDevice, which
 * reports a Java exception as a test failure. The JVM's own printing is gathered in a shared,
 * locked buffer until takeJvmOutput empties it. startWithoutChecks has an effect only before the
 * first env(), since the options are read once.
 */
#include "JniTestSupport.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/android/jni/JniBridge.h"

namespace jnitest {
namespace {

bool gChecked = true;
// The JVM can print from threads of its own, so adding to the text and taking it are both done
// under this lock.
std::mutex gOutputMutex;
std::string gOutput;

// Everything the JVM prints passes here (the "vfprintf" option): kept for the checks, and
// shown as well.
extern "C" jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // Formatting uses up an argument list, so it reads a copy and leaves the caller's untouched.
    va_copy(copy, args);
    char buffer[4096];
    // Text beyond 4095 characters is cut in the buffer, while n still gives the full length, as
    // vfprintf would.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        std::lock_guard lock(gOutputMutex);
        gOutput += buffer;
    }
    std::fputs(buffer, stream ? stream : stderr);
    return n;
}

JavaVM* startVm() {
    // The options hold pointers, not copies, so this string has to live until the JVM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + QM_JNI_CLASS_PATH;
    std::vector<JavaVMOption> options;
    auto add = [&](const char* text, void* extra = nullptr) {
        JavaVMOption option;
        option.optionString = const_cast<char*>(text);
        option.extraInfo = extra;
        options.push_back(option);
    };
    add(classPath.c_str());
    if (gChecked) add("-Xcheck:jni");
    // The JVM takes the hook's address from extraInfo; the name alone would install nothing.
    add("vfprintf", reinterpret_cast<void*>(&captureOutput));
    add("-XX:-UsePerfData");  // no hsperfdata files left behind
    add("-XX:+UseSerialGC");
    add("-Xmx256m");
    // JNI_FALSE makes an option the JVM does not know an error, so a mistyped one is not silently
    // passed over.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fputs("quenmoor_jni_tests: the JVM could not be started\n", stderr);
        std::abort();
    }
    // The bridge under test must use this same JVM; env() relies on it too, asking the bridge for
    // each thread's own environment.
    jni::setJavaVM(vm);
    return vm;
}

JavaVM* vm() {
    // A static local is initialised once even when threads race for it, and a process cannot hold
    // a second JVM.
    static JavaVM* started = startVm();
    return started;
}

// Fails the test with what the Java side threw, if it threw.
bool failOnException(JNIEnv* e, const std::string& what) {
    if (!e->ExceptionCheck()) return false;
    // Describing comes before clearing, which discards the exception. Clearing is a must: most JNI
    // calls are not allowed while one is pending.
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "the scripted device threw in " << what;
    return true;
}

jclass deviceClass(JNIEnv* e) {
    // A local reference dies with its frame, so the cached class is held by a global one, looked
    // up on the first call and kept for the process.
    static jclass cls = [e] {
        jclass local = e->FindClass("com/tallowbrook/gameengine/test/ScriptedDevice");
        if (!local) {
            e->ExceptionDescribe();
            std::abort();
        }
        auto global = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        return global;
    }();
    return cls;
}

// Calls a static method of ScriptedDevice with `args` (already Java values). A reference it
// answers belongs to the caller's local frame.
template <class... Args>
jvalue callDevice(char type, const char* name, const char* signature, Args... args) {
    JNIEnv* e = env();
    // Zeroed, so a missing method or a thrown exception yields null or false and not a stray
    // value.
    jvalue result{};
    jmethodID id = e->GetStaticMethodID(deviceClass(e), name, signature);
    if (!id) {
        failOnException(e, name);
        return result;
    }
    // The letter picks the JNI call and must agree with the return type in signature: V for void,
    // Z for boolean, L for an object.
    switch (type) {
        case 'V':
            e->CallStaticVoidMethod(deviceClass(e), id, args...);
            break;
        case 'Z':
            result.z = e->CallStaticBooleanMethod(deviceClass(e), id, args...);
            break;
        case 'L':
            result.l = e->CallStaticObjectMethod(deviceClass(e), id, args...);
            break;
    }
    failOnException(e, name);
    return result;
}

// The text of a Java string that holds only ASCII (the written notation).
std::string ascii(JNIEnv* e, jobject text) {
    if (!text) return {};
    std::string out;
    const jsize n = e->GetStringLength(static_cast<jstring>(text));
    std::vector<jchar> units(static_cast<size_t>(n));
    e->GetStringRegion(static_cast<jstring>(text), 0, n, units.data());
    // A unit outside ASCII becomes a question mark, which makes a comparison fail visibly.
    for (jchar u : units) out += u < 0x80 ? static_cast<char>(u) : '?';
    return out;
}

// A Java string of ASCII text.
jstring javaAscii(JNIEnv* e, const std::string& text) {
    // Each byte becomes one UTF-16 unit, so the text must be ASCII already; other characters have
    // to come in as written escapes.
    std::vector<jchar> units(text.begin(), text.end());
    return e->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace

void startWithoutChecks() { gChecked = false; }

JNIEnv* env() {
    vm();
    return jni::env();
}

std::string takeJvmOutput() {
    std::lock_guard lock(gOutputMutex);
    return std::exchange(gOutput, {});
}

namespace device {

void install() {
    // References made inside the frame are released when it goes out of scope, so repeated calls
    // from native code do not pile them up.
    jni::LocalFrame frame(env(), 8);
    callDevice('V', "install", "()V");
}
void uninstall() {
    jni::LocalFrame frame(env(), 8);
    callDevice('V', "uninstall", "()V");
}

void answerText(const std::string& method, const std::string& written) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "answerText", "(Ljava/lang/String;Ljava/lang/String;)V", javaAscii(e, method),
               javaAscii(e, written));
}
void answerNull(const std::string& method) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "answerNull", "(Ljava/lang/String;)V", javaAscii(e, method));
}
void answerBoolean(const std::string& method, bool value) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "answerBoolean", "(Ljava/lang/String;Z)V", javaAscii(e, method),
               static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
}
void answerInt(const std::string& method, int value) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "answerInt", "(Ljava/lang/String;I)V", javaAscii(e, method), static_cast<jint>(value));
}
void answerLong(const std::string& method, long long value) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    // Variadic arguments are not converted to the Java type, so the cast must match the J in the
    // signature.
    callDevice('V', "answerLong", "(Ljava/lang/String;J)V", javaAscii(e, method), static_cast<jlong>(value));
}

std::string takeCalls() {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    // The text is copied into a C++ string before the frame closes and takes the Java string with
    // it.
    return ascii(e, callDevice('L', "takeCalls", "()Ljava/lang/String;").l);
}

std::string lastCallThread() {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    return ascii(e, callDevice('L', "lastCallThread", "()Ljava/lang/String;").l);
}

bool attachedNativeThreadAlive() {
    jni::LocalFrame frame(env(), 8);
    return callDevice('Z', "attachedNativeThreadAlive", "()Z").z != JNI_FALSE;
}

void fire(const std::string& sendMethod, const std::string& args) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "fire", "(Ljava/lang/String;Ljava/lang/String;)V", javaAscii(e, sendMethod), javaAscii(e, args));
}

void fireMany(const std::string& key, const std::string& value, int count) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    callDevice('V', "fireMany", "(Ljava/lang/String;Ljava/lang/String;I)V", javaAscii(e, key), javaAscii(e, value),
               static_cast<jint>(count));
}

std::string describe(const std::string& className) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    jclass signatures = e->FindClass("com/tallowbrook/gameengine/test/Signatures");
    jmethodID id =
        signatures ? e->GetStaticMethodID(signatures, "describe", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    if (!id) {
        failOnException(e, "Signatures.describe");
        return {};
    }
    jobject text = e->CallStaticObjectMethod(signatures, id, javaAscii(e, className));
    if (failOnException(e, "Signatures.describe")) return {};
    return ascii(e, text);
}

}  // namespace device

void installBenchDevice(int bigChars) {
    JNIEnv* e = env();
    jni::LocalFrame frame(e, 8);
    jclass bench = e->FindClass("com/tallowbrook/gameengine/test/BenchDevice");
    jmethodID id = bench ? e->GetStaticMethodID(bench, "install", "(I)V") : nullptr;
    if (id) e->CallStaticVoidMethod(bench, id, static_cast<jint>(bigChars));
    // A failure in any of the three steps leaves its exception pending until this check. It
    // aborts, since a benchmark has no running test to fail.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        std::abort();
    }
}

}  // namespace jnitest
