#include "persistence/DataManager.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/storage/SettingsStore.h"

namespace {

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

void DataManager::saveDataLocal(const std::string& key, const std::string& text, bool) {
    auto& store = engine::SettingsStore::shared();
    store.setString(key, text);
    store.flush();
}

std::string DataManager::loadDataLocal(const std::string& key, const std::string& defaultText, bool) {
    return engine::SettingsStore::shared().getString(key, defaultText);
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
