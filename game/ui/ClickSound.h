// The one button sound every panel, menu and bar of the game plays.
#pragma once

inline constexpr char CLICK_SOUND[] = "sounds/SFX/NSE-S321-0607.mp3";

void playClickSound();
