#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

// A real JVM inside the test process, with the desktop host jar and the test hosts (small Java
// classes that record their calls and may lack methods or throw). Each CTest case runs in its own
// process, so each starts its own JVM.
namespace bridges_test {

// True once this process started its JVM.
bool jvmStarted();
// The JVM's environment on this thread; the JVM starts on first use.
JNIEnv* env();
// This process's folder; the stand-ins' pictures, data and assets folders are inside it.
const std::string& folder();
std::string picturesFolder();
std::string dataFolder();
std::string assetFolder();

// A new instance through the no-argument constructor ("com/common/android/testhost/X$Y"); a local reference.
jobject make(const std::string& className);
// Makes the host and calls its nativeInit, as the app does. Fails the test when an exception escapes.
void registerHost(const std::string& className);
void callVoid(jobject object, const char* method);
// True (and cleared) when a Java exception is pending.
bool takeException();

// The test hosts' recorder: "method(arg,arg)" per call, oldest first.
std::vector<std::string> takeCalls();
void resetRecorder();
void answerBool(const char* method, bool value);
void answerInt(const char* method, int value);
void answerFloat(const char* method, float value);
void answerString(const char* method, std::optional<std::string> value);
void answerList(const char* method, const std::vector<std::optional<std::string>>& items);
void throwFrom(const char* method);

// Host.runPending(): the desktop host's queued answers, delivered as between two frames.
void runPending();
void setProperty(const char* name, const char* value);

// Lines of the bridges' log (error priority, tag "from jni") that read exactly this.
size_t jniLines(const engine::LogCapture& log, std::string_view message);
// Every message of the bridges' log, for failure output.
std::string jniLog(const engine::LogCapture& log);

} // namespace bridges_test
