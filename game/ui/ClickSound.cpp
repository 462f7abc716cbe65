/*
 * Plays the shared click sound through the audio manager's sound effects.
 */
#include "ui/ClickSound.h"

#include "platform/AudioManager.h"

void playClickSound() { AudioManager::getInstance()->playSfx(CLICK_SOUND); }
