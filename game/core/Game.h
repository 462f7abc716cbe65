// Game: the one object that holds the player's progress and everything derived from it, and
// the screen metrics every screen lays itself out by.
//
// Sections: counts · screen metrics · the instance · start-up and saving · daily and small
// operations · derived values (economy) · absence and bonus rewards · platform events ·
// fields: progress and tower, levels and prices, timers, currencies and totals, collections
// and achievements, quests and daily systems, run-time state.
//
// Screens and the battle read and change the fields directly; whoever changes a saved value
// saves its key at once (SavedKeys.h, through DataManager); autoSave() writes the values that
// change continuously. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameCounts.h"
#include "core/TrillionNumber.h"
#include "engine/base/Types.h"
#include "platform/PluginKit.h"

class QuestManager;
class SocialShareListener;
namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}


class Game : public GameServicesListener, public StoreReviewListener {
public:
    // --- Screen metrics (design units), set when the instance is built -------------------------
    // Right and top edges of the visible area.
    static engine::Size SCREEN_SIZE;
    // The device frame in pixels.
    static engine::Size SCREEN_GL_SIZE;
    static engine::Vec2 SCREEN_CENTER;
    // The layout base: 640 x 1136 in portrait, 1136 x 640 in landscape.
    static engine::Size SCREEN_BASE_SIZE;
    // The usable area: the safe area, with its long side capped and centred.
    static float SCREEN_SAFE_LEFT, SCREEN_SAFE_RIGHT, SCREEN_SAFE_BOTTOM, SCREEN_SAFE_TOP;
    static float SCREEN_SAFE_WIDTH, SCREEN_SAFE_HEIGHT;

    // --- The instance ----------------------------------------------------------------------------
    static Game* getInstance();
    // Tests: the next getInstance() builds a fresh Game over the services as they stand then
    // (screen, clock, generator, device side).
    static void resetInstance();

    // --- Start-up and saving ---------------------------------------------------------------------
    // Start-up, once per process: plug-ins, device side, log-in record, callbacks, sound
    // catalogue, unit words, then initData(). Later calls do nothing.
    void initInstance();
    // Reads the save, migrates it, recomputes the derived values, runs the daily log-in when
    // the date has advanced and pays the absence. Runs again after a cloud copy replaced the save.
    void initData();
    // Reads every saved field.
    void readData();
    // The one-time migration for players who had finished the first eight towers when the
    // tower list grew to twelve.
    void checkNewUpdate();
    // Writes the values that change continuously.
    void autoSave();

    // --- Daily and small operations --------------------------------------------------------------
    // Today's local date as yyyymmdd (13 April 2024 is 20240413).
    int getDateTxt();
    // The day change: log-in count, log-in date, bonus day, trade offer, quests.
    void dailyLogin();
    // Adds to the coins and to the three coin totals.
    void addCoin(const TrillionNumber& n);
    // Raises item `index` by `count` levels; a first copy also counts as a new kind of item.
    // The level (and the count of kinds) are saved together with `alsoSave` (encrypted values)
    // in one transaction, then achievements and derived values follow. False, with nothing
    // changed, for an index outside the items or a count below 1.
    bool addItemLevel(int index, int count = 1,
                      const std::vector<std::pair<std::string, std::string>>& alsoSave = {});
    // Sets resetRequiredFloor and resetDiamond; true when the round has reached the floor a
    // reset needs (21, then ten floors more for every earlier reset).
    bool canReset();
    // null clears the registration.
    void setSocialShareListener(SocialShareListener* listener);
    SocialShareListener* getSocialShareListener() const { return socialShareListener; }
    // Shows the runs of the label's text marked with "{...}" or "[...]" in `color`, drops the
    // markers, and gives every other letter the label's own colour.
    static void changeLabelColor(engine::Label* label, const engine::Color3B& color);
    static std::string getTxtFontName(bool bold);  // the text font of the language (GameFonts.h)

    // --- Big numbers as digit labels and unit images -----------------------------------------
    // Shows `value` in `count` slots, highest digit first: label j shows one base-10000 digit,
    // unit image j the frame "<prefix>_NN.png" of its unit word. Consecutive positions are
    // covered, so an inner zero digit leaves its slot hidden; label 0 always shows. The shown
    // pieces are placed edge to edge on the labels' baseline: from label 0 rightwards, the
    // anchor (if any) right after the last piece (`alignLeft`), or leftwards ending at the
    // anchor's left edge. Outside Japanese, a gap separates each unit image from its
    // neighbours: 8 design units in the menus' form, 7 in the header's.
    static void setTrillionImg(engine::LabelAtlas* const* labels, engine::Sprite* const* units,
                               const std::string& prefix, int count, const TrillionNumber& value,
                               bool alignLeft, engine::Sprite* anchor);
    static void setTrillionHead(engine::LabelAtlas* const* labels, engine::Sprite* const* units,
                                const std::string& prefix, int count, const TrillionNumber& value,
                                bool alignLeft, engine::Sprite* anchor);

    // --- Derived values (economy) ----------------------------------------------------------------
    // Recomputes every derived value: party values, birth floor, hero limit, training and
    // support-skill prices.
    void updateGameValue();
    void updateArmyValue();
    void updateBirthFloor();
    void updateMaxHero();
    void updateTrainPrice(int train);
    void updateSkillPrice(int skill);
    void updateHeroValue();
    void updateCharValue(int index);
    void updateSpCharValue(int index);
    // Each of these also writes the base, bonus and final fields of the value it computes.
    TrillionNumber calHeroHP(int level);
    TrillionNumber calHeroAttk(int level);
    TrillionNumber calHeroPrice(int level);
    float calHeroSpeed(int level);
    // `index` is 0 ... 39, or 0 ... 1 with `special`; the price of level n is the price of the
    // step to n + 1, so level 0 gives the recruiting price.
    TrillionNumber calCharHP(int index, int level, bool special);
    TrillionNumber calCharAttk(int index, int level, bool special);
    TrillionNumber calCharPrice(int index, int level, bool special);
    float calCharSpeed(int index, int level, bool special);
    float calCharAppearRate(int index, int level, bool special);
    // The boss floor the player is climbing towards in the current tower.
    int getCurTopBoss() const;
    // Marks every achievement whose condition now holds and raises the notice flags.
    void checkHaveNewAchi();
    // True when an unlocked, unrecruited character is affordable.
    bool checkHaveNewChar() const;
    // Support skills (GameSkills.cpp). The cooldown that firing `skill` now starts: its base
    // (skill 3's shortens by 30 s a level), divided by 1 + 0.05 x item 13. The seconds it then
    // stays active: its base, plus the level of item 14 + skill, plus (level - 1) for skill 5.
    float calSkillCooldown(int skill) const;
    float calSkillActiveTime(int skill) const;
    // The payout of the cooldown video: every bought skill can be fired again at once, and the
    // video's half-hour wait starts now.
    void refreshSkillCooldowns();
    // The same at `now`, with the values to store added to `values`, for the video panel's
    // payout to store with its own in one transaction.
    void refreshSkillCooldowns(int64_t now, std::vector<std::pair<std::string, std::string>>& values);

    // --- Absence and bonus rewards ---------------------------------------------------------------
    // Applies the time spent away: timers move on, and the offline coins are computed.
    void actionDuringSleep();
    // The coin reward of a rewarded video, also kept in movieReward.
    TrillionNumber calMovieReward();
    // On return from the background, possibly invites the player to the social-media page.
    void showSocialMediaPromotion();
    // The offline coins waiting to be taken.
    TrillionNumber calSleepCoin() const;
    // The coin reward of a rewarded share; records the share time.
    TrillionNumber calShareReward();
    // True when sharing now would give a bonus: never shared, or three hours since the last.
    bool haveShareBonus() const;
    // The coins one monster drops at a difficulty index (1 and up).
    static TrillionNumber coinsPerMonster(int difficulty);
    // The difficulty index of the offline reward: the top floor, plus the floors of the towers
    // already climbed (less five each).
    int sleepDifficulty() const;
    // Reports a named event to the install-attribution analytics.
    void logAnalyticsEvent(const std::string& name);
    // The shop's video has paid out at `now`: its ten-minute wait starts again from here, on
    // the shop's own clock (the payout saves "LAST_SHOP_MOVIE_ADS_TIME_KEY" with its values).
    void stampShopVideo(int64_t now);

    // --- Game services (absent in the China release: these then do nothing) ----------------------
    // Sets up the ad networks, once per process (the splash scene asks).
    void initAds();
    void signInGameCenter();
    bool isSignedInGameCenter() const;
    // Asks the plug-in for every saved game of the player; the answers go to DataManager.
    void loadFromCloud();
    // The plug-in's answers, on its own thread: relayed to DataManager on the main thread.
    void onSaveGameData(int request, bool success, const std::string& message) override;
    void onLoadGameData(int request, const SavedGame* game, const std::string& error) override;
    // Opens the game's page in the app store.
    void review();

    // --- Platform events (installed as the device side's callbacks) ------------------------------
    static void onCommonCallback(const std::string& tag, const std::string& value);
    static void onPermissionUpdated(int requestCode, bool granted);
    static void onDownloadStateChanged(int state);
    static void onDownloadProgressUpdated(long long overallTotal, long long overallProgress,
                                          long long timeRemaining, float fraction);

    // --- Progress and tower ----------------------------------------------------------------------
    int curTower = 0;
    int lastTower = -1;  // -1 before any tower is finished
    int birthFloor = 0;
    int curTopFloor = 0;
    int allRdTopFloor = 0;
    int lastBoss = 0;
    bool gameClear = false;
    bool gameFinished = false;
    bool gameResetting = false;
    int resetCount = 0;
    int resetRequiredFloor = 0;
    int resetDiamond = 0;
    bool openingFinished = false;
    bool tutorFinished = false;
    bool endingWatched = false;
    bool watchingStory = false;
    bool selectingScene = false;
    int tutorIndex = 0;
    bool firstClearStage[STAGE_COUNT] = {};
    bool check0413Update = false;

    // --- Levels and their prices -----------------------------------------------------------------
    int heroLevel = 0;
    int trainLevel[TRAIN_COUNT] = {};
    int skillLevel[SKILL_COUNT] = {};
    int itemLevel[ITEM_COUNT] = {};
    int charLevel[CHAR_COUNT] = {};
    bool charUnlocked[CHAR_COUNT] = {};
    int spCharLevel[SP_CHAR_COUNT] = {};
    bool spCharUnlocked[SP_CHAR_COUNT] = {};
    TrillionNumber trainPrice[TRAIN_COUNT];
    TrillionNumber skillPrice[SKILL_COUNT];
    // Hero: base (first level), bonus (final minus base) and final values; next-level price.
    TrillionNumber heroHPBase, heroHPBonus, heroHP;
    TrillionNumber heroAttkBase, heroAttkBonus, heroAttk;
    float heroSpeedBase = 0, heroSpeedBonus = 0, heroSpeed = 0;
    TrillionNumber heroPrice;
    // Party characters and special characters, the same parts each; price of the next level;
    // appearance interval in seconds.
    TrillionNumber charHPBase[CHAR_COUNT], charHPBonus[CHAR_COUNT], charHP[CHAR_COUNT];
    TrillionNumber charAttkBase[CHAR_COUNT], charAttkBonus[CHAR_COUNT], charAttk[CHAR_COUNT];
    float charSpeedBase[CHAR_COUNT] = {}, charSpeedBonus[CHAR_COUNT] = {}, charSpeed[CHAR_COUNT] = {};
    TrillionNumber charPrice[CHAR_COUNT];
    float charAppearRate[CHAR_COUNT] = {};
    TrillionNumber spCharHPBase[SP_CHAR_COUNT], spCharHPBonus[SP_CHAR_COUNT], spCharHP[SP_CHAR_COUNT];
    TrillionNumber spCharAttkBase[SP_CHAR_COUNT], spCharAttkBonus[SP_CHAR_COUNT],
        spCharAttk[SP_CHAR_COUNT];
    float spCharSpeedBase[SP_CHAR_COUNT] = {}, spCharSpeedBonus[SP_CHAR_COUNT] = {},
          spCharSpeed[SP_CHAR_COUNT] = {};
    TrillionNumber spCharPrice[SP_CHAR_COUNT];
    float spCharAppearRate[SP_CHAR_COUNT] = {};
    int maxHero = 5;

    // --- Timers (seconds) ------------------------------------------------------------------------
    float skillCooldown[SKILL_COUNT] = {};
    float skillActive[SKILL_COUNT] = {};
    int64_t lastSaveTime = 0;  // the start of an absence
    int64_t lastMovieAdsTime = 0;
    int64_t lastShopMovieAdsTime = 0;
    int64_t lastRefreshTime = 0;
    int64_t readTime = 0;
    double secondsSinceRead = 0;  // a float would stop counting after six days in the foreground
    int64_t curRdPlayTime = 0;
    int64_t allRdPlayTime = 0;
    int64_t towerPlayTime = 0;

    // --- Currencies and totals -------------------------------------------------------------------
    TrillionNumber coin;
    TrillionNumber curRdTotalCoin, allRdTotalCoin, towerTotalCoin;
    int diamond = 0;
    int skipTicket = 0;
    TrillionNumber sleepCoin, movieReward, shareReward;
    // The coins each absence of this process earned (the headless run's summary, "awayRewards").
    std::vector<TrillionNumber> awayRewards;

    // --- Collections, gacha and achievements -----------------------------------------------------
    bool albumUnlocked[ALBUM_COUNT] = {};
    int unlockedAlbumCount = 0;
    bool albumNoti = false;
    int gachaCount = 0;
    int itemUnlockedCount = 0;
    bool gachaStory = false;
    bool firstGacha = false;
    bool achiUnlocked[ACHI_COUNT] = {};
    bool achiRewardGot[ACHI_COUNT] = {};
    int achiVideoCount = 0;
    int achiLoginCount = 0;
    int achiHeroCount = 0;
    int achiEnemyCount = 0;
    int achiCloudSaveCount = 0;

    // --- Quests and daily systems ----------------------------------------------------------------
    bool questHasReseted = false;
    int64_t questKillMonsterCount = 0;
    int64_t questTapHeroCount = 0;
    int64_t questKillChestMonsterCount = 0;
    int questLoginBonusCount = 0;
    int questUseSummonCount = 0;
    int questShowVideoCount = 0;
    int questGetItemCount = 0;
    int questReceiveVillagersGiftCount = 0;
    int questMaxHeroOnScreenCount = 0;
    TrillionNumber questMaxVideoCoin;
    int loginBonusDayCount = 0;
    bool loginBonusReceived = false;
    bool tradeCoinTraded = false;
    int loginDate = 0;
    bool firstTimeMovieBtn = false;
    bool reviewPopup = false;
    bool rated = false;

    // --- Run-time state (not saved) --------------------------------------------------------------
    std::unique_ptr<QuestManager> questManager;
    bool initialised = false;
    float tabletScale = 1.0f;
    SocialShareListener* socialShareListener = nullptr;  // borrowed
    // This run's record, for the headless run's summary: when the tutorial ended (game seconds,
    // -1 not in this run) and how many clear panels were closed.
    double tutorFinishedAt = -1;
    int clearsThisRun = 0;
    // Transient flags of the scenes; initInstance clears them.
    bool videoPlaying = false;        // a rewarded video plays (battle sound muted)
    bool battleStarted = false;
    bool bossFocus = false;           // the view is held on the boss page
    bool videoButtonPressed = false;  // the main-screen video button was tapped
    bool crossPromotionShown = false;
    bool gachaBusy = false;
    bool newItemFound = false;        // a new item waits to be shown
    int newItemIndex = 0;
    bool newAchiNotice = false;
    bool newAchiBadge = false;
    int blueChestFloor = 0;           // floor of the current blue treasure, -1 none
    // One-time notices the next main scene shows: the last boss of all has fallen (the end of
    // story 40), and the four new towers have opened (the end of the second-part opening).
    bool endingNoticePending = false;
    bool newTowersNoticePending = false;
    bool adsInitialised = false;

    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

private:
    Game();
    void computeScreenMetrics();
    void clearTransientFlags();
    void readTimes(int64_t now);
    void readSingleValues();
    void readQuestCounters();
    void readArrays();
    void repairSpecialCharacters();
    void saveContinuousValues();
};
