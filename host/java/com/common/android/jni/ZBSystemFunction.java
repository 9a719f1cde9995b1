package com.common.android.jni;

import com.common.android.desktop.DesktopSystem;
import com.common.android.desktop.Host;

/** Stand-in of the makers' system functions: store pages, e-mail, device queries. */
public class ZBSystemFunction {
    static {
        Host.loadLibrary();
    }

    public ZBSystemFunction() {
        nativeInit();
    }

    /** The app's tear-down: the library drops its record of this host. */
    public void destroy() {
        nativeDestroy();
    }

    public void sendMailByIntent(String subject, String message) {
        DesktopSystem.email(subject, message, null);
    }

    public void popAlertDialog(String text) {
        DesktopSystem.alert(text);
    }

    public void makeToast(String text) {
        DesktopSystem.toast(text);
    }

    public void showMoreGame() {
        Host.log("more games page opened");
    }

    public void go2MarketDetail(String app) {
        Host.log("store page of " + app + " opened");
    }

    public void rating() {
        DesktopSystem.ratingPage();
    }

    public void contactUs() {
        Host.log("contact page opened");
    }

    public void sendEmailAndAssetPic(String subject, String message, String assetPath) {
        DesktopSystem.email(subject, message, assetPath);
    }

    public void sendEmailAndFilePic(String subject, String message, String path) {
        DesktopSystem.email(subject, message, path);
    }

    public String getSdCardPath() {
        return DesktopSystem.storagePath();
    }

    public boolean checkNetworkAvailable() {
        return DesktopSystem.checkNetworkAvailable();
    }

    public boolean isTabletAvailable() {
        return DesktopSystem.isTablet();
    }

    public float densityScale() {
        return DesktopSystem.densityScale();
    }

    public void refreshDCIM(String path) {
        DesktopSystem.refreshDCIM(path);
    }

    public int listAssetFiles(String folder) {
        return DesktopSystem.listAssetFiles(folder);
    }

    private native void nativeInit();

    private native void nativeDestroy();
}
