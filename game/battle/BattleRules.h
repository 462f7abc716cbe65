// Small rules shared by the battle's classes: the floors of the current tower, the payment of a
// monster's coins, and sound effects.
#pragma once

#include <string>

#include "core/TrillionNumber.h"

class Game;

// The floors of the current tower; a tower index outside 0..11 (a damaged save) reads as the
// nearest tower, so no table is read out of range.
int towerFloorCount(const Game& game);
// The tower index brought into 0..11.
int towerIndex(const Game& game);
// The sum of the floors of every tower before `tower`.
int floorsBeforeTower(int tower);
// A monster's coins go to the coins, the tower total and the round total.
void payMonsterCoins(Game& game, const TrillionNumber& coins);
void playSfx(const Game& game, const std::string& file);
// The regular text font of the display language.
std::string battleTextFont(const Game& game);

// Critical blows, as the battle deals them and the training menu shows them: the chance (a
// fraction) at a level of training 6 (0 untrained, then 0.05 + 0.03 per further level), and the
// damage factor at a level of training 7 (1 untrained, then 1.5 + 0.05 per further level).
// Single precision, as the battle has always computed them.
float criticalChance(int trainingLevel);
float criticalDamage(int trainingLevel);
