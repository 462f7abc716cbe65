// Every word where a reader of each language looks for it. Story lines, laid out in their
// bubble at their size, and the tutorial's notices in their box, in all four languages; and the
// panels whose words had run out of their room (the achievements, the trade and its result, the
// settings and the language choice, the log-in bonus, the video and welcome-back panels and
// their results, the review, the reset, the clear panel with every boss's title and name): each
// text stays inside its panel, clear of every button, at no less than 16 points when its box may
// shrink it, and an amount's coin sign shows as the coin. Each failure is named.
//
// The screens are captured for people to look at, kept in the build tree under
// screenshots/words/, in each language on a phone's and a tablet's frame, with three story
// bubbles that hold long lines on the phone's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MovieNode.h"
#include "ads/MovieSleepCoin.h"
#include "core/CoinMark.h"
#include "core/GameCounts.h"
#include "core/TextFormat.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "platform/LocaleManager.h"
#include "rewards/Achievement.h"
#include "rewards/ConfigNode.h"
#include "rewards/LoginBonusNode.h"
#include "rewards/TradeNode.h"
#include "scenes/SkitLayer.h"
#include "scenes/StoryScene.h"
#include "scenes/StoryTables.h"
#include "support/MainSceneFixture.h"
#include "ui/ClearNode.h"
#include "ui/ResetNode.h"
#include "ui/SmartText.h"
#include "ui/TutorialNode.h"

namespace {

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr float kSmallestSize = 16;  // what a shrunk text may come down to
constexpr int kBubbleLines = 3;

struct Language {
    const char* code;
    const char* language;
    const char* country;
    int value;
};
constexpr Language kLanguages[] = {{"en", "en", "US", LANGUAGE_ENGLISH},
                                   {"ja", "ja", "JP", LANGUAGE_JAPANESE},
                                   {"zh", "zh", "TW", LANGUAGE_TRADITIONAL_CHINESE},
                                   {"sh", "zh", "CN", LANGUAGE_SIMPLIFIED_CHINESE}};

// --- Where things stand on the screen ------------------------------------------------------------

Rect worldRect(const Node* node, const Rect& local) {
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    const Vec2 corners[4] = {t.apply({local.getMinX(), local.getMinY()}), t.apply({local.getMaxX(), local.getMinY()}),
                             t.apply({local.getMinX(), local.getMaxY()}), t.apply({local.getMaxX(), local.getMaxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
Rect worldRect(const Node* node) {
    const engine::Size size = node->getContentSize();
    return worldRect(node, Rect(0, 0, size.width, size.height));
}

bool overlaps(const Rect& a, const Rect& b, float tolerance = 1) {
    return a.getMinX() + tolerance < b.getMaxX() && b.getMinX() + tolerance < a.getMaxX() &&
           a.getMinY() + tolerance < b.getMaxY() && b.getMinY() + tolerance < a.getMaxY();
}
bool inside(const Rect& inner, const Rect& outer, float tolerance = 2) {
    return inner.getMinX() >= outer.getMinX() - tolerance && inner.getMaxX() <= outer.getMaxX() + tolerance &&
           inner.getMinY() >= outer.getMinY() - tolerance && inner.getMaxY() <= outer.getMaxY() + tolerance;
}

bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    return true;
}

template <class Visit>
void forEachBelow(Node* root, Visit visit) {
    for (Node* child : root->getChildren()) {
        visit(child);
        forEachBelow(child, visit);
    }
}

bool onAButton(const Node* node, const Node* root) {
    for (const Node* n = node->getParent(); n && n != root; n = n->getParent())
        if (dynamic_cast<const engine::Button*>(n)) return true;
    return false;
}

// The scroll view a node scrolls in, or null.
const engine::ScrollView* scrolledIn(const Node* node, const Node* root) {
    for (const Node* n = node->getParent(); n && n != root; n = n->getParent())
        if (auto* view = dynamic_cast<const engine::ScrollView*>(n)) return view;
    return nullptr;
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// What is wrong with the words of a panel: `root` holds it, and its background is the largest
// picture under it that is smaller than the screen.
std::vector<std::string> panelProblems(Node* root, const std::string& panel) {
    std::vector<std::string> problems;
    const Rect screen(0, 0, Game::SCREEN_SIZE.width, Game::SCREEN_SIZE.height);
    Rect background;
    std::vector<Rect> buttons;
    std::vector<Label*> labels;
    forEachBelow(root, [&](Node* node) {
        if (!shown(node)) return;
        const Rect r = worldRect(node);
        if (dynamic_cast<engine::Button*>(node)) {
            // Full-screen touch blockers are not buttons a text could run under.
            if (r.size.width < 0.9f * screen.size.width || r.size.height < 0.9f * screen.size.height) buttons.push_back(r);
        } else if (auto* label = dynamic_cast<Label*>(node)) {
            if (!label->getString().empty() && !onAButton(label, root)) labels.push_back(label);
        } else if (dynamic_cast<engine::Sprite*>(node) && !onAButton(node, root) &&
                   r.size.width < 0.95f * screen.size.width && r.size.height < 0.95f * screen.size.height &&
                   r.size.width * r.size.height > background.size.width * background.size.height) {
            background = r;
        }
    });
    if (background.size.width <= 0) problems.push_back(panel + ": no background found");
    for (Label* label : labels) {
        const std::string name = panel + " \"" + oneLine(label->getString()) + "\"";
        const Rect text = worldRect(label, label->getTextBounds());
        // A list cuts off the rows it scrolls out of view; the rows in view keep to its width.
        Rect room = background;
        if (const engine::ScrollView* view = scrolledIn(label, root)) {
            const Rect shownPart = worldRect(view);
            if (text.getMinY() < shownPart.getMinY() || text.getMaxY() > shownPart.getMaxY()) continue;
            room = shownPart;
        }
        if (!inside(text, room)) problems.push_back(name + " runs out of the panel");
        for (const Rect& button : buttons)
            if (overlaps(text, button)) problems.push_back(name + " runs under a button");
        if (label->hasForcedBreak()) problems.push_back(name + " breaks inside a word");
        // Shrunk by its box, or scaled down to keep within the panel by itself or its rich text.
        float own = std::min(std::fabs(label->getScaleX()), std::fabs(label->getScaleY()));
        if (auto* rich = dynamic_cast<const SmartText*>(label->getParent()))
            own *= std::min(std::fabs(rich->getScaleX()), std::fabs(rich->getScaleY()));
        const float drawn = label->getRenderingFontSize() * own;
        if (drawn < std::min(kSmallestSize, label->getFontSize()) - 0.01f)
            problems.push_back(name + " shrinks to " + std::to_string(static_cast<int>(drawn)) + " points");
        // No player reads the coins' sign: every one is hidden under the coin.
        const std::string& s = label->getString();
        int coins = 0;
        for (const engine::Sprite* coin : label->getCharacterPictures())
            if (coin->isVisible()) ++coins;
        int signs = 0;
        for (size_t at = s.find(CoinMark::kSign); at != std::string::npos; at = s.find(CoinMark::kSign, at + 1)) ++signs;
        if (coins != signs) problems.push_back(name + " shows the coins' sign as a character");
    }
    return problems;
}

// --- Story lines in their bubbles, tutorial notices in their box ---------------------------------

class TextBoxes : public MainSceneTest {};

TEST_F(TextBoxes, EveryStoryLineOfEveryLanguageFitsItsBubbleAtItsSize) {
    saveFinishedPlayer();
    launch();
    struct Lines {
        const char* key;
        bool nested;
    };
    constexpr Lines kSpoken[] = {{"ENDING_STORY_TEXT", true},   {"OPENING_STORY_TEXT", false},
                                 {"NEW_OP_STORY_TEXT", false},  {"FINAL_ED_STORY_TEXT", false},
                                 {"GACHA_FIRST_STORY", false}};
    std::vector<std::string> problems;
    int checked = 0;
    for (const Language& language : kLanguages) {
        auto* locale = LocaleManager::getInstance();
        ASSERT_TRUE(locale->setLanguage(language.value) || locale->getLanguage() == language.value);
        auto* bubble = engine::Sprite::createWithSpriteFrameName("skit/talk.png");
        ASSERT_GT(bubble->getContentSize().height, 0);
        Label* label = SkitLayer::makeTalkLabel(bubble);
        auto check = [&](const std::string& where, const std::string& text) {
            label->setString(text);
            ++checked;
            const std::string name = std::string(language.code) + " " + where + " \"" + oneLine(text) + "\"";
            if (label->getStringNumLines() > kBubbleLines)
                problems.push_back(name + ": " + std::to_string(label->getStringNumLines()) + " lines");
            if (label->hasForcedBreak()) problems.push_back(name + ": breaks inside a word");
            const Rect inBubble = worldRect(label, label->getTextBounds());
            if (!inside(inBubble, worldRect(bubble))) problems.push_back(name + ": runs out of the bubble");
        };
        for (const Lines& lines : kSpoken) {
            const int count = locale->getStringArraySize(lines.key);
            for (int i = 0; i < count; ++i) {
                const int inner = lines.nested ? static_cast<int>(STORY_TOTAL_TALK[i]) : 1;
                for (int k = 0; k < inner; ++k) {
                    const std::vector<int> path = lines.nested ? std::vector<int>{i, k} : std::vector<int>{i};
                    check(std::string(lines.key) + "[" + std::to_string(i) + (lines.nested ? "][" + std::to_string(k) : "") +
                              "]",
                          locale->getString(lines.key, path));
                }
            }
        }
    }
    EXPECT_GT(checked, 4 * 600);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(TextBoxes, EveryTutorialNoticeFitsItsBoxInEveryLanguage) {
    saveFinishedPlayer();
    launch();
    std::vector<std::string> problems;
    for (const Language& language : kLanguages) {
        auto* locale = LocaleManager::getInstance();
        ASSERT_TRUE(locale->setLanguage(language.value) || locale->getLanguage() == language.value);
        TutorialNode* notice = TutorialNode::create();
        ASSERT_NE(notice, nullptr);
        Label* label = notice->getLabel();
        const Rect box = worldRect(notice->getBackground());
        const int steps = locale->getStringArraySize("TUTOR_TEXT");
        EXPECT_GT(steps, 20);
        for (int step = 0; step < steps; ++step) {
            label->setString(locale->getString("TUTOR_TEXT", std::vector<int>{step}));
            const std::string name = std::string(language.code) + " TUTOR_TEXT[" + std::to_string(step) + "] \"" +
                                     oneLine(label->getString()) + "\"";
            if (!inside(worldRect(label, label->getTextBounds()), box, -4)) problems.push_back(name + ": runs out of its box");
            if (label->hasForcedBreak()) problems.push_back(name + ": breaks inside a word");
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// --- The panels, checked and captured ------------------------------------------------------------

struct Screen {
    Language language;
    engine::Size frame;
};

class WordsScreens : public LanguageScreensTest, public testing::WithParamInterface<Screen> {
protected:
    void shoot(const std::string& what) {
        const Screen& s = GetParam();
        auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "words";
        std::filesystem::create_directories(folder);
        const auto path = folder / (what + "_" + s.language.code + "_" + std::to_string(static_cast<int>(s.frame.width)) +
                                    "x" + std::to_string(static_cast<int>(s.frame.height)) + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), s.frame)) << path;
    }
    void check(Node* root, const std::string& panel) {
        ASSERT_NE(root, nullptr) << panel;
        for (const std::string& p : panelProblems(root, panel)) problems.push_back(p);
    }
    void tap(const char* name, float settle = 0.5f) {
        ASSERT_TRUE(tapNode(name)) << name;
        runSeconds(settle);
    }
    // Plays a replay of `story` up to its line `line` and captures the bubble.
    void shootStoryLine(int story, int line, const std::string& what) {
        scene->setupAlbumStoryScene(albumEntryOfStory(story));
        StoryScene* player = scene->getStoryScene();
        ASSERT_NE(player, nullptr);
        runSeconds(2.2f);
        for (int i = 0; i < 600 && player->getLineIndex() <= line; ++i) {
            if (!player->isTapLocked()) tapNode("storyTap");
            runFrames(2);
        }
        runSeconds(1.6f);
        shoot(what);
        for (int i = 0; i < 2000 && !player->isEnded(); ++i) {
            tapNode("storyTap");
            runFrames(2);
        }
        runSeconds(2.5f);
    }

    std::vector<std::string> problems;
};

TEST_P(WordsScreens, TextsStayInTheirPanelsAndAreCaptured) {
    const Screen& s = GetParam();
    setFrame(s.frame);
    bridge->tablet = s.frame.width / s.frame.height > 0.7f;
    engine::Application::setDeviceLocale(s.language.language, s.language.country);
    bridge->countryCode = s.language.country;  // Chinese is Simplified by the device's country
    saveFinishedPlayer();
    // Today's bonus (day 3) is up; the trade is open after a reset; the review is due.
    save(LOGIN_BONUS_RECEIVED_KEY, false);
    save(LOGIN_BONUS_DAY_COUNT_KEY, 3);
    save(RESET_COUNT_KEY, 1);
    save(CURR_TOP_FLOOR_KEY, 21);
    save(ALL_RD_TOP_FLOOR_KEY, 21);
    save(DIAMOND_KEY, 12);
    save(HERO_LEVEL_KEY, 40);
    save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 12);
    for (int k : {0, 1, 2}) save(indexedKey(ACHI_UNLOCKED_KEY, k).c_str(), 1);
    AdsManager::getInstance()->setHasDialogAds(true);
    launchIntoBattle();
    const std::string where = std::string(s.language.code) + " " + std::to_string(static_cast<int>(s.frame.width)) + "x" +
                              std::to_string(static_cast<int>(s.frame.height));

    check(scene->getLoginBonusNode(), where + " log-in bonus");
    shoot("login");
    tap("loginGet");
    tap("loginClose");

    check(scene->getChildByName("review"), where + " review");
    shoot("review");
    tap("reviewYes0");
    tap("reviewNo1", 0.7f);

    // Every achievement's description, scrolled into view or not, in its box beside its button.
    tap("btnAchievements", 0.7f);
    Achievement* achievements = scene->getAchievement();
    check(achievements, where + " achievements");
    forEachBelow(achievements, [&](Node* node) {
        auto* label = dynamic_cast<Label*>(node);
        if (!label || label->getDimensions().width != 290) return;
        const std::string name = where + " achievement \"" + label->getString() + "\"";
        if (label->getRenderingFontSize() < kSmallestSize) problems.push_back(name + " shrinks below 16 points");
        if (label->hasForcedBreak()) problems.push_back(name + " breaks inside a word");
        const Rect text = worldRect(label, label->getTextBounds());
        if (!inside(text, worldRect(label))) problems.push_back(name + " runs out of its box");
        for (Node* sibling : label->getParent()->getChildren())
            if (dynamic_cast<engine::Button*>(sibling) && overlaps(text, worldRect(sibling)))
                problems.push_back(name + " runs under its button");
    });
    shoot("achievements");
    tap("achiClose", 0.7f);

    tap("headerMenu", 0.7f);
    check(scene->getConfigNode(), where + " settings");
    shoot("settings");
    tap("configLanguage");
    shoot("language");
    tap("langClose");
    tap("configClose", 0.7f);

    runSeconds(8);  // the trade button hops in
    tap("tradeButton");
    check(scene->getTradeNode()->getMainNode(), where + " trade");
    shoot("trade");
    tap("tradeYes");
    check(scene->getTradeNode()->getResultNode(), where + " trade result");
    shoot("trade_result");
    tap("tradeResultClose");

    game->sleepCoin = TrillionNumber(std::string_view("1234567"));
    runSeconds(0.5f);
    check(scene->getMovieSleepCoin(), where + " welcome back");
    shoot("sleep_coin");
    tap("sleepCoinTake");
    check(scene->getMovieSleepCoin(), where + " welcome back result");
    shoot("sleep_coin_result");
    tap("sleepCoinResultClose");

    scene->createMovieRewardNode(0);
    runSeconds(0.5f);
    check(scene->getMovieNode(), where + " video");
    shoot("video");
    bridge->setVideoReady(true);
    tap("movieWatch");
    bridge->onAdsVideoStarted();
    bridge->onAdsVideoFailed();
    runSeconds(0.6f);
    check(scene->getMovieNode(), where + " failed video");
    shoot("video_failed");
    tap("movieResultClose");

    // The reset's offer and its confirmation.
    game->allRdTopFloor = 60;
    ASSERT_TRUE(game->canReset());
    scene->setupResetNode();
    runSeconds(0.5f);
    check(scene->getResetNode(), where + " reset");
    shoot("reset");
    tap("resetOk");
    check(scene->getResetNode(), where + " reset confirmation");
    shoot("reset_confirm");
    tap("resetConfirmClose");

    // Three bubbles with long lines: the stars of story 34, Sterna's last line, Brassby's name.
    // The bubbles do not change with the frame: the phone's are enough (and the replays cost).
    if (s.frame.width < 600) {
        shootStoryLine(34, 14, "story34");
        shootStoryLine(39, 17, "story39");
        shootStoryLine(24, 1, "story24");
    }

    // The clear panel, all shown; then the title of every boss in the room it is shown in.
    game->gameClear = true;
    game->bossFocus = true;
    runFrames(1);
    ClearNode* clear = scene->getClearNode();
    ASSERT_NE(clear, nullptr);
    runSeconds(0.5f);
    tap("clearSkip", 0.6f);
    check(clear, where + " clear");
    shoot("clear");
    const Rect panel = worldRect(clear->getResultPanel()->getChildren().front());  // its background
    auto* locale = LocaleManager::getInstance();
    auto fits = [&](Label* label, const std::string& text) {
        label->setString(text);
        if (!inside(worldRect(label, label->getTextBounds()), panel, -8))
            problems.push_back(where + " clear panel \"" + oneLine(text) + "\" runs out of the panel");
    };
    for (int boss = 0; boss < STAGE_COUNT; ++boss)
        fits(clear->getTitleLabel(),
             fillText(locale->getString("CLEAR_TITLE"), {locale->getString("CHAR_NAME", std::vector<int>{boss})}));
    // The boss's album entry: by the boss count in the first eight towers, by the tower after.
    std::vector<int> entries;
    for (int boss = 1; boss <= STAGE_COUNT; ++boss) entries.push_back(boss);
    for (int tower = 8; tower < TOWER_COUNT; ++tower) entries.push_back(tower + 42);
    for (int entry : entries)
        fits(clear->getRowValue(1), locale->getString("ALBUM_CHAR_TITLE", std::vector<int>{entry}) + "\n" +
                                        locale->getString("ALBUM_CHAR_NAME_CN", std::vector<int>{entry}));

    for (const std::string& p : problems) ADD_FAILURE() << p;
}

std::vector<Screen> screens() {
    std::vector<Screen> out;
    for (engine::Size frame : {engine::Size(450, 800), engine::Size(768, 1024)})
        for (const Language& language : kLanguages) out.push_back({language, frame});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Frames, WordsScreens, testing::ValuesIn(screens()), [](const auto& info) {
    return std::string(info.param.language.code) + "_" + std::to_string(static_cast<int>(info.param.frame.width)) + "x" +
           std::to_string(static_cast<int>(info.param.frame.height));
});

}  // namespace
