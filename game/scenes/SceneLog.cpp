/*
 * Keeps a list of the scenes entered, each with its name and the director's total time, and turns
 * it into a summary of the game's flow. One list serves the whole program: entering a scene adds
 * to it, and it grows until it is cleared. The summary gives it as JSON text, beside the language,
 * the opening's flag and the story now playing.
 */
#include "scenes/SceneLog.h"

#include <cstdio>

#include "core/Game.h"
#include "engine/base/JsonText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "scenes/StoryScene.h"

namespace {

// Created on first use, and returned by reference so that callers change the list itself.
std::vector<SceneEntry>& entries() {
    static std::vector<SceneEntry> list;
    return list;
}

// The story played over the main scene now, or 0.
int storyPlaying() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // During a transition the scene coming in already counts as the running one.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) running = transition->getIncomingScene();
    auto* main = dynamic_cast<GameScene*>(running);
    if (!main) return 0;
    const StoryScene* story = main->getStoryScene();
    return story && !story->isEnded() ? story->getStoryNumber() : 0;
}

}  // namespace

void noteSceneEntered(const engine::Scene* scene) {
    if (!scene) return;
    entries().push_back({scene->getName(), engine::Director::getInstance()->getTotalTime()});
}

const std::vector<SceneEntry>& enteredScenes() { return entries(); }

void clearEnteredScenes() { entries().clear(); }

engine::SummaryMembers flowSummary() {
    std::string scenes = "[";
    for (const SceneEntry& entry : entries()) {
        char at[32];
        std::snprintf(at, sizeof at, "%.3f", entry.gameSeconds);
        // Longer than the bracket means an entry precedes: none gives [], two get one comma.
        if (scenes.size() > 1) scenes += ",";
        scenes += "{\"name\":" + engine::jsonQuoted(entry.name) + ",\"at\":" + at + "}";
    }
    scenes += "]";
    const Game* game = Game::getInstance();
    return {{"scenes", scenes},
            {"language", std::to_string(LocaleManager::getInstance()->getLanguage())},
            {"openingFinished", game->openingFinished ? "true" : "false"},
            {"story", std::to_string(storyPlaying())}};
}
