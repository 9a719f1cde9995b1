package com.common.android.testhost;

/**
 * Test hosts of ZBSystemFunction: Zk has the first k methods of the lookup order. The 14th lookup
 * asks for rating again, so Z13 passes it and no host can miss it alone; Z16 has everything.
 */
public final class ZBSystemFunctionHosts {
    private ZBSystemFunctionHosts() {}

    public static class Z0 {
        public native void nativeInit();

        public native void nativeDestroy();
    }

    public static class Z1 extends Z0 {
        public void sendMailByIntent(String subject, String message) {
            Recorder.call("sendMailByIntent", subject, message);
        }
    }

    public static class Z2 extends Z1 {
        public void popAlertDialog(String text) {
            Recorder.call("popAlertDialog", text);
        }
    }

    public static class Z3 extends Z2 {
        public void makeToast(String text) {
            Recorder.call("makeToast", text);
        }
    }

    public static class Z4 extends Z3 {
        public void showMoreGame() {
            Recorder.call("showMoreGame");
        }
    }

    public static class Z5 extends Z4 {
        public void go2MarketDetail(String app) {
            Recorder.call("go2MarketDetail", app);
        }
    }

    public static class Z6 extends Z5 {
        public void rating() {
            Recorder.call("rating");
        }
    }

    public static class Z7 extends Z6 {
        public void contactUs() {
            Recorder.call("contactUs");
        }
    }

    public static class Z8 extends Z7 {
        public void sendEmailAndAssetPic(String subject, String message, String assetPath) {
            Recorder.call("sendEmailAndAssetPic", subject, message, assetPath);
        }
    }

    public static class Z9 extends Z8 {
        public void sendEmailAndFilePic(String subject, String message, String path) {
            Recorder.call("sendEmailAndFilePic", subject, message, path);
        }
    }

    public static class Z10 extends Z9 {
        public String getSdCardPath() {
            return Recorder.string("getSdCardPath");
        }
    }

    public static class Z11 extends Z10 {
        public boolean checkNetworkAvailable() {
            return Recorder.bool("checkNetworkAvailable");
        }
    }

    public static class Z12 extends Z11 {
        public boolean isTabletAvailable() {
            return Recorder.bool("isTabletAvailable");
        }
    }

    public static class Z13 extends Z12 {
        public float densityScale() {
            return Recorder.floating("densityScale");
        }
    }

    public static class Z15 extends Z13 {
        public void refreshDCIM(String path) {
            Recorder.call("refreshDCIM", path);
        }
    }

    public static class Z16 extends Z15 {
        public int listAssetFiles(String folder) {
            return Recorder.integer("listAssetFiles", folder);
        }
    }
}
