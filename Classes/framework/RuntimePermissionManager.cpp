/*
 * Keeps one callback together with its owner, and sets or clears the two as a pair. Requests leave
 * through RuntimePermission, while the JNI bridge takes a copy of the callback when an answer
 * arrives. Register before requesting, because an answer that finds no callback is dropped.
 */
#include "Classes/framework/RuntimePermissionManager.h"

#include <utility>

#include "Classes/framework/RuntimePermission.h"
#include "Classes/framework/RuntimePermissionDelegate.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance() {
    static RuntimePermissionManager* instance = new RuntimePermissionManager();
    return instance;
}

void RuntimePermissionManager::setGrantedCallback(const RuntimePermissionDelegate* owner, GrantedCallback callable) {
    if (!owner || !callable) {
        clearGrantedCallback();
        return;
    }
    callbackOwner_ = owner;
    grantedCallback_ = std::move(callable);
}

void RuntimePermissionManager::setGrantedCallback(RuntimePermissionDelegate* delegate) {
    if (!delegate) {
        clearGrantedCallback();
        return;
    }
    // The lambda captures a raw pointer and does not keep the delegate alive; naming the delegate
    // as owner lets its destructor remove the lambda.
    setGrantedCallback(delegate, [delegate](int requestCode, bool granted) {
        delegate->onPermissionGrantedResult(requestCode, granted);
    });
}

void RuntimePermissionManager::clearGrantedCallback(const RuntimePermissionDelegate* owner) {
    // If scene B registers before scene A is destroyed, the owner is B and A's clearing changes
    // nothing.
    if (!owner || callbackOwner_ != owner) return;
    clearGrantedCallback();
}

void RuntimePermissionManager::clearGrantedCallback() {
    grantedCallback_ = nullptr;
    callbackOwner_ = nullptr;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, long mask) {
    RuntimePermission::getInstance()->requestRuntimePermissions(requestCode, mask);
}
