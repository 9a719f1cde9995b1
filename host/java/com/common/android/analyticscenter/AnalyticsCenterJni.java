package com.common.android.analyticscenter;

import com.common.android.desktop.Host;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.time.temporal.ChronoUnit;
import java.util.HashMap;
import java.util.TreeMap;

/**
 * Stand-in of the host's analytics: every report becomes one line of analytics.log in the writable
 * folder (time, kind, then the report's fields, separated by tabs).
 */
public class AnalyticsCenterJni {
    static {
        Host.loadLibrary();
    }

    private boolean debugMode = Boolean.parseBoolean(Host.setting("analytics.debug", "false"));
    private boolean failedOnce;

    public AnalyticsCenterJni() {
        nativeInit();
    }

    /** Where the reports go. */
    public static Path logFile() {
        return Host.dataFolder().resolve("analytics.log");
    }

    public void sendEvent(String name, String value) {
        append("event", name, value);
    }

    public void sendEvent(String name, HashMap<String, String> parameters) {
        // Sorted, so the same report always reads the same.
        append("event", name, parameters == null ? "{}" : new TreeMap<>(parameters).toString());
    }

    public void sendEvent(String name, String first, String second, long number) {
        append("event", name, first, second, Long.toString(number));
    }

    public void sendScreenEvent(String screen) {
        append("screen", screen);
    }

    public void setDebugMode(boolean debug) {
        debugMode = debug;
        append("debug-mode", Boolean.toString(debug));
    }

    public void endSession() {
        append("session-end");
    }

    public boolean getDebugMode() {
        return debugMode;
    }

    private void append(String kind, String... fields) {
        StringBuilder line = new StringBuilder();
        line.append(LocalDateTime.now().truncatedTo(ChronoUnit.MILLIS).format(DateTimeFormatter.ISO_LOCAL_DATE_TIME));
        line.append('\t').append(kind);
        for (String field : fields) line.append('\t').append(oneLine(field));
        line.append('\n');
        Path file = logFile();
        try {
            Files.createDirectories(file.getParent());
            Files.writeString(file, line, StandardCharsets.UTF_8, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            if (!failedOnce) Host.log("analytics cannot be written to " + file + ": " + e.getMessage());
            failedOnce = true;
        }
    }

    private static String oneLine(String field) {
        return field == null ? "null" : field.replaceAll("[\\t\\r\\n]", " ");
    }

    private native void nativeInit();
}
