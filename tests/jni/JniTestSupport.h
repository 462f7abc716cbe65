// What the bridge's tests share: the one JVM of the process (started with -Xcheck:jni on first
// use; any JNI warning it prints fails the running test), and the scripted Java device of
// tests/jni/java (ScriptedDevice), reached through plain JNI.
//
// Texts handed to the device and read back from it are in its written notation: printable
// ASCII as it is, a quote and a backslash escaped, anything else as a UTF-16 unit "\\uXXXX".
#pragma once

#include <jni.h>

#include <string>

namespace jnitest {

// The environment of the calling thread in the test JVM (started on first use).
JNIEnv* env();
// Before the first env(): start the JVM without -Xcheck:jni (the benchmarks time the calls
// themselves, not the checks).
void startWithoutChecks();

// What the JVM printed through its output hook since the last call (JNI warnings among it).
std::string takeJvmOutput();

// The scripted device (ScriptedDevice.java). Every call fails the test if it throws.
namespace device {
void install();
void uninstall();
void answerText(const std::string& method, const std::string& written);
void answerNull(const std::string& method);
void answerBoolean(const std::string& method, bool value);
void answerInt(const std::string& method, int value);
void answerLong(const std::string& method, long long value);
// The calls since the last take, one a line, in the written notation.
std::string takeCalls();
std::string lastCallThread();
bool attachedNativeThreadAlive();
// Calls the Java side's `sendMethod` on a new Java thread and waits for it; `args` are its
// arguments separated by "|" in the written notation.
void fire(const std::string& sendMethod, const std::string& args);
void fireMany(const std::string& key, const std::string& value, int count);
// The public instance and static native methods `className` declares ("public name sig").
std::string describe(const std::string& className);
}  // namespace device

// Installs the benchmarks' plain device (getSavedDataJsonString answers `bigChars` units).
void installBenchDevice(int bigChars);

}  // namespace jnitest
