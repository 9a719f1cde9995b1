// The Java launcher's way into the desktop loop: the native launcher's runner, run inside the JVM
// on the thread that calls it, which is then the engine's thread.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/framework/JNIHelper.h"
#include "DesktopRunner.h"
#include "LaunchOptions.h"
#include "engine/platform/UrlOpener.h"

extern "C" JNIEXPORT jint JNICALL Java_com_common_android_desktop_Launcher_nativeRun(JNIEnv* env, jclass,
                                                                                     jobjectArray args) {
    std::vector<std::string> words;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto word = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        if (JNIHelper::clearException(env, "reading the launch arguments")) return 2;
        words.push_back(JNIHelper::takeString(env, word));
    }
    std::string error;
    auto options = tovanu::parseLaunchOptions(words, error);
    if (!options) {
        std::fprintf(stderr, "tovanu-java: %s\n%s", error.c_str(), tovanu::launchUsage("tovanu-java").c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(tovanu::launchUsage("tovanu-java").c_str(), stdout);
        return 0;
    }

    // The host's queued answers (permissions, downloads) reach the game between frames.
    jclass host = env->FindClass("com/common/android/desktop/Host");
    jmethodID runPending = host ? env->GetStaticMethodID(host, "runPending", "()V") : nullptr;
    if (JNIHelper::clearException(env, "finding Host.runPending") || !runPending) {
        std::fprintf(stderr, "tovanu: the Java host has no Host.runPending()\n");
        return 1;
    }
    tovanu::FrameHook beforeEachFrame = [env, host, runPending] {
        env->CallStaticVoidMethod(host, runPending);
        JNIHelper::clearException(env, "Host.runPending");
    };
    // Web pages (the privacy page) go to the desktop's opener, except in headless runs.
    jmethodID openUrl = env->GetStaticMethodID(host, "openUrl", "(Ljava/lang/String;Z)Z");
    if (JNIHelper::clearException(env, "finding Host.openUrl")) openUrl = nullptr;
    if (openUrl) {
        const jboolean open = options->headless ? JNI_FALSE : JNI_TRUE;
        engine::UrlOpener::setHandler([env, host, openUrl, open](const std::string& url) {
            jstring address = JNIHelper::newString(env, url);
            jboolean opened = env->CallStaticBooleanMethod(host, openUrl, address, open);
            bool threw = JNIHelper::clearException(env, "Host.openUrl");
            if (address) env->DeleteLocalRef(address);
            return !threw && opened == JNI_TRUE;
        });
    }
    int code = tovanu::runDesktop(*options, beforeEachFrame);
    engine::UrlOpener::setHandler(nullptr);
    env->DeleteLocalRef(host);
    return code;
}
