// DataManager: the one gateway through which the game stores and reads its saved values, each
// kept as text under its key (SavedKeys.h) in the engine's settings store and written through
// at once.
//
// Values saved with the encrypted flag are stored as their ciphertext under the store's key (a
// build setting). The whole store can be copied to the game-services cloud and back; the one
// listener hears of the outcome on the main thread.
//
// Nothing saved is lost while the game runs: saves made under a SaveTogether are held and
// stored in one transaction, and a value the store refuses (a full disk) is held in memory,
// read back from there, and stored with the next save of several keys (the periodic save),
// until the store takes it again. The player is told once when saving starts failing, and on
// the first screen when the save had to be restored at start-up (takeSaveNotice).
//
// Text forms: integers in decimal; booleans "1" / "0"; floats with at most 7 significant
// digits, doubles with at most 6. Reading back: an integer that cannot be read (empty, not a
// number, out of range of the type) gives -1 whatever the default; a boolean that cannot be
// read gives true; a float 0. Text after a leading number is ignored, so a float saved as
// 12.75 reads back through the integer form as 12.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "persistence/TimeManager.h"

// Told of the outcome of a cloud load or save, on the main thread.
class DataStorageListener {
public:
    virtual ~DataStorageListener() = default;
    virtual void onDataLoaded(bool success, std::string message) = 0;
    virtual void onDataSaved(bool success, std::string message) = 0;
};

class DataManager : public TimeUpdateListener {
public:
    // The saved-game name of the cloud copy.
    static constexpr char kCloudSaveName[] = "CloudDataJsonString";
    // A cloud request the plug-in has not answered after this long ends as failed.
    static constexpr double kCloudTimeoutSeconds = 60;
    // Limits on a cloud copy before anything of it is applied.
    static constexpr size_t kMaxCloudBytes = 4u << 20;
    static constexpr size_t kMaxCloudMembers = 5000;
    static constexpr size_t kMaxCloudValueBytes = 64u << 10;
    // The store's own copy is one flat object; anything nested deeper than this is not one.
    static constexpr int kMaxCloudDepth = 16;

    // What a cloud copy holds once it has been checked: the members to store (already in
    // stored form) and the stored text of the cloud code, when it has one.
    struct CloudCopy {
        std::vector<std::pair<std::string, std::string>> values;
        bool hasCode = false;
        std::string code;
    };
    // Checks a cloud copy, which is outside input: bounded in size and depth, a JSON object with
    // at most kMaxCloudMembers members, among them "KEY_LAST_CLOUD_SAVE_TIME". False when the
    // copy must be ignored as a whole; otherwise `copy` holds its text members whose names have
    // the shape of a saved key and whose values are within kMaxCloudValueBytes (the others are
    // skipped). Touches nothing else, so it can be called from anywhere.
    static bool readCloudCopy(std::string_view data, CloudCopy& copy);

    enum CloudState { CloudIdle = 0, CloudLoading = 1, CloudSaving = 2 };

    // Holds the saves made through the manager while it lives, and stores them in one
    // transaction when the outermost one ends: after a stop at any moment either all of them or
    // none are on disk. Main thread, as every save.
    class SaveTogether {
    public:
        explicit SaveTogether(DataManager& manager);
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        DataManager& manager_;
    };
    [[nodiscard]] SaveTogether saveTogether() { return SaveTogether(*this); }

    // What the player is to be told about the save, once each.
    enum class SaveNotice {
        None,
        Restored,        // the save was damaged; the last good copy of it was restored
        Lost,            // the save was damaged and no sound copy was left: the game starts anew
        CannotSave,      // the store refuses writes (a full disk): progress is kept in memory
    };
    // The notice due now, once: a restore at start-up first, then a failing save.
    SaveNotice takeSaveNotice();
    // When the restored copy was taken (seconds since the epoch), for the Restored notice.
    int64_t restoredCopyTime() const { return restoredCopyTime_; }
    // True while some saved value is held in memory because the store refused it.
    bool hasUnsavedValues() const { return !held_.empty() && heldStoreId_ == storeId() && batchDepth_ == 0; }
    bool isSaveFailing() const { return saveFailing_; }
    // Asks the store for a new last good copy when ten minutes have passed since the last one
    // (the periodic save and the trip to the background ask every time). The copy is made on
    // the store's own thread.
    void keepLastGoodCopy();
    static constexpr int64_t kCopyEverySeconds = 600;
    // A spell of failing saves that begins this soon after the last notice is not told again.
    static constexpr int64_t kCannotSaveNoticeEverySeconds = 600;

    static DataManager* getInstance();
    // Tests: the next getInstance() builds a fresh manager.
    static void resetInstance();

    // --- Saving: each writes at once; the last argument is the encrypted flag.
    void saveData(const std::string& key, const std::string& value, bool encrypted);
    void saveData(const char* key, const char* value, bool encrypted);
    void saveDataSwitch(const std::string& key, const std::string& value, bool encrypted);
    void saveData(const char* key, int value, bool encrypted);
    void saveData(const char* key, long value, bool encrypted);
    void saveData(const char* key, long long value, bool encrypted);
    void saveData(const char* key, float value, bool encrypted);
    void saveData(const char* key, double value, bool encrypted);
    void saveData(const char* key, bool value, bool encrypted);

    // --- Loading: the flag must match how the key was saved.
    std::string loadData(const char* key, const char* defaultText, bool encrypted);
    std::string loadData(const char* key, const std::string& defaultText, bool encrypted);
    std::string loadDataSwitch(const std::string& key, const std::string& defaultText, bool encrypted);
    int loadData(const char* key, int defaultValue, bool encrypted);
    long loadData(const char* key, long defaultValue, bool encrypted);
    long long loadData(const char* key, long long defaultValue, bool encrypted);
    float loadData(const char* key, float defaultValue, bool encrypted);
    double loadData(const char* key, double defaultValue, bool encrypted);
    bool loadData(const char* key, bool defaultValue, bool encrypted);

    // Saves several texts in one transaction: after a stop at any moment either all of them or
    // none are on disk. False when the store refused them (they are then held, as above); true
    // inside a SaveTogether, whose end stores them.
    bool saveDataTogether(const std::vector<std::pair<std::string, std::string>>& values, bool encrypted);

    // What every save and load above ends in.
    void saveDataLocal(const std::string& key, const std::string& text, bool encrypted);
    std::string loadDataLocal(const std::string& key, const std::string& defaultText, bool encrypted);

    // The text forms, shared with whoever writes the same forms elsewhere.
    static std::string toText(int value);
    static std::string toText(long value);
    static std::string toText(long long value);
    static std::string toText(float value);
    static std::string toText(double value);
    static std::string toText(bool value);

    // --- The cloud copy ---------------------------------------------------------------------------
    void setDataStorageListener(DataStorageListener* listener) { listener_ = listener; }
    DataStorageListener* getDataStorageListener() const { return listener_; }
    // Copies the whole store to the cloud, after a clock reading; ignored while a cloud request runs.
    void saveToCloud();
    // Replaces the saved values with the cloud copy; ignored while a cloud request runs.
    void loadFromCloud(int code);
    // The number of the cloud request that runs (0: none). The plug-in is handed it with the
    // request and hands it back with every answer; answers of any other number (a request
    // that timed out, answered late) are dropped.
    int runningCloudRequest() const { return cloudRequest_; }
    // One saved game delivered by the plug-in: applied when it is a valid copy of the store.
    void onCloudData(int request, const std::string& name, const std::string& data);
    void onCloudSaved(int request, bool success, const std::string& message);
    void onCloudLoaded(int request, bool success, const std::string& message);
    void saveDataCloud(const std::string& name, const std::string& data);
    // Reserved: do nothing; the loads give "".
    void saveDataDatabase(const std::string&, const std::string&) {}
    std::string loadDataDatabase(const std::string&) { return {}; }
    std::string loadDataCloud(const std::string&) { return {}; }

    int cloudState = CloudIdle;
    int cloudLoadResult = 0;  // 0 nothing arrived, 1 applied, 3 rejected
    int cloudCode = -1;

    // --- The clock's answers (a cloud request waits for one) ---------------------------------------
    void onTimeUpdated(SmartTime time) override;
    void onTimeUpdateFailed() override;
    void onSleepTimeUpdated(long long) override {}

private:
    DataManager();
    // False (logged once) when there is no store key to encrypt with.
    bool canEncrypt() const;
    // Checks the copy and, when it is valid and its save time reads back under this build's
    // store key, stores its values; false when it was rejected.
    bool applyCloudCopy(const std::string& data);
    void startCloudRequest(CloudState state);
    // Stores every held value in one transaction; true when nothing is left held.
    bool storeHeld();
    void noteSaveOutcome(bool stored);
    uint64_t storeId() const;
    // Drops held values that belong to a store which is no longer the shared one.
    void followStore();
    void watchCloudRequest(int request);
    // Whether an answer numbered `request` is one the running request of `state` waits for;
    // logs the answers that are dropped.
    bool answersRunningRequest(int request, CloudState state, const char* what) const;
    void finishCloudSave(bool success, const std::string& message);

    // The store's cipher key, a build setting; never logged.
    const std::string storeKey_;
    DataStorageListener* listener_ = nullptr;
    // Values saved but not on disk: held by a SaveTogether, or refused by the store. In stored
    // form, by key; they belong to the store of heldStoreId_.
    std::map<std::string, std::string, std::less<>> held_;
    uint64_t heldStoreId_ = 0;
    int batchDepth_ = 0;
    bool saveFailing_ = false;
    bool cannotSaveNoticeDue_ = false;
    bool toldThisFailure_ = false;  // one notice for one spell of failing saves
    int64_t cannotSaveNoticeAt_ = 0;  // 0: never told
    bool recoveryNoticeTaken_ = false;
    int64_t restoredCopyTime_ = 0;
    int64_t lastCopyAsked_ = 0;
    int cloudRequest_ = 0;  // the running request's number; numbers never repeat
    double cloudStartedAt_ = 0;
};
