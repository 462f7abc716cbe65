// The application the hosts run: the game's launch with the tower battle as its scene, until
// the game's scene flow takes over.
#include "Host.h"
#include "engine/platform/Application.h"
#include "scenes/BattleTestScene.h"

std::unique_ptr<engine::Application> createApplication() { return createBattleApplication(); }
