// The native bridge's costs: a text query, a command with a text, an event from a Java thread
// into its callback, and a 40 KB text each way; beside them the same query looking its method
// up at every call, the way a bridge without a method table would.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "JniTestSupport.h"
#include "engine/base/Log.h"
#include "platform/android/jni/JniBridge.h"
#include "platform/android/jni/JniCommonFunction.h"

namespace {

constexpr int kBigChars = 40 * 1024;

JniCommonFunction& bridge() {
    static JniCommonFunction* instance = [] {
        jnitest::startWithoutChecks();
        jnitest::env();
        jnitest::installBenchDevice(kBigChars);
        return new JniCommonFunction();
    }();
    return *instance;
}

void BM_TextQuery(benchmark::State& state) {
    auto& b = bridge();
    for (auto _ : state) benchmark::DoNotOptimize(b.getPackageName());
}
BENCHMARK(BM_TextQuery);

// The same query with the class, the instance and the method looked up again at every call.
void BM_TextQueryLookingUpEachCall(benchmark::State& state) {
    bridge();
    JNIEnv* env = jni::env();
    for (auto _ : state) {
        jni::LocalFrame frame(env, 4);
        jclass cls = env->FindClass(JniCommonFunction::kClassName);
        jmethodID getInstance =
            env->GetStaticMethodID(cls, "getInstance", "()Lcom/tallowbrook/gameengine/CommonFunction;");
        jobject instance = env->CallStaticObjectMethod(cls, getInstance);
        jmethodID method = env->GetMethodID(cls, "getPackageName", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(instance, method));
        benchmark::DoNotOptimize(jni::toUtf8(env, text));
    }
}
BENCHMARK(BM_TextQueryLookingUpEachCall);

void BM_CommandWithText(benchmark::State& state) {
    auto& b = bridge();
    const std::string name = "Tower3_finish";
    for (auto _ : state) b.logEvent(name);
}
BENCHMARK(BM_CommandWithText);

std::atomic<long> gEvents{0};
void countEvent(const std::string& key, const std::string& value) {
    gEvents.fetch_add(static_cast<long>(key.size() + value.size()) > 0 ? 1 : 0, std::memory_order_relaxed);
}

// One Java thread reports `range` events in a row; the time per event is the figure.
void BM_EventFromJavaThread(benchmark::State& state) {
    auto& b = bridge();
    b.setCommonCallback(&countEvent);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) jnitest::device::fireMany("GameShare", "1", count);
    state.counters["per_event"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    b.setCommonCallback(nullptr);
}
BENCHMARK(BM_EventFromJavaThread)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BigTextToJava(benchmark::State& state) {
    auto& b = bridge();
    std::string text;
    while (text.size() < static_cast<size_t>(kBigChars)) text += "{\"KEY_か\":\"漢😀\"}";
    text.resize(kBigChars);
    for (auto _ : state) b.copyToClipboard(text);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BigTextToJava)->Unit(benchmark::kMicrosecond);

void BM_BigTextFromJava(benchmark::State& state) {
    auto& b = bridge();
    size_t size = 0;
    for (auto _ : state) {
        std::string text = b.getSavedDataJsonString();
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_BigTextFromJava)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
