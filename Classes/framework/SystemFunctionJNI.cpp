#include "Classes/framework/SystemFunctionJNI.h"

#include "Classes/framework/JNIHelper.h"

namespace {
SystemFunctionJNI* instance = nullptr;
constexpr const char* kUnit = "SystemFunctionJNI.cpp";
} // namespace

SystemFunctionJNI* SystemFunctionJNI::getInstance() {
    if (!instance) instance = new SystemFunctionJNI();
    return instance;
}

void SystemFunctionJNI::destroy() {
    delete instance;
    instance = nullptr;
}

SystemFunctionJNI::~SystemFunctionJNI() {
    JNIHelper::releaseHost(JNIHelper::getInstance()->getJNIEnv(), hostClass_, hostObject_);
}

bool SystemFunctionJNI::init(JNIEnv* env, jobject hostObject) {
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    JNIHelper::releaseHost(env, hostClass_, hostObject_);

    static const HostMethod<SystemFunctionJNI> methods[] = {
        {"popAlertDialog", "(Ljava/lang/String;)V", "get Method popAlertDialog id Failed!",
         &SystemFunctionJNI::popAlertDialogMethod_},
        {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!", &SystemFunctionJNI::makeToastMethod_},
        {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!",
         &SystemFunctionJNI::refreshDCIMMethod_},
        {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!",
         &SystemFunctionJNI::listAssetFilesMethod_},
        {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!",
         &SystemFunctionJNI::getSdCardPathMethod_},
        {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!",
         &SystemFunctionJNI::checkNetworkAvailableMethod_},
        {"isTablet", "()Z", "get MethodIsTableAvailable id Failed!", &SystemFunctionJNI::isTabletMethod_},
        {"densityScale", "()F", "get MethodDensityScale id Failed!", &SystemFunctionJNI::densityScaleMethod_},
        {"rateUs", "()V", "get MethodRateUs id Failed!", &SystemFunctionJNI::rateUsMethod_},
        {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V", "get MethodSendEmail id Failed!",
         &SystemFunctionJNI::sendEmailMethod_},
        {"sendEmailAndFilePic", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "get MethodSendEmailAndFilePic id Failed!", &SystemFunctionJNI::sendEmailAndFilePicMethod_},
        {"endSession", "()V", "get MethodEndSession id Failed!", &SystemFunctionJNI::endSessionMethod_},
        {"isRate", "()Z", "get MethodHasRated id Failed!", &SystemFunctionJNI::hasRatedMethod_},
    };
    for (const auto& m : methods)
        this->*(m.id) = nullptr;

    jclass cls = (env && hostObject) ? env->GetObjectClass(hostObject) : nullptr;
    if (!cls) {
        JNIHelper::log("get SystemFunction class Failed!");
        return false;
    }
    hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, cls));
    hostObject_ = helper->makeGlobalRef(env, hostObject);
    if (!hostObject_) {
        JNIHelper::log("Cache Java Obj Failed!");
        return false;
    }
    return lookUpHostMethods(env, hostClass_, *this, methods);
}

void SystemFunctionJNI::popAlertDialog(const std::string& text) {
    if (!hostObject_) return JNIHelper::log("SystemFunctionJNI::popAlertDialog() failed!");
    JNIEnv* env = JNIHelper::envForCall(hostObject_, popAlertDialogMethod_);
    if (!env) return JNIHelper::log("pop error!MethodPopAlertDialog is null");
    JNIHelper::LocalStrings s(env, {text});
    env->CallVoidMethod(hostObject_, popAlertDialogMethod_, s[0]);
    JNIHelper::clearException(env, "popAlertDialog");
}

void SystemFunctionJNI::makeToast(const std::string& text) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, makeToastMethod_);
    if (!env) return JNIHelper::log("SystemFunctionJNI::makeToast() failed!");
    JNIHelper::LocalStrings s(env, {text});
    env->CallVoidMethod(hostObject_, makeToastMethod_, s[0]);
    JNIHelper::clearException(env, "makeToast");
}

void SystemFunctionJNI::refreshDCIM(const std::string& filePath) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, refreshDCIMMethod_);
    if (!env) return JNIHelper::log("SystemFunctionJNI::%s() failed!", "refreshDCIM");
    JNIHelper::log("%s %s", kUnit, "refreshDCIM");
    JNIHelper::LocalStrings s(env, {filePath});
    env->CallVoidMethod(hostObject_, refreshDCIMMethod_, s[0]);
    JNIHelper::clearException(env, "refreshDCIM");
}

int SystemFunctionJNI::listAssetFiles(const std::string& folder) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, listAssetFilesMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::%s() failed!", "listAssetFiles");
        return 0;
    }
    JNIHelper::log("%s %s", kUnit, "listAssetFiles");
    JNIHelper::LocalStrings s(env, {folder});
    jint count = env->CallIntMethod(hostObject_, listAssetFilesMethod_, s[0]);
    if (JNIHelper::clearException(env, "listAssetFiles")) return 0;
    return count;
}

std::string SystemFunctionJNI::getSdCardPath() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, getSdCardPathMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::getSdCardPath() failed!");
        return {};
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(hostObject_, getSdCardPathMethod_));
    if (JNIHelper::clearException(env, "getSdCardPath")) return {};
    return JNIHelper::takeString(env, path);
}

bool SystemFunctionJNI::checkNetworkAvailable() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, checkNetworkAvailableMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::checkNetworkAvailable() failed!");
        return true;
    }
    jboolean available = env->CallBooleanMethod(hostObject_, checkNetworkAvailableMethod_);
    if (JNIHelper::clearException(env, "checkNetworkAvailable")) return true;
    return available == JNI_TRUE;
}

bool SystemFunctionJNI::isTablet() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, isTabletMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::isTabletAvailable() failed!");
        return true;
    }
    jboolean tablet = env->CallBooleanMethod(hostObject_, isTabletMethod_);
    if (JNIHelper::clearException(env, "isTablet")) return true;
    return tablet == JNI_TRUE;
}

float SystemFunctionJNI::densityScale() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, densityScaleMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::densityScale() failed!");
        return 0.f;
    }
    jfloat scale = env->CallFloatMethod(hostObject_, densityScaleMethod_);
    if (JNIHelper::clearException(env, "densityScale")) return 0.f;
    return scale;
}

void SystemFunctionJNI::rateUs() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, rateUsMethod_);
    if (!env) return JNIHelper::log("SystemFunctionJNI::%s() failed!", "rateUs");
    JNIHelper::log("%s %s", kUnit, "rateUs");
    env->CallVoidMethod(hostObject_, rateUsMethod_);
    JNIHelper::clearException(env, "rateUs");
}

void SystemFunctionJNI::sendEmail(const std::string& subject, const std::string& message) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEmailMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::sendEmail() failed!");
    JNIHelper::LocalStrings s(env, {subject, message});
    env->CallVoidMethod(hostObject_, sendEmailMethod_, s[0], s[1]);
    JNIHelper::clearException(env, "sendMailByIntent");
}

void SystemFunctionJNI::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                            const std::string& filePath) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEmailAndFilePicMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::sendEmailAndFilePic() failed!");
    JNIHelper::LocalStrings s(env, {subject, message, filePath});
    env->CallVoidMethod(hostObject_, sendEmailAndFilePicMethod_, s[0], s[1], s[2]);
    JNIHelper::clearException(env, "sendEmailAndFilePic");
}

void SystemFunctionJNI::endSession() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, endSessionMethod_);
    if (!env) return JNIHelper::log("SystemFunctionJNI::%s() failed!", "endSession");
    JNIHelper::log("%s %s", kUnit, "endSession");
    env->CallVoidMethod(hostObject_, endSessionMethod_);
    JNIHelper::clearException(env, "endSession");
}

bool SystemFunctionJNI::hasRated() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, hasRatedMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionJNI::hasRated() failed!");
        return true;
    }
    jboolean rated = env->CallBooleanMethod(hostObject_, hasRatedMethod_);
    if (JNIHelper::clearException(env, "isRate")) return true;
    return rated == JNI_TRUE;
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    SystemFunctionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionJNI::destroy();
}

} // extern "C"
