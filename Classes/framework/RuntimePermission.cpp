/*
 * Passes the request code and mask unchanged to RuntimePermissionJNI, through one instance built
 * on first use and never deleted.
 */
#include "Classes/framework/RuntimePermission.h"

#include "Classes/framework/RuntimePermissionJNI.h"

RuntimePermission* RuntimePermission::getInstance() {
    static RuntimePermission* instance = new RuntimePermission();
    return instance;
}

void RuntimePermission::requestRuntimePermissions(int requestCode, long mask) {
    RuntimePermissionJNI::getInstance()->requestRuntimePermissions(requestCode, mask);
}
