/*
 * Runs a Java VM inside the test process and wraps JNI in plain functions that make Java objects,
 * call them, and script or read a recorder class. The first env() call starts the VM: it makes the
 * folders, hands their paths over as system properties and binds the library's native functions to
 * the test host classes. The answer functions and the reset go through callStatic(), while
 * takeCalls() fetches the recorded calls as C++ strings. Helpers that run Java code take a pending
 * exception afterwards and turn it into a test failure, so it does not disturb the next JNI call.
 */
#include "tests/game/bridges/JvmTestHost.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <filesystem>
#include <memory>

#include "Classes/framework/AnalyticsJNI.h"
#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/RuntimePermissionJNI.h"
#include "Classes/framework/SystemFunctionJNI.h"
#include "Classes/framework/SystemFunctionManager.h"
#include "tests/support/TempDir.h"

namespace bridges_test {
namespace {

// Set when the VM is created. jvmStarted() looks at this rather than calling env(), which would
// start the VM.
JavaVM* vm = nullptr;
// A JNIEnv belongs to one thread, so the helpers built on this have to run on the thread that made
// the first env() call.
JNIEnv* jniEnv = nullptr;

constexpr const char* kRecorder = "com/common/android/testhost/Recorder";

// The test hosts declare the natives of the class they stand for; bind them to the library's exports.
void bindNatives(JNIEnv* e) {
    // One Java class with the natives it declares. Name and signature must match the Java
    // declaration exactly, or RegisterNatives fails; "(IZ)V", for example, takes an int and a
    // boolean and returns nothing.
    struct Binding {
        const char* className;
        std::vector<JNINativeMethod> methods;
    };
    // JNINativeMethod has non-const char pointers although JNI does not write through them, hence
    // the casts on the literals.
    auto native = [](const char* name, const char* signature, void* function) {
        return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
    };
    const Binding bindings[] = {
        {"com/common/android/testhost/PermissionHosts$P0",
         {native("nativeInit", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_permission_PermissionJNI_nativeInit)),
          native("nativeNotifyGranted", "(IZ)V",
                 reinterpret_cast<void*>(&Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted))}},
        {"com/common/android/testhost/SystemFunctionHosts$S0",
         {native("nativeInit", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_system_SystemFunction_nativeInit)),
          native("nativeDestroy", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_system_SystemFunction_nativeDestroy))}},
        {"com/common/android/testhost/ZBSystemFunctionHosts$Z0",
         {native("nativeInit", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_jni_ZBSystemFunction_nativeInit)),
          native("nativeDestroy", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_jni_ZBSystemFunction_nativeDestroy))}},
        {"com/common/android/testhost/AnalyticsHosts$A0",
         {native("nativeInit", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit))}},
        {"com/common/android/testhost/MoreGamesHosts$M0",
         {native("nativeInit", "()V",
                 reinterpret_cast<void*>(&Java_com_common_android_moregame_MoreGamesJni_nativeInit)),
          native(
              "nativeMoreGamesIconDownloaded", "()V",
              reinterpret_cast<void*>(&Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded))}},
    };
    for (const Binding& b : bindings) {
        jclass cls = e->FindClass(b.className);
        // A failed lookup or registration leaves an exception pending. ExceptionDescribe prints it
        // and also clears it, so the loop can go on to the next class, and a single run names each
        // class that does not bind.
        if (!cls || e->RegisterNatives(cls, b.methods.data(), static_cast<jint>(b.methods.size())) != JNI_OK) {
            e->ExceptionDescribe();
            ADD_FAILURE() << "cannot bind the natives of " << b.className;
        }
        if (cls) e->DeleteLocalRef(cls);
    }
}

// Makes the folders, starts the VM and binds the natives, or records a failure and gives null when
// the VM does not start.
JNIEnv* start() {
    std::filesystem::create_directories(picturesFolder());
    std::filesystem::create_directories(dataFolder());
    std::filesystem::create_directories(assetFolder());
    std::vector<std::string> options = {
        std::string("-Djava.class.path=") + TOVANU_HOST_JAR + ":" + TOVANU_TEST_HOST_JAR,
        std::string("-Dtovanu.library=") + TOVANU_GAME_LIBRARY,
        "-Dtovanu.pictures=" + picturesFolder(),
        "-Dtovanu.data=" + dataFolder(),
        "-Dtovanu.assets=" + assetFolder(),
        "-Dfile.encoding=UTF-8",
        // Checked JNI aborts on a JNI call made while an exception is pending.
        "-Xcheck:jni",
    };
    // The options hold raw pointers into the strings above, so the string list must be complete
    // before this loop and stay alive until JNI_CreateJavaVM returns. Iterating by value would
    // leave pointers to destroyed copies.
    std::vector<JavaVMOption> vmOptions;
    for (std::string& o : options)
        vmOptions.push_back({o.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // A mistyped option makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) {
        ADD_FAILURE() << "the JVM did not start";
        return nullptr;
    }
    // The pointer is passed along because jniEnv is not set until this function returns; calling
    // env() from the binding step would enter start() again.
    bindNatives(e);
    return e;
}

// Gives a new local reference that the caller deletes, or null with a recorded failure.
jclass recorder() {
    jclass cls = env()->FindClass(kRecorder);
    if (!cls) ADD_FAILURE() << "no " << kRecorder;
    return cls;
}

// Calls a static void method of the recorder. The variadic arguments must fit the JNI signature in
// number and type, which the compiler cannot check. The ASSERT leaves just this helper, so the
// calling test goes on after a missing method.
void callStatic(const char* name, const char* signature, ...) {
    JNIEnv* e = env();
    jclass cls = recorder();
    jmethodID m = e->GetStaticMethodID(cls, name, signature);
    ASSERT_NE(m, nullptr) << name;
    va_list args;
    va_start(args, signature);
    e->CallStaticVoidMethodV(cls, m, args);
    va_end(args);
    EXPECT_FALSE(takeException()) << name;
    e->DeleteLocalRef(cls);
}

// An absent value becomes Java null, which stays distinct from an empty string. The caller deletes
// a non-null result.
jstring javaString(const std::optional<std::string>& text) {
    return text ? env()->NewStringUTF(text->c_str()) : nullptr;
}

// Cases run one per process under CTest; run together, each still starts with a clean recorder.
class RecorderReset : public ::testing::EmptyTestEventListener {
    // Resetting goes through env(), so without this check a test that needs no Java would start a
    // VM.
    void OnTestStart(const ::testing::TestInfo&) override {
        if (jvmStarted()) resetRecorder();
    }
};

// The initializer runs before main(), so the listener is in place for the first test. The returned
// true merely gives the constant a value, and the listener list takes ownership of the object.
const bool recorderResetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RecorderReset);
    return true;
}();

} // namespace

bool jvmStarted() { return vm != nullptr; }

JNIEnv* env() {
    if (!jniEnv) jniEnv = start();
    return jniEnv;
}

// The folder is created on the first call and stays the same for the whole process, so paths given
// to the VM at its start agree with those the tests build later.
const std::string& folder() {
    static std::unique_ptr<testing_support::TempDir> dir = std::make_unique<testing_support::TempDir>();
    return dir->path();
}

std::string picturesFolder() { return folder() + "/pictures"; }
std::string dataFolder() { return folder() + "/data"; }
std::string assetFolder() { return folder() + "/assets"; }

// Gives null with a recorded failure when the class or its constructor is missing or the
// constructor throws.
jobject make(const std::string& className) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className.c_str());
    if (!cls) {
        // Wanted for its clearing: the lookup left an exception pending.
        takeException();
        ADD_FAILURE() << "no class " << className;
        return nullptr;
    }
    jmethodID construct = e->GetMethodID(cls, "<init>", "()V");
    jobject made = construct ? e->NewObject(cls, construct) : nullptr;
    EXPECT_FALSE(takeException()) << "making " << className;
    e->DeleteLocalRef(cls);
    return made;
}

void registerHost(const std::string& className) {
    jobject host = make(className);
    ASSERT_NE(host, nullptr);
    callVoid(host, "nativeInit");
    // The local reference ends here, so later calls into the host depend on a reference that
    // nativeInit took itself.
    env()->DeleteLocalRef(host);
}

// Looks the method up on the object's runtime class, so it works for any host with a void method
// of that name and no arguments.
void callVoid(jobject object, const char* method) {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(object);
    jmethodID m = e->GetMethodID(cls, method, "()V");
    ASSERT_NE(m, nullptr) << method;
    e->CallVoidMethod(object, m);
    EXPECT_FALSE(takeException()) << "an exception escaped " << method;
    e->DeleteLocalRef(cls);
}

// Prints and clears a pending exception. Wrapping it in EXPECT_FALSE fails the test and still
// leaves JNI usable.
bool takeException() {
    JNIEnv* e = env();
    if (!e->ExceptionCheck()) return false;
    e->ExceptionDescribe();
    e->ExceptionClear();
    return true;
}

// Tests count on getting each call once: a second take gives just what was recorded after the
// first.
std::vector<std::string> takeCalls() {
    JNIEnv* e = env();
    jclass cls = recorder();
    jmethodID m = e->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, m));
    EXPECT_FALSE(takeException());
    std::vector<std::string> calls;
    for (jsize i = 0, n = array ? e->GetArrayLength(array) : 0; i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        const char* chars = e->GetStringUTFChars(s, nullptr);
        calls.emplace_back(chars);
        e->ReleaseStringUTFChars(s, chars);
        // Each element is a new local reference; deleting it here keeps a long list from filling
        // the local reference table.
        e->DeleteLocalRef(s);
    }
    if (array) e->DeleteLocalRef(array);
    e->DeleteLocalRef(cls);
    return calls;
}

void resetRecorder() { callStatic("reset", "()V"); }

void answerBool(const char* method, bool value) {
    jstring name = env()->NewStringUTF(method);
    callStatic("answerBool", "(Ljava/lang/String;Z)V", name, static_cast<jboolean>(value));
    env()->DeleteLocalRef(name);
}

void answerInt(const char* method, int value) {
    jstring name = env()->NewStringUTF(method);
    callStatic("answerInt", "(Ljava/lang/String;I)V", name, static_cast<jint>(value));
    env()->DeleteLocalRef(name);
}

void answerFloat(const char* method, float value) {
    jstring name = env()->NewStringUTF(method);
    // A float passed through variadic arguments arrives as a double, and JNI reads an F parameter
    // that way, so the cast spells out the promotion.
    callStatic("answerFloat", "(Ljava/lang/String;F)V", name, static_cast<jdouble>(value));
    env()->DeleteLocalRef(name);
}

void answerString(const char* method, std::optional<std::string> value) {
    jstring name = env()->NewStringUTF(method);
    jstring text = javaString(value);
    callStatic("answerString", "(Ljava/lang/String;Ljava/lang/String;)V", name, text);
    if (text) env()->DeleteLocalRef(text);
    env()->DeleteLocalRef(name);
}

// An absent item becomes a null element, so a test can mix missing and empty strings in one list.
void answerList(const char* method, const std::vector<std::optional<std::string>>& items) {
    JNIEnv* e = env();
    jclass stringClass = e->FindClass("java/lang/String");
    jobjectArray array = e->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        jstring s = javaString(items[i]);
        e->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // The array keeps its own reference to the string, so the local one can go right after the
        // store.
        if (s) e->DeleteLocalRef(s);
    }
    jstring name = e->NewStringUTF(method);
    callStatic("answerList", "(Ljava/lang/String;[Ljava/lang/String;)V", name, array);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(array);
    e->DeleteLocalRef(stringClass);
}

void throwFrom(const char* method) {
    jstring name = env()->NewStringUTF(method);
    callStatic("throwFrom", "(Ljava/lang/String;)V", name);
    env()->DeleteLocalRef(name);
}

void runPending() {
    JNIEnv* e = env();
    jclass host = e->FindClass("com/common/android/desktop/Host");
    ASSERT_NE(host, nullptr);
    jmethodID m = e->GetStaticMethodID(host, "runPending", "()V");
    e->CallStaticVoidMethod(host, m);
    EXPECT_FALSE(takeException());
    e->DeleteLocalRef(host);
}

void setProperty(const char* name, const char* value) {
    JNIEnv* e = env();
    jclass system = e->FindClass("java/lang/System");
    jmethodID m =
        e->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring n = e->NewStringUTF(name);
    jstring v = e->NewStringUTF(value);
    jobject previous = e->CallStaticObjectMethod(system, m, n, v);
    EXPECT_FALSE(takeException());
    // System.setProperty returns the earlier value, which is null when the property was not set.
    if (previous) e->DeleteLocalRef(previous);
    e->DeleteLocalRef(n);
    e->DeleteLocalRef(v);
    e->DeleteLocalRef(system);
}

// Priority, tag and whole message must all match, so a longer line containing the text does not
// count.
size_t jniLines(const engine::LogCapture& log, std::string_view message) {
    size_t n = 0;
    for (const auto& line : log.lines())
        if (line.priority == engine::LogPriority::Error && line.tag == "from jni" && line.message == message) ++n;
    return n;
}

// Takes lines of any priority, unlike jniLines(), so a failure also shows warnings and notes
// around the expected error.
std::string jniLog(const engine::LogCapture& log) {
    std::string all;
    for (const auto& line : log.lines())
        if (line.tag == "from jni") all += "  " + line.message + "\n";
    return all;
}

} // namespace bridges_test
