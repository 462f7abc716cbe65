package com.tallowbrook.gameengine.test;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The methods a class declares, in JNI's notation, for the check of the bridge's table. */
public final class Signatures {
    private Signatures() {}

    /**
     * One line per method declared by {@code className}: "public name signature" for public
     * instance methods, "native name signature" for static native ones; sorted.
     */
    public static String describe(String className) throws ClassNotFoundException {
        List<String> lines = new ArrayList<>();
        for (Method m : Class.forName(className).getDeclaredMethods()) {
            int mod = m.getModifiers();
            if (m.isSynthetic()) continue;
            String kind;
            if (Modifier.isNative(mod) && Modifier.isStatic(mod)) {
                kind = "native";
            } else if (Modifier.isPublic(mod) && !Modifier.isStatic(mod)) {
                kind = "public";
            } else {
                continue;
            }
            lines.add(kind + " " + m.getName() + " " + signature(m));
        }
        Collections.sort(lines);
        return String.join("\n", lines);
    }

    static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(code(p));
        return s.append(')').append(code(m.getReturnType())).toString();
    }

    static String code(Class<?> c) {
        if (c == void.class) return "V";
        if (c == boolean.class) return "Z";
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == float.class) return "F";
        if (c == double.class) return "D";
        if (c == byte.class) return "B";
        if (c.isArray()) return "[" + code(c.getComponentType());
        return "L" + c.getName().replace('.', '/') + ";";
    }
}
