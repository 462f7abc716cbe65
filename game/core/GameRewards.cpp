// Game: the time spent away and the bonus rewards. Until their rules arrive, the absence
// changes nothing, the video reward is the cached one and no invitation is shown; each call is
// recorded so the lifecycle's order can be followed.
#include "core/CallTrace.h"
#include "core/Game.h"

void Game::actionDuringSleep() { traceCall("Game::actionDuringSleep"); }

TrillionNumber Game::calMovieReward() {
    traceCall("Game::calMovieReward");
    return movieReward;
}

void Game::showSocialMediaPromotion() { traceCall("Game::showSocialMediaPromotion"); }
