package com.tallowbrook.gameengine.test;

import com.tallowbrook.gameengine.CommonFunction;

/** A plain device with fixed answers, for the bridge's benchmarks (no recording, no proxy). */
public final class BenchDevice implements CommonFunction.Device {
    private final String bigText;
    private volatile String lastEvent = "";

    private BenchDevice(String bigText) {
        this.bigText = bigText;
    }

    /** Installs it; getSavedDataJsonString answers a text of {@code bigChars} characters. */
    public static void install(int bigChars) {
        StringBuilder text = new StringBuilder();
        String pattern = "{\"KEY_\u304B\":\"\u6F22\uD83D\uDE00\"}";
        while (text.length() < bigChars) text.append(pattern);
        text.setLength(bigChars);
        if (Character.isHighSurrogate(text.charAt(bigChars - 1))) text.setCharAt(bigChars - 1, 'x');
        CommonFunction.getInstance().setDevice(new BenchDevice(text.toString()));
    }

    @Override
    public String getPackageName() {
        return "com.tallowbrook.quenmoor";
    }

    @Override
    public void logEvent(String name) {
        lastEvent = name;
    }

    @Override
    public void copyToClipboard(String text) {
        lastEvent = text;
    }

    @Override
    public String getSavedDataJsonString() {
        return bigText;
    }
}
