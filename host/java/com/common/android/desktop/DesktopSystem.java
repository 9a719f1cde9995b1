package com.common.android.desktop;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;

/** The desktop's answers to the system functions, shared by SystemFunction and ZBSystemFunction. */
public final class DesktopSystem {
    private DesktopSystem() {}

    /** The storage folder the game makes its album folder in; made here, as the phone's always exists. */
    public static String storagePath() {
        Path folder = Host.picturesFolder();
        try {
            Files.createDirectories(folder);
        } catch (IOException e) {
            Host.log("storage folder " + folder + " cannot be made: " + e.getMessage());
        }
        return folder.toString();
    }

    public static void refreshDCIM(String path) {
        if (path != null && Files.isRegularFile(Path.of(path))) Host.log("album: indexed " + path);
        else Host.log("album: nothing to index at " + path);
    }

    /** How many entries the asset folder holds; a name that leaves the asset pack counts nothing. */
    public static int listAssetFiles(String folder) {
        Path root = Host.assetFolder();
        if (root == null || folder == null) return 0;
        Path asked = root.resolve(folder).normalize();
        if (!asked.startsWith(root)) {
            Host.log("asset folder refused (outside the pack): " + folder);
            return 0;
        }
        int count = 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(asked)) {
            for (Path ignored : entries) count++;
        } catch (IOException e) {
            return 0;
        }
        return count;
    }

    public static boolean checkNetworkAvailable() {
        return Boolean.parseBoolean(Host.setting("network", "true"));
    }

    public static boolean isTablet() {
        return Boolean.parseBoolean(Host.setting("tablet", "false"));
    }

    public static float densityScale() {
        try {
            return Float.parseFloat(Host.setting("density", "2"));
        } catch (NumberFormatException e) {
            return 2f;
        }
    }

    public static boolean hasRated() {
        return Boolean.parseBoolean(Host.setting("rated", "false"));
    }

    public static void alert(String text) {
        Host.log("alert: " + text);
    }

    public static void toast(String text) {
        Host.log("toast: " + text);
    }

    public static void ratingPage() {
        Host.log("rating page opened");
    }

    /** Only the subject is logged: the message is the player's. */
    public static void email(String subject, String message, String picture) {
        int length = message == null ? 0 : message.length();
        Host.log("e-mail \"" + subject + "\" (" + length + " characters" + (picture == null ? "" : ", picture " + picture) + ")");
    }

    public static void endSession() {
        Host.log("session ended");
    }
}
