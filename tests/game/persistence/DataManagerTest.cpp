// The save gateway: text forms, encryption and the fallbacks for absent, damaged and altered
// values; the cloud copy of the whole store with its checks, time-outs and listener calls.
#include "persistence/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>

#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/MainThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataEncryptor.h"
#include "platform/GameServices.h"
#include "platform/PluginKit.h"
#include "support/FakeGameServices.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

// The first tests write typed values through the gateway and compare what it returns with the raw
// text in the settings store beneath it. The cloud tests work in steps: a request goes to a fake
// plug-in that stays silent until the test answers it, draining the main thread's queue delivers
// the outcome, and this listener records it for the checks. Time-outs come from moving the
// fixture's clock and draining again. The last tests run the desktop plug-in on a temporary
// folder, where a worker thread answers, so results are read only after waitIdle or after the
// plug-in is destroyed.
struct RecordingStorageListener : DataStorageListener {
    std::vector<std::pair<bool, std::string>> loaded, saved;
    void onDataLoaded(bool ok, std::string m) override { loaded.emplace_back(ok, m); }
    void onDataSaved(bool ok, std::string m) override { saved.emplace_back(ok, m); }
};

// A typed load of a key, its result as text.
template <class T>
std::function<std::string(DataManager&, const char*, bool)> reader(T defaultValue) {
    // The default's type picks the overload of loadData, and the lambda hides that type, so one
    // table can hold readers for every kind of value.
    return [defaultValue](DataManager& d, const char* key, bool encrypted) {
        const auto value = d.loadData(key, defaultValue, encrypted);
        // Text passes through unchanged. Floating values use the gateway's own text form, because
        // std::to_string would turn 3.5 into 3.500000. The rest, bool included, become whole
        // numbers, so true reads as 1.
        if constexpr (std::is_same_v<T, std::string>) return value;
        else if constexpr (std::is_floating_point_v<T>) return DataManager::toText(value);
        else return std::to_string(value);
    };
}

class DataManagerTest : public GameFixture {
protected:
    DataManager& data() { return *DataManager::getInstance(); }
    // Looked up at each use, because a test may install another shared store halfway through and a
    // kept reference would miss it.
    engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
};

TEST_F(DataManagerTest, TypedValuesRoundTripPlainAndEncrypted) {
    for (bool enc : {false, true}) {
        // The largest 32-bit int, so a round trip that loses range shows up.
        data().saveData("I", 2147483647, enc);
        data().saveData("L", 123456789012LL, enc);
        // 12.75 and 0.125 are exact in binary, which lets the checks compare with plain equality.
        data().saveData("F", 12.75f, enc);
        data().saveData("D", 0.125, enc);
        data().saveData("B", false, enc);
        // The accented letter takes more than one byte in UTF-8, so the text must survive as bytes
        // and not only as ASCII.
        data().saveData("T", std::string("héllo"), enc);
        EXPECT_EQ(data().loadData("I", 0, enc), 2147483647);
        EXPECT_EQ(data().loadData("L", 0LL, enc), 123456789012LL);
        EXPECT_EQ(data().loadData("F", 0.0f, enc), 12.75f);
        EXPECT_EQ(data().loadData("F", 0, enc), 12);  // text after the number is ignored
        EXPECT_EQ(data().loadData("D", 0.0, enc), 0.125);
        // The default is the opposite of the saved value, so false can only come from the store.
        EXPECT_FALSE(data().loadData("B", true, enc));
        EXPECT_EQ(data().loadData("T", "", enc), "héllo");
        // The raw text must be the number in the plain pass and anything else in the encrypted
        // one.
        EXPECT_EQ(store().getString("I", "") == "2147483647", !enc);
    }
}

TEST_F(DataManagerTest, AbsentDamagedAndAlteredValuesTakeTheirFallbacks) {
    // Each type read back from a key that is absent, holds letters (plain), or holds an
    // altered ciphertext (encrypted): the default, then the store's fallback for the type.
    struct Case {
        const char* type;
        std::function<std::string(DataManager&, const char*, bool)> load;  // as text
        const char* absent;   // the default passed to load
        const char* letters;  // letters stored in the plain form
        const char* altered;  // an altered ciphertext
    };
    // An absent key and an unreadable value give different results: an int with default 7 loads as
    // 7 when absent but as -1 from letters. A bool with default false turns true when unreadable.
    // For text, stored letters are a valid value and come back as they are.
    const Case kCases[] = {
        {"int", reader(7), "7", "-1", "-1"},
        {"long", reader(7L), "7", "-1", "-1"},
        {"long long", reader(7LL), "7", "-1", "-1"},
        {"bool false", reader(false), "0", "1", "1"},
        {"bool true", reader(true), "1", "1", "1"},
        {"float", reader(3.5f), "3.5", "0", "0"},
        {"double", reader(3.5), "3.5", "0", "0"},
        {"text", reader(std::string("dflt")), "dflt", "abc", ""},
    };
    store().setString("letters", "abc");
    data().saveData("altered", 42, true);
    std::string cipher = store().getString("altered", "");
    // Swaps one character for a different one whatever it was, so the ciphertext keeps its length
    // but no longer matches what was saved.
    cipher[1] = cipher[1] == 'A' ? 'B' : 'A';
    store().setString("altered", cipher);
    for (const Case& c : kCases) {
        for (bool enc : {false, true}) EXPECT_EQ(c.load(data(), "none", enc), c.absent) << c.type << " " << enc;
        EXPECT_EQ(c.load(data(), "letters", false), c.letters) << c.type;
        EXPECT_EQ(c.load(data(), "altered", true), c.altered) << c.type;
    }
    // Three thousand million does not fit an int, but does a 64-bit number.
    store().setString("big", "3000000000");
    EXPECT_EQ(data().loadData("big", 0, false), -1);
    EXPECT_EQ(data().loadData("big", 0LL, false), 3000000000LL);
    // A stored text equal to the default is the default, not deciphered.
    store().setString("same", "0");
    EXPECT_EQ(data().loadData("same", 0, true), 0);
}

TEST_F(DataManagerTest, WithoutAStoreKeyNothingIsSavedEncrypted) {
    BuildSettings::loadFromText(R"({"storeCipherKey":""})");
    // The game is rebuilt after the settings change, so that the gateway under test starts with
    // them.
    rebuildGame();
    data().saveData(HERO_LEVEL_KEY, 5, true);
    // A group save reports its refusal through the result; for the single save above, only the
    // store shows it.
    EXPECT_FALSE(data().saveDataTogether({{CURR_COIN_KEY, "9"}}, true));
    data().saveData("PLAIN", 5, false);  // plain values need no key
    // The settings are reached through static calls and do not belong to the rebuilt game, so the
    // build's own are put back here.
    BuildSettings::reload();
    EXPECT_FALSE(store().hasKey(HERO_LEVEL_KEY));
    EXPECT_FALSE(store().hasKey(CURR_COIN_KEY));
    EXPECT_EQ(store().getString("PLAIN", ""), "5");
}

class CloudTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        auto fake = std::make_unique<FakeGameServices>();
        // install takes over ownership, so this plain pointer is good only while the fake stays
        // the installed plug-in.
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
        services->init(Game::getInstance());
        data().setDataStorageListener(&listener);
    }
    void TearDown() override {
        // The listener is a member of this fixture and goes with it, so the gateway must let go of
        // it first.
        data().setDataStorageListener(nullptr);
        DataManagerTest::TearDown();
    }
    // Runs what the main thread has queued, and what those tasks queue in turn.
    void drain() {
        // Each pass can run tasks queued by the pass before. Four passes cover the chains these
        // tests start; a longer chain would need more.
        for (int i = 0; i < 4; ++i) engine::drainMainThreadQueue();
    }
    // A save time in stored form, as every copy this game makes carries it.
    static std::string savedTimeText() {
        return DataEncryptor::getInstance()->encrypt("20240413100000", BuildSettings::get("storeCipherKey"));
    }
    FakeGameServices* services = nullptr;
    RecordingStorageListener listener;
};

TEST_F(CloudTest, SaveThenLoadRestoresTheStore) {
    data().saveData(CURR_COIN_KEY, "123456789", true);
    data().saveData(HERO_LEVEL_KEY, 150, true);
    data().saveToCloud();
    data().saveToCloud();  // ignored while the first runs
    ASSERT_EQ(services->saveRequests, 1);
    EXPECT_EQ(services->pendingSave.name, "CloudDataJsonString");
    services->answerSave(true);
    drain();
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_TRUE(listener.saved[0].first);
    // The code travels with the copy, so it is kept here to compare with what the second device
    // ends up holding.
    const int code = data().cloudCode;

    // A fresh store on another device.
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    // The new game starts without the earlier registrations, so the plug-in and the listener are
    // both connected again below.
    rebuildGame();
    services->init(Game::getInstance());
    data().setDataStorageListener(&listener);
    data().loadFromCloud(5);
    ASSERT_EQ(services->loadRequests, 1);
    services->answerLoad();
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    EXPECT_TRUE(listener.loaded[0].first);
    EXPECT_EQ(data().cloudLoadResult, 1);
    EXPECT_EQ(data().cloudCode, code);
    EXPECT_EQ(data().loadData(CURR_COIN_KEY, "0", true), "123456789");
    EXPECT_EQ(Game::getInstance()->heroLevel, 150);  // taken up at once
}

TEST_F(CloudTest, InvalidCopiesLeaveTheStoreAloneAndReportFailure) {
    std::string wide = "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"1\"";
    for (int i = 0; i < 100000; ++i) wide += ",\"K" + std::to_string(i) + "\":\"v\"";
    wide += "}";
    // A parser that recurses without a limit would need 100,000 nested calls for this text. It has
    // to be refused without exhausting the stack.
    const std::string deep = "{\"KEY_LAST_CLOUD_SAVE_TIME\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string cases[] = {
        "{\"HERO_LEVEL_KEY\":\"9\"}",  // no save time
        wide, deep, "not json at all", "",
    };
    for (const auto& copy : cases) {
        // The marker is written raw, past the gateway, so the later check sees whether the stored
        // text itself was touched.
        store().setString("HERO_LEVEL_KEY", "keep");
        services->games = {{"CloudDataJsonString", copy}};
        listener.loaded.clear();
        data().loadFromCloud(1);
        services->answerLoad();
        drain();
        // The copies can be huge, so a failure prints only their first 40 characters.
        ASSERT_EQ(listener.loaded.size(), 1u) << copy.substr(0, 40);
        EXPECT_FALSE(listener.loaded[0].first) << copy.substr(0, 40);
        EXPECT_EQ(store().getString("HERO_LEVEL_KEY", ""), "keep");
        // K1 occurs only in the wide copy; its absence shows that a refused copy is not applied in
        // part.
        EXPECT_FALSE(store().hasKey("K1"));
    }
}

TEST_F(CloudTest, ACopyWhoseSaveTimeThisBuildCannotReadIsNotApplied) {
    // A copy made by a build with another store key (or one whose save time is not a stored
    // value at all): every value in it would read back as damaged, so it is not this game's.
    auto* cipher = DataEncryptor::getInstance();
    // All three values are encrypted under the same key, so the key is the one difference between
    // the refused copies built here and the accepted one at the end.
    auto copyUnder = [&](const std::string& key) {
        return "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + cipher->encrypt("20240413100000", key) +
               "\",\"HERO_LEVEL_KEY\":\"" + cipher->encrypt("150", key) +
               "\",\"GAME_RESETTING_KEY\":\"" + cipher->encrypt("0", key) + "\"}";
    };
    const std::string cases[] = {
        copyUnder("AnotherBuildKey"),
        copyUnder(""),
        "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"20240413100000\",\"HERO_LEVEL_KEY\":\"9\"}",
    };
    for (const auto& copy : cases) {
        SCOPED_TRACE(copy);
        data().saveData(HERO_LEVEL_KEY, 42, true);
        services->games = {{"CloudDataJsonString", copy}};
        listener.loaded.clear();
        data().loadFromCloud(1);
        services->answerLoad();
        drain();
        ASSERT_EQ(listener.loaded.size(), 1u);
        EXPECT_FALSE(listener.loaded[0].first);
        // A copy that is found but refused gives 3. No copy at all gives 0, and an applied one
        // gives 1.
        EXPECT_EQ(data().cloudLoadResult, 3);
        EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 42);
        // This key is not in the store beforehand, so its absence shows that no new members were
        // written either.
        EXPECT_FALSE(store().hasKey("GAME_RESETTING_KEY"));
    }
    // The same copy made under this build's key is taken up.
    services->games = {{"CloudDataJsonString", copyUnder(BuildSettings::get("storeCipherKey"))}};
    listener.loaded.clear();
    data().loadFromCloud(1);
    services->answerLoad();
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    EXPECT_TRUE(listener.loaded[0].first);
    // 150 is neither the default 1 nor the 42 saved in the loop, so it must come from the copy.
    EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 150);
}

TEST_F(CloudTest, OnlyTextMembersOfTheKeyShapeAreApplied) {
    // Acceptable and unacceptable members are mixed in one copy: a numeric code, a plain number, a
    // name with path characters and a nested object stand beside three proper keys.
    services->games = {{"CloudDataJsonString",
                        "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + savedTimeText() +
                            "\",\"KEY_CLOUD_CODE\":7,\"A_KEY\":\"x\","
                        "\"N\":5,\"../evil\":\"y\",\"B_KEY_3\":\"z\",\"CHAR_LEVEL_KEY_[3]\":\"w\","
                        "\"NESTED\":{\"C_KEY\":\"v\"}}"}};
    data().loadFromCloud(1);
    services->answerLoad();
    drain();
    // Members that do not qualify are skipped one by one; they do not fail the restore as a whole.
    EXPECT_EQ(listener.loaded.at(0).first, true);
    EXPECT_EQ(data().cloudCode, 1);  // a code that is not text is left alone
    EXPECT_EQ(store().getString("A_KEY", ""), "x");
    EXPECT_EQ(store().getString("B_KEY_3", ""), "z");
    EXPECT_EQ(store().getString("CHAR_LEVEL_KEY_[3]", ""), "w");  // indexed keys keep their brackets
    EXPECT_FALSE(store().hasKey("N"));
    EXPECT_FALSE(store().hasKey("../evil"));
    EXPECT_FALSE(store().hasKey("NESTED"));
    // The inner key has a proper name and a text value, yet only members at the top level count.
    EXPECT_FALSE(store().hasKey("C_KEY"));
}

TEST_F(CloudTest, AStoreBeyondWhatARestoreTakesIsNotSaved) {
    // The loop includes its upper bound, so the store holds one key more than the limit.
    for (size_t i = 0; i <= DataManager::kMaxCloudMembers; ++i) store().setString("K" + std::to_string(i), "v");
    data().saveToCloud();
    drain();
    // The refusal happens before the plug-in is asked, and the listener still hears of it once.
    EXPECT_EQ(services->saveRequests, 0);
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_FALSE(listener.saved[0].first);
    EXPECT_EQ(data().cloudState, DataManager::CloudIdle);
}

TEST_F(CloudTest, NoCopyAtAllIsAFailure) {
    data().loadFromCloud(1);
    // No saved game was set up, so the fake has none to hand over and the answer only ends the
    // request.
    services->answerLoad();
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    EXPECT_FALSE(listener.loaded[0].first);
    EXPECT_EQ(data().cloudLoadResult, 0);
}

TEST_F(CloudTest, ThePluginsErrorTextIsReported) {
    data().loadFromCloud(1);
    services->answerLoad("network down");
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    // The plug-in's wording reaches the listener unchanged.
    EXPECT_EQ(listener.loaded[0], std::make_pair(false, std::string("network down")));
}

TEST_F(CloudTest, AnUnansweredRequestTimesOutAndLaterOnesWork) {
    data().saveToCloud();
    drain();
    // One second past the limit. Moving the clock does nothing by itself; the drain that follows
    // is where the time-out takes effect.
    clock->advance(DataManager::kCloudTimeoutSeconds + 1);
    drain();
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_FALSE(listener.saved[0].first);
    EXPECT_EQ(data().cloudState, DataManager::CloudIdle);
    services->answerSave(true);  // far too late: ignored
    drain();
    EXPECT_EQ(listener.saved.size(), 1u);
    data().saveToCloud();
    // The second request reaches the plug-in, which shows that the timed-out one no longer blocks
    // the gateway.
    EXPECT_EQ(services->saveRequests, 2);
}

TEST_F(CloudTest, ALateAnswerToATimedOutRequestIsNotTakenForTheNextOne) {
    // A first request times out; the plug-in's answer to it arrives while a second request of
    // its kind runs. The second request ends with its own outcome.
    enum Kind { Save, Load };
    struct Case {
        const char* name;
        Kind kind;
        // Delivers the late answer under the first request's number, which is all that marks it as
        // stale.
        std::function<void(FakeGameServices&, int firstRequest)> late;
    };
    // The stale copy is valid and made under this build's key, so nothing but its request number
    // can keep it from being applied.
    const std::string staleCopy = "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + savedTimeText() + "\",\"HERO_LEVEL_KEY\":\"" +
                                  DataEncryptor::getInstance()->encrypt("99", BuildSettings::get("storeCipherKey")) +
                                  "\"}";
    const Case kCases[] = {
        {"a late save answer", Save, [](FakeGameServices& s, int first) { s.answerSave(true, "", first); }},
        {"a late saved game", Load,
         [&](FakeGameServices& s, int first) {
             // The saved game is a local that lasts only for the call, so the receiver cannot keep
             // the pointer.
             SavedGame stale{"CloudDataJsonString", staleCopy};
             s.listener->onLoadGameData(first, &stale, "");
         }},
        {"a late end marker", Load, [](FakeGameServices& s, int first) { s.listener->onLoadGameData(first, nullptr, ""); }},
        {"a late error", Load, [](FakeGameServices& s, int first) { s.listener->onLoadGameData(first, nullptr, "old"); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        listener.loaded.clear();
        listener.saved.clear();
        // Starts a request of the case's kind and returns the number the plug-in was given for it.
        auto start = [&] {
            if (c.kind == Save) data().saveToCloud();
            else data().loadFromCloud(1);
            drain();
            return c.kind == Save ? services->saveRequest : services->loadRequest;
        };
        const int first = start();
        clock->advance(DataManager::kCloudTimeoutSeconds + 1);
        drain();
        // Only one kind of request has run, so the sum over both lists works for either case.
        ASSERT_EQ(listener.saved.size() + listener.loaded.size(), 1u) << "the first request timed out";
        listener.loaded.clear();
        listener.saved.clear();

        data().saveData(HERO_LEVEL_KEY, 150, true);
        data().saveToCloud();  // what the second load will find, made under this build's key
        drain();
        services->answerSave(true);
        drain();
        listener.saved.clear();

        const int second = start();
        // Were the numbers equal, a late answer could not be told from the current one.
        ASSERT_NE(first, second);
        // Three levels now tell the sources apart: 99 is in the stale copy, 150 in the copy the
        // second load should find, and 7 in the store. Reading 7 after the late answer means
        // neither copy was applied.
        data().saveData(HERO_LEVEL_KEY, 7, true);
        c.late(*services, first);
        drain();
        EXPECT_TRUE(listener.saved.empty() && listener.loaded.empty()) << "the late answer ended the second request";
        // The second request must still be running after the late answer.
        EXPECT_NE(data().cloudState, DataManager::CloudIdle);
        EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 7) << "the late copy was applied";

        if (c.kind == Save) {
            // The late answer reported success, so ending the second save with a failure shows
            // whose outcome the listener gets.
            services->answerSave(false, "disk full");
            drain();
            ASSERT_EQ(listener.saved.size(), 1u);
            EXPECT_EQ(listener.saved[0], std::make_pair(false, std::string("disk full")));
        } else {
            services->answerLoad();
            drain();
            ASSERT_EQ(listener.loaded.size(), 1u);
            EXPECT_TRUE(listener.loaded[0].first);
            EXPECT_EQ(data().loadData(HERO_LEVEL_KEY, 1, true), 150);
        }
        EXPECT_EQ(data().cloudState, DataManager::CloudIdle);
    }
}

TEST_F(CloudTest, AClockMovedBackDuringARequestDoesNotPutOffItsTimeOut) {
    data().loadFromCloud(1);
    drain();
    clock->advance(-86400);  // the device's clock is set back a day while the plug-in is silent
    // This drain lets the gateway see the clock behind its start before time moves on. A fixed
    // deadline would still be 86399 seconds away after the next advance: 86400 back, less the one
    // second past the limit.
    drain();
    clock->advance(DataManager::kCloudTimeoutSeconds + 1);
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    EXPECT_FALSE(listener.loaded[0].first);
    EXPECT_EQ(data().cloudState, DataManager::CloudIdle);
}

TEST_F(CloudTest, WithoutThePluginRequestsEndAtOnce) {
    // This releases the fake, so the services pointer must not be used in the rest of the test.
    GameServicesPlugin::install(nullptr);
    data().loadFromCloud(1);
    drain();
    data().saveToCloud();
    drain();
    ASSERT_EQ(listener.loaded.size(), 1u);
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_FALSE(listener.loaded[0].first);
    EXPECT_FALSE(listener.saved[0].first);
    // Both requests ended without the clock being moved, so neither had to wait for a time-out.
    EXPECT_EQ(data().cloudState, DataManager::CloudIdle);
}

TEST(DesktopGameServicesTest, SavedGamesSurviveInTheirFolder) {
    testsupport::TempDir dir;
    struct Listener : GameServicesListener {
        std::vector<std::string> names;
        bool saved = false;
        int ends = 0;
        void onSaveGameData(int, bool ok, const std::string&) override { saved = ok; }
        // A saved game arrives as a pointer; a null one marks the end of the list.
        void onLoadGameData(int, const SavedGame* g, const std::string&) override {
            if (g) names.push_back(g->name + "=" + g->data);
            else ++ends;
        }
    } listener;
    {
        // The inner scope destroys this plug-in before the next one opens the folder, so whatever
        // that one finds was read from disk.
        DesktopGameServices services(dir.path() + "/cloud");
        services.init(&listener);
        const std::string data = "{\"a\":\"b\"}";
        services.saveRawData(1, "CloudDataJsonString", reinterpret_cast<const uint8_t*>(data.data()), data.size());
        // The worker thread sets the result, so it may be read only once the plug-in is idle.
        services.waitIdle();
        EXPECT_TRUE(listener.saved);
        services.saveRawData(2, "../escape", reinterpret_cast<const uint8_t*>(data.data()), data.size());
        services.waitIdle();
        // The flag was true after the first save, so false must come from the answer to this one.
        EXPECT_FALSE(listener.saved);
    }
    DesktopGameServices again(dir.path() + "/cloud");
    again.init(&listener);
    again.loadAllSavedGames(3);
    again.waitIdle();
    EXPECT_EQ(listener.names, (std::vector<std::string>{"CloudDataJsonString={\"a\":\"b\"}"}));
    EXPECT_EQ(listener.ends, 1);
    // With its parent step followed, the refused name would have put a file beside the cloud
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escape.sav"));
}

TEST(DesktopGameServicesTest, RequestsAreAnsweredOneAfterAnotherInTheOrderAsked) {
    testsupport::TempDir dir;
    struct Listener : GameServicesListener {
        std::vector<std::string> events;  // only the worker writes, and waitIdle orders the read
        void onSaveGameData(int request, bool ok, const std::string&) override {
            events.push_back((ok ? "saved#" : "failed#") + std::to_string(request));
        }
        void onLoadGameData(int request, const SavedGame* g, const std::string&) override {
            events.push_back((g ? g->name + "=" + g->data : "end") + "#" + std::to_string(request));
        }
    } listener;
    {
        // Declared after the listener and in an inner scope, so the queued answers still find the
        // listener while the plug-in shuts down.
        DesktopGameServices services(dir.path() + "/cloud");
        services.init(&listener);
        // Many saves of one game in a row: the last one asked for is the one kept, and a load
        // asked for after them sees it. The plug-in goes with requests still queued: they are
        // answered first, each with its own number.
        for (int i = 0; i < 40; ++i) {
            const std::string data = "copy " + std::to_string(i);
            // The text is destroyed at the end of each round while its request may still be
            // queued, so the plug-in has to take its own copy of the bytes before returning.
            services.saveRawData(i + 1, "CloudDataJsonString", reinterpret_cast<const uint8_t*>(data.data()),
                                 data.size());
        }
        services.loadAllSavedGames(41);
    }
    // Forty saves, one saved game and one end marker make 42 events. They can be read without
    // waitIdle because the plug-in is already gone.
    ASSERT_EQ(listener.events.size(), 42u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(listener.events[i], "saved#" + std::to_string(i + 1));
    // Copies are numbered from 0 and requests from 1, so the last save is copy 39 and the load is
    // request 41.
    EXPECT_EQ(listener.events[40], "CloudDataJsonString=copy 39#41");
    EXPECT_EQ(listener.events[41], "end#41");
    // No temporary file may be left beside the finished one, even after forty saves of the same
    // name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/cloud/CloudDataJsonString.sav.tmp"));
}

}  // namespace
