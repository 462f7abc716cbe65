// The battle's constant tables: the party's reach, effect placement, frame counts and attack
// rhythm per kind, the special characters' counterparts, attack sounds, and the monsters' base
// hit points, attack and coin reward for the first ten levels.
//
// Sections: party characters · special characters · the hero · attack sounds · monsters.
#pragma once

#include "core/EconomyTables.h"

// --- Party characters (index = kind) ------------------------------------------------------------
inline constexpr float CHAR_ATTK_RANGE[CHAR_COUNT] = {
    170, 200, 110, 130, 80,  150, 70,  80,  140, 120, 120, 40,  70,  80,  160, 260, 220, 160, 190, 300,
    260, 200, 70,  230, 60,  160, 50,  100, 50,  160, 320, 150, 280, 110, 115, 150, 260, 200, 120, 130};
// The array bound is CHAR_COUNT, so an extra entry fails to compile, but a missing one passes
// quietly and leaves the last kinds at zero. Count the entries after an edit here or in the tables
// below.
inline constexpr float CHAR_ATTK_EFFECT_OFFSET_X[CHAR_COUNT] = {
    0,    20,  -140, -90, -125, -70,  -120, -110, -120, -110, -110, -130, -180, -190,
    -100, -50, -220, -60, 30,   100,  60,   30,   -80,  50,   -70,  -80,  -125, -70,
    -30,  -80, 90,   -130, 90,  -70,  -20,  -60,  30,   0,    -140, 10};
inline constexpr float CHAR_ATTK_EFFECT_OFFSET_Y[CHAR_COUNT] = {
    -10, -20, 0,  0,  0,  -5, 10, 0,  0,  0,   10, 0,   10, 30,  40, 0,  20, 20, 0,  -20,
    30,  20,  20, 0,  0,  0,  5,  20, -10, 10, 10, -20, -10, -10, 35, 0, 35, 20, 40, 0};
// Pairs with CHAR_EFFECT_FRAME_TIME at the same index: for kind 0, 3 frames at 0.07 s make an
// effect of 0.21 s.
inline constexpr int TOTAL_CHAR_ATTK_EFFECT_FRAME[CHAR_COUNT] = {
    3, 3, 5, 4, 3, 8, 3, 5, 5, 4, 5, 7, 5, 2, 3, 3, 5, 3, 8, 4,
    2, 2, 2, 3, 3, 4, 7, 6, 6, 4, 5, 5, 6, 6, 2, 6, 7, 6, 6, 10};
// Pairs with CHAR_ATTK_FRAME_TIME at the same index. The lengths differ widely: kind 0 swings for
// 3 * 0.2 = 0.6 s, kind 20 for 13 * 0.1 = 1.3 s and kind 33 for 11 * 0.2 = 2.2 s.
inline constexpr int CHAR_ATTK_FRAME[CHAR_COUNT] = {
    3, 3, 2, 3, 3, 3, 3, 3, 3, 4, 3, 3, 4, 8, 6, 6, 3, 2, 4, 4,
    13, 4, 5, 6, 4, 3, 6, 6, 3, 4, 3, 3, 7, 11, 5, 3, 3, 3, 5, 5};
// Seconds before the effect starts. Battlefield::process waits attkDelay plus half of
// getAttkDuration before it calls battle, so a change here moves the moment the damage lands and
// not just the picture. Kind 16 has no wait at all.
inline constexpr float CHAR_ATTK_DELAY[CHAR_COUNT] = {
    0.4f, 0.2f, 0.2f, 0.4f, 0.4f, 0.2f, 0.4f, 0.2f, 0.2f, 0.2f, 0.4f, 0.2f, 0.6f, 1.0f,
    1.0f, 0.4f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.3f, 0.4f, 0.6f, 0.3f, 0.4f, 0.225f, 0.45f,
    0.4f, 0.1f, 0.2f, 0.2f, 0.4f, 1.0f, 0.8f, 0.4f, 0.3f, 0.2f, 0.36f, 0.2f};
inline constexpr float CHAR_ATTK_FRAME_TIME[CHAR_COUNT] = {
    0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f,  0.2f,
    0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.15f, 0.2f, 0.15f, 0.15f,
    0.2f, 0.1f, 0.2f, 0.1f, 0.2f, 0.2f, 0.2f, 0.2f, 0.15f, 0.15f, 0.12f, 0.15f};
// Seconds per effect frame, independent of the body's frame time, so the two animations of one
// attack may run at different speeds and end at different moments.
inline constexpr float CHAR_EFFECT_FRAME_TIME[CHAR_COUNT] = {
    0.07f, 0.07f, 0.1f, 0.1f, 0.07f, 0.07f, 0.07f, 0.07f, 0.08f, 0.07f, 0.1f,  0.07f, 0.07f, 0.07f,
    0.07f, 0.07f, 0.06f, 0.07f, 0.1f, 0.07f, 0.07f, 0.1f,  0.1f,  0.07f, 0.08f, 0.09f, 0.1f,  0.1f,
    0.07f, 0.1f,  0.07f, 0.1f, 0.2f, 0.2f,  0.1f,  0.15f, 0.1f,  0.07f, 0.12f, 0.07f};
// The random vertical offset of a kind: rand() mod n (n = 0 means no offset) minus m; kinds whose
// effect follows the offset back so that it stays level with the monster are compensated.
struct CharOffsetY {
    // The remainder runs from 0 to n - 1, so with minus the offset spans -minus to n - 1 - minus:
    // {40, 20} gives -20 to 19. Zero has to be tested before the division, because an integer
    // remainder by zero is undefined.
    int modulus;
    // Need not be half of the modulus. {5, 20} stays between -20 and -16, and {25, 0} stays
    // between 0 and 24.
    int minus;
    bool compensated;
};
// Five kinds to a row, so the first entry of the fourth row is kind 15. Kinds 15, 16 and 20 have
// no offset, and kinds 29, 31 and 37 are never shifted below zero.
inline constexpr CharOffsetY CHAR_POS_OFFSET_Y[CHAR_COUNT] = {
    {40, 20, false}, {60, 30, true},  {50, 25, false}, {60, 30, true},  {30, 15, true},
    {80, 40, true},  {20, 10, false}, {60, 30, true},  {20, 10, false}, {40, 20, false},
    {70, 35, true},  {30, 15, true},  {10, 5, false},  {20, 10, false}, {30, 10, false},
    {0, 0, false},   {0, 0, false},   {60, 30, true},  {70, 35, true},  {70, 35, true},
    {0, 0, false},   {70, 35, true},  {30, 15, true},  {30, 15, false}, {40, 20, true},
    {20, 10, false}, {40, 30, false}, {40, 10, false}, {40, 10, false}, {25, 0, false},
    {80, 40, true},  {25, 0, false},  {60, 30, true},  {40, 20, false}, {25, 15, false},
    {5, 20, false},  {60, 30, true},  {30, 0, true},   {25, 15, false}, {30, 15, true}};

// --- Special characters (index = kind) ----------------------------------------------------------
inline constexpr float SP_CHAR_ATTK_RANGE[SP_CHAR_COUNT] = {80, 160};
inline constexpr float SP_CHAR_ATTK_EFFECT_OFFSET_X[SP_CHAR_COUNT] = {-180, -120};
inline constexpr float SP_CHAR_ATTK_EFFECT_OFFSET_Y[SP_CHAR_COUNT] = {20, 20};
// With SP_CHAR_EFFECT_FRAME_TIME this makes effects of 8 * 0.08 = 0.64 s and 6 * 0.05 = 0.3 s.
inline constexpr int TOTAL_SP_CHAR_ATTK_EFFECT_FRAME[SP_CHAR_COUNT] = {8, 6};
inline constexpr int SP_CHAR_ATTK_FRAME[SP_CHAR_COUNT] = {4, 4};
// SpChar does not override getAttkDuration, so its blow is timed by this delay plus half of the
// value Army returns.
inline constexpr float SP_CHAR_ATTK_DELAY[SP_CHAR_COUNT] = {0.3f, 0.3f};
inline constexpr float SP_CHAR_ATTK_FRAME_TIME[SP_CHAR_COUNT] = {0.15f, 0.15f};
inline constexpr float SP_CHAR_EFFECT_FRAME_TIME[SP_CHAR_COUNT] = {0.08f, 0.05f};
// Kind 0 lands between -15 and 14, kind 1 between -10 and 9, and neither effect is compensated.
inline constexpr CharOffsetY SP_CHAR_POS_OFFSET_Y[SP_CHAR_COUNT] = {{30, 15, false}, {20, 10, false}};

// --- The hero -----------------------------------------------------------------------------------
inline constexpr float HERO_ATTK_RANGE = 30;
inline constexpr int HERO_ATTK_FRAME = 2;
inline constexpr float HERO_ATTK_DELAY = 0.2f;
inline constexpr float HERO_ATTK_FRAME_TIME = 0.2f;
inline constexpr float HERO_EFFECT_FRAME_TIME = 0.07f;
// Five frames at 0.07 s make 0.35 s, the literal that Hero::getAttkDuration returns. That number
// is not computed from these constants, so a change to either one has to be carried over by hand.
inline constexpr int HERO_ATTK_EFFECT_FRAME = 5;

// --- Attack sounds ------------------------------------------------------------------------------
inline constexpr const char* CHARA_ATK_SFX[CHAR_COUNT] = {
    "sounds/SFX/chara/NSE-S321-0123.mp3", "sounds/SFX/chara/NSE-S421-096.mp3",
    "sounds/SFX/chara/NSE-S081-0809.mp3", "sounds/SFX/chara/NSE-S172-43.mp3",
    "sounds/SFX/chara/NSE-S321-0901.mp3", "sounds/SFX/chara/NSE-S411-218.mp3",
    "sounds/SFX/chara/NSE-S121-0210.mp3", "sounds/SFX/chara/NSE-S321-0607.mp3",
    "sounds/SFX/chara/MN-S052-5701.mp3",  "sounds/SFX/chara/NSE-S441-060.mp3",
    "sounds/SFX/chara/NSE-S391-036.mp3",  "sounds/SFX/chara/NSE-S302-33.mp3",
    "sounds/SFX/chara/NSE-S121-0718.mp3", "sounds/SFX/chara/NSE-S101-0539.mp3",
    "sounds/SFX/chara/NSE-S331-068.mp3",  "sounds/SFX/chara/NSE-S421-058.mp3",
    "sounds/SFX/chara/NSE-S421-069.mp3",  "sounds/SFX/chara/NSE-S161-36.mp3",
    "sounds/SFX/chara/NSE-S081-0809.mp3", "sounds/SFX/chara/NSE-S302-99.mp3",
    "sounds/SFX/chara/MN-S052-5701.mp3",  "sounds/SFX/chara/NSE-S421-088.mp3",
    "sounds/SFX/chara/NSE-S421-058.mp3",  "sounds/SFX/chara/NSE-S071-0102.mp3",
    "sounds/SFX/chara/NSE-S171-15.mp3",   "sounds/SFX/chara/NSC-SC-6087.mp3",
    "sounds/SFX/chara/NSC-SC-0846.mp3",   "sounds/SFX/chara/NSE-S421-085.mp3",
    "sounds/SFX/chara/NSE-S331-068.mp3",  "sounds/SFX/chara/NSE-S421-069.mp3",
    "sounds/SFX/chara/NSC-SC-9636.mp3",   "sounds/SFX/chara/NSE-S421-058.mp3",
    "sounds/SFX/chara/NSE-S071-0240.mp3", "sounds/SFX/chara/NSC-SC-6086.mp3",
    "sounds/SFX/chara/MN-S052-6400.mp3",  "sounds/SFX/chara/NSE-S292-23.mp3",
    "sounds/SFX/chara/NSE-S081-1605.mp3", "sounds/SFX/chara/NSE-S282-17.mp3",
    "sounds/SFX/chara/S101-0505.mp3",     "sounds/SFX/chara/NSE-S371-019.mp3"};
inline constexpr const char* SP_CHARA_ATK_SFX[SP_CHAR_COUNT] = {"sounds/SFX/chara/NSE-661-073.mp3",
                                                               "sounds/SFX/chara/NSE-S101-0108.mp3"};
inline constexpr const char HERO_ATK_SFX[] = "sounds/SFX/chara/NSE-S121-0649.mp3";
inline constexpr const char HERO_BIRTH_SFX[] = "sounds/SFX/NSE-S321-0607.mp3";
inline constexpr const char KILL_SFX[] = "sounds/SFX/NSE-S321-1013.mp3";
// Played on top of KILL_SFX when a waiting boss is tapped, because the tap goes through payKill
// first.
inline constexpr const char BOSS_TAP_SFX[] = "sounds/SFX/SUB-MIX1-649.mp3";

// --- Monsters (index = level - 1) ---------------------------------------------------------------
inline constexpr int ENEMY_BASE_LEVELS = 10;
// Level 1 reads 4 and level 10 reads 1750. The table ends there, so a higher level must not be
// used as an index into it or into ENEMY_ATTK.
inline constexpr int ENEMY_HP[ENEMY_BASE_LEVELS] = {4, 12, 46, 106, 246, 300, 440, 550, 750, 1750};
inline constexpr int ENEMY_ATTK[ENEMY_BASE_LEVELS] = {2, 3, 8, 28, 86, 110, 130, 159, 197, 480};
// ENEMY_COIN_DROP lives with the economy's tables (the offline reward reads it too).
