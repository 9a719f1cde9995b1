/*
 * Lets C++ code use the Java host's system services: dialogs, toasts, mail, rating and device
 * queries. init ties each Java method to the member that holds its id, and the wrappers pass that
 * id, the Java name and a failure text to the call helpers inherited from the bridge base. The
 * number and boolean queries also pass a fallback value, which a caller cannot tell from a real
 * answer. The host calls nativeInit before the wrappers can reach it, and nativeDestroy when it is
 * done.
 */
#include "Classes/framework/SystemFunctionJNI.h"

bool SystemFunctionJNI::init(JNIEnv* env, jobject hostObject) {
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
    return registerHost(env, hostObject, methods,
                        {KeepObject::BeforeLookups, "get SystemFunction class Failed!", "Cache Java Obj Failed!"});
}

void SystemFunctionJNI::popAlertDialog(const std::string& text) {
    // Tests the host object separately, so a missing host logs a different text from a missing
    // method id. Returning the void log call ends the method in the same statement.
    if (!hostObject_) return JNIHelper::log("SystemFunctionJNI::popAlertDialog() failed!");
    callVoid({popAlertDialogMethod_, "popAlertDialog", "pop error!MethodPopAlertDialog is null"}, {text});
}

void SystemFunctionJNI::makeToast(const std::string& text) {
    callVoid({makeToastMethod_, "makeToast", "SystemFunctionJNI::makeToast() failed!"}, {text});
}

void SystemFunctionJNI::refreshDCIM(const std::string& filePath) {
    callVoid({refreshDCIMMethod_, "refreshDCIM", "SystemFunctionJNI::refreshDCIM() failed!",
              "SystemFunctionJNI.cpp refreshDCIM"},
             {filePath});
}

int SystemFunctionJNI::listAssetFiles(const std::string& folder) {
    // The fallback is 0, so a result of 0 can mean that the host answered 0 or that the call could
    // not be made.
    return callInt({listAssetFilesMethod_, "listAssetFiles", "SystemFunctionJNI::listAssetFiles() failed!",
                    "SystemFunctionJNI.cpp listAssetFiles"},
                   {folder}, 0);
}

std::string SystemFunctionJNI::getSdCardPath() {
    // No fallback is given here, unlike in the number and boolean queries.
    return callString({getSdCardPathMethod_, "getSdCardPath", "SystemFunctionJNI::getSdCardPath() failed!"});
}

bool SystemFunctionJNI::checkNetworkAvailable() {
    // The fallback is true: when the host cannot be asked, the device counts as online, so network
    // code must still cope with a failed connection.
    return callBoolean(
        {checkNetworkAvailableMethod_, "checkNetworkAvailable", "SystemFunctionJNI::checkNetworkAvailable() failed!"},
        true);
}

bool SystemFunctionJNI::isTablet() {
    // A device counts as a tablet when the host cannot be asked.
    return callBoolean({isTabletMethod_, "isTablet", "SystemFunctionJNI::isTabletAvailable() failed!"}, true);
}

float SystemFunctionJNI::densityScale() {
    // The fallback 0 is no usable density: a length of 50 multiplied by it becomes 0, and dividing
    // by it gives no finite size. Callers should test for 0 first.
    return callFloat({densityScaleMethod_, "densityScale", "SystemFunctionJNI::densityScale() failed!"}, 0.f);
}

void SystemFunctionJNI::rateUs() {
    callVoid({rateUsMethod_, "rateUs", "SystemFunctionJNI::rateUs() failed!", "SystemFunctionJNI.cpp rateUs"});
}

void SystemFunctionJNI::sendEmail(const std::string& subject, const std::string& message) {
    // The Java method has another name, sendMailByIntent. Both arguments are Strings, so swapping
    // subject and message would still match the signature and go unnoticed.
    callVoid({sendEmailMethod_, "sendMailByIntent", "SystemFunctionManager::sendEmail() failed!"}, {subject, message});
}

void SystemFunctionJNI::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                            const std::string& filePath) {
    // The order subject, message, path must follow the Java parameters; with three Strings, the
    // signature cannot reveal a mix-up.
    callVoid(
        {sendEmailAndFilePicMethod_, "sendEmailAndFilePic", "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {subject, message, filePath});
}

void SystemFunctionJNI::endSession() {
    callVoid({endSessionMethod_, "endSession", "SystemFunctionJNI::endSession() failed!",
              "SystemFunctionJNI.cpp endSession"});
}

bool SystemFunctionJNI::hasRated() {
    // The Java name is isRate. With the fallback true, a caller that prompts for a rating on false
    // stays quiet when the host cannot be asked.
    return callBoolean({hasRatedMethod_, "isRate", "SystemFunctionJNI::hasRated() failed!"}, true);
}

extern "C" {

// Java finds this function by its name, which encodes the package, class and method. The thiz
// reference is local and ends with this call, so later use needs a global reference.
JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    SystemFunctionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jobject) {
    // Uses the static destroy, so this line does not ask getInstance for an object first.
    SystemFunctionJNI::destroy();
}

} // extern "C"
