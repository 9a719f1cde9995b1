/*
 * Forwards native calls to the methods of one Java host object. init hands registerHost a table
 * that pairs each host method's name and signature with the field for its ID. Each public method
 * then bundles its stored ID with the method's name and a failure text, and passes them to the
 * HostBridge helper that fits the return type. Java drives the lifetime through the exported
 * functions at the end: nativeInit must have run before the calls can reach the host, and
 * nativeDestroy ends the shared instance.
 */
#include "Classes/framework/SystemFunctionManager.h"

// Gives back what registerHost returns. To add a host call, declare an ID field, add a row to the
// table and write a method that uses the field.
bool SystemFunctionManager::init(JNIEnv* env, jobject hostObject) {
    JNIHelper::log("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    // JNI signatures list the parameter types in parentheses and then the return type: this one
    // takes one String and returns void. A lookup succeeds only if name and signature both match
    // the Java method exactly.
    constexpr const char* kText = "(Ljava/lang/String;)V";
    constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
    constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // Built once, on the first call. The rows hold pointers to members, not addresses inside an
    // object, so the same table also serves an instance made after a destroy. The host name
    // "rating" is in two rows, which fill ratingMethod_ and rateUsMethod_ with the ID of the same
    // Java method.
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
    return registerHost(env, hostObject, methods,
                        {KeepObject::AfterLookups, "get ZBSystemFunction class Failed!", "Cache stSFJava Failed!"});
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& message) {
    // The host's name for this call is sendMailByIntent, not sendEmail. Both arguments are
    // Strings, so the signature can't catch a swap: subject goes first, then message.
    callVoid({sendEmailMethod_, "sendMailByIntent", "SystemFunctionManager::sendEmail() failed!"}, {subject, message});
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                                const std::string& filePath) {
    // The order subject, message, path must match the Java parameters, since three Strings fit the
    // signature in any order.
    callVoid(
        {sendEmailAndFilePicMethod_, "sendEmailAndFilePic", "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {subject, message, filePath});
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject, const std::string& message,
                                                 const std::string& assetPath) {
    // Has the same signature as sendEmailAndFilePic, so only the name and the ID field tell the
    // two apart; keep them paired.
    callVoid(
        {sendEmailAndAssetPicMethod_, "sendEmailAndAssetPic", "SystemFunctionManager::sendEmailAndAssetPic() failed!"},
        {subject, message, assetPath});
}

void SystemFunctionManager::popAlertDialog(const std::string& text) {
    // Checks the host object itself first, so that a missing object logs this text, while the text
    // handed to callVoid speaks of a null method ID.
    if (!hostObject_) return JNIHelper::log("SystemFunctionManager::popAlertDialog() failed!");
    callVoid({popAlertDialogMethod_, "popAlertDialog", "pop error!MethodPopAlertDialog is null"}, {text});
}

void SystemFunctionManager::makeToast(const std::string& text) {
    callVoid({makeToastMethod_, "makeToast", "SystemFunctionManager::makeToast() failed!"}, {text});
}

bool SystemFunctionManager::checkNetworkAvailable() {
    return callBoolean({checkNetworkAvailableMethod_, "checkNetworkAvailable",
                        "SystemFunctionManager::checkNetworkAvailable() failed!"},
                       true);
}

bool SystemFunctionManager::isTabletAvailable() {
    return callBoolean(
        {isTabletAvailableMethod_, "isTabletAvailable", "SystemFunctionManager::isTabletAvailable() failed!"}, true);
}

int SystemFunctionManager::listAssetFiles(const std::string& folder) {
    // The host returns an int, matching the "I" that ends this row's signature in init; a changed
    // Java return type needs a new signature and another helper. The fourth text names the source
    // place, as in refreshDCIM.
    return callInt({listAssetFilesMethod_, "listAssetFiles", "SystemFunctionManager::listAssetFiles() failed!",
                    "SystemFunctionManager.cpp listAssetFiles"},
                   {folder}, 0);
}

void SystemFunctionManager::showMoreGame() {
    callVoid({showMoreGameMethod_, "showMoreGame", "SystemFunctionManager::showMoreGame() failed!"});
}

void SystemFunctionManager::refreshDCIM(const std::string& filePath) {
    callVoid({refreshDCIMMethod_, "refreshDCIM", "SystemFunctionManager::refreshDCIM() failed!",
              "SystemFunctionManager.cpp refreshDCIM"},
             {filePath});
}

// The host's rating, through the second lookup of it.
void SystemFunctionManager::rateUs() { callVoid({rateUsMethod_, "rating", "SystemFunctionManager::rateUs() failed!"}); }

// Reaches the same Java method as rateUs, but through its own ID field and with its own failure
// text.
void SystemFunctionManager::rating() { callVoid({ratingMethod_, "rating", "SystemFunctionManager::rating() failed!"}); }

void SystemFunctionManager::go2MarketDetail(const std::string& text) {
    callVoid({go2MarketDetailMethod_, "go2MarketDetail", "SystemFunctionManager::Go2MarketDetail() failed!"}, {text});
}

void SystemFunctionManager::contactUs() {
    callVoid({contactUsMethod_, "contactUs", "SystemFunctionManager::ContactUs() failed!"});
}

float SystemFunctionManager::densityScale() {
    return callFloat({densityScaleMethod_, "densityScale", "SystemFunctionManager::densityScale() failed!"}, 0.f);
}

std::string SystemFunctionManager::getSdCardPath() {
    // The caller gets a std::string of its own. ZBSystemFunction::saveToAlbum tests it for being
    // empty and for a leading slash before it builds a path on it.
    return callString({getSdCardPathMethod_, "getSdCardPath", "SystemFunctionManager::getSdCardPath() failed!"});
}

extern "C" {

// thiz is the Java object whose nativeInit was called, and it becomes the host object. JNI passes
// it as a local reference, which ends when this function returns, so keeping it for later calls
// takes a global reference. The result of init isn't passed on to Java.
JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    JNIHelper::log("%s", "Java_com_common_android_jni_ZBSystemFunction_nativeInit");
    SystemFunctionManager::getInstance()->init(env, thiz);
}

// Both parameters go unused: destroy is called on the class, so whichever Java object makes this
// call, the shared instance is what ends.
JNIEXPORT void JNICALL Java_com_common_android_jni_ZBSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionManager::destroy();
}

} // extern "C"
