// A game-services plug-in for tests: keeps saved games in memory, answers only when told to
// (or never), and records what it was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/GameServices.h"

class FakeGameServices final : public GameServicesPlugin {
public:
    void init(GameServicesListener* l) override { listener = l; }
    void signIn() override { signedIn = true; }
    bool isSignedIn() const override { return signedIn; }
    void loadAllSavedGames() override { ++loadRequests; }
    void saveRawData(const std::string& name, const uint8_t* bytes, size_t length) override {
        pendingSave = {name, std::string(reinterpret_cast<const char*>(bytes), length)};
        ++saveRequests;
    }

    // Answers the last save as the real service would (on the caller's thread).
    void answerSave(bool success, const std::string& message = "") {
        if (success) games[pendingSave.name] = pendingSave.data;
        listener->onSaveGameData(success, message);
    }
    // Delivers every saved game, then the end (or an error instead).
    void answerLoad(const std::string& error = "") {
        if (!error.empty()) {
            listener->onLoadGameData(nullptr, error);
            return;
        }
        for (const auto& [name, data] : games) {
            SavedGame g{name, data};
            listener->onLoadGameData(&g, "");
        }
        listener->onLoadGameData(nullptr, "");
    }

    GameServicesListener* listener = nullptr;
    bool signedIn = false;
    int loadRequests = 0;
    int saveRequests = 0;
    SavedGame pendingSave;
    std::map<std::string, std::string> games;
};
