/*
 * Carries game-services calls into a Java object and brings its answers back to a C++ listener.
 * Outgoing calls pass through one template, which finds the method by its index in a table and
 * checks the argument types at compile time. Answers enter through two free functions, which find
 * the listener through a global pointer to the instance that last reached registration in init.
 * Until then an answer has nowhere to go and is dropped.
 */
#include "platform/android/jni/JniGameServices.h"

#include <span>

#include "engine/base/Log.h"
#include "platform/android/jni/CommonFunctionMethods.h"

namespace {

// The methods of the Java class, as it declares them.
enum Method { Configure, Init, SignIn, IsSignedIn, LoadAllSavedGames, SaveRawData };
// The order must follow Method, whose values index this table: LoadAllSavedGames is 4, so it picks
// the fifth row.
constexpr jni::JavaMethodEntry kMethods[] = {
    {"configure", "(" QM_S ")V"},
    {"init", "()V"},
    {"signIn", "()V"},
    {"isSignedIn", "()Z"},
    {"loadAllSavedGames", "(I)V"},
    {"saveRawData", "(I" QM_S "[B)V"},
};

// The instance whose listener the registered answer methods reach.
std::atomic<JniGameServices*> gAnswerTarget{nullptr};

void JNICALL saveGameData(JNIEnv* env, jclass, jint request, jboolean success, jstring message) {
    auto* target = gAnswerTarget.load();
    GameServicesListener* listener = target ? target->listener() : nullptr;
    if (listener) listener->onSaveGameData(request, success != JNI_FALSE, jni::toUtf8(env, message));
}

// A saved game, or with a null name the end of the load (an error text: its failure).
void JNICALL loadGameData(JNIEnv* env, jclass, jint request, jstring name, jbyteArray data, jstring error) {
    auto* target = gAnswerTarget.load();
    GameServicesListener* listener = target ? target->listener() : nullptr;
    if (!listener) return;
    const std::string errorText = jni::toUtf8(env, error);
    // An error text wins over a name: an entry that carries both is reported as a failure and its
    // data is dropped.
    if (!name || !errorText.empty()) {
        listener->onLoadGameData(request, nullptr, errorText);
        return;
    }
    // The listener gets a pointer to this local, so it must copy whatever it keeps beyond the
    // call.
    const SavedGame game{jni::toUtf8(env, name), jni::toBytes(env, data)};
    listener->onLoadGameData(request, &game, "");
}

// The casts erase the function types, so the compiler cannot check these signatures; they must be
// matched by hand to the parameters after JNIEnv and jclass.
const JNINativeMethod kAnswers[] = {
    {const_cast<char*>("onSaveGameData"), const_cast<char*>("(IZ" QM_S ")V"), reinterpret_cast<void*>(&saveGameData)},
    {const_cast<char*>("onLoadGameData"), const_cast<char*>("(I" QM_S "[B" QM_S ")V"),
     reinterpret_cast<void*>(&loadGameData)},
};

}  // namespace

JniGameServices::JniGameServices(std::string className)
    : java_(std::move(className), std::span<const jni::JavaMethodEntry>(kMethods)) {}

JniGameServices::~JniGameServices() {
    // The exchange clears the target only if it is still this instance, so destroying an old one
    // leaves a newer one's registration alone. It needs a local because a failed exchange
    // overwrites it.
    JniGameServices* self = this;
    gAnswerTarget.compare_exchange_strong(self, nullptr);
}

bool JniGameServices::prepare() {
    JNIEnv* env = jni::env();
    return env && java_.instance(env);
}

template <class R, int Method, class... Args>
R JniGameServices::call(const Args&... args) const {
    constexpr const jni::JavaMethodEntry& entry = kMethods[Method];
    static_assert(jni::signatureMatches<R, Args...>(entry.signature), "the C++ call does not match the Java signature");
    JNIEnv* env = jni::env();
    // Without an environment, an instance or a method the call is skipped and gives R(), so
    // isSignedIn answers false.
    if (!env) return R();
    jobject instance = java_.instance(env);
    if (!instance) return R();
    jmethodID id = java_.method(env, Method);
    if (!id) return R();
    return jni::callMethod<R>(env, instance, id, entry.name, args...);
}

void JniGameServices::configure(const std::string& configText) { call<void, Configure>(configText); }

void JniGameServices::init(GameServicesListener* listener) {
    listener_.store(listener);
    JNIEnv* env = jni::env();
    if (!env || !java_.javaClass(env)) return;
    // Listener and target are both set before registering, so an answer that arrives at once finds
    // them.
    gAnswerTarget.store(this);
    if (!java_.registerNatives(env, kAnswers, "saved games")) return;
    call<void, Init>();
}

void JniGameServices::signIn() { call<void, SignIn>(); }

bool JniGameServices::isSignedIn() const { return call<bool, IsSignedIn>(); }

void JniGameServices::loadAllSavedGames(int request) { call<void, LoadAllSavedGames>(request); }

void JniGameServices::saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) {
    call<void, SaveRawData>(request, name, jni::Bytes{bytes, length});
}
