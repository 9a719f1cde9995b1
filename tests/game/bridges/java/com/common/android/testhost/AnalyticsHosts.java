package com.common.android.testhost;

import java.util.HashMap;

/**
 * Test hosts of AnalyticsCenterJni: Ak has the first k methods of the lookup order, A7 all of them;
 * WithoutLongEvent lacks only the unchecked four-argument sendEvent.
 */
public final class AnalyticsHosts {
    private AnalyticsHosts() {}

    public static class A0 {
        public native void nativeInit();
    }

    public static class A1 extends A0 {
        public void sendEvent(String name, String value) {
            Recorder.call("sendEvent", name, value);
        }
    }

    public static class A2 extends A1 {
        public void sendEvent(String name, HashMap<String, String> parameters) {
            Recorder.call("sendEvent", name, parameters);
        }
    }

    public static class A3 extends A2 {
        public void sendEvent(String name, String first, String second, long number) {
            Recorder.call("sendEvent", name, first, second, number);
        }
    }

    public static class A4 extends A3 {
        public void sendScreenEvent(String screen) {
            Recorder.call("sendScreenEvent", screen);
        }
    }

    public static class A5 extends A4 {
        public void setDebugMode(boolean debug) {
            Recorder.call("setDebugMode", debug);
        }
    }

    public static class A6 extends A5 {
        public void endSession() {
            Recorder.call("endSession");
        }
    }

    public static class A7 extends A6 {
        public boolean getDebugMode() {
            return Recorder.bool("getDebugMode");
        }
    }

    public static class WithoutLongEvent extends A2 {
        public void sendScreenEvent(String screen) {
            Recorder.call("sendScreenEvent", screen);
        }

        public void setDebugMode(boolean debug) {
            Recorder.call("setDebugMode", debug);
        }

        public void endSession() {
            Recorder.call("endSession");
        }

        public boolean getDebugMode() {
            return Recorder.bool("getDebugMode");
        }
    }
}
