/*
 * Bridges the game and the host's "more games" object in both directions. The host's nativeInit
 * leads to init, which looks up the methods that the calls from the game use afterwards. Each call
 * made here first gets its environment through envForCall and gives an empty result or does
 * nothing when the registration is missing. In the other direction, the host reports finished icon
 * downloads, which are passed on to the callback and delegate held by QNRMoreGameManager.
 */
#include "Classes/framework/MoreGamesJNI.h"

#include "Classes/framework/QNRMoreGameDelegate.h"
#include "Classes/framework/QNRMoreGameManager.h"

bool MoreGamesJNI::init(JNIEnv* env, jobject hostObject) {
    constexpr const char* kPath = "()Ljava/lang/String;";
    // Every row has a failure line, so none of these methods is optional. A signature must agree
    // with the call made through its id: show takes an int and a HashMap and returns nothing, as
    // CallVoidMethod is used for it below.
    static const HostMethod<MoreGamesJNI> methods[] = {
        {"init", "()V", "get Method init Failed!", &MoreGamesJNI::initMethod_},
        {"refreshIcons", "()V", "get Method refreshIcons Failed!", &MoreGamesJNI::refreshIconsMethod_},
        {"show", "(ILjava/util/HashMap;)V", "get Method show Failed!", &MoreGamesJNI::showMethod_},
        {"getIconsPath", "()Ljava/util/ArrayList;", "get Method getLocalPath Failed!",
         &MoreGamesJNI::getIconsPathMethod_},
        {"getButtonImagePath", kPath, "get Method getButtonImagePath Failed!",
         &MoreGamesJNI::getButtonImagePathMethod_},
        {"getDefaultAppIconPath", kPath, "get Method getDefaultAppIconPath Failed!",
         &MoreGamesJNI::getDefaultAppIconPathMethod_},
        {"getFirstAppIconPath", kPath, "get Method getFirstAppIconPath Failed!",
         &MoreGamesJNI::getFirstAppIconPathMethod_},
        {"getSmallButtonImagePath", kPath, "get Method getSmallButtonImagePath Failed!",
         &MoreGamesJNI::getSmallButtonImagePathMethod_},
    };
    return registerHost(env, hostObject, methods,
                        {KeepObject::BeforeLookups, "get MoreGamesJni class Failed!", "Cache Java Obj Failed!"});
}

void MoreGamesJNI::show(int animationType, const std::map<std::string, std::string>* parameters) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, showMethod_);
    if (!env) return JNIHelper::log("MoreGamesJNI::show() failed!");
    jobject map = JNIHelper::newHashMap(env, parameters, JNIHelper::MapText::Utf);
    // The failure is already logged by newHashMap. Null parameters do not end here: they give an
    // empty map.
    if (!map) return;
    env->CallVoidMethod(hostObject_, showMethod_, static_cast<jint>(animationType), map);
    JNIHelper::clearException(env, "show");
    // Local references last until the thread returns to Java, so a native thread that calls this
    // repeatedly would otherwise pile them up.
    env->DeleteLocalRef(map);
}

void MoreGamesJNI::initMoreGame() { callVoid({initMethod_, "init", "MoreGamesJNI::init failed!"}); }

void MoreGamesJNI::refresh() { callVoid({refreshIconsMethod_, "refreshIcons", "MoreGamesJNI::refresh() failed!"}); }

// Copies the host's ArrayList into native strings, leaving out null and non-string elements. A
// list of "a", null and "b" therefore gives two paths, and positions need not match those in the
// host's list.
std::vector<std::string> MoreGamesJNI::getIconsPath() {
    std::vector<std::string> paths;
    JNIEnv* env = JNIHelper::envForCall(hostObject_, getIconsPathMethod_);
    if (!env) {
        JNIHelper::log("MoreGamesJNI::getIconsPath() failed!");
        return paths;
    }
    jobject list = env->CallObjectMethod(hostObject_, getIconsPathMethod_);
    // An exception and a null list both end as an empty result.
    if (JNIHelper::clearException(env, "getIconsPath") || !list) return paths;

    // Each lookup runs only if the one before succeeded, because JNI allows hardly any call while
    // an exception is pending. A failure anywhere leaves count at 0, and the check after the size
    // call clears the exception it raised.
    jclass listClass = env->FindClass("java/util/ArrayList");
    jmethodID size = listClass ? env->GetMethodID(listClass, "size", "()I") : nullptr;
    jmethodID get = size ? env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;") : nullptr;
    jclass stringClass = get ? env->FindClass("java/lang/String") : nullptr;
    jint count = stringClass ? env->CallIntMethod(list, size) : 0;
    if (JNIHelper::clearException(env, "ArrayList.size")) count = 0;
    for (jint i = 0; i < count; ++i) {
        jobject element = env->CallObjectMethod(list, get, i);
        // Stops at the first failing element but still returns the paths gathered so far.
        if (JNIHelper::clearException(env, "ArrayList.get")) break;
        if (!element) continue;
        // Anything but a string is the host's mistake; skip it rather than misread it.
        if (env->IsInstanceOf(element, stringClass)) {
            // takeString releases the element, so only the other branch deletes it. Either way one
            // pass leaves no reference behind, however long the list is.
            std::string path = JNIHelper::takeString(env, static_cast<jstring>(element));
            JNIHelper::log("----+++---%s", path.c_str());
            paths.push_back(path);
        } else {
            env->DeleteLocalRef(element);
        }
    }
    if (stringClass) env->DeleteLocalRef(stringClass);
    if (listClass) env->DeleteLocalRef(listClass);
    env->DeleteLocalRef(list);
    return paths;
}

// The shared body of the four path getters. The result is empty when the host or method is
// missing, when the call throws and when it returns null; missingLine is logged for the first
// case, nullLine for the other two.
std::string MoreGamesJNI::pathFromHost(const char* name, jmethodID method, const char* missingLine,
                                       const char* nullLine) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, method);
    if (!env) {
        JNIHelper::log("%s", missingLine);
        return {};
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(hostObject_, method));
    // The value returned by a call that threw must not be used, so it is dropped and takes the
    // null path below.
    if (JNIHelper::clearException(env, name)) path = nullptr;
    if (!path) {
        JNIHelper::log("%s", nullLine);
        return {};
    }
    // The reference is released here, so path must not be used after this line.
    std::string copy = JNIHelper::takeString(env, path);
    JNIHelper::log("----+++---%s", copy.c_str());
    return copy;
}

std::string MoreGamesJNI::getButtonImagePath() {
    return pathFromHost("getButtonImagePath", getButtonImagePathMethod_, "get Method getButtonImagePath Failed!",
                        "Method getButtonImagePath return NULL!");
}

std::string MoreGamesJNI::getDefaultAppIconPath() {
    return pathFromHost("getDefaultAppIconPath", getDefaultAppIconPathMethod_,
                        "get Method getDefaultAppIconPath Failed!", "Method getDefaultAppIconPath return NULL!");
}

std::string MoreGamesJNI::getFirstAppIconPath() {
    return pathFromHost("getFirstAppIconPath", getFirstAppIconPathMethod_, "get getFirstAppIconPath Failed!",
                        "Method getFirstAppIconPath return NULL!");
}

std::string MoreGamesJNI::getSmallButtonImagePath() {
    return pathFromHost("getSmallButtonImagePath", getSmallButtonImagePathMethod_,
                        "get Method getSmallButtonImagePath Failed!", "Method getSmallButtonImagePath return NULL!");
}

// Tells the callback first and then the delegate; either may be unset, and with both set both are
// told. It runs on whichever thread the host makes the native call from.
void MoreGamesJNI::onDownloadImagesFinished() {
    JNIHelper::log("----------->MoreGamesJNI::onDownloadImagesFinished()");
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    if (manager->downloadImagesFinished) {
        JNIHelper::log("----------->MoreGamesJNI::downloadImagesFinished is not null");
        // Called through a local copy, so the callback may replace or clear the manager's field
        // while it runs.
        auto finished = manager->downloadImagesFinished;
        finished();
    }
    // Read after the callback has run, so a delegate it sets or clears already counts.
    if (QNRMoreGameDelegate* delegate = manager->delegate) {
        JNIHelper::log("----------->MoreGamesJNI:delegate is not null");
        delegate->downloadImagesFinished();
    }
}

extern "C" {

// The Java runtime finds this function by its exported name, made of package, class and method, so
// renaming either side breaks the link. thiz is a local reference, valid only during this call.
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject thiz) {
    MoreGamesJNI::getInstance()->init(env, thiz);
}

// The host object passed in is not needed, as the notice goes to the single bridge instance.
JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv*, jobject) {
    MoreGamesJNI::getInstance()->onDownloadImagesFinished();
}

} // extern "C"
