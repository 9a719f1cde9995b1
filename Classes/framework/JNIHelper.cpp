/*
 * Holds the process's JavaVM and supplies the JNI steps the bridges share. init stores the VM, and
 * attach later turns it into an environment for whichever thread calls. newString, takeString and
 * newHashMap hand out or consume local references and clear the exceptions they cause, so the
 * caller can go on making JNI calls. A host call starts with envForCall and ends with
 * clearException.
 */
#include "Classes/framework/JNIHelper.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

JavaVM* JNIHelper::stJavaVM = nullptr;

JNIHelper* JNIHelper::getInstance() {
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

JNIHelper::~JNIHelper() { stJavaVM = nullptr; }

bool JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = vmOf(env);
    // An earlier VM stays stored when this environment gives none.
    if (!vm) return false;
    stJavaVM = vm;
    return true;
}

void JNIHelper::log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off, as the last byte holds the terminator.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    engine::logMessage(engine::LogPriority::Error, "from jni", "%s", line);
}

bool JNIHelper::clearException(JNIEnv* env, const char* after) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The exception must be fetched before this and cleared before the lookups below, because JNI
    // forbids most calls while one is pending.
    env->ExceptionClear();
    // Name the exception for the log; whatever goes wrong while asking is cleared too.
    std::string text = "(unknown)";
    if (jclass objectClass = env->FindClass("java/lang/Object")) {
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        if (toString && thrown) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (env->ExceptionCheck())
                env->ExceptionClear();
            else
                text = takeString(env, described);
        }
        env->DeleteLocalRef(objectClass);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (thrown) env->DeleteLocalRef(thrown);
    log("Java exception cleared after %s: %s", after, text.c_str());
    return true;
}

JNIEnv* JNIHelper::attach(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    // For a thread already attached this only returns its environment, and the name in args is
    // ignored.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return env;
}

JNIEnv* JNIHelper::envForCall(jobject hostObject, jmethodID method) {
    if (!hostObject || !method) return nullptr;
    return getInstance()->getJNIEnv();
}

jstring JNIHelper::newString(JNIEnv* env, const std::string& text) {
    jstring s = env->NewStringUTF(text.c_str());
    if (clearException(env, "NewStringUTF")) return nullptr;
    return s;
}

// Consumes text: its local reference is deleted even when the characters cannot be read, so the
// caller must not use it again.
std::string JNIHelper::takeString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::string copy;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        copy = chars;
        env->ReleaseStringUTFChars(text, chars);
    } else {
        clearException(env, "GetStringUTFChars");
    }
    env->DeleteLocalRef(text);
    return copy;
}

void JNIHelper::releaseHost(JNIEnv* env, jclass& hostClass, jobject& hostObject) {
    // Without an environment the references cannot be deleted and are only forgotten. Resetting
    // both fields makes a repeated release do nothing.
    if (env) {
        if (hostClass) env->DeleteGlobalRef(hostClass);
        if (hostObject) env->DeleteGlobalRef(hostObject);
    }
    hostClass = nullptr;
    hostObject = nullptr;
}

// A text that cannot be converted stays as null in its place, so the later arguments keep their
// positions.
JNIHelper::LocalStrings::LocalStrings(JNIEnv* env, std::initializer_list<std::string> texts) : env_(env) {
    strings_.reserve(texts.size());
    for (const std::string& text : texts)
        strings_.push_back(newString(env, text));
}

JNIHelper::LocalStrings::~LocalStrings() {
    for (jstring s : strings_)
        if (s) env_->DeleteLocalRef(s);
}

std::vector<jvalue> JNIHelper::LocalStrings::arguments() const {
    std::vector<jvalue> values(strings_.size());
    for (std::size_t i = 0; i < strings_.size(); ++i)
        values[i].l = strings_[i];
    return values;
}

namespace {

jstring stringFromBytes(JNIEnv* env, jclass stringClass, jmethodID fromBytes, const std::string& text) {
    // The length comes from size(), so zero bytes inside the text are kept. On failure the
    // exception stays pending for hostText to clear.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    auto s = static_cast<jstring>(env->NewObject(stringClass, fromBytes, bytes));
    env->DeleteLocalRef(bytes);
    return s;
}

} // namespace

jobject JNIHelper::newHashMap(JNIEnv* env, const std::map<std::string, std::string>* entries, MapText text) {
    // Each step runs only when the one before left no exception pending.
    jclass mapClass = env->FindClass("java/util/HashMap");
    jmethodID construct = nullptr, put = nullptr, fromBytes = nullptr;
    jobject map = nullptr;
    jclass stringClass = nullptr;
    if (mapClass) construct = env->GetMethodID(mapClass, "<init>", "()V");
    if (construct) put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (put && text == MapText::Bytes) {
        stringClass = env->FindClass("java/lang/String");
        if (stringClass) fromBytes = env->GetMethodID(stringClass, "<init>", "([B)V");
    }
    if (put && (text == MapText::Utf || fromBytes)) map = env->NewObject(mapClass, construct);
    // One check covers the whole chain, since a failed step leaves its result null and the later
    // steps are skipped.
    if (clearException(env, "making a HashMap") || !map) {
        log("java/util/HashMap could not be made");
        if (map) env->DeleteLocalRef(map);
        map = nullptr;
    }
    auto hostText = [&](const std::string& t) -> jstring {
        jstring s =
            text == MapText::Bytes ? stringFromBytes(env, stringClass, fromBytes, t) : env->NewStringUTF(t.c_str());
        // A null result makes the loop skip that entry and carry on with the rest.
        return clearException(env, "HashMap entry") ? nullptr : s;
    };
    if (map && entries) {
        for (const auto& [key, value] : *entries) {
            jstring k = hostText(key);
            jstring v = k ? hostText(value) : nullptr;
            if (k && v) {
                // put returns the value the key had before, or null for a new key, and that value
                // is a local reference too.
                jobject previous = env->CallObjectMethod(map, put, k, v);
                if (!clearException(env, "HashMap.put") && previous) env->DeleteLocalRef(previous);
            }
            // Freed on every pass so that a large map does not fill the local reference table.
            if (k) env->DeleteLocalRef(k);
            if (v) env->DeleteLocalRef(v);
        }
    }
    if (stringClass) env->DeleteLocalRef(stringClass);
    if (mapClass) env->DeleteLocalRef(mapClass);
    return map;
}
