// Sentences the screens put together from a text and an amount, a name or another text, in
// the four languages: the parts in the language's order, a space between them only where the
// script writes one, and the coins' sign drawn as the coin.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/MovieSleepCoin.h"
#include "ads/RewardLine.h"
#include "core/CoinMark.h"
#include "core/TextFormat.h"
#include "core/TrillionNumber.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "rewards/TradeNode.h"
#include "support/GameFixture.h"
#include "ui/SmartText.h"

namespace {

TrillionNumber number(const char* decimal) { return TrillionNumber(std::string_view(decimal)); }

struct Sentence {
    const char* what;  // the text key the sentence is built round
    std::function<std::string()> build;
    const char* expected[4];  // English, Japanese, Traditional and Simplified Chinese
};

const int kLanguages[4] = {LANGUAGE_ENGLISH, LANGUAGE_JAPANESE, LANGUAGE_TRADITIONAL_CHINESE,
                           LANGUAGE_SIMPLIFIED_CHINESE};

class SentencesTest : public GameFixture {
protected:
    void use(int language) {
        ASSERT_TRUE(LocaleManager::getInstance()->setLanguage(language));
        TrillionNumber::init(language);
    }
};

TEST_F(SentencesTest, PartsComeInTheLanguagesOrderWithSpacesOnlyWhereItsScriptWritesThem) {
    auto* locale = LocaleManager::getInstance();
    const Sentence sentences[] = {
        {"MOVIE_MONEY_DESC_TEXT",
         [] { return RewardLine::coins(number("1234567")); },
         {"{123K4567円} for you!", "{123万4567円}をゲット！", "{123K4567円}送給你！", "{123K4567円}送给你！"}},
        {"MOVIE_BADGE_DESC_TEXT",
         [] { return RewardLine::forKind(1, TrillionNumber()); },
         {"{3 Diamonds} for you!", "{ダイヤ3個}をゲット！", "{3顆鑽石}送給你！", "{3颗钻石}送给你！"}},
        {"SLEEP_COIN_TEXT_1",
         [] { return MovieSleepCoin::amountLine(number("1234567"), LocalizedString("SLEEP_COIN_TEXT_1")); },
         {"{tag=\"green\"}123K4567円{/tag} earned by your party while you were away!",
          "{tag=\"green\"}123万4567円{/tag}を、留守の間に仲間たちが稼いでくれた！",
          "你不在的時候，夥伴們幫你賺到了{tag=\"green\"}123K4567円{/tag}",
          "你不在的时候，伙伴们帮你赚到了{tag=\"green\"}123K4567円{/tag}"}},
        {"SLEEP_COIN_TEXT_2",
         [] { return MovieSleepCoin::amountLine(number("54"), LocalizedString("SLEEP_COIN_TEXT_2")); },
         {"{tag=\"green\"}54円{/tag} more if you {tag=\"blue\"}watch a video{/tag}!",
          "{tag=\"green\"}54円{/tag}を、{tag=\"blue\"}動画を見れば{/tag}追加でゲット！",
          "{tag=\"blue\"}看影片{/tag}還能再多拿{tag=\"green\"}54円{/tag}",
          "{tag=\"blue\"}看视频{/tag}还能再多拿{tag=\"green\"}54円{/tag}"}},
        {"TRADE_DESC_TEXT_2",
         [] { return TradeNode::offerLine(number("20000")); },
         {"{tag=\"blue\"}2K円{/tag} in coins", "{tag=\"blue\"}2万円{/tag}と交換！",
          "{tag=\"blue\"}2K円{/tag}的金幣", "{tag=\"blue\"}2K円{/tag}的金币"}},
        {"TRADE_GET_TEXT",
         [] { return TradeNode::resultLine(number("54")); },
         {"54円 added to your coins!", "54円をコインに追加しました！", "54円已加進你的金幣裡了！",
          "54円已加进你的金币里了！"}},
        {"CLEAR_TITLE",
         [] {
             return fillText(LocalizedString("CLEAR_TITLE"),
                             {LocaleManager::getInstance()->getString("CHAR_NAME", std::vector<int>{0})});
         },
         {"Gorvin defeated!", "ゴーヴィンを倒した！", "打倒戈爾文了！", "打倒戈尔文了！"}},
        {"TEXT_NEW_RESULT_SHARE_DESC",
         [] {
             return fillText(LocalizedString("TEXT_NEW_RESULT_SHARE_DESC"),
                             {LocaleManager::getInstance()->getString("CHAR_NAME", std::vector<int>{36})});
         },
         {"Ledger of the Prefect Council just joined my party in Quenmoor!", "クエンムーアで監督生会のレジャーを仲間にした！",
          "我在昆摩爾讓風紀議會的萊傑心服口服了！", "我在昆摩尔让风纪议会的莱杰心服口服了！"}},
    };
    for (int i = 0; i < 4; ++i) {
        use(kLanguages[i]);
        for (const Sentence& s : sentences) EXPECT_EQ(s.build(), s.expected[i]) << s.what << " in language " << kLanguages[i];
    }

    // The join itself: one space in English and none where a part already has one; none in
    // Japanese and Chinese.
    use(LANGUAGE_ENGLISH);
    EXPECT_EQ(locale->joinPhrases("54円", "added"), "54円 added");
    EXPECT_EQ(locale->joinPhrases("54円", " added"), "54円 added");
    EXPECT_EQ(locale->joinPhrases("", "added"), "added");
    use(LANGUAGE_JAPANESE);
    EXPECT_EQ(locale->joinPhrases("54円", "を追加"), "54円を追加");
}

TEST_F(SentencesTest, TheCoinsSignIsDrawnAsTheCoinInPlainAndRichText) {
    use(LANGUAGE_JAPANESE);
    auto coinsShown = [](engine::Label* label) { return label->getCharacterPictures().size(); };
    // A plain label shows the coin as soon as its text is set; a new text moves it to its sign.
    auto* plain = engine::Label::createWithTTF(TradeNode::resultLine(number("54")), "fonts/mgenplus-1cp-bold.ttf", 32);
    ASSERT_EQ(coinsShown(plain), 1u);
    const engine::Rect sign = plain->getCharacterRect(2);
    EXPECT_NEAR(plain->getCharacterPictures()[0]->getPosition().x, sign.getMidX(), 0.5f) << "the coin stands in the sign's room";
    EXPECT_GT(plain->getCharacterPictures()[0]->getPosition().x, plain->getCharacterRect(1).getMaxX() - 0.5f);
    plain->setString("1円と2円");
    EXPECT_EQ(coinsShown(plain), 2u);
    plain->setString("no amount");
    EXPECT_EQ(coinsShown(plain), 0u);
    // Rich text shows it too, whatever its spans.
    auto* rich = SmartText::create("", "fonts/mgenplus-1cp-bold.ttf", 28);
    rich->setString(TradeNode::offerLine(number("54")));
    EXPECT_EQ(coinsShown(rich->getVirtualRenderer()), 1u);
    rich->setString("no amount");
    EXPECT_EQ(coinsShown(rich->getVirtualRenderer()), 0u);
}

}  // namespace
