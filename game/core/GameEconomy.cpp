// Game: the derived values of the economy. These keep their present values until the
// formulas arrive; each call is recorded so the order of a recompute can be followed.
#include <string>

#include "core/CallTrace.h"
#include "core/Game.h"

void Game::updateArmyValue() { traceCall("Game::updateArmyValue"); }

void Game::updateMaxHero() { traceCall("Game::updateMaxHero"); }

void Game::updateTrainPrice(int train) { traceCall("Game::updateTrainPrice(" + std::to_string(train) + ")"); }

void Game::updateSkillPrice(int skill) { traceCall("Game::updateSkillPrice(" + std::to_string(skill) + ")"); }
