// The application the hosts run: the game's own launch. Until the opening story has its scene,
// a new player plays as one who has seen it (in memory only; nothing of it is saved); the
// tutorial leads the new player from the first frame of the main scene.
#include "Host.h"
#include "core/Game.h"
#include "core/GameApplication.h"

namespace {

class PastOpeningApplication : public GameApplication {
public:
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        Game* game = Game::getInstance();
        if (!game->openingFinished) game->openingFinished = true;
        return true;
    }
};

}  // namespace

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<PastOpeningApplication>(); }
