package com.tallowbrook.gameengine.test;

/**
 * A Java side of the bridge's shape with most of it missing: a few methods, one that throws,
 * one event teller, and no event methods at all.
 */
public final class PartialCommonFunction {
    private static final PartialCommonFunction INSTANCE = new PartialCommonFunction();

    public static PartialCommonFunction getInstance() {
        return INSTANCE;
    }

    public boolean isTablet() {
        return true;
    }

    public String getModelName() {
        return "partial";
    }

    public int getMemorySize() {
        throw new IllegalStateException("no memory to report");
    }

    public void setCommonCallback(boolean connected) {
        ScriptedDevice.record("PartialCommonFunction.setCommonCallback(" + connected + ")");
    }
}
