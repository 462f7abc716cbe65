// SplashScene: the first scene of the game. It asks for the notification permission and loads
// the sprite sheets every later screen draws from, sets up the ads and signs in to the game
// services as it enters, and three seconds later goes on to the scene the saved flow leads to.
//
// Sections: making one · where the game goes next · the sheets.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class Game;

class SplashScene : public engine::Scene {
public:
    // How long the splash shows after the ads were set up.
    static constexpr float kTitleDelay = 3.0f;

    // --- Making one ----------------------------------------------------------------------------
    static SplashScene* create();
    bool init() override;
    void onEnter() override;
    void startGame();
    void gotoTitle();

    // --- Where the game goes next --------------------------------------------------------------
    enum class Title { Ending, Map, Main, Opening, LanguageChoice };
    // The saved flow, in order: an opening watched with the climb past the first eight towers
    // and the ending not yet watched leads to the ending (a stop during the ending or the
    // second-part opening plays them again); an opening watched with the map walk pending to the
    // map; an opening watched to the main scene; a language chosen to the opening; the language
    // choice otherwise (the first start).
    static Title titleFor(const Game& game, bool languageChosen);
    // The same for the game as it stands now.
    static Title currentTitle();
    // That scene, entered with its change: the language choice at once, the others through a
    // one-second fade.
    static engine::Scene* titleScene(Title title);

    // --- The sheets ----------------------------------------------------------------------------
    // Loads every sheet the game's scenes draw from, in the splash's order (the battle's
    // backgrounds, the common sheets, the language's two sheets); a sheet already loaded is not
    // read again. The tests load the sheets through this too.
    static void loadSheets();

private:
    bool leaving = false;
};
