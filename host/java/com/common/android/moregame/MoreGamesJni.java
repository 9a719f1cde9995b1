package com.common.android.moregame;

import com.common.android.desktop.Host;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.TreeMap;

/**
 * Stand-in of the host's more-games page. The pictures the phone's host downloads come from the
 * asset pack's folder moregames/host/: button.png, small_button.png, default_icon.png and the
 * app icons icon_*.png (in name order). A missing picture is answered with null.
 */
public class MoreGamesJni {
    static {
        Host.loadLibrary();
    }

    public MoreGamesJni() {
        nativeInit();
    }

    /** The folder the pictures come from, or null without an asset pack. */
    public static Path pictureFolder() {
        Path assets = Host.assetFolder();
        return assets == null ? null : assets.resolve("moregames").resolve("host");
    }

    /** Tells the game, on its thread, that the pictures are there, as a finished download would. */
    public void init() {
        if (picture("button.png") != null) Host.post(this::nativeMoreGamesIconDownloaded);
    }

    public void refreshIcons() {
        init();
    }

    public void show(int animationType, HashMap<String, String> parameters) {
        String shown = parameters == null ? "{}" : new TreeMap<>(parameters).toString();
        Host.log("more games page opened (animation " + animationType + ", parameters " + shown + ")");
    }

    public ArrayList<String> getIconsPath() {
        ArrayList<String> icons = new ArrayList<>();
        Path folder = pictureFolder();
        if (folder == null || !Files.isDirectory(folder)) return icons;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder, "icon_*.png")) {
            for (Path icon : entries) {
                if (Files.isRegularFile(icon)) icons.add(icon.toString());
            }
        } catch (IOException e) {
            Host.log("more-games icons cannot be read: " + e.getMessage());
        }
        Collections.sort(icons);
        return icons;
    }

    public String getButtonImagePath() {
        return picture("button.png");
    }

    public String getDefaultAppIconPath() {
        return picture("default_icon.png");
    }

    public String getFirstAppIconPath() {
        ArrayList<String> icons = getIconsPath();
        return icons.isEmpty() ? null : icons.get(0);
    }

    public String getSmallButtonImagePath() {
        return picture("small_button.png");
    }

    private static String picture(String name) {
        Path folder = pictureFolder();
        if (folder == null) return null;
        Path file = folder.resolve(name);
        return Files.isRegularFile(file) ? file.toString() : null;
    }

    private native void nativeInit();

    private native void nativeMoreGamesIconDownloaded();
}
