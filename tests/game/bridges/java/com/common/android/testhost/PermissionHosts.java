package com.common.android.testhost;

/** Test hosts of PermissionJNI: P0 lacks the method, P1 has it. */
public final class PermissionHosts {
    private PermissionHosts() {}

    public static class P0 {
        public native void nativeInit();

        public native void nativeNotifyGranted(int requestCode, boolean granted);
    }

    public static class P1 extends P0 {
        public void requestRuntimePermissions(int requestCode, long mask) {
            Recorder.call("requestRuntimePermissions", requestCode, mask);
        }
    }
}
