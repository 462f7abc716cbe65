// The constant tables of the game's economy: the bases that the hero's and the party's values grow
// from, the level multipliers, training and support-skill base prices and the floors of each
// tower. Large values are decimal texts, parsed into big numbers once at start-up.
#pragma once

#include "core/GameCounts.h"

// The hero's first levels come from tables; later ones grow from the last of them.
inline constexpr int kHeroBaseLevels = 10;

// The hero's hit points, attack and next-level price for levels 1 to 10 (index level - 1).
inline constexpr int HERO_HP[kHeroBaseLevels] = {6, 12, 16, 25, 35, 43, 55, 60, 66, 74};
inline constexpr int HERO_ATTK[kHeroBaseLevels] = {3, 5, 8, 12, 18, 22, 27, 35, 42, 50};
inline constexpr const char* HERO_PRICE[kHeroBaseLevels] = {"3",  "8",  "14", "20", "28",
                                                            "37", "47", "58", "76", "92"};

// Price of the first level of each of the 14 trainings and the 8 support skills.
inline constexpr const char* TRAIN_BASE_PRICE[TRAIN_COUNT] = {
    "23000",   "300",     "400000",  "50000",      "800000",    "110000",   "130000",
    "150000",  "580000",  "1000000", "2300000",    "4500000",   "1000000000", "100000000"};
inline constexpr const char* SKILL_BASE_PRICE[SKILL_COUNT] = {
    "20000",           "1000000",          "600000000",       "400000000000",
    "15200000000000",  "3100000000000000", "180000000000000", "24800000000000000"};

// A character's growth for its first ten levels (index level - 1) is a multiplier of its own.
inline constexpr float CHAR_HP_MULTIPLIER[kHeroBaseLevels] = {1.0f,  1.3f,  1.28f, 1.22f, 1.19f,
                                                              1.16f, 1.14f, 1.12f, 1.11f, 1.16f};
inline constexpr float CHAR_ATTK_MULTIPLIER[kHeroBaseLevels] = {1.0f,  1.3f,  1.28f, 1.22f, 1.19f,
                                                                1.16f, 1.14f, 1.12f, 1.11f, 1.16f};
inline constexpr float CHAR_PRICE_MULTIPLIER[kHeroBaseLevels] = {1.6f,  1.42f, 1.33f, 1.25f, 1.22f,
                                                                 1.18f, 1.16f, 1.26f, 1.17f, 1.15f};

// The two special characters.
inline constexpr const char* SP_CHAR_HP_BASE[SP_CHAR_COUNT] = {"15", "35"};
inline constexpr const char* SP_CHAR_ATTK_BASE[SP_CHAR_COUNT] = {"20", "48"};
inline constexpr const char* SP_CHAR_PRICE_BASE[SP_CHAR_COUNT] = {"25", "60"};
inline constexpr float SP_CHAR_SPEED_BASE[SP_CHAR_COUNT] = {0.8f, 0.9f};
inline constexpr float SP_CHAR_APPEAR_RATE_BASE[SP_CHAR_COUNT] = {5.0f, 5.5f};

// The 40 party characters (the bosses that join the party), by index.
// Hit points at level 0.
inline constexpr const char* CHAR_HP_BASE[CHAR_COUNT] = {
    "50",
    "250",
    "867",
    "6839",
    "52936",
    "589739",
    "3632855",
    "56141605",
    "457907078",
    "11092275087",
    "106809853947",
    "837039061255",
    "8677366676549",
    "125542481683830",
    "520960277277760",
    "10555601209144400",
    "22537866560776700",
    "563497301485857000",
    "14094947000952150000",
    "507450510705020000000",
    "10741141841135890000000",
    "264730344823779300000000",
    "4579980063967240000000000",
    "225683825476468000000000000",
    "12479617662706900000000000000",
    "627429322902250000000000000000",
    "11274293229022500000000000000000",
    "432742932290225000000000000000000",
    "8274293229022500000000000000000000",
    "125090575383483000000000000000000000",
    "472384509276527000000000000000000000",
    "1743673409189360000000000000000000000",
    "6543434932990920000000000000000000000",
    "22395256593955100000000000000000000000",
    "85755927095154900000000000000000000000",
    "447796345951549000000000000000000000000",
    "2189763459515490000000000000000000000000",
    "10089763459515490000000000000000000000000",
    "102406231408723420000000000000000000000000",
    "255742409274570200000000000000000000000000",
};
// Attack at level 0.
inline constexpr const char* CHAR_ATTK_BASE[CHAR_COUNT] = {
    "79",
    "212",
    "709",
    "4330",
    "35382",
    "253628",
    "2514500",
    "24222357",
    "213823019",
    "2054457020",
    "42558278756",
    "476557190062",
    "4617953014783",
    "70183921077488",
    "656900595405620",
    "12072637877424500",
    "278049524257462000",
    "6022026471714890000",
    "102378583464625000000",
    "4014800518208860000000",
    "179100012502623600000000",
    "7102759905184740000000000",
    "318824710671609000000000000",
    "12640010976755192000000000000",
    "820050219692120000000000000000",
    "23481984089190620000000000000000",
    "92742932290225000000000000000000",
    "2557429322902250000000000000000000",
    "47788644923347100000000000000000000",
    "1201668111740160000000000000000000000",
    "3626340476264410000000000000000000000",
    "12569905963247400000000000000000000000",
    "37570373975830400000000000000000000000",
    "115688790455023000000000000000000000000",
    "458857488815146000000000000000000000000",
    "2294287888151460000000000000000000000000",
    "13765729000000000000000000000000000000000",
    "89477238499999900000000000000000000000000",
    "615603400879999900000000000000000000000000",
    "4924827207039994440000000000000000000000000",
};
// Recruiting price (the price of level 0).
inline constexpr const char* CHAR_PRICE_BASE[CHAR_COUNT] = {
    "100",
    "486",
    "1753",
    "11279",
    "76210",
    "540678",
    "4027683",
    "31503661",
    "261199683",
    "2295567794",
    "21385207392",
    "121175083680",
    "810435001105",
    "6525546184250",
    "22446645232859",
    "205987404818420",
    "1662002897965420",
    "14564258269466200",
    "98835135595412200",
    "815556260056804000",
    "7345191972056360000",
    "56659803501200000000",
    "453906271584424000000",
    "4379755638581600000000",
    "33108588243084900000000",
    "241673220455335000000000",
    "1018932048455736000000000",
    "5334136110699300000000000",
    "23034136110699300000000000",
    "96438569313977700000000000",
    "158133579332981000000000000",
    "268113357933298100000000000",
    "603238614774113000000000000",
    "1300644209317000000000000000",
    "6497450701777660000000000000",
    "30000000000000000000000000000",
    "140496000000000000000000000000",
    "796092484800000000000000000000",
    "5413428896640000000000000000000",
    "43413428896640000000000000000000",
};
// Movement speed.
inline constexpr float CHAR_SPEED_BASE[CHAR_COUNT] = {
    1.0f, 1.5f, 1.25f, 1.2f, 1.0f, 1.6f, 1.15f, 1.1f,
    0.9f, 0.8f, 1.3f, 1.15f, 1.6f, 1.25f, 1.7f, 1.45f,
    1.8f, 1.25f, 1.2f, 1.0f, 1.5f, 1.0f, 1.1f, 1.25f,
    1.3f, 1.2f, 1.5f, 1.1f, 1.2f, 1.0f, 1.3f, 1.55f,
    0.55f, 1.25f, 1.1f, 0.85f, 1.1f, 0.9f, 1.5f, 1.3f,
};
// Seconds between two appearances on the field.
inline constexpr float CHAR_APPEAR_RATE_BASE[CHAR_COUNT] = {
    6.5f, 7.0f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f, 11.0f,
    11.5f, 12.0f, 13.0f, 14.0f, 14.5f, 16.0f, 17.0f, 18.5f,
    20.0f, 21.0f, 22.0f, 24.0f, 25.0f, 27.0f, 28.0f, 32.0f,
    33.5f, 35.0f, 37.0f, 40.0f, 42.5f, 46.0f, 49.0f, 52.0f,
    55.0f, 58.0f, 60.0f, 63.0f, 65.0f, 68.0f, 72.0f, 75.0f,
};

// Support skills: the seconds a fired skill cools down before it can be fired again (skill 3's
// cooldown shortens with its level instead, see Game::calSkillCooldown), and the seconds it
// stays active.
inline constexpr float SKILL_COOLDOWN[SKILL_COUNT] = {600, 900, 1200, 2100, 2400, 3600, 1800, 3600};
inline constexpr float SKILL_ACTIVE_SECONDS[SKILL_COUNT] = {30, 30, 30, 10, 30, 10, 30, 30};
// Skill 3 is bought up to this level.
inline constexpr int SKILL_3_MAX_LEVEL = 51;

// Floors of each of the twelve towers.
inline constexpr int TOTAL_FLOOR[TOWER_COUNT] = {30, 40, 50, 50, 50, 50, 50, 40, 50, 50, 50, 50};

// Coins one monster drops, by difficulty index 1 to 10 (index - 1); above 10 the last value
// grows 12% per index.
inline constexpr int ENEMY_COIN_DROP[10] = {85, 185, 355, 568, 770, 1189, 1435, 1774, 2188, 2520};
