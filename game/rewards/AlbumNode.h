// AlbumNode: the album pop-up, opened from the skill bar. Placed by the middle of its left edge,
// it waits off the screen to the left, hidden, and slides in to x = -70 when opened; it is a
// screen and a margin on each side wide. This version shows a plain panel with its close button;
// the pages of pictures and the story replays arrive with the album itself.
#pragma once

#include "engine/scene/Node.h"

class GameScene;
class PlainPanel;

class AlbumNode : public engine::Node {
public:
    static AlbumNode* create(GameScene* scene);
    bool setup(GameScene* scene);
    // Refreshes the pages (the album is opening).
    void updateAlbum();
    void closeBtnCallback();

private:
    GameScene* scene = nullptr;
    PlainPanel* panel = nullptr;
};
