package com.common.android.testhost;

import java.util.ArrayList;
import java.util.HashMap;

/** Test hosts of MoreGamesJni: Mk has the first k methods of the lookup order, M8 all of them. */
public final class MoreGamesHosts {
    private MoreGamesHosts() {}

    public static class M0 {
        public native void nativeInit();

        public native void nativeMoreGamesIconDownloaded();
    }

    public static class M1 extends M0 {
        public void init() {
            Recorder.call("init");
        }
    }

    public static class M2 extends M1 {
        public void refreshIcons() {
            Recorder.call("refreshIcons");
        }
    }

    public static class M3 extends M2 {
        public void show(int animationType, HashMap<String, String> parameters) {
            Recorder.call("show", animationType, parameters);
        }
    }

    public static class M4 extends M3 {
        public ArrayList<String> getIconsPath() {
            return Recorder.list("getIconsPath");
        }
    }

    public static class M5 extends M4 {
        public String getButtonImagePath() {
            return Recorder.string("getButtonImagePath");
        }
    }

    public static class M6 extends M5 {
        public String getDefaultAppIconPath() {
            return Recorder.string("getDefaultAppIconPath");
        }
    }

    public static class M7 extends M6 {
        public String getFirstAppIconPath() {
            return Recorder.string("getFirstAppIconPath");
        }
    }

    public static class M8 extends M7 {
        public String getSmallButtonImagePath() {
            return Recorder.string("getSmallButtonImagePath");
        }
    }
}
