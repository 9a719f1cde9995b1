package com.common.android.desktop;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * What the desktop's stand-ins of the host app share: the game library, the folders, the log, and
 * the queue of answers that the game's thread runs between frames (the phone's host queues its
 * answers onto the game's thread the same way).
 *
 * <p>Settings are system properties: tovanu.library (path of libgame.so), tovanu.pictures (the
 * folder that holds the album), tovanu.data (the writable folder), tovanu.assets (the asset pack),
 * tovanu.permission=deny, tovanu.tablet, tovanu.density, tovanu.network, tovanu.rated.
 */
public final class Host {
    private static boolean loaded;
    private static final ArrayDeque<Runnable> pending = new ArrayDeque<>();
    private static Path xdgPictures;
    private static boolean xdgAsked;

    private Host() {}

    /** Loads the game library named by tovanu.library; every stand-in does before its natives run. */
    public static synchronized void loadLibrary() {
        if (loaded) return;
        String path = System.getProperty("tovanu.library");
        if (path == null || path.isEmpty()) {
            throw new UnsatisfiedLinkError("-Dtovanu.library must name the game library (libgame.so)");
        }
        System.load(Paths.get(path).toAbsolutePath().toString());
        loaded = true;
    }

    public static void log(String line) {
        System.err.println("host: " + line);
    }

    public static String setting(String name, String fallback) {
        String value = System.getProperty("tovanu." + name);
        return value == null || value.isEmpty() ? fallback : value;
    }

    /** Queues work for the game's thread. */
    public static synchronized void post(Runnable task) {
        pending.add(task);
    }

    /** Runs what was queued before this call; what those tasks queue waits for the next frame. */
    public static void runPending() {
        List<Runnable> now;
        synchronized (Host.class) {
            now = new ArrayList<>(pending);
            pending.clear();
        }
        for (Runnable task : now) {
            try {
                task.run();
            } catch (RuntimeException e) {
                log("a queued answer failed: " + e);
            }
        }
    }

    /**
     * Opens a web address (the privacy page) with the desktop's opener when asked to and when there
     * is one; it is logged either way. Only http and https addresses reach the opener.
     */
    public static boolean openUrl(String url, boolean open) {
        if (url == null || !(url.startsWith("https://") || url.startsWith("http://"))) {
            log("not a web address, not opened: " + url);
            return false;
        }
        log("web page " + url);
        if (!open) return false;
        try {
            new ProcessBuilder("xdg-open", url).redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
            return true;
        } catch (IOException e) {
            log("no desktop opener for " + url);
            return false;
        }
    }

    /** The folder the album folder is made in: tovanu.pictures, else the user's pictures folder. */
    public static Path picturesFolder() {
        String set = setting("pictures", null);
        if (set != null) return Paths.get(set).toAbsolutePath();
        Path home = Paths.get(System.getProperty("user.home"));
        Path xdg = askXdgPictures();
        // xdg-user-dir answers the home folder itself when no pictures folder is configured.
        if (xdg != null && xdg.isAbsolute() && !xdg.equals(home)) return xdg;
        return home.resolve("Pictures");
    }

    /** The writable folder: tovanu.data, else $XDG_DATA_HOME/tovanu, else ~/.local/share/tovanu. */
    public static Path dataFolder() {
        String set = setting("data", null);
        if (set != null) return Paths.get(set).toAbsolutePath();
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && Paths.get(xdg).isAbsolute()) return Paths.get(xdg, "tovanu");
        return Paths.get(System.getProperty("user.home"), ".local", "share", "tovanu");
    }

    /** The asset pack, or null when none was named. */
    public static Path assetFolder() {
        String set = setting("assets", null);
        return set == null ? null : Paths.get(set).toAbsolutePath().normalize();
    }

    private static synchronized Path askXdgPictures() {
        if (xdgAsked) return xdgPictures;
        xdgAsked = true;
        try {
            Process p = new ProcessBuilder("xdg-user-dir", "PICTURES").redirectErrorStream(true).start();
            String line;
            try (BufferedReader out = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
                line = out.readLine();
            }
            if (p.waitFor(2, TimeUnit.SECONDS) && p.exitValue() == 0 && line != null && !line.isEmpty()) {
                xdgPictures = Paths.get(line.trim());
            }
        } catch (IOException e) {
            // No xdg-user-dir: the fallback folder is used.
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return xdgPictures;
    }
}
