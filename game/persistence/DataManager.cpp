#include "persistence/DataManager.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataEncryptor.h"
#include "platform/CommonFunction.h"
#include "platform/GameServices.h"
#include "platform/LocaleManager.h"


namespace {

int nextCloudRequest() {
    static std::atomic<int> counter{0};
    return ++counter;
}

std::string text(const char* key) { return LocaleManager::getInstance()->getString(key, ""); }

SingletonSlot<DataManager>& slot() {
    static SingletonSlot<DataManager> s;
    return s;
}

// Decimal extraction: leading blanks and a sign, then digits; anything after them is ignored.
bool parseInteger(const std::string& text, long long min, long long max, long long& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < min || v > max) return false;
    out = v;
    return true;
}

// Stores texts, already in their stored form, in one transaction: after a stop at any moment
// either all of them or none are on disk. `what` names them in the warning of a failure.
bool storeTogether(const std::vector<std::pair<std::string, std::string>>& stored, const char* what) {
    const bool ok = engine::SettingsStore::shared().setStrings(stored);
    if (!ok) engine::log(engine::LogLevel::Warning, std::string(what) + ": the store refused them");
    return ok;
}

template <class Int>
Int loadInteger(DataManager& m, const char* key, Int defaultValue, bool encrypted) {
    std::string text = m.loadDataLocal(key, DataManager::toText(defaultValue), encrypted);
    long long v = 0;
    if (!parseInteger(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v))
        return -1;
    return static_cast<Int>(v);
}

}  // namespace

DataManager* DataManager::getInstance() {
    return slot().get([] { return new DataManager(); });
}

void DataManager::resetInstance() { slot().reset(); }

// --- Text forms ------------------------------------------------------------------------------------

std::string DataManager::toText(int value) { return std::to_string(value); }
std::string DataManager::toText(long value) { return std::to_string(value); }
std::string DataManager::toText(long long value) { return std::to_string(value); }
std::string DataManager::toText(bool value) { return value ? "1" : "0"; }

std::string DataManager::toText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string DataManager::toText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// --- Store -----------------------------------------------------------------------------------------

DataManager::DataManager() : storeKey_(BuildSettings::get("storeCipherKey")) {}

bool DataManager::canEncrypt() const {
    if (!storeKey_.empty()) return true;
    // The launch refuses such a build; this keeps any other way in from writing values that a
    // real build would read back as damaged.
    engine::logOnce("store-key-empty", "an encrypted value was not saved: this build has no store key");
    return false;
}

uint64_t DataManager::storeId() const { return engine::SettingsStore::shared().id(); }

void DataManager::followStore() {
    const uint64_t id = storeId();
    if (id == heldStoreId_) return;
    // Another store was installed (tests do; the game opens one per process): what was held
    // for the old one is not this one's, and this one's state starts afresh.
    held_.clear();
    heldStoreId_ = id;
    saveFailing_ = toldThisFailure_ = false;
}

void DataManager::saveDataLocal(const std::string& key, const std::string& text, bool encrypted) {
    if (encrypted && !canEncrypt()) return;
    followStore();
    std::string stored = encrypted ? DataEncryptor::getInstance()->encrypt(text, storeKey_) : text;
    // While a save of several keys is open, or while the store refuses writes, the value waits
    // for the next save of several keys; it is read back from memory meanwhile.
    if (batchDepth_ > 0 || saveFailing_) {
        held_.insert_or_assign(key, std::move(stored));
        return;
    }
    auto& store = engine::SettingsStore::shared();
    const bool ok = store.setString(key, stored);
    if (ok) {
        held_.erase(key);
    } else {
        held_.insert_or_assign(key, std::move(stored));
    }
    noteSaveOutcome(ok);
}

std::string DataManager::loadDataLocal(const std::string& key, const std::string& defaultText, bool encrypted) {
    followStore();
    auto heldValue = held_.find(key);
    std::string text = heldValue != held_.end() ? heldValue->second
                                                : engine::SettingsStore::shared().getString(key, defaultText);
    // An absent key gives the default, which was never enciphered.
    if (!encrypted || text == defaultText) return text;
    return DataEncryptor::getInstance()->decrypt(std::move(text), storeKey_);
}

bool DataManager::storeHeld() {
    followStore();
    if (held_.empty()) return true;
    std::vector<std::pair<std::string, std::string>> values(held_.begin(), held_.end());
    const bool ok = storeTogether(values, "saved values could not be stored together");
    if (ok) held_.clear();
    noteSaveOutcome(ok);
    return ok;
}

void DataManager::noteSaveOutcome(bool stored) {
    if (stored) {
        if (saveFailing_ && held_.empty()) {
            engine::log(engine::LogLevel::Info, "the store takes saves again; nothing held in memory was lost");
            saveFailing_ = false;
            toldThisFailure_ = false;
        }
        return;
    }
    if (!saveFailing_) {
        saveFailing_ = true;
        engine::log(engine::LogLevel::Warning,
                    "saving failed; the game keeps what it could not save in memory and tries again with the next save");
        return;
    }
    // The retry failed as well: not a passing error. The player is told once, and again only
    // for a failure that comes back a while after the notice.
    if (toldThisFailure_) return;
    toldThisFailure_ = true;
    const int64_t now = engine::Clock::get().now();
    if (cannotSaveNoticeAt_ == 0 || now - cannotSaveNoticeAt_ >= kCannotSaveNoticeEverySeconds ||
        now < cannotSaveNoticeAt_)
        cannotSaveNoticeDue_ = true;
}

DataManager::SaveTogether::SaveTogether(DataManager& manager) : manager_(manager) {
    manager_.followStore();
    ++manager_.batchDepth_;
}

DataManager::SaveTogether::~SaveTogether() {
    if (--manager_.batchDepth_ == 0) manager_.storeHeld();
}

DataManager::SaveNotice DataManager::takeSaveNotice() {
    if (!recoveryNoticeTaken_) {
        recoveryNoticeTaken_ = true;
        const auto& recovery = engine::SettingsStore::shared().recovery();
        using Outcome = engine::SettingsStore::Recovery::Outcome;
        if (recovery.outcome == Outcome::RestoredFromCopy) {
            restoredCopyTime_ = recovery.copyTakenAt;
            return SaveNotice::Restored;
        }
        if (recovery.outcome == Outcome::StartedEmpty) return SaveNotice::Lost;
    }
    if (cannotSaveNoticeDue_) {
        cannotSaveNoticeDue_ = false;
        cannotSaveNoticeAt_ = engine::Clock::get().now();
        return SaveNotice::CannotSave;
    }
    return SaveNotice::None;
}

void DataManager::keepLastGoodCopy() {
    auto& store = engine::SettingsStore::shared();
    if (!store.isPersistent() || saveFailing_) return;
    const int64_t now = engine::Clock::get().now();
    if (lastCopyAsked_ == 0) lastCopyAsked_ = store.lastGoodCopyTime();
    // A clock moved back counts from the new time, or no copy would be made for as long.
    if (lastCopyAsked_ != 0 && now - lastCopyAsked_ < kCopyEverySeconds && now >= lastCopyAsked_) return;
    lastCopyAsked_ = now;
    store.requestLastGoodCopy();
}

// --- Saving ----------------------------------------------------------------------------------------

void DataManager::saveData(const std::string& key, const std::string& value, bool encrypted) {
    saveDataLocal(key, value, encrypted);
}
void DataManager::saveData(const char* key, const char* value, bool encrypted) {
    saveDataLocal(key, value, encrypted);
}
void DataManager::saveDataSwitch(const std::string& key, const std::string& value, bool encrypted) {
    saveDataLocal(key, value, encrypted);
}
void DataManager::saveData(const char* key, int value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}
void DataManager::saveData(const char* key, long value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}
void DataManager::saveData(const char* key, long long value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}
void DataManager::saveData(const char* key, float value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}
void DataManager::saveData(const char* key, double value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}
void DataManager::saveData(const char* key, bool value, bool encrypted) {
    saveDataLocal(key, toText(value), encrypted);
}

bool DataManager::saveDataTogether(const std::vector<std::pair<std::string, std::string>>& values,
                                   bool encrypted) {
    if (encrypted && !canEncrypt()) return false;
    followStore();
    ++batchDepth_;
    for (const auto& [key, text] : values) saveDataLocal(key, text, encrypted);
    if (--batchDepth_ > 0) return true;
    return storeHeld();
}

// --- Loading ---------------------------------------------------------------------------------------

std::string DataManager::loadData(const char* key, const char* defaultText, bool encrypted) {
    return loadDataLocal(key, defaultText, encrypted);
}
std::string DataManager::loadData(const char* key, const std::string& defaultText, bool encrypted) {
    return loadDataLocal(key, defaultText, encrypted);
}
std::string DataManager::loadDataSwitch(const std::string& key, const std::string& defaultText,
                                        bool encrypted) {
    return loadDataLocal(key, defaultText, encrypted);
}
int DataManager::loadData(const char* key, int defaultValue, bool encrypted) {
    return loadInteger(*this, key, defaultValue, encrypted);
}
long DataManager::loadData(const char* key, long defaultValue, bool encrypted) {
    return loadInteger(*this, key, defaultValue, encrypted);
}
long long DataManager::loadData(const char* key, long long defaultValue, bool encrypted) {
    return loadInteger(*this, key, defaultValue, encrypted);
}

bool DataManager::loadData(const char* key, bool defaultValue, bool encrypted) {
    std::string text = loadDataLocal(key, toText(defaultValue), encrypted);
    long long v = 0;
    if (!parseInteger(text, INT_MIN, INT_MAX, v)) return true;
    return v != 0;
}

float DataManager::loadData(const char* key, float defaultValue, bool encrypted) {
    std::string text = loadDataLocal(key, toText(defaultValue), encrypted);
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    return end == begin ? 0.0f : v;
}

double DataManager::loadData(const char* key, double defaultValue, bool encrypted) {
    std::string text = loadDataLocal(key, toText(defaultValue), encrypted);
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

// --- The cloud copy --------------------------------------------------------------------------------

void DataManager::startCloudRequest(CloudState state) {
    cloudState = state;
    cloudStartedAt_ = engine::Clock::get().nowPrecise();
    cloudRequest_ = nextCloudRequest();
    watchCloudRequest(cloudRequest_);
    auto* clock = TimeManager::getInstance();
    clock->setTimeUpdateListener(this);
    clock->updateTime(TimeStateUpdate);
}

// Ends a request that the plug-in never answers, so that later requests are not ignored for
// the rest of the process. Checked once a frame while the request runs.
void DataManager::watchCloudRequest(int request) {
    // Posted tasks look the manager up when they run (tests rebuild it between cases), and the
    // request numbers never repeat, so a task outliving its manager does nothing.
    engine::runOnMainThread([request] {
        DataManager* self = slot().peek();
        if (!self || request != self->cloudRequest_ || self->cloudState == CloudIdle) return;
        const double now = engine::Clock::get().nowPrecise();
        // A clock set back while the request runs would put the time-out off by as much: the
        // wait then counts from the new time.
        if (now < self->cloudStartedAt_) self->cloudStartedAt_ = now;
        if (now - self->cloudStartedAt_ < kCloudTimeoutSeconds) {
            self->watchCloudRequest(request);
            return;
        }
        engine::log(engine::LogLevel::Warning, "the cloud request was not answered in time");
        if (self->cloudState == CloudSaving) self->onCloudSaved(request, false, text("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED"));
        else self->onCloudLoaded(request, false, text("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED"));
    });
}

void DataManager::saveToCloud() {
    if (cloudState == CloudLoading || cloudState == CloudSaving) return;
    startCloudRequest(CloudSaving);
}

void DataManager::loadFromCloud(int code) {
    if (cloudState == CloudLoading || cloudState == CloudSaving) return;
    cloudLoadResult = 0;
    cloudCode = code;
    startCloudRequest(CloudLoading);
}

void DataManager::onTimeUpdateFailed() {
    TimeManager::getInstance()->setTimeUpdateListener(nullptr);
    const std::string message = text("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED");
    if (cloudState == CloudSaving) onCloudSaved(cloudRequest_, false, message);
    else if (cloudState == CloudLoading) onCloudLoaded(cloudRequest_, false, message);
}

void DataManager::onTimeUpdated(SmartTime time) {
    TimeManager::getInstance()->setTimeUpdateListener(nullptr);
    if (cloudState == CloudSaving) {
        saveData(KEY_LAST_CLOUD_SAVE_TIME, std::to_string(time.timestamp), true);
        cloudCode = static_cast<int>(static_cast<uint32_t>(engine::Random::next()) % 1000000u);
        saveData(KEY_CLOUD_CODE, std::to_string(cloudCode), true);
        const std::string json = CommonFunction::getInstance()->getSavedDataJsonString();
        // The copy must pass the same checks as a restore, or it could be saved but never
        // taken up again: a copy over the bounds is a failed save, not a useless success.
        CloudCopy outgoing;
        if (!readCloudCopy(json, outgoing)) {
            onCloudSaved(cloudRequest_, false, text("TEXT_CLOUDSAVE_ERROR_PARSE_FAILED"));
            return;
        }
        saveDataCloud(kCloudSaveName, json);
    } else if (cloudState == CloudLoading) {
        Game::getInstance()->loadFromCloud();
    }
}

void DataManager::saveDataCloud(const std::string& name, const std::string& data) {
    auto* plugin = GameServicesPlugin::get();
    if (!plugin) {
        onCloudSaved(cloudRequest_, false, text("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED"));
        return;
    }
    plugin->saveRawData(cloudRequest_, name, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

bool DataManager::applyCloudCopy(const std::string& data) {
    CloudCopy copy;
    if (!readCloudCopy(data, copy)) return false;
    // Every copy this game makes carries its save time as a stored value. One whose time does
    // not read back under this build's key was made by another build (or is not a copy of the
    // store at all): all its values would read as damaged, so none of them is taken.
    const auto savedTime = std::find_if(copy.values.begin(), copy.values.end(),
                                        [](const auto& member) { return member.first == KEY_LAST_CLOUD_SAVE_TIME; });
    long long stamp = 0;
    if (savedTime == copy.values.end() ||
        !parseInteger(DataEncryptor::getInstance()->decrypt(savedTime->second, storeKey_), 1, LLONG_MAX, stamp)) {
        engine::log(engine::LogLevel::Warning, "the cloud copy was not made under this build's store key");
        return false;
    }
    // Stored in one transaction: a copy is taken up whole or not at all.
    if (!storeTogether(copy.values, "the cloud copy could not be stored")) return false;
    // What this device still held unsaved belongs to the save the copy has just replaced.
    held_.clear();
    if (copy.hasCode) {
        // The code is an integer like any other saved one: -1 when it cannot be read.
        long long code = 0;
        cloudCode = parseInteger(DataEncryptor::getInstance()->decrypt(copy.code, storeKey_), INT_MIN, INT_MAX, code)
                        ? static_cast<int>(code)
                        : -1;
    }
    return true;
}

bool DataManager::answersRunningRequest(int request, CloudState state, const char* what) const {
    if (cloudState == state && request == cloudRequest_ && request != 0) return true;
    engine::logf(engine::LogLevel::Warning, "a late cloud %s (request %d) was dropped", what, request);
    return false;
}

void DataManager::onCloudData(int request, const std::string& name, const std::string& data) {
    if (!answersRunningRequest(request, CloudLoading, "saved game")) return;
    if (name != kCloudSaveName) return;
    cloudLoadResult = applyCloudCopy(data) ? 1 : 3;
    if (cloudLoadResult == 3) engine::log(engine::LogLevel::Warning, "the cloud copy was not valid and was ignored");
}

void DataManager::onCloudSaved(int request, bool success, const std::string& message) {
    if (!answersRunningRequest(request, CloudSaving, "save answer")) return;
    cloudState = CloudIdle;
    cloudRequest_ = 0;
    // The listener is looked up when the task runs: it may have gone in between.
    engine::runOnMainThread([success, message] {
        DataManager* self = slot().peek();
        if (self && self->listener_) self->listener_->onDataSaved(success, message);
    });
}

void DataManager::onCloudLoaded(int request, bool success, const std::string& message) {
    if (!answersRunningRequest(request, CloudLoading, "load answer")) return;
    cloudState = CloudIdle;
    cloudRequest_ = 0;
    std::string outcome = message;
    if (success && cloudLoadResult != 1) {
        // No copy, or a rejected one: nothing was restored, which is not a success.
        success = false;
        outcome = text("TEXT_CLOUDLOAD_ERROR_PARSE_FAILED");
    }
    // The game takes up the restored values at once, so that nothing held in memory (written
    // on the next background or log-in) overwrites them while the player reads the dialog.
    if (success) engine::runOnMainThread([] { Game::getInstance()->initData(); });
    engine::runOnMainThread([success, outcome] {
        DataManager* self = slot().peek();
        if (self && self->listener_) self->listener_->onDataLoaded(success, outcome);
    });
}
