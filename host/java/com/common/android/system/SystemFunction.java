package com.common.android.system;

import com.common.android.desktop.DesktopSystem;
import com.common.android.desktop.Host;

/** Stand-in of the host's system functions: album folder and indexing, rating, device queries. */
public class SystemFunction {
    static {
        Host.loadLibrary();
    }

    public SystemFunction() {
        nativeInit();
    }

    /** The app's tear-down: the library drops its record of this host. */
    public void destroy() {
        nativeDestroy();
    }

    public void popAlertDialog(String text) {
        DesktopSystem.alert(text);
    }

    public void makeToast(String text) {
        DesktopSystem.toast(text);
    }

    public void refreshDCIM(String path) {
        DesktopSystem.refreshDCIM(path);
    }

    public int listAssetFiles(String folder) {
        return DesktopSystem.listAssetFiles(folder);
    }

    public String getSdCardPath() {
        return DesktopSystem.storagePath();
    }

    public boolean checkNetworkAvailable() {
        return DesktopSystem.checkNetworkAvailable();
    }

    public boolean isTablet() {
        return DesktopSystem.isTablet();
    }

    public float densityScale() {
        return DesktopSystem.densityScale();
    }

    public void rateUs() {
        DesktopSystem.ratingPage();
    }

    public void sendMailByIntent(String subject, String message) {
        DesktopSystem.email(subject, message, null);
    }

    public void sendEmailAndFilePic(String subject, String message, String path) {
        DesktopSystem.email(subject, message, path);
    }

    public void endSession() {
        DesktopSystem.endSession();
    }

    public boolean isRate() {
        return DesktopSystem.hasRated();
    }

    private native void nativeInit();

    private native void nativeDestroy();
}
