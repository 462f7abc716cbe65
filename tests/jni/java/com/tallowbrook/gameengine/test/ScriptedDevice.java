package com.tallowbrook.gameengine.test;

import com.tallowbrook.gameengine.CommonFunction;
import com.tallowbrook.gameengine.GameServices;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A device for the bridge's tests: it stands in for the app's Device and Services, records
 * every call it receives with its arguments, answers what the test scripted, and reports events
 * from threads of its own.
 *
 * <p>Texts are written in a notation that needs no conversion to cross: printable ASCII as it
 * is, a quote and a backslash escaped, anything else as a UTF-16 unit in Java's own
 * {@code \\uXXXX} form. So what a test expects is fixed by hand, not by the converter under test.
 */
public final class ScriptedDevice implements InvocationHandler {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new ConcurrentHashMap<>();
    private static volatile String lastCallThread = "";

    private ScriptedDevice() {}

    /** Installs a fresh device (nothing recorded, nothing scripted) for CommonFunction and GameServices. */
    public static void install() {
        reset();
        ScriptedDevice handler = new ScriptedDevice();
        ClassLoader loader = ScriptedDevice.class.getClassLoader();
        CommonFunction.getInstance().setDevice((CommonFunction.Device) Proxy.newProxyInstance(
                loader, new Class<?>[] {CommonFunction.Device.class}, handler));
        GameServices.getInstance().setServices((GameServices.Services) Proxy.newProxyInstance(
                loader, new Class<?>[] {GameServices.Services.class}, handler));
    }

    public static void uninstall() {
        CommonFunction.getInstance().setDevice(null);
        GameServices.getInstance().setServices(null);
        reset();
    }

    private static void reset() {
        synchronized (calls) {
            calls.clear();
        }
        answers.clear();
    }

    // --- Scripted answers -----------------------------------------------------------------------

    public static void answerText(String method, String written) {
        answers.put(method, unescape(written));
    }

    /** A null text, as a device might answer. */
    public static void answerNull(String method) {
        answers.put(method, NULL);
    }

    public static void answerBoolean(String method, boolean value) {
        answers.put(method, value);
    }

    public static void answerInt(String method, int value) {
        answers.put(method, value);
    }

    public static void answerLong(String method, long value) {
        answers.put(method, value);
    }

    private static final Object NULL = new Object();

    // --- What was called ------------------------------------------------------------------------

    /** Every call since the last take, one a line, oldest first; then forgets them. */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** The name of the thread the last call came on. */
    public static String lastCallThread() {
        return lastCallThread;
    }

    /** Whether a thread the native side attached is still known to the VM. */
    public static boolean attachedNativeThreadAlive() {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals("quenmoor-native")) return true;
        }
        return false;
    }

    /** Records a call made to a test class other than the device (PartialCommonFunction). */
    static void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                default: return "ScriptedDevice";
            }
        }
        StringBuilder call = new StringBuilder(method.getName()).append('(');
        if (args != null) {
            for (int i = 0; i < args.length; i++) {
                if (i > 0) call.append(',');
                call.append(format(args[i]));
            }
        }
        record(call.append(')').toString());
        lastCallThread = Thread.currentThread().getName();
        Object answer = answers.get(method.getName());
        Class<?> type = method.getReturnType();
        if (answer == NULL) return null;
        if (answer != null) return answer;
        if (type == boolean.class) return false;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        return null;
    }

    // --- Events from threads of the device --------------------------------------------------------

    /**
     * Calls CommonFunction's or GameServices' {@code method} (a send... method) on a new thread
     * and waits for it. {@code written} holds the arguments separated by "|", each read as its
     * parameter's type (texts in the written notation; "null" for a null text or array; an
     * array of bytes as its text's units).
     */
    public static void fire(String method, String written) throws Throwable {
        Object target = null;
        Method found = null;
        for (Object candidate : new Object[] {CommonFunction.getInstance(), GameServices.getInstance()}) {
            for (Method m : candidate.getClass().getMethods()) {
                if (m.getName().equals(method)) {
                    target = candidate;
                    found = m;
                }
            }
        }
        if (found == null) throw new NoSuchMethodException(method);
        Class<?>[] types = found.getParameterTypes();
        String[] parts = written.isEmpty() ? new String[0] : written.split("\\|", -1);
        Object[] values = new Object[types.length];
        for (int i = 0; i < types.length; i++) values[i] = parse(types[i], parts[i]);
        Method chosen = found;
        Object receiver = target;
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                chosen.invoke(receiver, values);
            } catch (InvocationTargetException e) {
                failure[0] = e.getCause();
            } catch (Throwable e) {
                failure[0] = e;
            }
        }, "device-event");
        thread.start();
        thread.join();
        if (failure[0] != null) throw failure[0];
    }

    /** Fires the same event {@code count} times from one new thread (the benchmarks). */
    public static void fireMany(String key, String value, int count) throws InterruptedException {
        Thread thread = new Thread(() -> {
            CommonFunction bridge = CommonFunction.getInstance();
            for (int i = 0; i < count; i++) bridge.sendCommonCallback(key, value);
        }, "device-event");
        thread.start();
        thread.join();
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    private static Object parse(Class<?> type, String text) {
        if (type == int.class) return Integer.parseInt(text);
        if (type == long.class) return Long.parseLong(text);
        if (type == boolean.class) return Boolean.parseBoolean(text);
        if (type == float.class) return Float.parseFloat(text);
        if (text.equals("null")) return null;
        if (type == String.class) return unescape(text);
        if (type == byte[].class) {
            String units = unescape(text);
            byte[] bytes = new byte[units.length()];
            for (int i = 0; i < bytes.length; i++) bytes[i] = (byte) units.charAt(i);
            return bytes;
        }
        if (type.isEnum()) return Enum.valueOf((Class<? extends Enum>) type, text);
        throw new IllegalArgumentException(type.getName());
    }

    // --- The written notation ---------------------------------------------------------------------

    static String format(Object value) {
        if (value == null) return "null";
        if (value instanceof String s) return '"' + escape(s) + '"';
        if (value instanceof byte[] bytes) {
            StringBuilder hex = new StringBuilder("bytes[");
            for (byte b : bytes) hex.append(String.format("%02x", b & 0xFF));
            return hex.append(']').toString();
        }
        return String.valueOf(value);
    }

    static String escape(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '"' || c == '\\') {
                out.append('\\').append(c);
            } else if (c < 0x20 || c > 0x7E) {
                out.append(String.format("\\u%04X", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    static String unescape(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\\' && i + 1 < s.length()) {
                char next = s.charAt(i + 1);
                if (next == 'u' && i + 5 < s.length()) {
                    out.append((char) Integer.parseInt(s.substring(i + 2, i + 6), 16));
                    i += 5;
                } else {
                    out.append(next);
                    i += 1;
                }
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }
}
