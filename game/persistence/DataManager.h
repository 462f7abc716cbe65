// DataManager: the one gateway through which the game stores and reads its saved values, each
// kept as text under its key (SavedKeys.h) in the engine's settings store and written through
// at once.
//
// This version keeps the text forms and the fallbacks for unreadable values; values are not
// yet encrypted (the flag is accepted and ignored) and the cloud copy is not there yet.
//
// Text forms: integers in decimal; booleans "1" / "0"; floats with at most 7 significant
// digits, doubles with at most 6. Reading back: an integer that cannot be read (empty, not a
// number, out of range of the type) gives -1 whatever the default; a boolean that cannot be
// read gives true; a float 0. Text after a leading number is ignored, so a float saved as
// 12.75 reads back through the integer form as 12.
#pragma once

#include <string>

#include "core/Singleton.h"

class DataManager {
public:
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

private:
    DataManager() = default;
};
