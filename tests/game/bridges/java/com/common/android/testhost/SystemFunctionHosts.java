package com.common.android.testhost;

/** Test hosts of SystemFunction: Sk has the first k methods of the lookup order, S13 all of them. */
public final class SystemFunctionHosts {
    private SystemFunctionHosts() {}

    public static class S0 {
        public native void nativeInit();

        public native void nativeDestroy();
    }

    public static class S1 extends S0 {
        public void popAlertDialog(String text) {
            Recorder.call("popAlertDialog", text);
        }
    }

    public static class S2 extends S1 {
        public void makeToast(String text) {
            Recorder.call("makeToast", text);
        }
    }

    public static class S3 extends S2 {
        public void refreshDCIM(String path) {
            Recorder.call("refreshDCIM", path);
        }
    }

    public static class S4 extends S3 {
        public int listAssetFiles(String folder) {
            return Recorder.integer("listAssetFiles", folder);
        }
    }

    public static class S5 extends S4 {
        public String getSdCardPath() {
            return Recorder.string("getSdCardPath");
        }
    }

    public static class S6 extends S5 {
        public boolean checkNetworkAvailable() {
            return Recorder.bool("checkNetworkAvailable");
        }
    }

    public static class S7 extends S6 {
        public boolean isTablet() {
            return Recorder.bool("isTablet");
        }
    }

    public static class S8 extends S7 {
        public float densityScale() {
            return Recorder.floating("densityScale");
        }
    }

    public static class S9 extends S8 {
        public void rateUs() {
            Recorder.call("rateUs");
        }
    }

    public static class S10 extends S9 {
        public void sendMailByIntent(String subject, String message) {
            Recorder.call("sendMailByIntent", subject, message);
        }
    }

    public static class S11 extends S10 {
        public void sendEmailAndFilePic(String subject, String message, String path) {
            Recorder.call("sendEmailAndFilePic", subject, message, path);
        }
    }

    public static class S12 extends S11 {
        public void endSession() {
            Recorder.call("endSession");
        }
    }

    public static class S13 extends S12 {
        public boolean isRate() {
            return Recorder.bool("isRate");
        }
    }
}
