// The application the hosts run: the game's own launch. Until the tutorial has its steps, a new
// player plays as one who has finished it (in memory only; nothing of it is saved), so that the
// main scene takes taps from its first frame; the two special characters, whom the tutorial's
// stories bring, are unlocked the same way, so the party can be recruited. The language choice,
// the opening and the map come first as for every new player.
#include "Host.h"
#include "core/Game.h"
#include "core/GameApplication.h"

namespace {

class PastTutorialApplication : public GameApplication {
public:
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        Game* game = Game::getInstance();
        if (!game->tutorFinished) {
            game->tutorFinished = true;
            for (bool& unlocked : game->spCharUnlocked) unlocked = true;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<engine::Application> createApplication() { return std::make_unique<PastTutorialApplication>(); }
