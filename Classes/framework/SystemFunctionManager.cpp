#include "Classes/framework/SystemFunctionManager.h"

#include "Classes/framework/JNIHelper.h"

namespace {
SystemFunctionManager* instance = nullptr;
constexpr const char* kUnit = "SystemFunctionManager.cpp";
} // namespace

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!instance) instance = new SystemFunctionManager();
    return instance;
}

void SystemFunctionManager::destroy() {
    delete instance;
    instance = nullptr;
}

SystemFunctionManager::~SystemFunctionManager() {
    JNIHelper::releaseHost(JNIHelper::getInstance()->getJNIEnv(), hostClass_, hostObject_);
}

bool SystemFunctionManager::init(JNIEnv* env, jobject hostObject) {
    JNIHelper::log("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    JNIHelper* helper = JNIHelper::getInstance();
    helper->init(env);
    JNIHelper::releaseHost(env, hostClass_, hostObject_);

    constexpr const char* kText = "(Ljava/lang/String;)V";
    constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
    constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    static const HostMethod<SystemFunctionManager> methods[] = {
        {"sendMailByIntent", kTwoTexts, "get Method SendEmail id Failed!", &SystemFunctionManager::sendEmailMethod_},
        {"popAlertDialog", kText, "get Method popAlertDialog id Failed!",
         &SystemFunctionManager::popAlertDialogMethod_},
        {"makeToast", kText, "get Method makeToast id Failed!", &SystemFunctionManager::makeToastMethod_},
        {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!", &SystemFunctionManager::showMoreGameMethod_},
        {"go2MarketDetail", kText, "get MethodGo2MarketDetail id Failed!",
         &SystemFunctionManager::go2MarketDetailMethod_},
        {"rating", "()V", "get MethodRating id Failed!", &SystemFunctionManager::ratingMethod_},
        {"contactUs", "()V", "get MethodContactUs id Failed!", &SystemFunctionManager::contactUsMethod_},
        {"sendEmailAndAssetPic", kThreeTexts, "get MethodSendEmailAndAssetPic id Failed!",
         &SystemFunctionManager::sendEmailAndAssetPicMethod_},
        {"sendEmailAndFilePic", kThreeTexts, "get MethodSendEmailAndFilePic id Failed!",
         &SystemFunctionManager::sendEmailAndFilePicMethod_},
        {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!",
         &SystemFunctionManager::getSdCardPathMethod_},
        {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!",
         &SystemFunctionManager::checkNetworkAvailableMethod_},
        {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!",
         &SystemFunctionManager::isTabletAvailableMethod_},
        {"densityScale", "()F", "get MethodDensityScale id Failed!", &SystemFunctionManager::densityScaleMethod_},
        {"rating", "()V", "get MethodRateUs id Failed!", &SystemFunctionManager::rateUsMethod_},
        {"refreshDCIM", kText, "get MethodRefreshDCIM id Failed!", &SystemFunctionManager::refreshDCIMMethod_},
        {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!",
         &SystemFunctionManager::listAssetFilesMethod_},
    };
    for (const auto& m : methods)
        this->*(m.id) = nullptr;

    jclass cls = (env && hostObject) ? env->GetObjectClass(hostObject) : nullptr;
    if (!cls) {
        JNIHelper::log("get ZBSystemFunction class Failed!");
        return false;
    }
    hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, cls));
    if (!lookUpHostMethods(env, hostClass_, *this, methods)) return false;

    // Kept only after every lookup succeeded: a partial host leaves the bridge without an object.
    hostObject_ = helper->makeGlobalRef(env, hostObject);
    if (!hostObject_) {
        JNIHelper::log("Cache stSFJava Failed!");
        return false;
    }
    return true;
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& message) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEmailMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::sendEmail() failed!");
    JNIHelper::LocalStrings s(env, {subject, message});
    env->CallVoidMethod(hostObject_, sendEmailMethod_, s[0], s[1]);
    JNIHelper::clearException(env, "sendMailByIntent");
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                const std::string& filePath) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEmailAndFilePicMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::sendEmailAndFilePic() failed!");
    JNIHelper::LocalStrings s(env, {subject, message, filePath});
    env->CallVoidMethod(hostObject_, sendEmailAndFilePicMethod_, s[0], s[1], s[2]);
    JNIHelper::clearException(env, "sendEmailAndFilePic");
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& message,
                                                 const std::string& assetPath) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, sendEmailAndAssetPicMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::sendEmailAndAssetPic() failed!");
    JNIHelper::LocalStrings s(env, {subject, message, assetPath});
    env->CallVoidMethod(hostObject_, sendEmailAndAssetPicMethod_, s[0], s[1], s[2]);
    JNIHelper::clearException(env, "sendEmailAndAssetPic");
}

void SystemFunctionManager::popAlertDialog(const std::string& text) {
    if (!hostObject_) return JNIHelper::log("SystemFunctionManager::popAlertDialog() failed!");
    JNIEnv* env = JNIHelper::envForCall(hostObject_, popAlertDialogMethod_);
    if (!env) return JNIHelper::log("pop error!MethodPopAlertDialog is null");
    JNIHelper::LocalStrings s(env, {text});
    env->CallVoidMethod(hostObject_, popAlertDialogMethod_, s[0]);
    JNIHelper::clearException(env, "popAlertDialog");
}

void SystemFunctionManager::makeToast(const std::string& text) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, makeToastMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::makeToast() failed!");
    JNIHelper::LocalStrings s(env, {text});
    env->CallVoidMethod(hostObject_, makeToastMethod_, s[0]);
    JNIHelper::clearException(env, "makeToast");
}

bool SystemFunctionManager::checkNetworkAvailable() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, checkNetworkAvailableMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionManager::checkNetworkAvailable() failed!");
        return true;
    }
    jboolean available = env->CallBooleanMethod(hostObject_, checkNetworkAvailableMethod_);
    if (JNIHelper::clearException(env, "checkNetworkAvailable")) return true;
    return available == JNI_TRUE;
}

bool SystemFunctionManager::isTabletAvailable() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, isTabletAvailableMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionManager::isTabletAvailable() failed!");
        return true;
    }
    jboolean tablet = env->CallBooleanMethod(hostObject_, isTabletAvailableMethod_);
    if (JNIHelper::clearException(env, "isTabletAvailable")) return true;
    return tablet == JNI_TRUE;
}

int SystemFunctionManager::listAssetFiles(const std::string& folder) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, listAssetFilesMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionManager::%s() failed!", "listAssetFiles");
        return 0;
    }
    JNIHelper::log("%s %s", kUnit, "listAssetFiles");
    JNIHelper::LocalStrings s(env, {folder});
    jint count = env->CallIntMethod(hostObject_, listAssetFilesMethod_, s[0]);
    if (JNIHelper::clearException(env, "listAssetFiles")) return 0;
    return count;
}

void SystemFunctionManager::showMoreGame() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, showMoreGameMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::showMoreGame() failed!");
    env->CallVoidMethod(hostObject_, showMoreGameMethod_);
    JNIHelper::clearException(env, "showMoreGame");
}

void SystemFunctionManager::refreshDCIM(const std::string& filePath) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, refreshDCIMMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::%s() failed!", "refreshDCIM");
    JNIHelper::log("%s %s", kUnit, "refreshDCIM");
    JNIHelper::LocalStrings s(env, {filePath});
    env->CallVoidMethod(hostObject_, refreshDCIMMethod_, s[0]);
    JNIHelper::clearException(env, "refreshDCIM");
}

void SystemFunctionManager::rateUs() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, rateUsMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::rateUs() failed!");
    env->CallVoidMethod(hostObject_, rateUsMethod_);
    JNIHelper::clearException(env, "rating");
}

void SystemFunctionManager::rating() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, ratingMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::rating() failed!");
    env->CallVoidMethod(hostObject_, ratingMethod_);
    JNIHelper::clearException(env, "rating");
}

void SystemFunctionManager::go2MarketDetail(const std::string& text) {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, go2MarketDetailMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::Go2MarketDetail() failed!");
    JNIHelper::LocalStrings s(env, {text});
    env->CallVoidMethod(hostObject_, go2MarketDetailMethod_, s[0]);
    JNIHelper::clearException(env, "go2MarketDetail");
}

void SystemFunctionManager::contactUs() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, contactUsMethod_);
    if (!env) return JNIHelper::log("SystemFunctionManager::ContactUs() failed!");
    env->CallVoidMethod(hostObject_, contactUsMethod_);
    JNIHelper::clearException(env, "contactUs");
}

float SystemFunctionManager::densityScale() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, densityScaleMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionManager::densityScale() failed!");
        return 0.f;
    }
    jfloat scale = env->CallFloatMethod(hostObject_, densityScaleMethod_);
    if (JNIHelper::clearException(env, "densityScale")) return 0.f;
    return scale;
}

std::string SystemFunctionManager::getSdCardPath() {
    JNIEnv* env = JNIHelper::envForCall(hostObject_, getSdCardPathMethod_);
    if (!env) {
        JNIHelper::log("SystemFunctionManager::getSdCardPath() failed!");
        return {};
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(hostObject_, getSdCardPathMethod_));
    if (JNIHelper::clearException(env, "getSdCardPath")) return {};
    return JNIHelper::takeString(env, path);
}

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    JNIHelper::log("%s", "Java_com_common_android_jni_ZBSystemFunction_nativeInit");
    SystemFunctionManager::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionManager::destroy();
}

} // extern "C"
