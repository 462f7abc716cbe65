/*
 * Keeps the process's Java VM, gives each calling thread its environment, converts texts and
 * bytes, and looks up a Java singleton's class, instance and methods on first use. The look-ups
 * build on one another: method and instance both go through javaClass, and their results are kept
 * in atomics so that later calls take no lock. Failures end in null, false or an empty value with
 * the pending exception cleared, since most JNI calls are not allowed while one is pending.
 * setJavaVM has to run before anything else here can reach Java.
 */
#include "platform/android/jni/JniBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace jni {

// --- The VM and the calling thread --------------------------------------------------------------

namespace {

// Atomic because any thread may ask for its environment while another sets the VM.
std::atomic<JavaVM*> gVm{nullptr};

// Detaches the thread at its end if this side attached it: a thread the VM still counts as
// attached when it ends would keep its Java thread object alive for good.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread; its destructor runs as the thread ends, and does nothing while vm is null.
thread_local Attachment tAttachment;

}  // namespace

void setJavaVM(JavaVM* vm) { gVm.store(vm); }

JavaVM* javaVM() { return gVm.load(); }

JNIEnv* env() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    void* found = nullptr;
    const jint status = vm->GetEnv(&found, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(found);
    // Any other status, such as an unsupported JNI version, would not be cured by attaching.
    if (status != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("quenmoor-native"), nullptr};
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args) != JNI_OK) {
        engine::logOnce("jni-attach", "a thread could not be attached to the Java VM; its calls do nothing");
        return nullptr;
    }
    // Set only on this path, so a thread that Java started, or that was attached elsewhere, is
    // never detached from here.
    tAttachment.vm = vm;
    return attached;
}

// --- Texts and bytes ------------------------------------------------------------------------------

jstring newString(JNIEnv* env, std::string_view utf8) {
    // The length passed below counts UTF-16 units, not characters: U+1F600 takes 2. As it is
    // explicit, a NUL inside the text survives.
    const std::u16string units = engine::utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!text) clearException(env, "NewString");
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    // Read in place where the VM allows it: no JNI call is made until it is released.
    if (const jchar* units = env->GetStringCritical(text, nullptr)) {
        // The result owns its characters, so nothing points into the Java string once it is
        // released.
        std::string utf8 = engine::utf16ToUtf8(
            std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length)));
        env->ReleaseStringCritical(text, units);
        return utf8;
    }
    clearException(env, "GetStringCritical");
    // The fallback copies the units into a buffer of its own.
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return engine::utf16ToUtf8(units);
}

jbyteArray newBytes(JNIEnv* env, const uint8_t* data, size_t size) {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(size));
    if (!bytes) {
        clearException(env, "NewByteArray");
        return nullptr;
    }
    // An empty array needs no copy, so data may be null when size is 0.
    if (size > 0) env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(size), reinterpret_cast<const jbyte*>(data));
    return bytes;
}

// The string serves as a byte buffer: zeros are kept and nothing is decoded.
std::string toBytes(JNIEnv* env, jbyteArray bytes) {
    if (!bytes) return {};
    const jsize length = env->GetArrayLength(bytes);
    std::string out(static_cast<size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// --- Exceptions -----------------------------------------------------------------------------------

bool clearException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    // The throwable is fetched first, because clearing drops it, and cleared before the look-ups
    // below, which may not run with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "an exception";
    // What was thrown, for the log: its toString(), when that itself does not throw.
    if (thrown) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && text) description = toUtf8(env, text);
            if (text) env->DeleteLocalRef(text);
        }
        // Covers a failed look-up as well as a toString() that threw.
        env->ExceptionClear();
        if (throwable) env->DeleteLocalRef(throwable);
        // Freed by hand, as the caller may have no local frame and a native thread has no return
        // to Java that would free them.
        env->DeleteLocalRef(thrown);
    }
    engine::logOnce("jni-exception:" + std::string(what),
                    "the Java side threw " + description + " in " + std::string(what) + "; it answered nothing");
    return true;
}

// --- Local frames ---------------------------------------------------------------------------------

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}

LocalFrame::~LocalFrame() {
    // Popping without a successful push would discard the caller's frame.
    if (pushed_) env_->PopLocalFrame(nullptr);
}

// --- A Java singleton and its methods -------------------------------------------------------------

JavaSingleton::JavaSingleton(std::string className, std::span<const JavaMethodEntry> methods)
    : className_(std::move(className)), entries_(methods), methods_(std::make_unique<Method[]>(methods.size())) {}

// Method ids are not references and need no release.
JavaSingleton::~JavaSingleton() {
    JavaVM* vm = javaVM();
    if (!vm) return;
    JNIEnv* e = env();
    if (!e) return;
    if (jobject instance = instance_.load()) e->DeleteGlobalRef(instance);
    if (jclass cls = class_.load()) e->DeleteGlobalRef(cls);
}

jclass JavaSingleton::javaClass(JNIEnv* env) {
    const uint8_t state = classState_.load(std::memory_order_acquire);
    // class_ is written before Found is released, so a thread that sees Found also sees the
    // pointer.
    if (state == Found) return class_.load(std::memory_order_relaxed);
    if (state == Missing) return nullptr;
    std::lock_guard lock(mutex_);
    // Another thread may have finished while this one waited; after Missing, class_ is still null.
    if (classState_.load() != Unknown) return class_.load();
    jclass local = env->FindClass(className_.c_str());
    if (!local || env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logOnce("jni-missing-class:" + className_,
                        "the Java class " + className_ + " is missing; the device side answers nothing");
        classState_.store(Missing, std::memory_order_release);
        return nullptr;
    }
    // The local reference ends with its frame or thread; the global one also keeps the class
    // loaded, which keeps the method ids valid.
    class_.store(static_cast<jclass>(env->NewGlobalRef(local)));
    env->DeleteLocalRef(local);
    classState_.store(Found, std::memory_order_release);
    return class_.load();
}

jobject JavaSingleton::instance(JNIEnv* env) {
    if (jobject kept = instance_.load(std::memory_order_acquire)) return kept;
    // Comes before the lock because javaClass takes the same mutex, which is not recursive.
    jclass cls = javaClass(env);
    if (!cls) return nullptr;
    std::lock_guard lock(mutex_);
    if (jobject kept = instance_.load()) return kept;
    // For class a/b/C this is "()La/b/C;".
    const std::string signature = "()L" + className_ + ";";
    jmethodID getInstance = env->GetStaticMethodID(cls, "getInstance", signature.c_str());
    if (!getInstance) {
        env->ExceptionClear();
        engine::logOnce("jni-missing-instance:" + className_, className_ + " has no static getInstance" + signature);
        return nullptr;
    }
    jobject local = env->CallStaticObjectMethod(cls, getInstance);
    if (clearException(env, className_ + ".getInstance") || !local) return nullptr;  // asked again next time
    instance_.store(env->NewGlobalRef(local), std::memory_order_release);
    env->DeleteLocalRef(local);
    return instance_.load();
}

// Takes no lock of its own: two threads racing here find the same id. The index must lie within
// the table.
jmethodID JavaSingleton::method(JNIEnv* env, size_t index) {
    Method& m = methods_[index];
    const uint8_t state = m.state.load(std::memory_order_acquire);
    if (state == Found) return m.id.load(std::memory_order_relaxed);
    if (state == Missing) return nullptr;
    jclass cls = javaClass(env);
    // The method stays Unknown, since it was never looked for.
    if (!cls) return nullptr;
    const JavaMethodEntry& entry = entries_[index];
    jmethodID id = env->GetMethodID(cls, entry.name, entry.signature);
    if (!id) {
        // GetMethodID leaves a NoSuchMethodError pending: the next call would abort otherwise.
        env->ExceptionClear();
        engine::logOnce("jni-missing-method:" + className_ + "." + entry.name,
                        className_ + " has no " + entry.name + entry.signature + "; the call does nothing");
        m.state.store(Missing, std::memory_order_release);
        return nullptr;
    }
    // The id goes in before Found, for the same reason as with the class.
    m.id.store(id, std::memory_order_relaxed);
    m.state.store(Found, std::memory_order_release);
    return id;
}

bool JavaSingleton::registerNatives(JNIEnv* env, std::span<const JNINativeMethod> natives, std::string_view what) {
    jclass cls = javaClass(env);
    if (!cls) return false;
    // A failure leaves a NoSuchMethodError pending, which is cleared below.
    if (env->RegisterNatives(cls, natives.data(), static_cast<jint>(natives.size())) == 0) return true;
    env->ExceptionClear();
    engine::logOnce(
        "jni-natives:" + className_ + ":" + std::string(what),
        className_ + " does not declare the event methods of " + std::string(what) + "; those events do not arrive");
    return false;
}

}  // namespace jni
