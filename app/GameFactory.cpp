// The application the hosts run: the game's own launch, for every player as the game has it: the
// language choice, the opening and the map first, then the tutorial for a new player.
#include "Host.h"
#include "core/GameApplication.h"

std::unique_ptr<engine::Application> createApplication() { return createGameApplication(); }
