/*
 * Unregisters a dying delegate by its address, and ignores answers unless a subclass overrides the
 * handler.
 */
#include "Classes/framework/RuntimePermissionDelegate.h"

#include "Classes/framework/RuntimePermissionManager.h"

RuntimePermissionDelegate::~RuntimePermissionDelegate() {
    RuntimePermissionManager::getInstance()->clearGrantedCallback(this);
}

void RuntimePermissionDelegate::onPermissionGrantedResult(int, bool) {}
