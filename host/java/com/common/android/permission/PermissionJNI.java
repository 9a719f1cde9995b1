package com.common.android.permission;

import com.common.android.desktop.Host;

/**
 * Stand-in of the host's runtime permissions. Every request is granted on the game's next frame;
 * -Dtovanu.permission=deny refuses them, to try the refusal path.
 */
public class PermissionJNI {
    static {
        Host.loadLibrary();
    }

    public PermissionJNI() {
        nativeInit();
    }

    public void requestRuntimePermissions(int requestCode, long mask) {
        boolean granted = !"deny".equals(Host.setting("permission", "grant"));
        Host.log("permission request " + requestCode + " (mask 0x" + Long.toHexString(mask) + "): "
                + (granted ? "granted" : "denied"));
        Host.post(() -> nativeNotifyGranted(requestCode, granted));
    }

    private native void nativeInit();

    private native void nativeNotifyGranted(int requestCode, boolean granted);
}
