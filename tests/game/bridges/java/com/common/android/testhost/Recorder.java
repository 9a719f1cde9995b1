package com.common.android.testhost;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

/** What the test hosts were asked, what they answer, and which of their methods throw. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static WeakReference<Object> tracked = new WeakReference<>(null);

    private Recorder() {}

    static void record(String name, Object... args) {
        StringBuilder call = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) call.append(',');
            Object a = args[i];
            call.append(a instanceof Map ? new TreeMap<>((Map<?, ?>) a).toString() : String.valueOf(a));
        }
        calls.add(call.append(')').toString());
        if (throwing.contains(name)) throw new IllegalStateException(name + " failed on purpose");
    }

    static void call(String name, Object... args) {
        record(name, args);
    }

    static boolean bool(String name) {
        record(name);
        return (Boolean) answers.getOrDefault(name, Boolean.FALSE);
    }

    static int integer(String name, Object... args) {
        record(name, args);
        return (Integer) answers.getOrDefault(name, 0);
    }

    static float floating(String name) {
        record(name);
        return (Float) answers.getOrDefault(name, 0f);
    }

    static String string(String name) {
        record(name);
        return (String) answers.get(name);
    }

    @SuppressWarnings("unchecked")
    static ArrayList<String> list(String name) {
        record(name);
        return (ArrayList<String>) answers.get(name);
    }

    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
    }

    public static void answerBool(String name, boolean value) {
        answers.put(name, value);
    }

    public static void answerInt(String name, int value) {
        answers.put(name, value);
    }

    public static void answerFloat(String name, float value) {
        answers.put(name, value);
    }

    public static void answerString(String name, String value) {
        answers.put(name, value);
    }

    /** Null entries stay null, as a careless host might leave them. */
    public static void answerList(String name, String[] items) {
        answers.put(name, items == null ? null : new ArrayList<>(Arrays.asList(items)));
    }

    public static void throwFrom(String name) {
        throwing.add(name);
    }

    /** Makes an instance of the class and remembers it weakly. */
    public static Object makeTracked(String className) throws ReflectiveOperationException {
        Object made = Class.forName(className).getDeclaredConstructor().newInstance();
        tracked = new WeakReference<>(made);
        return made;
    }

    /** True when the tracked instance is gone after a few collections: nothing holds it. */
    public static boolean trackedCollected() throws InterruptedException {
        for (int i = 0; i < 20 && tracked.get() != null; i++) {
            System.gc();
            Thread.sleep(20);
        }
        return tracked.get() == null;
    }
}
