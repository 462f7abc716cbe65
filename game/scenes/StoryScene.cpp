#include "scenes/StoryScene.h"

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "engine/scene/Director.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"

StoryScene* StoryScene::create(GameScene* scene, int story) { return createAndSetUp<StoryScene>(scene, story); }

bool StoryScene::setup(GameScene* owner, int number) {
    scene = owner;
    replay = number != -1;
    story = replay ? number : Game::getInstance()->lastBoss;
    if (!PlainPanel::setup("story", "Story " + std::to_string(story), [this] { storyEnd(); }, "bg_popup.png"))
        return false;
    return true;
}

void StoryScene::storyEnd() {
    if (ended) return;
    ended = true;
    if (replay) {
        scene->albumStoryEnd();
        removeFromParentAndCleanup(true);
        return;
    }
    // The boss's story is over: the battle of a new main scene takes over.
    Game* game = Game::getInstance();
    game->watchingStory = false;
    DataManager::getInstance()->saveData(WATCHING_STORY_KEY, false, true);
    engine::Director::getInstance()->replaceScene(GameScene::create());
}
