#include "Classes/framework/RuntimePermissionManager.h"

#include "Classes/framework/RuntimePermission.h"
#include "Classes/framework/RuntimePermissionDelegate.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance() {
    static RuntimePermissionManager* instance = new RuntimePermissionManager();
    return instance;
}

void RuntimePermissionManager::setGrantedCallback(RuntimePermissionDelegate* delegate) {
    callbackOwner_ = delegate;
    if (!delegate) {
        grantedCallback = nullptr;
        return;
    }
    grantedCallback = [delegate](int requestCode, bool granted) {
        delegate->onPermissionGrantedResult(requestCode, granted);
    };
}

void RuntimePermissionManager::clearGrantedCallback(const RuntimePermissionDelegate* delegate) {
    if (!delegate || callbackOwner_ != delegate) return;
    clearGrantedCallback();
}

void RuntimePermissionManager::clearGrantedCallback() {
    grantedCallback = nullptr;
    callbackOwner_ = nullptr;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, long mask) {
    RuntimePermission::getInstance()->requestRuntimePermissions(requestCode, mask);
}
