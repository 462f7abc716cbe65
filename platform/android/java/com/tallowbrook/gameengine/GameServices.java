package com.tallowbrook.gameengine;

/**
 * The Java side of the game-services plug-in: player sign-in and cloud saved games.
 *
 * <p>The app installs its {@link Services} with {@link #setServices}; without them, or for what
 * they do not provide, nothing is signed in, nothing is saved and no answer comes.
 *
 * <p>Every load and save carries the request number the native core gave it, and every answer
 * carries the same number back, so that an answer arriving after its request timed out is not
 * taken for the answer to the next one. Answers go back only after the native core has
 * registered its event methods and called {@link #init}.
 */
public final class GameServices {

    /** What the app on the device does for each operation; the defaults do nothing. */
    public interface Services {
        /** The plug-in kit's configuration text. */
        default void configure(String config) {}

        default void init() {}

        /** Interactive sign-in (shows the platform's interface if needed). */
        default void signIn() {}

        default boolean isSignedIn() { return false; }

        /** Answers with sendLoadGameData for each saved game, then sendLoadGameEnd. */
        default void loadAllSavedGames(int request) {}

        /** Answers with sendSaveGameData. */
        default void saveRawData(int request, String name, byte[] data) {}
    }

    private static final GameServices INSTANCE = new GameServices();

    private volatile Services services;
    private volatile boolean connected;

    private GameServices() {}

    public static GameServices getInstance() {
        return INSTANCE;
    }

    /** Installs the app's services (null: none). */
    public void setServices(Services services) {
        this.services = services;
    }

    public void configure(String config) {
        Services s = services;
        if (s != null) s.configure(config == null ? "" : config);
    }

    /** Called by the native core once its event methods are registered. */
    public void init() {
        connected = true;
        Services s = services;
        if (s != null) s.init();
    }

    public void signIn() {
        Services s = services;
        if (s != null) s.signIn();
    }

    public boolean isSignedIn() {
        Services s = services;
        return s != null && s.isSignedIn();
    }

    public void loadAllSavedGames(int request) {
        Services s = services;
        if (s != null) s.loadAllSavedGames(request);
    }

    public void saveRawData(int request, String name, byte[] data) {
        Services s = services;
        if (s != null) s.saveRawData(request, name == null ? "" : name, data == null ? new byte[0] : data);
    }

    // --- Answers the app reports (any thread) --------------------------------------------------

    /** The outcome of save request {@code request}; a message says why it failed. */
    public void sendSaveGameData(int request, boolean success, String message) {
        if (connected) onSaveGameData(request, success, message == null ? "" : message);
    }

    /** One saved game found by load request {@code request}. */
    public void sendLoadGameData(int request, String name, byte[] data) {
        if (connected && name != null) onLoadGameData(request, name, data == null ? new byte[0] : data, "");
    }

    /** The end of load request {@code request}: an error text when it failed, else empty. */
    public void sendLoadGameEnd(int request, String error) {
        if (connected) onLoadGameData(request, null, null, error == null ? "" : error);
    }

    // --- The native core's event methods (registered by it) ------------------------------------

    private static native void onSaveGameData(int request, boolean success, String message);

    /** A null name marks the end of the load. */
    private static native void onLoadGameData(int request, String name, byte[] data, String error);
}
