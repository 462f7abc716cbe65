#include "ads/MovieSleepCoin.h"

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"

MovieSleepCoin* MovieSleepCoin::create() { return createAndSetUp<MovieSleepCoin>(); }

bool MovieSleepCoin::setup() {
    if (!PlainPanel::setup("sleepCoin", LocalizedString("SLEEP_COIN_TITLE_TEXT"), [this] { take(); },
                           "bg_popup_mini.png"))
        return false;
    setVisible(false);
    return true;
}

void MovieSleepCoin::show() {
    setTitle(LocalizedString("SLEEP_COIN_TITLE_TEXT") + "\n" + Game::getInstance()->sleepCoin.toUnitString(2));
    AnimationManager::scaleUpWithBackOut(this, 0, 0.25f);
}

void MovieSleepCoin::take() {
    // The coins earned away are paid once: the panel is not offered again for them.
    Game* game = Game::getInstance();
    game->addCoin(game->sleepCoin);
    game->sleepCoin = TrillionNumber();
    DataManager::getInstance()->saveData(CURR_COIN_KEY, game->coin.toNumString(), true);
    setVisible(false);
}
