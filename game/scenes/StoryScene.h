// StoryScene: a story played over the main scene: the next boss's story (number -1, read from
// the saved boss count) or an album replay. This version shows a plain panel naming the story;
// closing it ends the story. The skits, their speakers and what a story's end changes arrive
// with the story player.
#pragma once

#include "ui/PlainPanel.h"

class GameScene;

class StoryScene : public PlainPanel {
public:
    static StoryScene* create(GameScene* scene, int story);
    bool setup(GameScene* scene, int story);
    int getStoryNumber() const { return story; }
    bool isReplay() const { return replay; }
    void storyEnd();

private:
    GameScene* scene = nullptr;
    int story = 0;
    bool replay = false;
    bool ended = false;
};
