package com.common.android.desktop;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

/**
 * Runs the game inside this JVM as the phone's app does: loads the game library, makes the host
 * classes (analytics first), then runs the desktop loop on this thread, which becomes the engine's.
 *
 * <p>Takes the native launcher's options; --data and --assets also reach the stand-ins, and
 * --pictures DIR (Java only) names the folder the album folder "Tovanu" is made in.
 */
public final class Launcher {
    /** In the order the app makes them. */
    public static final String[] HOST_CLASSES = {
        "com.common.android.analyticscenter.AnalyticsCenterJni",
        "com.common.android.system.SystemFunction",
        "com.common.android.jni.ZBSystemFunction",
        "com.common.android.moregame.MoreGamesJni",
        "com.common.android.permission.PermissionJNI",
    };

    private Launcher() {}

    public static void main(String[] args) {
        List<String> passed = new ArrayList<>();
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            boolean hasValue = i + 1 < args.length;
            if (arg.equals("--pictures")) {
                if (!hasValue) {
                    System.err.println("tovanu: --pictures needs a value");
                    System.exit(2);
                }
                System.setProperty("tovanu.pictures", args[++i]);
                continue;
            }
            passed.add(arg);
            if (arg.equals("--data") && hasValue) System.setProperty("tovanu.data", args[i + 1]);
            if (arg.equals("--assets") && hasValue) System.setProperty("tovanu.assets", args[i + 1]);
        }
        Host.loadLibrary();
        if (passed.contains("--help") || passed.contains("-h")) {
            System.out.println("Java launcher: also --pictures DIR (the album folder \"Tovanu\" is made in DIR)");
            System.exit(nativeRun(passed.toArray(new String[0])));
        }
        List<Object> hosts = registerHosts(HOST_CLASSES);
        int code = nativeRun(passed.toArray(new String[0]));
        destroyHosts(hosts);
        System.exit(code);
    }

    /** Makes each host class in order; one that is missing is logged and skipped, and its bridge answers with its defaults. */
    public static List<Object> registerHosts(String[] classNames) {
        List<Object> hosts = new ArrayList<>();
        for (String name : classNames) {
            try {
                hosts.add(Class.forName(name).getDeclaredConstructor().newInstance());
            } catch (ClassNotFoundException e) {
                Host.log("no host class " + name + "; its bridge answers with its defaults");
            } catch (ReflectiveOperationException | LinkageError e) {
                Host.log("host class " + name + " cannot be made: " + e);
            }
        }
        return hosts;
    }

    /** The app's tear-down: the hosts that have one call it. */
    public static void destroyHosts(List<Object> hosts) {
        for (Object host : hosts) {
            try {
                Method destroy = host.getClass().getMethod("destroy");
                destroy.invoke(host);
            } catch (NoSuchMethodException e) {
                // Nothing to tear down.
            } catch (IllegalAccessException | InvocationTargetException e) {
                Host.log("tear-down of " + host.getClass().getName() + " failed: " + e);
            }
        }
    }

    private static native int nativeRun(String[] args);
}
