// A game-services plug-in for tests: keeps saved games in memory, answers only when told to
// (or never), and records what it was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/GameServices.h"

class FakeGameServices final : public GameServicesPlugin {
public:
    void configure(const std::string& text) override { configText = text; }
    void init(GameServicesListener* l) override { listener = l; }
    void signIn() override { signedIn = true; }
    bool isSignedIn() const override { return signedIn; }
    void loadAllSavedGames(int request) override {
        ++loadRequests;
        loadRequest = request;
    }
    void saveRawData(int request, const std::string& name, const uint8_t* bytes, size_t length) override {
        pendingSave = {name, std::string(reinterpret_cast<const char*>(bytes), length)};
        ++saveRequests;
        saveRequest = request;
    }

    // Answers the last save as the real service would (on the caller's thread); `request`
    // answers another one (-1: the last).
    void answerSave(bool success, const std::string& message = "", int request = -1) {
        if (success) games[pendingSave.name] = pendingSave.data;
        listener->onSaveGameData(request < 0 ? saveRequest : request, success, message);
    }
    // Delivers every saved game, then the end (or an error instead), to the last load or `request`.
    void answerLoad(const std::string& error = "", int request = -1) {
        const int number = request < 0 ? loadRequest : request;
        if (!error.empty()) {
            listener->onLoadGameData(number, nullptr, error);
            return;
        }
        for (const auto& [name, data] : games) {
            SavedGame g{name, data};
            listener->onLoadGameData(number, &g, "");
        }
        listener->onLoadGameData(number, nullptr, "");
    }

    GameServicesListener* listener = nullptr;
    std::string configText;
    bool signedIn = false;
    int loadRequests = 0;
    int saveRequests = 0;
    int loadRequest = 0;  // the number of the last load asked for
    int saveRequest = 0;
    SavedGame pendingSave;
    std::map<std::string, std::string> games;
};
